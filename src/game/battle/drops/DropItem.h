#pragma once

#include "game/Prelude.h"

namespace Engine {
class Rigidbody;
class Collider;
class Animator;
}  // namespace Engine

// The kinds of pick-up; the name also names the template "DropItem/<name>".
enum class DropItemType { GOLD = 0, DNA = 1, BLOOD = 2, BULLET = 3, DEBRIS = 4, GRENADE = 5 };

std::string_view DropItemTypeName(DropItemType type);

// One pick-up on the ground: thrown out when enabled, it waits to land, then lives for its time. The player
// walks over it, or it is collected by itself when no walk could reach it.
class DropItem : public Component {
 public:
  static constexpr int kPlayerPickupLayer = 21;
  static constexpr float kPickDuration = 20;
  static constexpr float kAutoCollectDuration = 0.5f;

  static void Reflect(Schema<DropItem>& schema);

  bool isActive = false;
  bool IsRotate = true;
  DropItemType Type = DropItemType::GOLD;
  float Duration = 1;
  float Force = 1;
  bool isTreasureChest = false;
  float duration = 0;
  bool CanPick = true;
  float delay = 0;
  bool landed = false;

  // The pick-up's effect: the reward, the clip and the HUD's label.
  void PickUp();

 private:
  void OnAttach() override;
  void OnEnable() override;
  void OnFrame() override;
  void OnTriggerEnter(Engine::Collider& other) override;
  Routine AddForce();
  Routine WaitForLanding();

  // The template's own values, which every reuse starts from again.
  float templateDuration = 1;
  bool templateRead = false;
};

// A pick-up placed in the scene, taken on touch.
class CollectItem : public Component {
 public:
  static void Reflect(Schema<CollectItem>& schema);
  DropItemType type = DropItemType::GOLD;
  float num = 1;

 private:
  void OnTriggerEnter(Engine::Collider& other) override;
};

// A chest the player opens from the HUD; its drop comes out one item at a time.
class TreasureBox : public Component {
 public:
  static void Reflect(Schema<TreasureBox>& schema);
  void DoOpen();
  Ref<Engine::Collider> collider;
  Ref<Engine::Animator> animator;
  bool Opened() const { return opened; }

 private:
  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;
  bool opened = false;
};

enum class ItemType {
  Hp = 0,
  Power = 1,
  Gold = 2,
  AssaultGun = 3,
  ShotGun = 4,
  RocketLauncer = 5,
  LaserGun = 6,
  Sniper = 7,
  MachineGun = 8,
  Saw = 9,
  Random = 10,
  RandomBullets = 11,
};

// A floating decoration pick-up: it turns and bobs over the floor under it, and goes when the player touches
// it.
class ItemScript : public Component {
 public:
  static constexpr float ITEM_HIGHPOINT = 1.2f;
  static constexpr float ITEM_LOWPOINT = 1.0f;
  static void Reflect(Schema<ItemScript>& schema);

  ItemType itemType = ItemType::Hp;
  bool moveUp = false;
  Vec3 rotationSpeed{0, 45, 0};
  bool enableUpandDown = true;
  float moveSpeed = 0.2f;
  float HighPos = ITEM_HIGHPOINT;
  float LowPos = ITEM_LOWPOINT;
  float FloorY() const { return floorY; }

 private:
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnTriggerEnter(Engine::Collider& other) override;
  float deltaTime = 0;
  float floorY = 0;
};
