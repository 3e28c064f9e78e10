/*
 * Parses XML into a tree of Node objects that own their strings and know the line each part was
 * written on. ParseXml records the line breaks, lets pugixml parse a private copy of the text, and
 * has Converter copy the single root element and all below it. The lookups on Node then work on
 * that tree alone. Failures carry a Location, which Describe puts in front of the message.
 */
#include "engine/content/Node.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>
#include <pugixml.hpp>

namespace Engine {

namespace {

// Gives "a.xml:3: problem", or "a.xml: problem" when the line is 0 or less; "?" stands in for a
// file that is not set.
std::string Describe(const Location& where, std::string_view problem) {
  const std::string_view file = where.file ? std::string_view(*where.file) : "?";
  if (where.line <= 0) return fmt::format("{}: {}", file, problem);
  return fmt::format("{}:{}: {}", file, where.line, problem);
}

// Turns offsets into the text into line numbers.
class LineMap {
 public:
  explicit LineMap(std::string_view text) {
    for (size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1)) {
      lineEnds_.push_back(at);
    }
  }

  // Lines count from 1.
  int LineOf(ptrdiff_t offset) const {
    return static_cast<int>(std::lower_bound(lineEnds_.begin(), lineEnds_.end(), offset) -
                            lineEnds_.begin()) +
           1;
  }

 private:
  std::vector<ptrdiff_t> lineEnds_;
};

// pugixml parses in place, so every name it hands out points into the buffer, which tells where it was
// written even after escapes have been rewritten.
class Converter {
 public:
  Converter(const char* buffer, const LineMap& lines, std::shared_ptr<const std::string> file,
            Comments comments)
      : buffer_(buffer), lines_(lines), file_(std::move(file)), comments_(comments) {}

  // `name` must point into the buffer, or the subtraction means nothing.
  Location Where(const char* name) const { return {file_, lines_.LineOf(name - buffer_)}; }

  Node Convert(const pugi::xml_node& element) const {
    Node node{.name = element.name(), .location = Where(element.name())};
    for (const pugi::xml_attribute& attribute : element.attributes()) {
      Attribute converted{attribute.name(), attribute.value(), Where(attribute.name())};
      // pugixml accepts a repeated attribute, so it is caught here, and the error points at the
      // second one. Lookups by name can then rely on names being unique.
      if (node.Find(converted.name)) {
        throw ContentError(converted.location, fmt::format("'{}' is written twice", converted.name));
      }
      node.attributes.push_back(std::move(converted));
    }
    for (const pugi::xml_node& child : element.children()) {
      switch (child.type()) {
        case pugi::node_element: node.children.push_back(Convert(child)); break;
        case pugi::node_pcdata:
        // Pieces of text around child elements are joined: `<a>x<b/>y</a>` gives the text "xy" and
        // one child.
        case pugi::node_cdata: node.text += child.value(); break;
        case pugi::node_comment:
          if (comments_ == Comments::Keep) {
            // A comment has no name; its text points into the buffer instead.
            Node comment{.name = std::string(kCommentNode), .text = child.value()};
            comment.location = Where(child.value());
            node.children.push_back(std::move(comment));
          }
          break;
        default: break;
      }
    }
    return node;
  }

 private:
  const char* buffer_;
  const LineMap& lines_;
  std::shared_ptr<const std::string> file_;
  Comments comments_;
};

}  // namespace

ContentError::ContentError(const Location& where, std::string_view problem)
    : std::runtime_error(Describe(where, problem)) {}

// The pointer leads into `attributes`, so adding an attribute, as Set may do, can leave it
// dangling.
const Attribute* Node::Find(std::string_view attribute) const {
  const auto found = std::find_if(attributes.begin(), attributes.end(),
                                  [&](const Attribute& a) { return a.name == attribute; });
  return found == attributes.end() ? nullptr : &*found;
}

// An attribute that is written but empty gives its empty text, not the fallback. The view lasts
// only as long as the attribute's value or the caller's fallback.
std::string_view Node::Text(std::string_view attribute, std::string_view fallback) const {
  const Attribute* found = Find(attribute);
  return found ? std::string_view(found->value) : fallback;
}

// Only absence fails; an empty value passes. The error names the element's line, since there is no
// attribute to point at.
const Attribute& Node::Require(std::string_view attribute) const {
  const Attribute* found = Find(attribute);
  if (!found) Fail(fmt::format("<{}> needs '{}'", name, attribute));
  return *found;
}

void Node::Set(Attribute attribute) {
  for (Attribute& existing : attributes) {
    if (existing.name == attribute.name) {
      // The new attribute takes the old one's place in the order and brings its own location.
      existing = std::move(attribute);
      return;
    }
  }
  attributes.push_back(std::move(attribute));
}

void Node::AllowOnly(std::initializer_list<std::string_view> known) const {
  for (const Attribute& attribute : attributes) {
    if (std::find(known.begin(), known.end(), attribute.name) == known.end()) {
      throw ContentError(attribute.location, fmt::format("<{}> takes no '{}'", name, attribute.name));
    }
  }
}

// Looks at direct children only and gives the first of that name.
const Node* Node::Child(std::string_view childName) const {
  const auto found = std::find_if(children.begin(), children.end(),
                                  [&](const Node& child) { return child.name == childName; });
  return found == children.end() ? nullptr : &*found;
}

void Node::Fail(std::string_view problem) const { throw ContentError(location, problem); }

Node ParseXml(std::string_view xml, std::string_view file, Comments comments) {
  auto fileName = std::make_shared<const std::string>(file);
  // Made from the untouched text, because parsing may shift characters within the buffer. Names
  // stay where they were written, so their offsets still fit this map.
  const LineMap lines(xml);
  // pugixml rewrites the buffer while it parses, and its names point into it.
  std::string buffer(xml);
  // Declared after the buffer, and so destroyed before it, since the document points into it until
  // the end.
  pugi::xml_document document;
  unsigned options = pugi::parse_default;
  if (comments == Comments::Keep) options |= pugi::parse_comments;
  const pugi::xml_parse_result result = document.load_buffer_inplace(buffer.data(), buffer.size(), options);
  if (!result) {
    throw ContentError({fileName, lines.LineOf(result.offset)},
                       fmt::format("this is not well-formed XML: {}", result.description()));
  }

  const Converter converter(buffer.data(), lines, fileName, comments);
  // pugixml refuses a text without elements, but takes several at the top.
  pugi::xml_node root;
  for (const pugi::xml_node& child : document.children()) {
    if (child.type() != pugi::node_element) continue;
    if (root) {
      throw ContentError(converter.Where(child.name()), "a file holds one root element; this is a second");
    }
    root = child;
  }
  return converter.Convert(root);
}

}  // namespace Engine
