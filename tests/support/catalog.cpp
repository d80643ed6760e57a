/*
 * Splits the program lists that the build supplies as whitespace-separated text into vectors,
 * keeping their order.
 */
#include "tests/support/catalog.h"

#include <sstream>

namespace testing_support {
namespace {

// Text without words gives an empty vector.
std::vector<std::string> words(const char* text) {
    std::istringstream stream(text);
    std::vector<std::string> found;
    for (std::string word; stream >> word;) found.push_back(word);
    return found;
}

}  // namespace

std::vector<std::string> catalog_programs() { return words(CATALOG_PROGRAMS); }

std::vector<std::string> screen_programs() { return words(SCREEN_PROGRAMS); }

}  // namespace testing_support
