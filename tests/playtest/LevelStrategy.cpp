#include "playtest/LevelStrategy.h"

#include <vector>

namespace Playtest {
namespace {

std::vector<StrategyKind>& Kinds() {
  static std::vector<StrategyKind> kinds;
  return kinds;
}

}  // namespace

StrategyRegistration::StrategyRegistration(StrategyKind kind) { Kinds().push_back(std::move(kind)); }

const StrategyKind* StrategyFor(const DataCenter::CheckpointData& level) {
  const StrategyKind* best = nullptr;
  for (const StrategyKind& kind : Kinds()) {
    if (kind.fits(level) && (!best || kind.priority > best->priority)) best = &kind;
  }
  return best;
}

}  // namespace Playtest
