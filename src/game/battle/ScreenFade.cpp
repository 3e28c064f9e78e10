/*
 * Passes the level's fades to the one FadeAnimationScript overlay. Without an overlay, Cover and
 * Uncover do nothing, while ToBlack and FromBlack still wait the same time, so that a sequence
 * built on their callbacks goes on.
 */
#include "game/battle/ScreenFade.h"

#include "game/foundation/FadeAnimationScript.h"

namespace Kestrune::ScreenFade {

namespace {
// The overlay outlives levels; a fade's callback runs only while the part that asked for it still stands.
Action Guarded(Component& host, Action done) {
  // Captured by value, as the callback runs after this function has returned. An empty done is
  // allowed and simply skipped.
  Ref<Component> alive = &host;
  return [alive, done = std::move(done)] {
    if (alive && done) done();
  };
}
}  // namespace

void Cover(const std::string& title) {
  if (FadeAnimationScript* fade = FadeAnimationScript::GetInstance())
    fade->SetColor(FadeAnimationScript::kOpaqueBlack, title);
}

void Uncover() {
  if (FadeAnimationScript* fade = FadeAnimationScript::GetInstance())
    fade->SetColor(FadeAnimationScript::kClearBlack, "");
}

void ToBlack(Component& host, float seconds, Action done) {
  FadeAnimationScript* fade = FadeAnimationScript::GetInstance();
  if (!fade) {
    // The host owns this wait, so done needs no guard.
    host.Delay(seconds, std::move(done));
    return;
  }
  fade->FadeInBlack(seconds, Guarded(host, std::move(done)));
}

void FromBlack(Component& host, float seconds, Action done) {
  FadeAnimationScript* fade = FadeAnimationScript::GetInstance();
  if (!fade) {
    host.Delay(seconds, std::move(done));
    return;
  }
  fade->FadeOutBlack(seconds, Guarded(host, std::move(done)));
}

}  // namespace Kestrune::ScreenFade
