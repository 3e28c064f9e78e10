#pragma once

#include <string_view>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "game/Prelude.h"

// The strip along the foot of a hangar panel: a cell for every row of a table, all made from one template,
// and the highlight that glides from the chosen cell to the one tapped next.
namespace CellStrip {

// The hint marks at the strip's ends show only on a strip wider than the screen, each while there is more
// of it to scroll to on its side.
inline constexpr float kWideStrip = 1470, kLeftHint = -830, kRightHint = 190, kHalfScreen = 640;

// Makes one cell of `cellTemplate` under `root` for each of `rows` rows, at rest in the strip's layout, and
// adds it to `cells`; a tap on the cell of row r calls `select(r)` on `panel`.
template <class Cell, class Panel>
void Build(Panel& panel, void (Panel::*select)(int), Object* root, std::string_view cellTemplate, size_t rows,
           std::vector<Ref<Cell>>& cells) {
  if (!root) return;
  for (size_t row = 0; row < rows; ++row) {
    Object& cell = Instantiate(cellTemplate, root);
    cell.SetLocalPosition(Vec3(0));
    cell.SetLocalScale(Vec3(1));
    if (auto* button = cell.Get<Button>()) button->click = Binding(&panel, select, static_cast<int>(row));
    cells.emplace_back(&cell.Require<Cell>());
  }
}

// The cell of `row`, or null.
template <class Cell>
Cell* At(const std::vector<Ref<Cell>>& cells, int row) {
  return row >= 0 && row < static_cast<int>(cells.size()) ? cells[static_cast<size_t>(row)].Get() : nullptr;
}

// Moves the selection from row `from` to row `to`: the old cell drops its mark, and `highlight` glides from
// it to the new cell in `seconds` while `busy` holds off other taps; then `arrive` shows the new selection.
// With no highlight, or no cell to glide between, or a new cell hidden by a filter, it arrives at once. A
// panel without a `busy` flag takes taps during the glide.
template <class Cell>
void Slide(Component& panel, const std::vector<Ref<Cell>>& cells, int from, int to, Object* highlight,
           float seconds, bool* busy, Action arrive) {
  Cell* old = At(cells, from);
  Cell* next = At(cells, to);
  if (old) SetActive(old->SelectImage.Get(), false);
  const auto land = [busy, highlight, arrive = std::move(arrive)] {
    if (busy) *busy = false;
    SetActive(highlight, false);
    arrive();
  };
  if (!highlight || !old || !next || !next->Owner().IsActive()) {
    land();
    return;
  }
  if (busy) *busy = true;
  highlight->SetPosition(old->Owner().Position());
  highlight->SetActive(true);
  Tween::MoveX(*highlight, next->Owner().Position().x, seconds).OnComplete(panel, land);
}

// Brings a panel's `layer` in as the panel opens: from `from` (in its parent's space) to where `anchor`
// rests, easing out over `seconds`. Null, with nothing moved, when either is missing.
inline Tween* SlideIn(Object* layer, const Object* anchor, Vec3 from, float seconds) {
  if (!layer || !anchor) return nullptr;
  layer->SetLocalPosition(from);
  return &Tween::Move(*layer, anchor->LocalPosition(), seconds, Space::Local).SetEase(Ease::OutExpo);
}

// Shows the strip's end marks for `root`, scrolled to where it is now, whose cells span `rootWidth`.
void ShowEndMarks(const Object* root, float rootWidth, Object* left, Object* right);

}  // namespace CellStrip
