#include "engine/core/Ref.h"

#include <cstdlib>
#include <limits>

#include "engine/core/Log.h"

namespace Engine {

std::vector<uint32_t> Lifetime::generations_;
std::vector<uint32_t> Lifetime::freeSlots_;

namespace {
// A slot whose generation reaches this is retired, so that an old `Lifetime` can never come back to life.
constexpr uint32_t kLastGeneration = std::numeric_limits<uint32_t>::max();
}  // namespace

Lifetime Lifetime::Begin() {
  // Slot 0 stands for "none" and is never handed out.
  if (generations_.empty()) generations_.push_back(0);
  Lifetime lifetime;
  if (freeSlots_.empty()) {
    lifetime.slot_ = static_cast<uint32_t>(generations_.size());
    generations_.push_back(1);
  } else {
    lifetime.slot_ = freeSlots_.back();
    freeSlots_.pop_back();
  }
  lifetime.generation_ = generations_[lifetime.slot_];
  return lifetime;
}

void Lifetime::End() const {
  if (!IsAlive()) return;
  if (++generations_[slot_] != kLastGeneration) freeSlots_.push_back(slot_);
}

void FailOnEmptyRef(const char* where) {
  Log::Error("Reached through an empty reference in {}", where);
  std::abort();
}

}  // namespace Engine
