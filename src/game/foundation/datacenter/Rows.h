#pragma once

#include <algorithm>
#include <memory>
#include <vector>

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
