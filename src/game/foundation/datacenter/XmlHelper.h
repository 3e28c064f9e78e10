#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "game/Prelude.h"

namespace DataCenter {

// Whole records as XML files: one element named after the type, one child element per field. Only the older
// achievement data is kept this way.
class XmlHelper {
 public:
  // Creates or overwrites `fileName`, which must end in ".xml" (any case), else `std::invalid_argument`.
  // False for no object or a file that cannot be written.
  template <Reflected T>
  static bool SaveFile(std::string_view fileName, const T* obj) {
    CheckFileName(fileName);
    if (!obj) return false;
    return WriteFile(fileName, TypeOf<T>(), const_cast<T*>(obj));
  }

  // Reads the resource "data/<name>" as one `T`, converting it to UTF-8 from the encoding its declaration
  // names. Throws `ContentError` for a missing or broken file.
  template <Reflected T>
  static T ParseFileTextAsset(std::string_view name) {
    T record{};
    ReadResource(name, TypeOf<T>(), &record);
    return record;
  }

  // The text turned into UTF-8 from the encoding its first declaration names; UTF-8 when none or an unknown
  // one is named.
  static std::string ToUtf8(std::string_view text);

 private:
  static void CheckFileName(std::string_view fileName);
  static bool WriteFile(std::string_view fileName, const TypeInfo& type, void* instance);
  static void ReadResource(std::string_view name, const TypeInfo& type, void* instance);
};

}  // namespace DataCenter
