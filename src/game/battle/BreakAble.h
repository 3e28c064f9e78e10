#pragma once

#include <optional>
#include <vector>

#include "game/Prelude.h"
#include "game/player/WeaponType.h"

namespace Kestrune {

class GameScene;

// Things that explode when hit, such as oil drums. They add themselves to the level's list while they stand.
class BreakAble {
 public:
  virtual ~BreakAble() = default;
  virtual Object* GetTransform() = 0;
  virtual void OnHit(const DamageProperty& dp, WeaponType weaponType, Vec3 pos, Bone bone) = 0;
  // The victims a sniper shot at this drum would have; none outside sniper levels.
  virtual std::optional<std::vector<WeaponHitInfo>> SimulateKillEnemy() { return std::nullopt; }
};

// An explosive drum: the first hit sets it off, hurting the enemies and drums round it, and the player when
// it is close. In a sniper level its victims are fixed when the shot is fired.
class OilDrum : public Component, public BreakAble {
 public:
  static void Reflect(Schema<OilDrum>& schema);

  Object* GetTransform() override { return &Owner(); }
  void OnHit(const DamageProperty& dp, WeaponType weaponType, Vec3 pos, Bone bone) override;
  std::optional<std::vector<WeaponHitInfo>> SimulateKillEnemy() override;
  bool Exploded() const { return isExplod; }

  float hp = 1;
  float radius = 3;
  float dmg2Normal = 0;
  float dmg2Elite = 0;
  float dmg2Player = 0;
  float force = 50;
  std::vector<WeaponHitInfo> snipeModeLockedEnemy;

 private:
  Routine Register();
  void OnCreate() override;
  void OnDestroy() override;
  void NormalExplode();
  void SnipeExplode();
  void ShowExplosion();

  GameScene* gameScene = nullptr;
  bool isExplod = false;
};

// An oil drum's trip wire: an enemy or the player walking into it sets the drum off.
class TripMineTrigger : public Component {
 public:
  static void Reflect(Schema<TripMineTrigger>& schema);
  Ref<OilDrum> selfDrum;

 private:
  void OnTriggerEnter(Collider& other) override;
};

// A one-off effect that removes its object once it has played.
class EffectLife : public Component {
 public:
  static void Reflect(Schema<EffectLife>& schema);
  float life = 1;

 private:
  void OnEnable() override;
};

}  // namespace Kestrune
