/*
 * Builds stanzas from the catalog's lines and throws a CatalogError at the first fault it meets.
 * One pass over the lines catches faults of syntax and repeated fields; only then is each stanza
 * checked as a whole, so a malformed line at the end is reported before a missing field at the
 * top. Nothing is returned until every check has passed, which lets callers look up required
 * fields without testing for them.
 */
#include "catalog_file.h"

#include <algorithm>
#include <fstream>
#include <set>

#include "kinds.h"

namespace generator {

const std::string* Stanza::find(const std::string& name) const {
    for (const auto& field : fields)
        if (field.name == name) return &field.value;
    return nullptr;
}

const std::string& Stanza::operator[](const std::string& name) const {
    if (const auto* value = find(name)) return *value;
    throw std::logic_error("no field " + name);
}

namespace {

// The fields every stanza has; Exit is the only optional one.
const char* const required_fields[] = {"Program", "Kind", "Summary", "Reads", "Input", "Example"};

bool is_field_name(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    });
}

class Reader {
public:
    explicit Reader(std::string path) : path_(std::move(path)) {}

    [[noreturn]] void fail(int line, const std::string& what) const {
        throw CatalogError(path_ + ":" + std::to_string(line) + ": " + what);
    }

    // The order matters: program() and stanza["Kind"] throw std::logic_error when the field is
    // absent, so each is used only once its presence is known. front() needs a field, and read()
    // gives one to every stanza it starts.
    void check(const Stanza& stanza) const {
        if (stanza.fields.front().name != "Program")
            fail(stanza.line, "a stanza begins with its Program: field");
        const std::string name = "the stanza of " + stanza.program();
        for (const char* field : required_fields)
            if (!stanza.find(field)) fail(stanza.line, name + " has no " + field + ": field");
        if (!find_kind(stanza["Kind"]))
            fail(stanza.line, name + " has the unknown Kind: '" + stanza["Kind"] + "' (" + kind_names() + ")");
    }

    std::vector<Stanza> read() {
        std::ifstream file(path_, std::ios::binary);
        if (!file) throw CatalogError(path_ + ": cannot be read");
        std::vector<Stanza> stanzas;
        std::string line;
        bool in_stanza = false;
        Field* field = nullptr;  // the one a continuation line continues
        for (int number = 1; std::getline(file, line); ++number) {
            if (line.empty() || line[0] == '#') {
                // A blank line ends the stanza; a # line leaves it open, yet no continuation may
                // follow either. For an empty line, line[0] is the terminating NUL.
                in_stanza = line[0] == '#' && in_stanza;
                field = nullptr;
                continue;
            }
            if (line[0] == ' ') {
                if (!field) fail(number, "a continuation line with no field above it");
                // Only the first space goes; deeper indentation stays in the value.
                field->value += '\n' + (line == " ." ? std::string() : line.substr(1));
                continue;
            }
            // The first colon followed by a space splits the line: "Summary: a: b" has the value
            // "a: b".
            const auto colon = line.find(": ");
            const std::string name = line.substr(0, colon);
            if (colon == std::string::npos || !is_field_name(name))
                fail(number, "cannot read the line '" + line + "' (Field: value)");
            if (!in_stanza) {
                stanzas.push_back(Stanza{number, {}});
                in_stanza = true;
            }
            Stanza& stanza = stanzas.back();
            if (stanza.find(name)) fail(number, "the field " + name + ": twice in one stanza");
            stanza.fields.push_back(Field{name, line.substr(colon + 2)});
            // A later push_back may move the fields, so the pointer is taken afresh after each
            // one.
            field = &stanza.fields.back();
        }
        std::set<std::string> programs;
        for (const auto& stanza : stanzas) {
            check(stanza);
            if (!programs.insert(stanza.program()).second)
                fail(stanza.line, "a second stanza of " + stanza.program());
        }
        return stanzas;
    }

private:
    std::string path_;
};

}  // namespace

std::vector<Stanza> read_catalog(const std::string& path) { return Reader(path).read(); }

}  // namespace generator
