#pragma once

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "game/foundation/datacenter/DataManager.h"

// Small helpers that the managers share over their table rows and save records.
namespace DataCenter::Rows {

// The first row with that `ID`; none when there is none.
template <class Row>
Row* Find(const std::vector<std::unique_ptr<Row>>& rows, int id) {
  for (const auto& row : rows) {
    if (row->ID == id) return row.get();
  }
  return nullptr;
}

// Lays every saved record over the row of its `ID`, in stored order, so that the last of two wins. Records
// that name no row are dropped; the next save no longer holds them.
template <class Row, class Saved, class Apply>
void ApplyById(const std::vector<std::unique_ptr<Row>>& rows, const std::vector<Saved>& saved, Apply apply) {
  for (const auto& row : rows) {
    for (const Saved& record : saved) {
      if (record.ID == row->ID) apply(*row, record);
    }
  }
}

// Opens a manager's progress at its start. On a save's first run (see `DataManager::IsFirstRun`) its
// `NewGame()`, where it has one, sets the new-game values and `Save()` stores them in the same frame; on any
// later run `Read()` takes the stored progress back.
template <class Manager>
void OpenProgress(Manager& manager, std::string_view marker) {
  if (DataManager::IsFirstRun(marker)) {
    if constexpr (requires { manager.NewGame(); }) manager.NewGame();
    manager.Save();
  } else {
    manager.Read();
  }
}

// Stores under `key` one record a row, as `toRecord` makes it, and gives back the records stored.
template <class Saved, class RowList, class ToRecord>
std::vector<Saved> SaveRows(std::string_view key, const RowList& rows, ToRecord toRecord) {
  std::vector<Saved> records;
  records.reserve(rows.size());
  for (const auto& row : rows) records.push_back(toRecord(*row));
  DataManager::SaveToJson(key, records);
  return records;
}

// Reads the records stored under `key`, lays them over the rows as `ApplyById` does and gives them back.
template <class Saved, class Row, class Apply>
std::vector<Saved> ReadRows(std::string_view key, const std::vector<std::unique_ptr<Row>>& rows,
                            Apply apply) {
  std::vector<Saved> records = DataManager::ParseJson<Saved>(key);
  ApplyById(rows, records, apply);
  return records;
}

// A level or state read back from a save is kept within what the tables can index.
inline int Clamp(int value, int lowest, int highest) {
  return std::clamp(value, lowest, std::max(lowest, highest));
}

template <class E>
E ClampEnum(E value, E lowest, E highest) {
  return static_cast<E>(Clamp(static_cast<int>(value), static_cast<int>(lowest), static_cast<int>(highest)));
}

// A table's array read at `index`; 0 past either end, as a row with a short array has nothing more to give.
inline int At(const std::vector<int>& values, int index) {
  return index >= 0 && index < static_cast<int>(values.size()) ? values[index] : 0;
}

}  // namespace DataCenter::Rows
