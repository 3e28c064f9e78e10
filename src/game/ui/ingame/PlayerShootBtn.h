#pragma once

#include "game/Prelude.h"

namespace Engine {
class Image;
class RectTransform;
}  // namespace Engine

namespace Kestrune {

// The round fire button of manual fire. The player's input asks it whether a finger came down within its
// reach, which runs from its rectangle's position out to the rectangle's whole width, a generous circle for
// a thumb that fires and aims in one stroke; the button darkens while held.
class PlayerShootBtn : public Component {
 public:
  static void Reflect(Schema<PlayerShootBtn>& schema);

  static constexpr Color kPressed{0.5f, 0.5f, 0.5f, 1};
  static constexpr Color kReleased{1, 1, 1, 1};

  // What darkens while the button is held.
  Ref<Image> image;
  bool isPressed = false;
  // Where the reach is measured from, and how wide.
  Ref<RectTransform> rect;
  // The reach in screen pixels; measured again when the screen changes size.
  Vec2 screenPosition{0};
  float thumbRadius = 0;

  bool IsInShootRadius(Vec2 touchPos);
  void OnTouchEnter();
  void OnTouchRelease();

 private:
  void OnCreate() override;
  void Measure();

  Vec2 measuredFor_{0};
};

}  // namespace Kestrune
