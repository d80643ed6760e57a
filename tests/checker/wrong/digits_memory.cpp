// digits, wrong: takes memory without end.
#include <cstdlib>
#include <cstring>

int main() {
    for (;;) {
        constexpr std::size_t block = 16 << 20;
        void* taken = std::malloc(block);
        if (!taken) return 1;
        std::memset(taken, 1, block);
    }
}
