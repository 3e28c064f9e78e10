#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/content/Schema.h"

namespace Engine {

// How a table treats what it does not know. `Lenient` logs a warning naming file and line, then ignores an
// attribute that names no field and reads a row of another name as a row of defaults; every other fault
// fails as in `Strict`. Tables kept for older data, whose rows may carry attributes a newer build dropped,
// read this way.
enum class TableMode { Strict, Lenient };

namespace Detail {
void ReadTable(std::string_view path, std::string_view root, std::string_view element, const TypeInfo& type,
               const std::function<void*()>& addRow, TableMode mode = TableMode::Strict);
}

// The rows of a table in order: `path` + ".xml" holds the element `root`, with one element `element` per row
// and the fields as its attributes. A field that a subclass hides takes the value too. Rows keep their
// addresses for the run, as pages hold on to them.
//
// Tables are strict: a missing file or root, anything between rows that is not a row, an attribute that
// names no field, an empty or gapped list or a value that does not convert is a `ContentError` naming file
// and line. Enumerations are written as numbers. A `bool` that is neither "true" nor "false" is the one
// exception: it is logged as an error and the field keeps its default.
template <Reflected T>
std::vector<std::unique_ptr<T>> ReadTable(std::string_view path, std::string_view root,
                                          std::string_view element, TableMode mode = TableMode::Strict) {
  std::vector<std::unique_ptr<T>> rows;
  Detail::ReadTable(
      path, root, element, TypeOf<T>(), [&] { return rows.emplace_back(std::make_unique<T>()).get(); }, mode);
  return rows;
}

}  // namespace Engine
