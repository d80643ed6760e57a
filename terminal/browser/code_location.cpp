#include "terminal/code_location.h"

namespace terminal {

// In the page a return address, read from the stack trace (the link's
// USE_OFFSET_CONVERTER), is already the call's offset in the .wasm file.
std::uint32_t call_address_in_program_file(CodeAddress return_address) {
    return static_cast<std::uint32_t>(return_address);
}

}  // namespace terminal
