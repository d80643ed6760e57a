// An exercise that ends without end_program, in the way its argument names:
//   return   a return from main
//   exit     std::exit(0)
//   (none)   falling off the end of main
//   stop     stop_with_error without a location, after the number of its line
#include <cstdlib>
#include <cstring>

#include "console/console.h"

using namespace console;

int main(int count, char** arguments) {
    const char* way = count > 1 ? arguments[1] : "";
    if (std::strcmp(way, "stop") == 0) {
        write_integer(__LINE__ + 1);
        stop_with_error(invalid_floating_point_operation);
    }
    write_text("hello"_cp);
    write_line();
    write_integer(42);
    if (std::strcmp(way, "return") == 0) return 0;
    if (std::strcmp(way, "exit") == 0) std::exit(0);
}
