#include "console/binding.h"

#include "console/streams.h"

namespace console {

void bind_console(const ConsoleEnds& ends) {
    detail::output.bind(ends.write, ends.end);
    detail::input.bind(ends.read_line);
}

}  // namespace console
