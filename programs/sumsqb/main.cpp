// Sum of squares 1² + 2² + ... + n², the loop test after each pass.
#include "programs/sum_of_squares/sum_of_squares.h"

using namespace console;

int main() {
    read_n("n="_cp);
    do add_next_square();
    while (more_to_add());
    write_sum_and_end();
}
