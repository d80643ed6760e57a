// Sum of squares 1² + 2² + ... + n², the loop test before each pass.
#include "programs/sum_of_squares/sum_of_squares.h"

using namespace console;

int main() {
    read_n("n "_cp);
    while (more_to_add()) add_next_square();
    write_sum_and_end();
}
