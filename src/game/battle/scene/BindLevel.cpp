/*
 * Keeps a set of level indices as bits in eight 32-bit words, room for 256 levels, and turns it to
 * and from a list.
 */
#include "game/battle/scene/BindLevel.h"

namespace Kestrune {

namespace {
constexpr int kWordBits = 32;
constexpr int kLevelCount = BindLevel::BIND_ARRAY_LENGTH * kWordBits;
}  // namespace

bool BindLevel::GetEnable(int levelIndex) const {
  // Tested first, since -1 would fail the range check below.
  if (levelIndex == kAllLevels) return true;
  if (levelIndex < 0 || levelIndex >= kLevelCount) return false;
  // Level 37 is bit 5 of word 1.
  return (bindLevel[levelIndex / kWordBits] >> (levelIndex % kWordBits)) & 1u;
}

void BindLevel::SetEnable(int levelIndex, bool enable) {
  if (levelIndex < 0 || levelIndex >= kLevelCount) return;
  uint32_t bit = 1u << (levelIndex % kWordBits);
  uint32_t& word = bindLevel[levelIndex / kWordBits];
  word = enable ? word | bit : word & ~bit;
}

std::vector<int> BindLevel::Levels() const {
  std::vector<int> levels;
  for (int i = 0; i < kLevelCount; ++i) {
    if (GetEnable(i)) levels.push_back(i);
  }
  return levels;
}

void BindLevel::SetLevels(std::vector<int> levels) {
  // Replaces the old set; {3, 0, 3} reads back as {0, 3}.
  bindLevel = {};
  for (int level : levels) {
    if (level < 0 || level >= kLevelCount) {
      Log::Error("Level index {} is outside 0 to {}", level, kLevelCount - 1);
      continue;
    }
    SetEnable(level, true);
  }
}

}  // namespace Kestrune
