// Mean of three: one heading, the three numbers on one line or several,
// the mean with 4 decimals.
#include "programs/mean3/mean3.h"

using namespace console;

int main() {
    // Both letters i of the heading are Latin.
    write_text(" Деректердi енгiзу "_cp);
    write_line();
    a = read_integer();
    b = read_integer();
    c = read_integer();
    skip_line();
    compute_mean();
    write_mean_and_end(" s="_cp, 8, 4);
}
