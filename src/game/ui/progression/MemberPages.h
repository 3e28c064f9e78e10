#pragma once

#include <vector>

#include "game/foundation/GamePage.h"

namespace Engine {
class Button;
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

// The membership plans: weekly, monthly and yearly, and the step up from one to a longer one.
class SubscriptionMemberPage : public GamePage {
 public:
  static void Reflect(Schema<SubscriptionMemberPage>& schema);

  static constexpr int kWeekly = 45, kMonthly = 46, kYearly = 47;
  // The path a step up is logged under.
  static constexpr int kUpgradePath = 64;

  Ref<CanvasGroup> Content;
  Ref<Text> Title;
  Ref<Button> WeeklyButton;
  Ref<Text> WeeklyPrice, WeeklyInfo, WeeklyTip;
  Ref<Button> MonthlyButton;
  Ref<Text> MonthlyPrice, MonthlyTip;
  Ref<Button> YearlyButton;
  Ref<Text> YearlyPrice, YearlyInfo;
  std::vector<Ref<Text>> Privilege;

  void Show() override;
  void Refresh() override;
  void Close() override;
  void SetPayment(int id);
  void OnclickClose();
  void UpgardeMember(int newID, int oldID);
};

// Invites a member whose plan lapsed to take one again.
class ContinueSubscriptionRemindPage : public GamePage {
 public:
  static void Reflect(Schema<ContinueSubscriptionRemindPage>& schema);

  Ref<Text> Title, Describe, Continue;

  void Refresh() override;
  void Subscription();
  void OnclickClose();
};
