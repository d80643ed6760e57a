// The checker's inputs as it makes them: what a case types, and the
// smaller cases a failing one is shrunk to.
#include <gtest/gtest.h>

#include <algorithm>

#include "checker/cases.h"
#include "checker/catalog.h"
#include "checker/shown_text.h"

namespace checker {
namespace {

// Builds a complete case from the given items, shrinks it with smaller_cases and renders the
// results, so that the shrinking tests compare plain typed text. A gap goes before each item, a
// blank for all but the first, so at least one item is needed. The other tests search the groups
// made from an example, and check how input is escaped for showing.
std::vector<std::string> rendered_smaller(const std::string& form_text, std::vector<std::string> items) {
    const std::vector<FormItem> form = parse_form(form_text);
    Case input;
    input.items = std::move(items);
    input.gaps.assign(input.items.size(), " ");
    input.gaps[0] = "";
    input.typed = input.items.size();
    std::vector<std::string> rendered;
    for (const Case& each : smaller_cases(form, input)) rendered.push_back(render(form, each));
    return rendered;
}

TEST(Shrinking, ARealKeepsTheFormItIsTypedIn) {
    // Cutting characters off 0.1 would give .1 or 0., forms that the original was not typed in.
    for (const std::string& each : rendered_smaller("real", {"0.1"})) {
        EXPECT_FALSE(each.starts_with(".")) << each;
        EXPECT_FALSE(each.starts_with("0.\n")) << each;
    }
}

TEST(Shrinking, AnyItemMayBeDropped) {
    const std::vector<std::string> smaller = rendered_smaller("integer integer integer", {"-1", "2", "4"});
    EXPECT_NE(std::find(smaller.begin(), smaller.end(), "2 4\n"), smaller.end());
    EXPECT_NE(std::find(smaller.begin(), smaller.end(), "-1 4\n"), smaller.end());
}

TEST(Shrinking, ANumberMovesToSmallValuesAndByHalves) {
    const std::vector<std::string> smaller = rendered_smaller("integer", {"-32669"});
    // Half of -32669 is -16334.5, so both its neighbours, -16334 and -16335, must be offered.
    for (const char* wanted : {"0\n", "1\n", "-1\n", "2\n", "-16334\n", "-16335\n", "-3\n"})
        EXPECT_NE(std::find(smaller.begin(), smaller.end(), wanted), smaller.end()) << wanted;
}

TEST(Cases, TheEndOfInputComesAlsoWithoutTheLastLineEnd) {
    Exercise exercise;
    exercise.form = parse_form("integer / enter");
    exercise.examples = {"305\n\n"};
    bool without_line_end = false;
    // The example has two line ends; one case must stop right after 305, with neither.
    for (const CaseGroup& group : make_groups(exercise, 0, 1))
        if (group.name == "the end of input")
            for (const Case& each : group.cases) without_line_end = without_line_end || render(exercise.form, each) == "305";
    EXPECT_TRUE(without_line_end);
}

TEST(Shown, AnInputAsTyped) {
    EXPECT_EQ(shown_input("a\tb\r\n\x01\\"), "a\\tb\\r\\n\\x01\\\\");
    // Byte A0 is this Cyrillic letter in code page 866.
    EXPECT_EQ(shown_input("\xA0"), "а");
}

}  // namespace
}  // namespace checker
