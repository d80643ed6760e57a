/*
 * Lays the checked stanzas out as JSON text, built from the inside out: each stanza becomes a map
 * from key to finished JSON, object() prints that map, and the results are joined into the
 * "programs" list. Since the maps are sorted, keys come out in alphabetical order, whatever their
 * order in the catalog.
 */
#include "catalog_json.h"

#include "kinds.h"
#include "text.h"

namespace generator {
namespace {

constexpr std::size_t right_margin = 74;  // a list of strings longer than this takes a line each

// A list of strings: on one line if it fits, else one a line.
std::string string_list(const std::vector<std::string>& items, const std::string& indent) {
    if (items.empty()) return "[]";
    std::vector<std::string> quoted;
    // Brackets with their inner spaces take 4, each ", " takes 2: two items of 7 characters,
    // quotes included, make 4 + 2 + 14 = 20. The indent and the key are not counted.
    std::size_t length = 4 + (items.size() - 1) * 2;
    for (const auto& item : items) {
        quoted.push_back(json_string(item));
        length += quoted.back().size();
    }
    std::string result;
    if (items.size() * 3 < right_margin && length < right_margin) {
        result = "[ ";
        for (std::size_t i = 0; i < quoted.size(); ++i) {
            if (i) result += ", ";
            result += quoted[i];
        }
        return result + " ]";
    }
    // The list starts on a line of its own, below its key.
    result = "\n" + indent + "[";
    for (std::size_t i = 0; i < quoted.size(); ++i) {
        if (i) result += ",";
        result += "\n" + indent + "  " + quoted[i];
    }
    return result + "\n" + indent + "]";
}

// One object: its members (already laid out) in key order.
std::string object(const std::map<std::string, std::string>& members, const std::string& indent) {
    std::string result = "{";
    bool first = true;
    for (const auto& [key, value] : members) {
        result += (first ? "\n" : ",\n") + indent + "  " + json_string(key) + " : " + value;
        first = false;
    }
    return result + "\n" + indent + "}";
}

}  // namespace

std::string catalog_json(const std::vector<Stanza>& stanzas, const SourceLists& sources,
                         const std::string& version) {
    const std::string entry_indent = "    ";
    std::string programs = "\n  [";
    for (std::size_t i = 0; i < stanzas.size(); ++i) {
        const Stanza& stanza = stanzas[i];
        // Relies on read_catalog having refused unknown kinds; find_kind's result is not tested
        // here.
        const Kind& kind = *find_kind(stanza["Kind"]);
        std::map<std::string, std::string> members;
        for (const auto& field : stanza.fields) members[lower(field.name)] = json_string(field.value);
        // Set after the stanza's own fields, so these derived members replace any field of the
        // same lowercased name.
        members["writes"] = json_string(kind.writes);
        members["exit_codes"] = json_string(exit_codes(kind, stanza.find("Exit")));
        const auto found = sources.find(stanza.program());
        members["sources"] = string_list(found == sources.end() ? std::vector<std::string>{} : found->second,
                                         entry_indent + "  ");
        programs += (i ? ",\n" : "\n") + entry_indent + object(members, entry_indent);
    }
    programs += "\n  ]";
    return object({{"programs", programs}, {"version", json_string(version)}}, "") + "\n";
}

}  // namespace generator
