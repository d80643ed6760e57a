#pragma once
// The source files of each program, for catalog.json.
#include <string>

#include "catalog_json.h"

namespace generator {

// The list the build writes, a line per program: its name, then its source
// files, relative to the tree's root; each program's list followed by the
// headers of programs/ that its files include, followed to the end.
SourceLists read_source_lists(const std::string& path, const std::string& root);

}  // namespace generator
