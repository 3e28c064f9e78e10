#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Schema.h"

// Saved state as JSON text: records by field name, inherited fields first, in the order they are listed;
// enumerations as numbers, texts in UTF-8, no white space.
namespace Engine::Json {

namespace Detail {
std::string Write(const std::function<void(TreeWriter&)>& save);
// Throws `ValueError` for text that is not JSON, or for a value of another form than `load` asks for.
void Read(std::string_view text, const std::function<void(const TreeReader&)>& load);
}  // namespace Detail

template <class V>
std::string Write(const V& value) {
  return Detail::Write([&](TreeWriter& out) { SaveTree(value, out); });
}

// Reads over `value`: a record keeps the fields that the text does not mention. Throws `ValueError`.
template <class V>
void Read(std::string_view text, V& value) {
  Detail::Read(text, [&](const TreeReader& in) { LoadTree(value, in); });
}

// {"key":[record,record,...]}; the key may be empty.
template <class T>
std::string WriteList(std::string_view key, const std::vector<T>& records) {
  return Detail::Write([&](TreeWriter& out) {
    out.BeginRecord();
    out.Key(key);
    SaveTree(records, out);
    out.EndRecord();
  });
}

// The records under `key` in text written by `WriteList`, each starting from `T`'s defaults. Throws
// `ValueError`, also when the text holds no list under that key.
template <class T>
std::vector<T> ReadList(std::string_view key, std::string_view text) {
  std::vector<T> records;
  bool found = false;
  Detail::Read(text, [&](const TreeReader& in) {
    in.Member(key, [&](const TreeReader& list) {
      LoadTree(records, list);
      found = true;
    });
  });
  if (!found) throw ValueError(fmt::format("there is no list under \"{}\"", key));
  return records;
}

}  // namespace Engine::Json
