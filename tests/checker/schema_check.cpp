/*
 * Walks a schema and a value together and returns the first breach as text, led by the path to the
 * offending place, or an empty string when there is none. Each call checks the keywords that apply
 * to the value itself, then calls itself for object members and array elements with the path
 * extended, as in "$.a[0]". A breach found deeper is passed up unchanged and ends the walk.
 */
#include "tests/checker/schema_check.h"

#include <algorithm>
#include <set>

namespace {

// An integer also passes as "number", but a value stored as floating point, such as 5.0, is no
// "integer". A type name not listed here matches nothing, so the value is reported as a breach.
bool has_type(const nlohmann::json& value, const std::string& type) {
    if (type == "object") return value.is_object();
    if (type == "array") return value.is_array();
    if (type == "string") return value.is_string();
    if (type == "integer") return value.is_number_integer();
    if (type == "number") return value.is_number();
    if (type == "boolean") return value.is_boolean();
    return type == "null" && value.is_null();
}

}  // namespace

std::string schema_breach(const nlohmann::json& schema, const nlohmann::json& value, const std::string& where) {
    // A keyword outside this set is itself a breach, so a rule added to the schema cannot go
    // unchecked unnoticed. Teach the function a new keyword before listing it here.
    static const std::set<std::string> known = {"$schema", "$id", "title", "description", "type", "enum", "minimum",
                                                "required", "properties", "additionalProperties", "items"};
    for (const auto& [keyword, rule] : schema.items())
        if (!known.contains(keyword)) return where + ": the schema's keyword " + keyword + " is not checked here";
    if (schema.contains("type") && !has_type(value, schema["type"])) return where + ": not of type " + schema["type"].dump();
    if (schema.contains("enum") && std::find(schema["enum"].begin(), schema["enum"].end(), value) == schema["enum"].end())
        return where + ": " + value.dump() + " is none of " + schema["enum"].dump();
    // The bound itself is allowed: with a minimum of 0, 0 passes and -1 does not. Values that are
    // not numbers are left to the type rule.
    if (schema.contains("minimum") && value.is_number() && value < schema["minimum"])
        return where + ": below " + schema["minimum"].dump();
    if (value.is_object()) {
        // Without a "required" list the default empty array makes this loop do nothing.
        for (const auto& name : schema.value("required", nlohmann::json::array()))
            if (!value.contains(name)) return where + ": lacks " + name.get<std::string>();
        const nlohmann::json properties = schema.value("properties", nlohmann::json::object());
        for (const auto& [name, member] : value.items()) {
            if (properties.contains(name)) {
                if (std::string breach = schema_breach(properties[name], member, where + "." + name); !breach.empty())
                    return breach;
            } else if (schema.value("additionalProperties", true) == false) {
                // Reached only for a member the schema does not name, and only when
                // additionalProperties is false; left out, it counts as true.
                return where + ": " + name + " is not in the schema";
            }
        }
    }
    if (value.is_array() && schema.contains("items"))
        for (std::size_t index = 0; index < value.size(); ++index)
            if (std::string breach = schema_breach(schema["items"], value[index], where + "[" + std::to_string(index) + "]");
                !breach.empty())
                return breach;
    return "";
}
