/*
 * Turns JSON text into a tree of Value objects that hold copies of everything they need, so
 * nothing of the JSON library stays behind. Parse lets the library check and read the text, then
 * ValueBuilder copies the result from the root down, calling itself for list items and object
 * members. Quote goes the other way, for a single string.
 */
#include "engine/content/JsonValue.h"

#include <nlohmann/json.hpp>

#include "engine/core/Strings.h"

namespace Engine::Json {

struct ValueBuilder {
  static Value Build(const nlohmann::ordered_json& json) {
    Value value;
    switch (json.type()) {
      case nlohmann::ordered_json::value_t::boolean:
        value.kind_ = Value::Kind::Bool;
        value.scalar_ = json.get<bool>() ? "true" : "false";
        break;
      case nlohmann::ordered_json::value_t::number_integer:
        value.kind_ = Value::Kind::Number;
        value.scalar_ = std::to_string(json.get<int64_t>());
        break;
      // The library's parser stores whole numbers without a minus sign as unsigned, so
      // 18446744073709551615 keeps its value here, though an int64_t could not hold it.
      case nlohmann::ordered_json::value_t::number_unsigned:
        value.kind_ = Value::Kind::Number;
        value.scalar_ = std::to_string(json.get<uint64_t>());
        break;
      case nlohmann::ordered_json::value_t::number_float:
        value.kind_ = Value::Kind::Number;
        value.scalar_ = FormatFloat(json.get<float>());
        break;
      case nlohmann::ordered_json::value_t::string:
        value.kind_ = Value::Kind::Text;
        value.scalar_ = json.get<std::string>();
        break;
      case nlohmann::ordered_json::value_t::array:
        value.kind_ = Value::Kind::List;
        for (const auto& item : json) value.items_.push_back(Build(item));
        break;
      case nlohmann::ordered_json::value_t::object:
        value.kind_ = Value::Kind::Object;
        for (const auto& [key, member] : json.items()) value.members_.emplace_back(key, Build(member));
        break;
      // A JSON null keeps the defaults: Kind::Null and an empty scalar.
      default: break;
    }
    return value;
  }
};

// The pointer leads into this Value, so it must not outlive it.
const Value* Value::Find(std::string_view key) const {
  for (const auto& [name, member] : members_) {
    if (name == key) return &member;
  }
  return nullptr;
}

std::string Value::AsText() const { return scalar_; }

std::optional<Value> Parse(std::string_view text) {
  // An ordered object keeps the members in the order they were written.
  auto json = nlohmann::ordered_json::parse(text, nullptr, false);
  // With exceptions turned off, a failed parse comes back as a discarded value.
  if (json.is_discarded()) return std::nullopt;
  return ValueBuilder::Build(json);
}

std::string Quote(std::string_view text) {
  return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace Engine::Json
