// An exercise that ends in the way its argument names:
//   return   a return from main
//   exit     std::exit(0)
//   end      end_program()
//   (none)   falling off the end of main
//   quiet    a return from main before writing anything
//   stop     stop_with_error without a location, after the number of its line
// A program-wide object writes a last line as it is destroyed.
#include <cstdlib>
#include <cstring>

#include "console/console.h"

using namespace console;

struct WritesWhenDestroyed {
    ~WritesWhenDestroyed() {
        write_text("bye"_cp);
        write_line();
    }
} writes_when_destroyed;

int main(int count, char** arguments) {
    const char* way = count > 1 ? arguments[1] : "";
    if (std::strcmp(way, "stop") == 0) {
        write_integer(__LINE__ + 1);
        stop_with_error(invalid_floating_point_operation);
    }
    if (std::strcmp(way, "quiet") == 0) return 0;
    write_text("hello"_cp);
    write_line();
    write_integer(42);
    if (std::strcmp(way, "return") == 0) return 0;
    if (std::strcmp(way, "exit") == 0) std::exit(0);
    if (std::strcmp(way, "end") == 0) end_program();
}
