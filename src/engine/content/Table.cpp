/*
 * Reads an XML table into rows that the caller creates one at a time through `addRow`. ReadTable
 * checks the shape of the file and of each row, then matches attributes to the type's fields and
 * leaves each value to ReadField. Strict mode throws on a misnamed row or an unknown attribute,
 * while otherwise these are logged and reading goes on.
 */
#include "engine/content/Table.h"

#include <string>

#include <fmt/format.h>

#include "engine/content/Content.h"
#include "engine/core/Log.h"

namespace Engine::Detail {

namespace {

void ReadField(const FieldInfo& field, void* row, const Attribute& attribute, std::string_view typeName) {
  const auto fail = [&](std::string_view problem) {
    throw ContentError(attribute.location, fmt::format("{}.{}: {}", typeName, attribute.name, problem));
  };
  switch (field.Kind()) {
    case FieldKind::Bool:
      // Any other spelling, "1" or "True" included, is logged and leaves the field at the value
      // the new row came with. The other bad values here throw.
      if (attribute.value != "true" && attribute.value != "false") {
        Log::Error("{}:{}: Error: xml data format error: {}.{} is \"true\" or \"false\", not \"{}\"",
                   *attribute.location.file, attribute.location.line, typeName, attribute.name,
                   attribute.value);
        return;
      }
      break;
    case FieldKind::Enum:
      if (!ParseInt(attribute.value))
        fail(fmt::format("'{}': enumerations are numbers in tables", attribute.value));
      break;
    case FieldKind::List:
      if (Trim(attribute.value).empty()) fail("an empty list; leave the attribute out instead");
      break;
    default: break;
  }
  // The field knows only the text, so its ValueError is given the attribute's place here.
  try {
    field.Parse(row, attribute.value);
  } catch (const ValueError& error) {
    fail(error.what());
  }
}

}  // namespace

void ReadTable(std::string_view path, std::string_view root, std::string_view element, const TypeInfo& type,
               const std::function<void*()>& addRow, TableMode mode) {
  const std::string file = std::string(path) + ".xml";
  // Comments are kept so that one between rows can be refused with its line. One inside a row
  // counts as a child and is refused as well; those outside the root never reach this tree.
  const Node table = ParseXml(Content::Require(file), file, Comments::Keep);
  if (table.name != root) table.Fail(fmt::format("the table's root is <{}>, not <{}>", table.name, root));
  if (!Trim(table.text).empty()) table.Fail(fmt::format("<{}> holds text between its rows", root));

  for (const Node& row : table.children) {
    if (row.name == kCommentNode) row.Fail("a comment between rows; tables hold rows only");
    if (!row.children.empty() || !Trim(row.text).empty())
      row.Fail("a row holds its fields as attributes only");
    // The row is added before its name is checked, so outside strict mode a misnamed one still
    // takes its place in the order, with its attributes unread. The pointer is not used after the
    // next `addRow`.
    void* instance = addRow();
    if (row.name != element) {
      const std::string problem =
          fmt::format("<{}> is no row of <{}>; rows are <{}>", row.name, root, element);
      if (mode == TableMode::Strict) row.Fail(problem);
      Log::Warning("{}:{}: {}; it is read as a row of defaults", *row.location.file, row.location.line,
                   problem);
      continue;
    }
    for (const Attribute& attribute : row.attributes) {
      bool known = false;
      // Goes through all fields instead of using FindField, so a base field hidden by a subclass's
      // field of the same name is set too.
      for (const FieldInfo& field : type.fields) {
        if (field.name != attribute.name) continue;
        known = true;
        ReadField(field, instance, attribute, type.name);
      }
      if (known) continue;
      const std::string problem = fmt::format("{} has no field '{}'", type.name, attribute.name);
      if (mode == TableMode::Strict) throw ContentError(attribute.location, problem);
      Log::Warning("{}:{}: {}; it is ignored", *attribute.location.file, attribute.location.line, problem);
    }
  }
}

}  // namespace Engine::Detail
