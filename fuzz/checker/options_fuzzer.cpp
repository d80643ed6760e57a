// Any bytes as a command line (arguments split at NUL bytes): taken, or
// refused with a UsageError, never a crash; what is taken is within the
// bounds the options promise.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "checker/catalog.h"
#include "checker/options.h"
#include "fuzz/require.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments(1);
    for (std::size_t at = 0; at < size; ++at) {
        if (data[at] == 0) arguments.emplace_back();
        else arguments.back() += static_cast<char>(data[at]);
    }
    try {
        const checker::Options options = checker::parse_options(arguments);
        if (options.help || options.version) return 0;
        require(options.settings.cases >= 0 && options.settings.cases <= 100000);
        require(options.jobs >= 1 && options.jobs <= 256);
        require(options.settings.limits.cpu.count() >= 100);
        require(!options.exercise.empty() || !options.programs.empty());
        require(!options.programs.empty());
    } catch (const checker::UsageError&) {
    }
    return 0;
}
