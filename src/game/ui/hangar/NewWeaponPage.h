#pragma once

#include "game/foundation/GamePage.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine
namespace DataCenter {
struct WeaponData;
}

// Presents a weapon the player has just gained from its parts: its picture, name, kind and power.
class NewWeaponPage : public GamePage {
 public:
  static void Reflect(Schema<NewWeaponPage>& schema);

  DataCenter::WeaponData* weapon = nullptr;
  Ref<Text> Title, WeaponName, WeaponType, BasicFighting, MaxFighting;
  Ref<Image> WeaponIcon;

  void SetDisplayWeapon(DataCenter::WeaponData* _weapon) { weapon = _weapon; }
  void Refresh() override;
  void ClickOnConfirm();
};
