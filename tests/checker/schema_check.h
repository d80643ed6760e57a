#pragma once
// A JSON value held against a JSON Schema: the keywords the checker's
// report schema uses (type, enum, minimum, required, properties,
// additionalProperties false, items). The first breach, "" for none.
#include <string>

#include <nlohmann/json.hpp>

std::string schema_breach(const nlohmann::json& schema, const nlohmann::json& value, const std::string& where = "$");
