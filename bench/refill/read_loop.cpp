// The floor of reading a pipe the way the console does: 128-byte reads
// until the end, and nothing else.
#include <unistd.h>

int main() {
    char buffer[128];
    while (read(0, buffer, sizeof buffer) > 0) {
    }
    return 0;
}
