// mean3a, wrong: the sum of the three numbers taken beyond 16 bits.
#include "programs/mean3/mean3.h"

using namespace console;

int main() {
    ask_for_each_number();
    // Each widened: an int beside an Integer is taken as one.
    const std::int32_t sum = std::int32_t{a} + std::int32_t{b} + std::int32_t{c};
    s = Real48(static_cast<Integer>(sum / 3)) + Real48(static_cast<Integer>(sum % 3)) / 3.0_r;
    write_mean_and_end("cp. ариф. = "_cp, 5, 2);
}
