#pragma once

#include "game/foundation/GamePage.h"

namespace Engine {
class CanvasGroup;
class InputField;
class Text;
}  // namespace Engine

// A gift code typed in and redeemed through the publisher's account service.
class CDKeyPage : public GamePage {
 public:
  static void Reflect(Schema<CDKeyPage>& schema);

  Ref<Text> Title, EnterTip, ErrorTip, ConfirmName;
  Ref<InputField> Field;

  void Refresh() override;
  void ClickOnConfirm();
  void OnclickClose();
};

// The VIP item's daily diamonds.
class VipDayRewardPopup : public GamePage {
 public:
  static void Reflect(Schema<VipDayRewardPopup>& schema);

  static constexpr int kDiamonds = 80;

  Ref<Text> DesTxt, BtnTxt, NumTxt;
  Ref<CanvasGroup> canvasGroup;

  void OnclickClose();

 private:
  void OnActivate() override;
};
