// Any bytes as a teacher's stanza and as catalog.json's text: read, or
// refused with a UsageError, never a crash. What is read makes cases whose
// smaller forms are each no longer than the case (so shrinking ends).
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "checker/cases.h"
#include "checker/catalog.h"
#include "fuzz/require.h"

namespace {

void exercise_cases(const checker::Exercise& exercise) {
    for (const checker::CaseGroup& group : checker::make_groups(exercise, 3, 1)) {
        for (const checker::Case& each : group.cases) {
            const std::size_t size = checker::render(exercise.form, each).size();
            for (const checker::Case& smaller : checker::smaller_cases(exercise.form, each))
                require(checker::render(exercise.form, smaller).size() <= size);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        exercise_cases(checker::exercise_from_stanza(text));
    } catch (const checker::UsageError&) {
    }
    try {
        exercise_cases(checker::exercise_from_catalog(text, "digits"));
    } catch (const checker::UsageError&) {
    }
    checker::printf_input(text);
    return 0;
}
