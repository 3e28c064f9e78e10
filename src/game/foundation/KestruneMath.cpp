/*
 * Implements the game's small number helpers: cutting a float's digits, a percentage draw and
 * adding rectangles.
 */
#include "game/foundation/KestruneMath.h"

#include <algorithm>
#include <string>

#include <fmt/core.h>

namespace KestruneMath {

float Math::SignificantFigures(float f, int digitalNum) {
  const std::string text = fmt::format("{:.10f}", f);
  const size_t point = text.find('.');
  const size_t keep = std::max(static_cast<size_t>(std::max(digitalNum, 0)), point);
  std::string cut = text.substr(0, keep);
  // The point counts as a kept character: 12.3456 cut to 3 leaves "12.", which becomes "12" here.
  if (cut.ends_with('.')) cut.pop_back();
  return ParseFloat(cut).value_or(f);
}

bool Math::RandomRate(int rate) { return Random().Range(0, 100) < rate; }

Rect Math::AddRect(const Rect& rect1, const Rect& rect2) {
  return {rect1.x + rect2.x, rect1.y + rect2.y, rect1.width + rect2.width, rect1.height + rect2.height};
}

}  // namespace KestruneMath
