#pragma once

#include "game/Prelude.h"
#include "game/battle/LevelContracts.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Kestrune {

// The gun's reticle on the HUD: a dot and four arms that spread with the gun's kick, two bars for a
// shotgun, red while the sights are on a zombie and a cross when it is out of reach. Being part of the HUD
// page, it lies under every page and popup opened over it.
class Reticle : public Component {
 public:
  static void Reflect(Schema<Reticle>& schema);

  Ref<Image> dot, left, right, up, down;
  Ref<Text> outOfRange;

  void Show(const ReticleLook& look);

 private:
  void Place(const Ref<Image>& part, Vec2 at, Vec2 size, Color color) const;
};

}  // namespace Kestrune
