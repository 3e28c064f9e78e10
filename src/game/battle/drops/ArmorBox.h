#pragma once

#include <vector>

#include "game/Prelude.h"

namespace Engine {
class Collider;
class MeshRenderer;
}  // namespace Engine

namespace Kestrune {

class Player;
class Weapon;

// An ammunition crate in the scene. While the player stands by it and faces it, it pours rounds into every
// gun the player carries, a magazine's worth per gun each `capacityTime` seconds, until it holds no more.
class ArmorBox : public Component {
 public:
  static constexpr int kItemsLayer = 20;
  static constexpr std::string_view kSpentMaterial = "Materials/Lit";

  static void Reflect(Schema<ArmorBox>& schema);

  // Whether the player's look meets the crate; the HUD shows the refill panel while it does.
  void SetFocus(bool focus);
  // One frame of filling; sends the HUD the share of all captured guns that is loaded.
  void DoFill(float dt);
  bool IsClosed() const { return closed; }

  float capacityTime = 1;
  float percent = 1;
  // What the crate still holds, in magazines.
  float capacity = 10;
  Ref<Object> raycastTrigger;
  Ref<Engine::MeshRenderer> render;

 private:
  void OnCreate() override { timeCount = capacityTime; }
  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;
  void Close();

  Player* player = nullptr;
  float timeCount = 0;
  std::vector<Weapon*> playerWeapon;
  std::vector<float> bulletRemain;
  bool hasFocus = false;
  bool closed = false;
};

}  // namespace Kestrune
