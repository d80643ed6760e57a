#pragma once
// programs/catalog read and checked: one stanza per program, in the manner
// of a Debian control file.
#include <stdexcept>
#include <string>
#include <vector>

namespace generator {

struct Field {
    std::string name;
    std::string value;  // continuation lines joined with '\n', " ." an empty line
};

struct Stanza {
    int line = 0;  // where it begins in the file
    std::vector<Field> fields;  // in the order written

    const std::string* find(const std::string& name) const;
    // A required field (read_catalog has checked it is there).
    const std::string& operator[](const std::string& name) const;
    const std::string& program() const { return (*this)["Program"]; }
};

// A catalog that cannot be read: the message names the file, the line and the stanza.
struct CatalogError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Every stanza, each with the fields every program has, of a known kind,
// no program twice.
std::vector<Stanza> read_catalog(const std::string& path);

}  // namespace generator
