#include "playtest/Hands.h"

#include <algorithm>

#include "engine/platform/Input.h"
#include "engine/ui/RectTransform.h"
#include "playtest/GameRun.h"

namespace Playtest {

using Engine::Vec2;
using Engine::Input::PointerAction;
using Engine::Input::QueuePointer;

Hands::Hands(GameRun& run) : run_(run) {
  const Vec2 screen = run.ScreenSize();
  // Where thumbs rest on a phone held sideways: low on the left, middle of the right.
  stickHome_ = {screen.x * 0.16f, screen.y * 0.3f};
  aimHome_ = {screen.x * 0.72f, screen.y * 0.5f};
  // Well inside the stick's radius (100 pixels on a 1280 screen), so the push reads as a fraction.
  stickReach_ = screen.x * 70 / 1280;
}

void Hands::Stick(Vec2 push) {
  const float length = glm::length(push);
  stickWanted_ = length > 1 ? push / length : push;
}

void Hands::Drag(Vec2 pixels) { aimPending_ += pixels; }

bool Hands::Tap(Vec2 at) {
  if (tapStage_ != 0) return false;
  tapAt_ = at;
  tapStage_ = 1;
  return true;
}

bool Hands::Tap(const Engine::Object& control) {
  const auto* rect = Engine::RectTransform::Of(control);
  return rect && Tap(rect->ScreenRect().Center());
}

void Hands::Hold(Vec2 at) {
  holdWanted_ = true;
  holdAt_ = at;
}

void Hands::Release() { holdWanted_ = false; }

void Hands::LiftAll() {
  stickWanted_ = Vec2(0);
  aimPending_ = Vec2(0);
  holdWanted_ = false;
  if (stickDown_) QueuePointer(PointerAction::Up, kStickThumb, stickAt_);
  if (aimDown_) QueuePointer(PointerAction::Up, kAimThumb, aimAt_);
  if (holding_) QueuePointer(PointerAction::Up, kHoldFinger, heldAt_);
  stickDown_ = stickPlaced_ = aimDown_ = holding_ = false;
}

void Hands::Frame() {
  if (tapStage_ != 0) {
    // Thumbs off, then down on the control, then up: one stage a frame.
    switch (tapStage_) {
      case 1: LiftAll(); break;
      case 2: QueuePointer(PointerAction::Down, kAimThumb, tapAt_); break;
      case 3: QueuePointer(PointerAction::Up, kAimThumb, tapAt_); break;
    }
    tapStage_ = tapStage_ == 3 ? 0 : tapStage_ + 1;
    stickWanted_ = aimPending_ = Vec2(0);
    return;
  }

  // A held button has a finger of its own, so the thumb beside it can still drag the view.
  if (holding_ && (!holdWanted_ || heldAt_ != holdAt_)) {
    QueuePointer(PointerAction::Up, kHoldFinger, heldAt_);
    holding_ = false;
  } else if (!holding_ && holdWanted_) {
    QueuePointer(PointerAction::Down, kHoldFinger, holdAt_);
    heldAt_ = holdAt_;
    holding_ = true;
  }

  const bool wantStick = glm::length(stickWanted_) > 0.05f;
  if (!wantStick && stickDown_) {
    QueuePointer(PointerAction::Up, kStickThumb, stickAt_);
    stickDown_ = stickPlaced_ = false;
  } else if (wantStick && !stickDown_) {
    // The stick floats: it is centred where the thumb lands, and pushed from the next frame on.
    stickAt_ = stickHome_;
    QueuePointer(PointerAction::Down, kStickThumb, stickAt_);
    stickDown_ = true;
  } else if (wantStick) {
    const Vec2 to = stickHome_ + stickWanted_ * stickReach_;
    if (to != stickAt_ || !stickPlaced_) QueuePointer(PointerAction::Move, kStickThumb, to);
    stickAt_ = to;
    stickPlaced_ = true;
  }

  const Vec2 screen = run_.ScreenSize();
  if (glm::length(aimPending_) < 0.5f) {
    aimPending_ = Vec2(0);
    return;
  }
  if (!aimDown_) {
    aimAt_ = aimHome_;
    QueuePointer(PointerAction::Down, kAimThumb, aimAt_);
    aimDown_ = true;
    aimPending_ = Vec2(0);
    return;
  }
  // The thumb goes as far as its half of the glass allows, and what is left of this frame's drag is dropped;
  // a thumb already at an edge that the drag pushes it over is lifted, to be set down again at its resting
  // place on a later frame. A drag never waits for room to do all of it at once, which a long one would
  // never find.
  const Vec2 low{screen.x * 0.55f, screen.y * 0.08f}, high{screen.x * 0.97f, screen.y * 0.92f};
  const Vec2 wanted = aimAt_ + aimPending_;
  const Vec2 to = glm::clamp(wanted, low, high);
  aimPending_ = Vec2(0);
  const bool atEdge = (to.x != wanted.x && to.x == aimAt_.x) || (to.y != wanted.y && to.y == aimAt_.y);
  if (atEdge) {
    QueuePointer(PointerAction::Up, kAimThumb, aimAt_);
    aimDown_ = false;
    return;
  }
  QueuePointer(PointerAction::Move, kAimThumb, to);
  aimAt_ = to;
}

}  // namespace Playtest
