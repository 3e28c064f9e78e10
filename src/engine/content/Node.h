#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct Location {
  std::shared_ptr<const std::string> file;
  int line = 0;
};

// A value that cannot be used. Whoever knows where it was written turns this into a `ContentError`.
class ValueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Broken content: "file:line: what is wrong". It ends the run unless a caller can do without the file.
class ContentError : public std::runtime_error {
 public:
  ContentError(const Location& where, std::string_view problem);
};

struct Attribute {
  std::string name;
  std::string value;
  Location location;
};

// One XML element of a content file.
struct Node {
  const Attribute* Find(std::string_view attribute) const;
  // The attribute's text, or `fallback`.
  std::string_view Text(std::string_view attribute, std::string_view fallback = {}) const;
  // Fails when the attribute is missing.
  const Attribute& Require(std::string_view attribute) const;
  // Adds the attribute or replaces the one of that name.
  void Set(Attribute attribute);
  // Fails on an attribute that is not among `known`.
  void AllowOnly(std::initializer_list<std::string_view> known) const;
  const Node* Child(std::string_view childName) const;
  [[noreturn]] void Fail(std::string_view problem) const;

  std::string name;
  std::vector<Attribute> attributes;
  std::vector<Node> children;
  std::string text;
  Location location;
};

enum class Comments { Skip, Keep };
// With `Comments::Keep`, a comment becomes a child of this name.
inline constexpr std::string_view kCommentNode = "#comment";

// The root element of an XML text, exactly as written. `file` names it in errors.
Node ParseXml(std::string_view xml, std::string_view file, Comments comments = Comments::Skip);

}  // namespace Engine
