#pragma once

#include "engine/ui/Events.h"
#include "game/Prelude.h"

namespace Engine {
class Image;
}

namespace Kestrune {

class InGamePage;

// The manned cannon's fire button: the barrels spin while a finger is down on it, and the button greys
// while held.
class CannonShootBtn : public Component, public PressHandler {
 public:
  static void Reflect(Schema<CannonShootBtn>& schema);

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  // The same press and release for event triggers, without the log lines.
  void MouseDown();
  void MouseUp();

  Ref<InGamePage> inGamePage;
  Ref<Image> image;

 private:
  void Press(bool down);
};

}  // namespace Kestrune
