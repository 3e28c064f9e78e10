/*
 * Refills the player's guns from a crate. Entering the trigger stores the player's guns and makes
 * this the player's TriggeredArmorBox; DoFill, called from outside once a frame, then works on
 * that stored list until the capacity is used up and the crate closes.
 */
#include "game/battle/drops/ArmorBox.h"

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/battle/GameApp.h"
#include "game/battle/GameScene.h"
#include "game/player/Player.h"

namespace Kestrune {

REGISTER_COMPONENT(ArmorBox);

void ArmorBox::Reflect(Schema<ArmorBox>& schema) {
  schema.Field("capacityTime", &ArmorBox::capacityTime)
      .Field("percent", &ArmorBox::percent)
      .Field("capacity", &ArmorBox::capacity)
      .Field("raycastTrigger", &ArmorBox::raycastTrigger)
      .Field("render", &ArmorBox::render);
}

void ArmorBox::OnTriggerEnter(Engine::Collider& other) {
  if (other.Owner().Layer() != Player::kPlayerLayer) return;
  GameScene* level = GameApp::GetInstance().GetGameScene();
  if (!player && level) player = level->GetPlayer();
  if (!player) return;
  player->TriggeredArmorBox = this;
  // The list is taken at entry, so a gun gained while inside waits for the next entry. Both
  // vectors share one index.
  playerWeapon.clear();
  for (const auto& weapon : player->WeaponList()) playerWeapon.push_back(weapon.get());
  bulletRemain.assign(playerWeapon.size(), 0);
}

void ArmorBox::OnTriggerExit(Engine::Collider& other) {
  if (other.Owner().Layer() != Player::kPlayerLayer) return;
  // Another crate may have taken the slot since, and its claim must stay.
  if (player && player->TriggeredArmorBox.Get() == this) player->TriggeredArmorBox = {};
  hasFocus = false;
  if (GameScene* level = GameApp::GetInstance().GetGameScene())
    level->SetUIDisplayEvnt(UIDisplayEvnt::FOCUS_ON_ARMORBOX, {0});
}

void ArmorBox::SetFocus(bool focus) {
  if (focus == hasFocus) return;
  hasFocus = focus;
  if (GameScene* level = GameApp::GetInstance().GetGameScene())
    level->SetUIDisplayEvnt(UIDisplayEvnt::FOCUS_ON_ARMORBOX, {focus ? 1.f : 0.f});
}

void ArmorBox::DoFill(float dt) {
  if (!player || player->IsInState(Player::CHARGER_STATE)) return;
  float total = 0;
  // With capacityTime 1 and a frame of 0.02 s the share is 0.02 magazine, or 0.6 round for a
  // MaxCapacity of 30. The first frame adds nothing; the second reaches 1.2, adds one round and
  // keeps 0.2.
  const float share = dt / capacityTime;
  for (size_t i = 0; i < playerWeapon.size(); ++i) {
    Weapon& weapon = *playerWeapon[i];
    float fill = 1;
    if (capacity > 0 && !weapon.IsBulletFull()) {
      // Each gun being filled draws its own share, so two guns empty the crate twice as fast as
      // one.
      capacity -= share;
      bulletRemain[i] += share * static_cast<float>(weapon.MaxCapacity());
      if (bulletRemain[i] >= 1) {
        const float whole = std::floor(bulletRemain[i]);
        weapon.AddBullet2Total(static_cast<int>(whole));
        // A full gun drops its fraction, so a later refill starts from zero.
        bulletRemain[i] = weapon.IsBulletFull() ? 0 : bulletRemain[i] - whole;
      }
      const int room = weapon.MaxCapacity() + weapon.MaxBulletNum();
      fill = room > 0 ? static_cast<float>(weapon.BulletCount() + weapon.MaxGunLoad()) / room : 1;
    }
    total += fill / static_cast<float>(playerWeapon.size());
  }
  if (capacity <= 0) Close();
  if (GameScene* level = GameApp::GetInstance().GetGameScene())
    level->SetFillBulletEvnt(UIDisplayEvnt::FILL_BULLET_PERCENT, total);
}

void ArmorBox::Close() {
  // DoFill calls this on every frame after the crate runs empty; the work is done once.
  if (closed) return;
  closed = true;
  // The focus ray no longer finds an empty crate, and it loses its glow.
  SetActive(raycastTrigger.Get(), false);
  if (Engine::MeshRenderer* mesh = render.Get()) mesh->material = Engine::Material::Load(kSpentMaterial);
}

}  // namespace Kestrune
