/*
 * Collects the strategy kinds that static registrations add, and picks the highest-priority one
 * that fits a level.
 */
#include "playtest/LevelStrategy.h"

#include <vector>

#include "engine/render/Camera.h"
#include "game/player/TPSSimpleCameraScript.h"

namespace Playtest {
namespace {

std::vector<StrategyKind>& Kinds() {
  // Built on first use, so a registration in another file can run before this file's own statics
  // are set up.
  static std::vector<StrategyKind> kinds;
  return kinds;
}

}  // namespace

const Engine::Camera* LevelView::Lens() const { return camera.MainCamera(); }

const Engine::Object& LevelView::Eye() const {
  const Engine::Camera* lens = Lens();
  return lens ? lens->Owner() : camera.Owner();
}

StrategyRegistration::StrategyRegistration(StrategyKind kind) { Kinds().push_back(std::move(kind)); }

const StrategyKind* StrategyFor(const DataCenter::CheckpointData& level) {
  const StrategyKind* best = nullptr;
  for (const StrategyKind& kind : Kinds()) {
    // Equal priorities keep the one registered first, and across files that order is unspecified.
    if (kind.fits(level) && (!best || kind.priority > best->priority)) best = &kind;
  }
  // Points into the list, so a later registration may leave it dangling.
  return best;
}

}  // namespace Playtest
