#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// JSON of any shape, for texts that come from outside the game and follow no record of ours.
namespace Engine::Json {

class Value {
 public:
  enum class Kind { Null, Bool, Number, Text, List, Object };

  Kind GetKind() const { return kind_; }
  bool IsObject() const { return kind_ == Kind::Object; }
  bool IsList() const { return kind_ == Kind::List; }

  // An object's member of that name (the first one), or none.
  const Value* Find(std::string_view key) const;
  // Texts as they stand, numbers in their shortest form ("5", "4.99"), "true" and "false", and an empty text
  // for null, lists and objects.
  std::string AsText() const;
  // A list's items; empty for anything else.
  const std::vector<Value>& Items() const { return items_; }
  // An object's members in the order they were written; empty for anything else.
  const std::vector<std::pair<std::string, Value>>& Members() const { return members_; }

 private:
  friend struct ValueBuilder;

  Kind kind_ = Kind::Null;
  std::string scalar_;
  std::vector<Value> items_;
  std::vector<std::pair<std::string, Value>> members_;
};

// None for text that is not JSON.
std::optional<Value> Parse(std::string_view text);

// `text` as a JSON string, quoted and escaped.
std::string Quote(std::string_view text);

}  // namespace Engine::Json
