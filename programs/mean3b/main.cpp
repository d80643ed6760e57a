// Mean of three: a prompt for each number, the mean with 4 decimals.
#include "programs/mean3/mean3.h"

using namespace console;

int main() {
    ask_for_each_number();
    compute_mean();
    write_mean_and_end("S= "_cp, 8, 4);
}
