#pragma once

#include "engine/core/Math.h"

namespace Engine {
class Object;
}

namespace Playtest {

class GameRun;

// The bot's thumbs on the glass: one for the floating stick on the left half, one for dragging the view and
// tapping buttons, and a finger beside it that holds a button down. Whatever the bot decides goes through
// here as touches, queued once a frame.
class Hands {
 public:
  explicit Hands(GameRun& run);

  // x to the right and y ahead, each in -1..1; zero lifts the thumb.
  void Stick(Engine::Vec2 push);
  // Moves the right thumb this far across the glass this frame; a thumb that would leave its half is lifted
  // and set down again, as a person does.
  void Drag(Engine::Vec2 pixels);
  // A tap takes both thumbs off the glass first, so it never turns into a stick or a drag. False while a
  // tap is still under way.
  bool Tap(Engine::Vec2 at);
  bool Tap(const Engine::Object& control);
  bool Tapping() const { return tapStage_ != 0; }
  // Keeps a finger of the right hand down on a point, such as a button that acts while held, until
  // `Release`; the right thumb still drags beside it. A hold somewhere else first lifts the finger for a
  // frame, as a person moves from one button to another.
  void Hold(Engine::Vec2 at);
  void Release();
  void LiftAll();

  // Sends this frame's touches; call once before each step of the game.
  void Frame();

 private:
  enum Source { kStickThumb = 0, kAimThumb = 1, kHoldFinger = 2 };

  GameRun& run_;
  Engine::Vec2 stickHome_, aimHome_;
  float stickReach_;
  bool stickDown_ = false, stickPlaced_ = false;
  Engine::Vec2 stickAt_{0};
  Engine::Vec2 stickWanted_{0};
  bool aimDown_ = false;
  Engine::Vec2 aimAt_{0};
  Engine::Vec2 aimPending_{0};
  bool holdWanted_ = false, holding_ = false;
  Engine::Vec2 holdAt_{0}, heldAt_{0};
  int tapStage_ = 0;
  Engine::Vec2 tapAt_{0};
};

}  // namespace Playtest
