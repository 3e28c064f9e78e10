#pragma once

#include "game/foundation/GamePage.h"

namespace Engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace Engine
namespace DataCenter {
struct WeaponData;
}

// Says that the weapon `wd` has been unlocked and leads to it in the weapon panel.
class UnlockWeaponPage : public GamePage {
 public:
  static void Reflect(Schema<UnlockWeaponPage>& schema);

  // The weapon guide is pending while this is 2; the page then leads home instead.
  static constexpr int kWeaponGuidePending = 2;

  Ref<CanvasGroup> Content;
  DataCenter::WeaponData* wd = nullptr;
  Ref<Text> NameTxt;
  Ref<Image> Icon;
  Ref<Text> Sure, Cancel, Title;

  void Refresh() override;
  void OnBack() override;
  void OnclickSure();
  void OnclickCancel();
};
