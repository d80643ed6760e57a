#include "terminal/code_location.h"

#include <link.h>

namespace terminal {
namespace {

int take_first_bias(dl_phdr_info* info, std::size_t, void* bias) {
    *static_cast<std::uintptr_t*>(bias) = info->dlpi_addr;
    return 1;  // the program itself comes first
}

}  // namespace

std::uint32_t call_address_in_program_file(CodeAddress return_address) {
    std::uintptr_t bias = 0;
    dl_iterate_phdr(take_first_bias, &bias);
    // One byte back from the return address lies inside the call instruction.
    return static_cast<std::uint32_t>(return_address - 1 - bias);
}

// The error line on the terminal says it all.
void note_run_time_error(int, std::uint32_t) {}

}  // namespace terminal
