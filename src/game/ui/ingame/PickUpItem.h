#pragma once

#include <string>

#include "game/Prelude.h"

namespace Engine {
class Text;
class Image;
class TweenAnimation;
}  // namespace Engine

namespace Kestrune {

// One floating pick-up label ("+12" and the item's icon): each activation puts it back at its place and plays
// its rise, whose end switches it off for reuse.
class PickUpItem : public Component {
 public:
  static void Reflect(Schema<PickUpItem>& schema);

  Ref<Text> Num;
  Ref<Image> Icon;
  Ref<TweenAnimation> tween;

  // `sprite` is an index into `UiManager`'s common sprites.
  void SetLabel(std::string text, int sprite);

 private:
  void OnEnable() override;
};

}  // namespace Kestrune
