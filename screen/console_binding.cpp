#include "screen/console_binding.h"

#include "console/binding.h"
#include "screen/screen.h"

namespace screen::detail {

void bind_console_to_screen() {
    console::bind_console(console::ConsoleEnds{screen_write, screen_read_line, screen_end});
}

}  // namespace screen::detail
