// Mean of three: a prompt for each number, the mean with 2 decimals.
#include "programs/mean3/mean3.h"

using namespace console;

int main() {
    ask_for_each_number();
    compute_mean();
    // "cp" in the label is Latin c and p.
    write_mean_and_end("cp. ариф. = "_cp, 5, 2);
}
