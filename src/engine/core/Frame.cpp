/*
 * Keeps one event per phase in the run state.
 */
#include "engine/core/Frame.h"

#include <array>

#include "engine/core/RunState.h"

namespace Engine {
namespace {

struct FrameEvents {
  // `Commit` must stay the last phase, as it sets the size.
  std::array<Event<>, static_cast<size_t>(Phase::Commit) + 1> phases;
};

}  // namespace

Event<>& During(Phase phase) { return RunState<FrameEvents>().phases.at(static_cast<size_t>(phase)); }

}  // namespace Engine
