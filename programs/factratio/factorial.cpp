#include "programs/factratio/factorial.h"

using console::Integer;

Integer factorial(Integer n) {
    Integer product = 1;
    if (n < 1) return product;
    // The loop ends when the counter equals n, so the counter never passes 32767.
    for (Integer i = 1;; ++i) {
        product = static_cast<Integer>(product * i);
        if (i == n) return product;
    }
}
