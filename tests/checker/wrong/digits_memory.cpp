// digits, wrong: takes memory without end, a byte of each page written so
// that it is resident.
#include <unistd.h>

#include <cstdlib>

int main() {
    const long page = sysconf(_SC_PAGESIZE);
    for (;;) {
        constexpr long block = 64L << 20;
        auto* taken = static_cast<volatile char*>(std::malloc(block));
        if (!taken) return 1;
        for (long at = 0; at < block; at += page) taken[at] = 1;
    }
}
