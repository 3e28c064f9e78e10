#pragma once

#include "game/Prelude.h"
#include "game/battle/scene/BindLevel.h"

namespace Kestrune {

class EnemyTarget;

// The gun emplacement the player can man. Declared with the least the level calls; the cannon's own work
// comes with the destructibles.
class Cannon : public Component {
 public:
  static void Reflect(Schema<Cannon>& schema) { schema.Field("cameraAnchor", &Cannon::cameraAnchor); }

  Ref<Object> cameraAnchor;
  EnemyTarget* bindNPC = nullptr;

  void DoLogic(float /*deltaTime*/) {}
  void SetShootState(bool isShooting) { shooting = isShooting; }
  bool IsShooting() const { return shooting; }

 private:
  bool shooting = false;
};

// Places a level's cannon; a plot action hands its cannon to the player.
class CannonCreater : public SceneBindAble {
 public:
  static void Reflect(Schema<CannonCreater>& schema) {
    schema.Base<SceneBindAble>().Field("cannon", &CannonCreater::cannon);
  }

  Ref<Cannon> cannon;
};

}  // namespace Kestrune
