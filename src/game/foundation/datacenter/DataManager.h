#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Json.h"
#include "engine/content/Schema.h"
#include "engine/content/Table.h"
#include "engine/storage/Prefs.h"
#include "game/Prelude.h"

namespace DataCenter {

// Tables in, saves out. Every configuration table is "DataConfig/<word>.xml" with the root <word>s and one
// <word> per row; every manager's progress is one text {"key":[record,...]} in the preference store.
class DataManager {
 public:
  // The rows of "DataConfig/<file>" in document order; they keep their addresses for the run. An attribute
  // that names no field, or a row of another name, is logged as a warning (the row then holds defaults). A
  // missing file or root, a comment or text between rows, an empty or gapped list, or a value that does not
  // convert throws `ContentError` naming file and line.
  template <Reflected T>
  static std::vector<std::unique_ptr<T>> ParseXmlData(std::string_view file, std::string_view root,
                                                      std::string_view element) {
    return Engine::ReadTable<T>(TablePath(file), root, element, Engine::TableMode::Lenient);
  }

  // Stores `list` under `key`, as part of this frame's save.
  template <Reflected T>
  static void SaveToJson(std::string_view key, const std::vector<T>& list) {
    Prefs::SetString(key, Json::WriteList(key, list));
  }

  // The records stored under `key`, in stored order; none when nothing is stored. A record starts from its
  // defaults, and so does any field the save lacks. A value that cannot be read (cut short, of another form
  // or out of range) never throws: the readable records and fields are kept, the stored text is copied
  // under `UnreadableKey(key)` and the problem is logged.
  template <Reflected T>
  static std::vector<T> ParseJson(std::string_view key) {
    std::vector<T> records;
    ReadSaveList(key, TypeOf<T>(), [&]() -> void* { return &records.emplace_back(); });
    return records;
  }

  // Where an unreadable save is kept, so that nothing a player earned is thrown away unseen.
  static std::string UnreadableKey(std::string_view key);

  // Whether the manager behind `marker` ("InitItemData") runs for the first time: its marker reads "true" or
  // is missing. If so the marker is set to "false" at once. The caller stores its new-game defaults in the
  // same frame, and the store commits the two together.
  static bool IsFirstRun(std::string_view marker);

  // Comma-separated decimal integers, empty pieces included: "1, 2,3". Throws `ValueError` for a piece that
  // is not a number.
  static std::vector<int> StringToArray(std::string_view str);
  static std::vector<int> StringToList(std::string_view str);

  // The children of the element <Languages> in the XML resource `name` (a path with no extension), from
  // element name to inner text. Throws `ContentError` when the file or the element is missing.
  static std::map<std::string, std::string> LoadLanguage(std::string_view name);

  static std::string TablePath(std::string_view file);

 private:
  static void ReadSaveList(std::string_view key, const TypeInfo& type,
                           const std::function<void*()>& addRecord);
};

// One analytics page counter, saved under "GameLogDatas".
struct LogData {
  static void Reflect(Schema<LogData>& schema) {
    schema.Field("Name", &LogData::Name).Field("Count", &LogData::Count);
  }

  std::string Name;
  int Count = 0;
};

}  // namespace DataCenter
