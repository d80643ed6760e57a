/*
 * Builds the inputs that an exercise is tested with and shrinks them again. An exercise's form
 * gives the order of the items; base_case reads one ordinary value for each from the first
 * example, and make_groups copies that case and changes one aspect at a time: a value, the layout,
 * the end or, for random cases, nearly everything. A Case stays a list of parts until render joins
 * them into bytes, so smaller_cases can drop or simplify a part and measure the result by
 * rendering it. The vectors items and gaps run parallel to the form, and code that edits a case
 * must keep their lengths equal to it.
 */
#include "checker/cases.h"

#include <algorithm>
#include <charconv>

namespace checker {

namespace {

// The usual value of each kind, where the example gives none.
std::string usual_value(ItemKind kind) {
    switch (kind) {
        case ItemKind::integer: return "5";
        case ItemKind::real: return "1.5";
        case ItemKind::character: return "Y";
        case ItemKind::text: return "banana bread";
        case ItemKind::day: return "3";
        case ItemKind::key: return "x";
        // An empty text leaves nothing on the line but the line end that render writes, which is a
        // bare Enter.
        case ItemKind::enter: return "";
    }
    return "";
}

// Code page 866: "абв", and a Cyrillic letter.
constexpr std::string_view cyrillic = "\xA0\xA1\xA2";
constexpr char cyrillic_letter = '\xA9';

// Each list mixes ordinary values, values at and past the limits of a range, and text that is not
// valid for the kind. Every kind needs at least one entry, because RandomValues::value picks from
// these lists too.
std::vector<std::string> edge_values(ItemKind kind) {
    switch (kind) {
        case ItemKind::integer:
            // The limits of a signed 16-bit number stand beside values outside it, and 7 comes
            // with blanks, tabs or a line end around it. The last three are no numbers, or stop
            // being one halfway.
            return {"0", "1", "-1", "32767", "-32768", "99999", "-99999", "$FF", "$7FFF", " \t7\t ",
                    "\n7", "+5", "-0", "12a", "a", "-"};
        case ItemKind::real:
            return {"0", "1", "-1", "2", "3", "2.5", "-1E3", "0.1", "1E-30", "1E30", "1E38", "-1E38",
                    "1E-40", "1E40", " \t3.5\t ", "1E", ".5", "x"};
        // "NO" is longer than the single character asked for, so a character is left over for
        // whatever reads next.
        case ItemKind::character: return {"N", "Y", "n", "y", " ", std::string(1, cyrillic_letter), "NO"};
        case ItemKind::text:
            // The last two texts have 300 and 266 characters, more than a length byte can count
            // (255).
            return {"", "a", "aaaa", "bbb", "  a  ", "\ta\t", std::string(cyrillic) + "a",
                    std::string(300, 'a'), "banana" + std::string(260, 'b')};
        case ItemKind::day:
            // A leading 0 or 0x makes the base matter: "010" is 8 in octal but 10 in decimal.
            return {"1", "2", "4", "5", "6", "7", "0", "8", "-1", "07", "010", "0x7", "0X7", "0x1F",
                    "  3", "3x", "abc", ""};
        case ItemKind::key: return {"\r", "\x1b", "\x7f", "\b", "q", std::string(1, cyrillic_letter)};
        case ItemKind::enter: return {"abc"};
    }
    return {};
}

// The example's items, read as the form has them; the usual value of each
// that it lacks.
Case base_case(const Exercise& exercise) {
    Case base;
    // Only the first example serves as the base. Without one the text is empty, every read below
    // finds nothing, and each item gets its usual value.
    const std::string example = exercise.examples.empty() ? "" : exercise.examples.front();
    std::size_t at = 0;
    auto skip_blanks = [&](bool line_ends) {
        while (at < example.size() &&
               (example[at] == ' ' || example[at] == '\t' || (line_ends && example[at] == '\n')))
            ++at;
    };
    for (std::size_t index = 0; index < exercise.form.size(); ++index) {
        const FormItem item = exercise.form[index];
        // Moves past the rest of the current line, so surplus text there is not taken for this
        // item. The first item is always marked own_line but has no line before it to skip, hence
        // the index test.
        if (index > 0 && item.own_line) {
            const std::size_t end = example.find('\n', at);
            at = end == std::string::npos ? example.size() : end + 1;
        }
        std::string value;
        switch (item.kind) {
            case ItemKind::integer:
            case ItemKind::real:
            case ItemKind::day: {
                skip_blanks(true);
                // When no blank follows, find_first_of gives npos, the largest size_t, and min
                // turns it into the end of the text. With "3 4\n" the first number takes "3" and
                // leaves at on the blank, which skip_blanks passes before reading "4".
                const std::size_t end = std::min(example.find_first_of(" \t\r\n", at), example.size());
                value = example.substr(at, end - at);
                at = end;
                break;
            }
            case ItemKind::character:
            case ItemKind::key:
                // A line end is not consumed here: the value stays empty, and the search for the
                // next own_line item still finds that line end.
                if (at < example.size() && example[at] != '\n') value = example.substr(at++, 1);
                break;
            case ItemKind::text: {
                const std::size_t end = std::min(example.find('\n', at), example.size());
                value = example.substr(at, end - at);
                at = end;
                break;
            }
            case ItemKind::enter: break;
        }
        // Covers both an example that has run out and an item that is blank in it. An enter item
        // stays empty, as its usual value is empty too.
        if (value.empty()) value = usual_value(item.kind);
        base.items.push_back(value);
        // An empty gap marks an item whose separator is fixed, either the start of the input or a
        // line end. The code that varies layouts skips empty gaps, so a blank here would wrongly
        // make that item variable.
        base.gaps.push_back(index == 0 || item.own_line ? "" : " ");
    }
    base.typed = base.items.size();
    return base;
}

// Draws values from one seeded engine. Every draw advances it, so adding, removing or reordering a
// draw changes all later cases of the same seed.
class RandomValues {
public:
    explicit RandomValues(std::uint64_t seed) : engine_(seed) {}

    // Not std::uniform_int_distribution, whose mapping each standard library
    // makes its own: the same seed gives the same cases natively and in the
    // page. The remainder's bias is below 2^-32 for these spans.
    int between(int low, int high) {
        // Computed in 64 bits so that a wide range cannot overflow int. Both ends are included:
        // between(1, 100) has a span of 100, and a remainder of 0 to 99 is added to 1. It needs
        // low <= high.
        const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1;
        return static_cast<int>(low + static_cast<std::int64_t>(engine_() % span));
    }
    bool chance(int percent) { return between(1, 100) <= percent; }
    template <class T>
    const T& pick(const std::vector<T>& values) {
        // The list must not be empty, since between(0, -1) would have a span of 0 to divide by.
        // The result refers into the list, so callers that pass a temporary copy the string within
        // the same statement.
        return values[static_cast<std::size_t>(between(0, static_cast<int>(values.size()) - 1))];
    }

    std::string value(ItemKind kind) {
        // About one value in twenty is an edge value, so edge values of different items can also
        // meet in one case.
        if (chance(5)) return pick(edge_values(kind));
        switch (kind) {
            case ItemKind::integer: return integer();
            case ItemKind::real: return real();
            case ItemKind::character: return pick(std::vector<std::string>{"N", "Y", "n", "y", "1", "Z"});
            case ItemKind::text: return text();
            case ItemKind::day: return day();
            case ItemKind::key: return pick(std::vector<std::string>{"x", "\r", "\x1b", "q", "7", " "});
            case ItemKind::enter: return chance(10) ? "abc" : "";
        }
        return "";
    }

    // The single blank is listed twice, which gives it two chances in six.
    std::string gap() { return pick(std::vector<std::string>{" ", " ", "  ", "\t", "\n", " \n "}); }

private:
    // Small numbers most often: the exercises' loops and factorials turn
    // there; then the whole 16-bit range, beyond it, and hexadecimal.
    std::string integer() {
        // Of ten equal chances four go to small numbers, three to the 16-bit range, one to the
        // wider range and two to hexadecimal.
        const int form = between(1, 10);
        if (form <= 4) return std::to_string(between(-20, 20));
        if (form <= 7) return std::to_string(between(-32768, 32767));
        if (form <= 8) return std::to_string(between(-99999, 99999));
        // At most four digits are written (ffff), in lower case and without a closing zero, so the
        // end pointer sets the length.
        char hex[8];
        const auto end = std::to_chars(hex, hex + sizeof hex, between(0, 0xFFFF), 16).ptr;
        return "$" + std::string(hex, end);
    }

    std::string real() {
        std::string text = std::to_string(between(-999, 999));
        // The fraction is not padded with zeros: -12 with 5 becomes "-12.5". With an exponent of
        // 30 added below it is "-12.5E30".
        if (chance(50)) text += "." + std::to_string(between(0, 999));
        if (chance(25)) text += "E" + std::to_string(between(-40, 40));
        return text;
    }

    std::string text() {
        // A letter that is repeated comes up more often: "a" holds 4 of the 19 places.
        static constexpr std::string_view letters = "aaaabn rdAB.,xyz\xA0\xA1\xE0";
        std::string line;
        for (int count = between(0, 30); count > 0; --count)
            line += letters[static_cast<std::size_t>(between(0, static_cast<int>(letters.size()) - 1))];
        return line;
    }

    std::string day() {
        // Four in five are a single digit from 0 to 9, which covers the days and the numbers next
        // to them.
        const int value = chance(80) ? between(0, 9) : between(-100, 100);
        // Negative numbers leave here in decimal, because a prefix put before the sign would give
        // "0-5".
        if (value < 0) return std::to_string(value);
        char digits[8];
        switch (between(1, 3)) {
            case 1: return std::to_string(value);
            // Base 8 matches the leading 0, as base 16 matches 0x below: 9 becomes "011" here and
            // "0x9" there.
            case 2: return "0" + std::string(digits, std::to_chars(digits, digits + 8, value, 8).ptr);
            default: return "0x" + std::string(digits, std::to_chars(digits, digits + 8, value, 16).ptr);
        }
    }

    std::mt19937_64 engine_;
};

Case random_case(const Exercise& exercise, RandomValues& random) {
    // Supplies the right number of items and shows by its empty gaps which separators are fixed;
    // the values themselves are all replaced.
    Case made = base_case(exercise);
    for (std::size_t index = 0; index < made.items.size(); ++index) {
        made.items[index] = random.value(exercise.form[index].kind);
        if (!made.gaps[index].empty()) made.gaps[index] = random.gap();
    }
    made.crlf = random.chance(25);
    return made;
}

// A number as the exercises' users type it: digits, a point with digits
// after it, an exponent; a smaller input keeps that form (0.1, not .1).
bool plain_number(const std::string& text) {
    // Only a minus sign is accepted, so "+5" and "$FF" are not plain numbers, and neither is
    // blank-padded text.
    std::size_t at = text.starts_with('-') ? 1 : 0;
    const auto digits = [&] {
        const std::size_t start = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
        return at > start;
    };
    if (!digits()) return false;
    // The comma steps over the point before digits() looks for at least one digit, so "1.5" passes
    // and "1." fails.
    if (at < text.size() && text[at] == '.' && (++at, !digits())) return false;
    if (at < text.size() && (text[at] == 'E' || text[at] == 'e')) {
        ++at;
        if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
        if (!digits()) return false;
    }
    return at == text.size();
}

// A whole number's text, when the item is one; the values near 0, and
// halves of it and of its distance to 0, in both directions.
std::vector<std::string> smaller_numbers(const std::string& text) {
    long value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be one decimal number that fits in a long. Text such as "$FF", "+5" or
    // "12a" gives nothing here and is shortened only as text; 0 has nothing smaller.
    if (error != std::errc() || stop != end || value == 0) return {};
    std::vector<std::string> smaller{"0", "1", "-1", "2"};
    if (value < 0) smaller.push_back(std::to_string(-value));
    // For 10 the steps are 5, 2 and 1, which give 5 and 5, 2 and 8, 1 and 9. Negative numbers work
    // alike, as division rounds towards 0: -6 gives -3 and -3, then -1 and -5.
    for (long step = value / 2; step != 0; step /= 2) {
        smaller.push_back(std::to_string(step));
        smaller.push_back(std::to_string(value - step));
    }
    smaller.push_back(std::to_string(value > 0 ? value - 1 : value + 1));
    // A number such as 2 is in the fixed list itself, and offering it again would be no change.
    std::erase(smaller, text);
    return smaller;
}

// The text with pieces taken out: halves first, then smaller pieces.
std::vector<std::string> shorter_texts(const std::string& text) {
    std::vector<std::string> shorter;
    // For "abcd" pieces of 2 leave "cd" and "ab", then pieces of 1 leave "bcd", "acd", "abd" and
    // "abc". The max lets a single character be cut as well, and an empty text gives nothing.
    for (std::size_t piece = std::max<std::size_t>(text.size() / 2, 1); piece >= 1; piece /= 2) {
        for (std::size_t at = 0; at < text.size(); at += piece) {
            std::string cut = text;
            cut.erase(at, piece);
            shorter.push_back(cut);
        }
        if (piece == 1) break;
    }
    // From "1.5" only "15" remains, as ".5" and "1." lose the form. Nor can a plain number become
    // empty this way.
    if (plain_number(text)) std::erase_if(shorter, [](const std::string& each) { return !plain_number(each); });
    return shorter;
}

}  // namespace

std::string render(const std::vector<FormItem>& form, const Case& input) {
    // Raw bytes go out unchanged; typed, closed and crlf have no effect on them.
    if (!input.raw.empty()) return input.raw;
    std::string text;
    for (std::size_t index = 0; index < input.typed; ++index) {
        // The form decides on a line end and the gap counts only within a line. Items 3, 4 and an
        // empty enter, for "integer integer / enter", give "3 4\n\n".
        if (index > 0) text += form[index].own_line ? "\n" : input.gaps[index];
        text += input.items[index];
    }
    // A key is read by itself without Enter, so no line end follows when it is the last item
    // typed.
    if (input.typed > 0 && input.closed && form[input.typed - 1].kind != ItemKind::key) text += '\n';
    if (!input.crlf) return text;
    std::string crlf;
    // Works on the finished text, so line ends inside items and gaps are converted too.
    for (const char byte : text) crlf += byte == '\n' ? std::string("\r\n") : std::string(1, byte);
    return crlf;
}

std::vector<CaseGroup> make_groups(const Exercise& exercise, int count, std::uint64_t seed) {
    std::vector<CaseGroup> groups;
    CaseGroup examples{"the catalog's example", {}};
    for (const std::string& bytes : exercise.examples) {
        Case example;
        example.raw = bytes;
        examples.cases.push_back(example);
    }
    if (!examples.cases.empty()) groups.push_back(examples);

    const Case base = base_case(exercise);
    for (std::size_t index = 0; index < exercise.form.size(); ++index) {
        const ItemKind kind = exercise.form[index].kind;
        CaseGroup edges{"item " + std::to_string(index + 1) + ", " + std::string(kind_name(kind)) + ": edge values", {}};
        for (const std::string& value : edge_values(kind)) {
            // Each case differs from the base in a single item, so a failure points to that value.
            Case edge = base;
            edge.items[index] = value;
            edges.cases.push_back(edge);
        }
        groups.push_back(edges);
    }

    // Equal numbers take a path of their own in many exercises.
    std::vector<std::size_t> numbers;
    for (std::size_t index = 0; index < exercise.form.size(); ++index)
        if (exercise.form[index].kind == ItemKind::integer || exercise.form[index].kind == ItemKind::real)
            numbers.push_back(index);
    // Integers and reals get the same text here, while items of other kinds keep their base
    // values.
    if (numbers.size() >= 2) {
        CaseGroup equal{"equal numbers", {}};
        for (const char* value : {"0", "1", "-1", "5", "-4", "32767", "-32768"}) {
            Case same = base;
            for (const std::size_t index : numbers) same.items[index] = value;
            equal.cases.push_back(same);
        }
        groups.push_back(equal);
    }

    CaseGroup layouts{"line ends, blanks and tabs", {}};
    // Four gaps with two kinds of line end make eight cases. Only gaps within a line change; where
    // every item has its own line, just the line ends vary.
    for (const std::string_view gap : {" ", "\n", "\t  ", "\n\n"}) {
        for (const bool crlf : {false, true}) {
            Case laid = base;
            laid.crlf = crlf;
            for (std::string& each : laid.gaps)
                if (!each.empty()) each = std::string(gap);
            layouts.cases.push_back(laid);
        }
    }
    groups.push_back(layouts);

    CaseGroup endings{"the end of input", {}};
    for (std::size_t typed = 0; typed <= base.items.size(); ++typed) {
        for (const bool closed : {true, false}) {
            // With no items typed, render writes nothing whether closed is set or not, so one case
            // is enough. A form of three items gives 1 + 2 + 2 + 1 = 6 cases.
            if (typed == 0 && !closed) continue;
            if (typed == base.items.size() && closed) continue;  // the whole input
            Case ended = base;
            ended.typed = typed;
            ended.closed = closed;
            endings.cases.push_back(ended);
        }
    }
    groups.push_back(endings);

    CaseGroup randoms{std::to_string(count) + " random cases (seed " + std::to_string(seed) + ")", {}};
    // One generator serves all the cases, so a larger count with the same seed repeats the earlier
    // cases and adds new ones after them.
    RandomValues random(seed);
    for (int made = 0; made < count; ++made) randoms.cases.push_back(random_case(exercise, random));
    if (count > 0) groups.push_back(randoms);
    return groups;
}

std::vector<Case> smaller_cases(const std::vector<FormItem>& form, const Case& input) {
    std::vector<Case> smaller;
    if (!input.raw.empty()) {
        for (const std::string& shorter : shorter_texts(input.raw)) {
            // An empty raw would make render turn to the items instead of the bytes.
            if (shorter.empty()) continue;
            Case cut;
            cut.raw = shorter;
            smaller.push_back(cut);
        }
        return smaller;
    }
    if (input.typed > 0 && input.closed) {
        Case fewer = input;
        fewer.typed = input.typed - 1;
        smaller.push_back(fewer);
    }
    // Each item dropped, the later ones moving up in its place.
    for (std::size_t index = 0; index + 1 < input.typed; ++index) {
        Case fewer = input;
        fewer.items.erase(fewer.items.begin() + static_cast<long>(index));
        // Pads items back to the form's length. The padding is never rendered, because typed falls
        // by one: 3, 4, 5 without the first becomes 4, 5, 5 with two typed. The moved items take
        // the line layout of their new places.
        fewer.items.push_back(input.items.back());
        fewer.typed = input.typed - 1;
        smaller.push_back(fewer);
    }
    for (std::size_t index = 0; index < input.typed; ++index) {
        // Numeric steps come before cuts in the text, and the filter below keeps this order.
        std::vector<std::string> values = smaller_numbers(input.items[index]);
        for (const std::string& shorter : shorter_texts(input.items[index])) values.push_back(shorter);
        for (const std::string& value : values) {
            Case changed = input;
            changed.items[index] = value;
            smaller.push_back(changed);
        }
    }
    for (std::size_t index = 0; index < input.typed; ++index) {
        // An empty gap is a fixed separator, and a single blank is already the plainest.
        if (input.gaps[index].empty() || input.gaps[index] == " ") continue;
        Case plainer = input;
        plainer.gaps[index] = " ";
        smaller.push_back(plainer);
    }
    if (input.crlf) {
        Case plainer = input;
        plainer.crlf = false;
        smaller.push_back(plainer);
    }
    // Only strictly shorter inputs, or equally long plainer ones, so that
    // shrinking ends.
    const std::size_t size = render(form, input).size();
    std::erase_if(smaller, [&](const Case& each) { return render(form, each).size() > size; });
    return smaller;
}

}  // namespace checker
