#include "terminal/code_location.h"

#include "terminal/browser/page.h"

namespace terminal {

// In the page a return address, read from the stack trace (the link's
// USE_OFFSET_CONVERTER), is already the call's offset in the .wasm file.
std::uint32_t call_address_in_program_file(CodeAddress return_address) {
    return static_cast<std::uint32_t>(return_address);
}

void note_run_time_error(int number, std::uint32_t address) { page::report_stop(number, address); }

}  // namespace terminal
