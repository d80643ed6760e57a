#pragma once
// catalog.json: the catalog for the tools that read it at run time (the web
// page, the checker).
#include <map>
#include <string>
#include <vector>

#include "catalog_file.h"

namespace generator {

using SourceLists = std::map<std::string, std::vector<std::string>>;  // by program

// Each stanza's fields as written, keyed in lower case, with what its kind
// shares ("writes", "exit_codes") and its source files ("sources", relative
// to the tree's root); laid out as CMake's string(JSON) did, keys in order.
std::string catalog_json(const std::vector<Stanza>& stanzas, const SourceLists& sources,
                         const std::string& version);

}  // namespace generator
