// An exercise that ends without end_program, in the way its argument names:
//   return   a return from main
//   exit     std::exit(0)
//   (none)   falling off the end of main
#include <cstdlib>
#include <cstring>

#include "console/console.h"

using namespace console;

int main(int count, char** arguments) {
    const char* way = count > 1 ? arguments[1] : "";
    write_text("hello"_cp);
    write_line();
    write_integer(42);
    if (std::strcmp(way, "return") == 0) return 0;
    if (std::strcmp(way, "exit") == 0) std::exit(0);
}
