#pragma once

#include "engine/scene/Component.h"

namespace Engine {

class Graphic;

// One finger's part in a press, a click or a drag, in screen pixels from the bottom left.
struct PointerEvent {
  int fingerId = 0;
  Vec2 position;
  Vec2 delta;
  Vec2 pressPosition;
  // The object whose graphic was hit when the finger went down.
  Object* pressed = nullptr;
};

// Components that want pointers implement these. Each kind of event goes to the nearest component up the
// tree from the graphic that was hit that implements it; up goes to the one that had down.
class PressHandler {
 public:
  virtual void OnPointerDown(const PointerEvent& event) = 0;
  virtual void OnPointerUp(const PointerEvent& event) = 0;

 protected:
  ~PressHandler() = default;
};

// A press and release over the same handler, with no drag between.
class ClickHandler {
 public:
  virtual void OnPointerClick(const PointerEvent& event) = 0;

 protected:
  ~ClickHandler() = default;
};

// Takes over a press once the finger has moved past `kDragThreshold`, which cancels the click.
class DragHandler {
 public:
  virtual void OnBeginDrag(const PointerEvent& event) = 0;
  virtual void OnDrag(const PointerEvent& event) = 0;
  virtual void OnEndDrag(const PointerEvent& event) = 0;

 protected:
  ~DragHandler() = default;
};

// The mouse wheel over it.
class ScrollHandler {
 public:
  virtual void OnScroll(float steps) = 0;

 protected:
  ~ScrollHandler() = default;
};

// In screen pixels.
inline constexpr float kDragThreshold = 10;

// Routes the frame's touches to the interface, every finger on its own. Runs in `Phase::Pointers`.
namespace Pointers {

// The top-most graphic at the point that takes pointers, on any canvas; none if the point is clear.
Graphic* Raycast(Vec2 screen);
// Whether a finger there would land on the interface rather than the world.
bool IsOverInterface(Vec2 screen);
// While off, the interface ignores every finger; presses in progress are released.
void SetEnabled(bool enabled);
bool IsEnabled();
// Whether a finger is down on `object` or below it.
bool IsHeld(const Object& object);
// Ends every press, drag and focus on `object` or below it, sending up and end-of-drag at once: a control
// switched off while held lets go.
void Release(const Object& object);

// The component that has the keyboard, as an input field does after a click.
Component* Focused();
void SetFocus(Component* component);

}  // namespace Pointers
}  // namespace Engine
