#include "app/desktop/DesktopFingers.h"

#include <cmath>

#include "engine/platform/Input.h"

namespace App {
namespace {

using Engine::Input::PointerAction;

// Past the stick's edge a phone pushes the stick out to its square, so a straight key gives a full step.
constexpr float kStraightReach = 1.2f;
// Inside the edge, so that a diagonal walks no faster than a straight line.
constexpr float kDiagonalReach = 0.999f;
// How far the view finger may wander before it is lifted and put down again: never onto the left half,
// where the stick lives, and never so far that the pixels lose their fractions.
constexpr float kViewLeftBound = 0.6f;
constexpr float kViewFarBound = 100000;
constexpr int kSettleFrames = 1;
constexpr int64_t kTapSources = 1024;

Vec2 StickHome(const DesktopFrame& frame) { return Vec2(1.5f * frame.thumbRadius); }

Vec2 StickOffset(Vec2 move, float radius) {
  if (move == Vec2(0)) return Vec2(0);
  if (move.x == 0 || move.y == 0) return move * (kStraightReach * radius);
  return glm::normalize(move) * (kDiagonalReach * radius);
}

// Beyond the right edge, where no button can take it and the stick never reaches.
Vec2 ViewHome(const DesktopFrame& frame) { return {1.5f * frame.screen.x, 0.5f * frame.screen.y}; }

bool ViewInBounds(Vec2 position, const DesktopFrame& frame) {
  return position.x >= kViewLeftBound * frame.screen.x && position.x <= kViewFarBound &&
         std::abs(position.y) <= kViewFarBound;
}

}  // namespace

void DesktopFingers::Press(Finger& finger, Vec2 position) {
  Engine::Input::QueuePointer(PointerAction::Down, finger.source, position);
  finger.down = true;
  finger.position = position;
}

void DesktopFingers::MoveTo(Finger& finger, Vec2 position) {
  if (position == finger.position) return;
  Engine::Input::QueuePointer(PointerAction::Move, finger.source, position);
  finger.position = position;
}

void DesktopFingers::Lift(Finger& finger) {
  if (!finger.down) return;
  Engine::Input::QueuePointer(PointerAction::Up, finger.source, finger.position);
  finger.down = false;
}

void DesktopFingers::Step(const DesktopFrame& frame) {
  StepTaps(frame);
  StepHold(frame);
  if (!frame.steering) {
    Lift(stick_);
    Lift(view_);
    pending_ = Vec2(0);
    return;
  }
  StepStick(frame);
  StepView(frame);
}

void DesktopFingers::StepHold(const DesktopFrame& frame) {
  // Moving to another button lifts the finger first, as a thumb would.
  if (hold_.down && (!frame.hold || *frame.hold != hold_.position)) Lift(hold_);
  if (frame.hold && !hold_.down) Press(hold_, *frame.hold);
}

void DesktopFingers::ReleaseAll() {
  Lift(hold_);
  Lift(stick_);
  Lift(view_);
  for (Finger& tap : taps_) Lift(tap);
  taps_.clear();
  pending_ = Vec2(0);
}

void DesktopFingers::StepStick(const DesktopFrame& frame) {
  bool wanted = !frame.snipe && frame.move != Vec2(0);
  if (!wanted) {
    Lift(stick_);
    return;
  }
  // The frame the finger lands fixes the stick's centre; the push follows on the next.
  if (!stick_.down) {
    Press(stick_, StickHome(frame));
    return;
  }
  MoveTo(stick_, StickHome(frame) + StickOffset(frame.move, frame.thumbRadius));
}

void DesktopFingers::StepView(const DesktopFrame& frame) {
  pending_ += frame.mouseMotion * frame.pixelsPerCount;
  bool onFireButton = frame.fireHeld && frame.manualFire && !frame.snipe;
  // A finger on the wrong spot is lifted on one frame and put down on the next, so that the controller
  // sees the two apart; the motion waits meanwhile.
  if (view_.down && (view_.onFireButton != onFireButton || !ViewInBounds(view_.position, frame))) {
    Lift(view_);
    return;
  }
  if (!view_.down) {
    Press(view_, onFireButton ? frame.fireButton : ViewHome(frame));
    view_.onFireButton = onFireButton;
    view_.settling = kSettleFrames;
    return;
  }
  if (view_.settling > 0) {
    // One pixel's nudge makes the finger a drag; it turns nothing.
    --view_.settling;
    MoveTo(view_, view_.position + Vec2(1, 0));
    return;
  }
  Vec2 step = pending_;
  if (step == Vec2(0)) return;
  // A flat drag would lose its rise, so the two parts go on alternate frames: a slow diagonal still climbs.
  if (frame.flatDragSlope > 0 && step.x != 0 && step.y != 0 &&
      std::abs(step.y) < frame.flatDragSlope * std::abs(step.x)) {
    step = view_.verticalTurn ? Vec2(0, step.y) : Vec2(step.x, 0);
    view_.verticalTurn = !view_.verticalTurn;
  }
  pending_ -= step;
  MoveTo(view_, view_.position + step);
}

void DesktopFingers::StepTaps(const DesktopFrame& frame) {
  for (Finger& tap : taps_) Lift(tap);
  taps_.clear();
  for (Vec2 centre : frame.taps) {
    Finger& tap = taps_.emplace_back(Finger{nextTap_});
    nextTap_ = kTapSource + (nextTap_ + 1 - kTapSource) % kTapSources;
    Press(tap, centre);
  }
}

}  // namespace App
