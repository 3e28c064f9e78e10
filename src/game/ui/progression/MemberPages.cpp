/*
 * Runs four pages around gift codes and membership: redeeming a code, collecting the daily VIP
 * diamonds, buying or stepping up a plan, and a reminder that leads to the plans. Codes and
 * charges are answered through callbacks, which hold a Ref to their page and test it before
 * touching it, while the grant itself goes ahead without the page. The member tier in GlobalData
 * is the shared state: the plans page reads it to label and lock its buttons and to choose between
 * a first purchase and an upgrade. Grants come before the refresh that displays them.
 */
#include "game/ui/progression/MemberPages.h"

#include "engine/core/Strings.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/foundation/datacenter/StoreDataManager.h"
#include "game/publisher/PurchaseGrants.h"
#include "game/publisher/VantorSDK.h"
#include "game/ui/frontend/UiSound.h"

REGISTER_COMPONENT(CDKeyPage);
REGISTER_COMPONENT(VipDayRewardPopup);
REGISTER_COMPONENT(SubscriptionMemberPage);
REGISTER_COMPONENT(ContinueSubscriptionRemindPage);

using DataCenter::ItemDataManager;

namespace {

// Rewards that open levels are no items: a code's answer may carry them, but they grant nothing here.
bool IsItem(const GRewardItem& reward) {
  // This lists what is excluded, so any reward type not named here is collected as an item.
  return reward.type != GRewardType::解锁到指定关卡 && reward.type != GRewardType::解锁后面关卡 &&
         reward.type != GRewardType::开启全关卡;
}

}  // namespace

void CDKeyPage::Reflect(Schema<CDKeyPage>& schema) {
  schema.Base<GamePage>()
      .Field("Title", &CDKeyPage::Title)
      .Field("EnterTip", &CDKeyPage::EnterTip)
      .Field("ErrorTip", &CDKeyPage::ErrorTip)
      .Field("ConfirmName", &CDKeyPage::ConfirmName)
      .Field("Field", &CDKeyPage::Field)
      .Handler("ClickOnConfirm", &CDKeyPage::ClickOnConfirm)
      .Handler("OnclickClose", &CDKeyPage::OnclickClose);
}

void CDKeyPage::Refresh() {
  GamePage::Refresh();
  if (Title) Title->SetText(GlobalData::GetText("CDKEY_TITLE"));
  if (EnterTip) EnterTip->SetText(GlobalData::GetText("CDKEY_ENTER_TIP"));
  if (ConfirmName) ConfirmName->SetText(GlobalData::GetText("CONFIRM"));
  // Each refresh empties the input and hides the last error, so refreshing while the player types
  // loses the code.
  if (Field) Field->SetText({});
  if (ErrorTip) {
    ErrorTip->SetText({});
    ErrorTip->Owner().SetActive(false);
  }
}

void CDKeyPage::ClickOnConfirm() {
  if (!Field) return;
  // The code is a secret worth something until it is redeemed, so it is never written to the log.
  const std::string code = Field->GetText();
  Log::Info("A gift code of {} characters is being redeemed", code.size());
  Ref<CDKeyPage> page = this;
  VantorSDK::user().getCDKey(code, [page](const std::string*, const std::vector<GRewardItem>* rewards) {
    // A null list and an empty one both count as a failed exchange. The page stays open with the
    // error shown, or nothing happens if the page is gone.
    if (!rewards || rewards->empty()) {
      if (page && page->ErrorTip) {
        page->ErrorTip->SetText(GlobalData::GetText("EXCHANGE_FAILED"));
        page->ErrorTip->Owner().SetActive(true);
      }
      return;
    }
    // Parallel lists for the award popup: entry i of one belongs to entry i of the other. Two
    // items and one level unlock leave two entries in each.
    std::vector<int> ids, counts;
    for (const GRewardItem& reward : *rewards) {
      if (!IsItem(reward)) continue;
      ItemDataManager::CollectItem(reward.itemId, reward.count);
      ids.push_back(reward.itemId);
      counts.push_back(reward.count);
    }
    // An answer that comes after the page was closed still grants, and closes nothing else.
    if (page && page->Owner().IsActiveSelf()) page->Close();
    if (UiManager* ui = UiManager::Instance()) {
      ui->RefreshTopBar();
      // An answer holding nothing but level unlocks still closes the page, but has no award to
      // show.
      if (!ids.empty()) ui->ShowAward(ids, counts);
    }
  });
}

void CDKeyPage::OnclickClose() {
  UiSound::Cancel();
  Close();
}

void VipDayRewardPopup::Reflect(Schema<VipDayRewardPopup>& schema) {
  schema.Base<GamePage>()
      .Field("DesTxt", &VipDayRewardPopup::DesTxt)
      .Field("BtnTxt", &VipDayRewardPopup::BtnTxt)
      .Field("NumTxt", &VipDayRewardPopup::NumTxt)
      .Field("canvasGroup", &VipDayRewardPopup::canvasGroup)
      .Handler("OnclickClose", &VipDayRewardPopup::OnclickClose);
}

void VipDayRewardPopup::OnActivate() {
  if (canvasGroup) {
    // The alpha drops to 0 first, so the popup fades in from invisible.
    canvasGroup->SetAlpha(0);
    Tween::Fade(*canvasGroup, 1, 0.4f).SetUnscaled();
  }
  if (DesTxt) DesTxt->SetText(GlobalData::GetText("Vip_Day_Reward"));
  if (BtnTxt) BtnTxt->SetText(GlobalData::GetText("CONFIRM"));
  if (NumTxt) NumTxt->SetText(fmt::format("X{}", kDiamonds));
}

// The diamonds are paid on closing, not on opening. The popup closes and the top bar refreshes
// whether or not anything was paid, and without GlobalData nothing is.
void VipDayRewardPopup::OnclickClose() {
  UiSound::Confirm();
  GlobalData* global = GlobalData::Instance();
  // Taken once a day: a second tap before the popup is gone pays nothing.
  if (global && global->TodayVIPReward() > 0) {
    ItemDataManager::SetCurrency(DataCenter::CommonDataType::DIAMOND, kDiamonds);
    if (UiManager* ui = UiManager::Instance()) ui->ShowEarnMoneyEffect(0, kDiamonds, 0);
    global->SetTodayVIPReward(0);
  }
  if (UiManager* ui = UiManager::Instance()) ui->RefreshTopBar();
  Close();
}

namespace {

constexpr int kMembersWeapon = 2004;
constexpr float kMemberFadeSeconds = 0.5f;

// A plan missing from the store data is priced 0 rather than failing, and that 0 is what the
// labels then show.
float PlanPrice(int id) {
  const DataCenter::ChargePoint* point = DataCenter::StoreDataManager::GetChargePoint(id);
  return point ? point->Price : 0;
}

std::string Price(int id) { return "$" + FormatFloat(PlanPrice(id)); }

// Refreshes whichever page UiManager holds as current, and does nothing if there is none.
void RefreshCurrent() {
  if (UiManager* ui = UiManager::Instance()) {
    if (GamePage* current = ui->CurrentPage.Get()) current->Refresh();
  }
}

}  // namespace

void SubscriptionMemberPage::Reflect(Schema<SubscriptionMemberPage>& schema) {
  schema.Base<GamePage>()
      .Field("Content", &SubscriptionMemberPage::Content)
      .Field("Title", &SubscriptionMemberPage::Title)
      .Field("WeeklyButton", &SubscriptionMemberPage::WeeklyButton)
      .Field("WeeklyPrice", &SubscriptionMemberPage::WeeklyPrice)
      .Field("WeeklyInfo", &SubscriptionMemberPage::WeeklyInfo)
      .Field("WeeklyTip", &SubscriptionMemberPage::WeeklyTip)
      .Field("MonthlyButton", &SubscriptionMemberPage::MonthlyButton)
      .Field("MonthlyPrice", &SubscriptionMemberPage::MonthlyPrice)
      .Field("MonthlyTip", &SubscriptionMemberPage::MonthlyTip)
      .Field("YearlyButton", &SubscriptionMemberPage::YearlyButton)
      .Field("YearlyPrice", &SubscriptionMemberPage::YearlyPrice)
      .Field("YearlyInfo", &SubscriptionMemberPage::YearlyInfo)
      .Field("Privilege", &SubscriptionMemberPage::Privilege)
      .Handler("SetPayment", &SubscriptionMemberPage::SetPayment)
      .Handler("OnclickClose", &SubscriptionMemberPage::OnclickClose);
}

void SubscriptionMemberPage::Show() {
  GamePage::Show();
  if (Content) {
    Content->SetAlpha(0);
    Tween::Fade(*Content, 1, kMemberFadeSeconds).SetUnscaled();
  }
}

// Tiers run 0 for no membership, 1 weekly, 2 monthly, 3 yearly. A plan's button works only while
// the tier is below that plan's own, so at tier 2 just the yearly button can be pressed and the
// other two read as already bought.
void SubscriptionMemberPage::Refresh() {
  const GlobalData* global = GlobalData::Instance();
  const int tier = global ? global->MemberIndex() : 0;
  Log::Info("当前会员等级 ： {}", tier);
  if (Title) Title->SetText(GlobalData::GetText("SUBSCRIPTION_MEMBER"));
  if (WeeklyInfo) WeeklyInfo->SetText(GlobalData::GetText("WEEKLY"));
  if (WeeklyTip)
    WeeklyTip->SetText(
        ReplaceAll(GlobalData::GetText("MEMBER_TIPS_01"), "#value#", FormatFloat(PlanPrice(kWeekly))));
  if (WeeklyButton) WeeklyButton->SetInteractable(tier < 1);
  if (WeeklyPrice) {
    // The weekly label has three cases, tested in order: already bought at tier 1 or more, the
    // price once BecomeMemberDays has reached 1, and otherwise the free trial text.
    WeeklyPrice->SetText(tier >= 1                             ? GlobalData::GetText("ALREADY_BUY")
                         : GlobalData::BecomeMemberDays() >= 1 ? Price(kWeekly)
                                                               : GlobalData::GetText("TRY_FREE"));
  }
  if (MonthlyTip) MonthlyTip->SetText(GlobalData::GetText("MONTHLY"));
  if (MonthlyButton) MonthlyButton->SetInteractable(tier < 2);
  if (MonthlyPrice) MonthlyPrice->SetText(tier >= 2 ? GlobalData::GetText("ALREADY_BUY") : Price(kMonthly));
  if (YearlyInfo) YearlyInfo->SetText(GlobalData::GetText("YEARLY"));
  if (YearlyButton) YearlyButton->SetInteractable(tier < 3);
  if (YearlyPrice) YearlyPrice->SetText(tier >= 3 ? GlobalData::GetText("ALREADY_BUY") : Price(kYearly));
  for (size_t i = 0; i < Privilege.size(); ++i) {
    if (Privilege[i])
      Privilege[i]->SetText(GlobalData::GetText(fmt::format("MEMBER_PRIVILEGE_{:02}", i + 1)));
  }
}

void SubscriptionMemberPage::Close() {
  // The base close runs first, then the current page is refreshed, so it can pick up a membership
  // changed here.
  GamePage::Close();
  RefreshCurrent();
}

void SubscriptionMemberPage::OnclickClose() {
  UiSound::Cancel();
  Close();
}

// Takes a plan id from 45 to 47 and ignores others. Without a membership it starts a plain charge;
// with one it goes through UpgardeMember, and a plan no longer than the current one does nothing.
void SubscriptionMemberPage::SetPayment(int id) {
  UiSound::Confirm();
  const GlobalData* global = GlobalData::Instance();
  const int tier = global ? global->MemberIndex() : 0;
  Log::Info("当前会员等级 : {}", tier);
  if (id < kWeekly || id > kYearly) return;
  if (tier <= 0) {
    Ref<SubscriptionMemberPage> page = this;
    GlobalData::DoCharge(id, [id, page] {
      // The membership is granted before the page refreshes, so the buttons already reflect the
      // new tier. The result picks the popup: the weapon and a silver box when it is true, the box
      // alone otherwise.
      const bool first = PurchaseGrants::GrantMembership(id);
      if (page) page->Refresh();
      if (UiManager* ui = UiManager::Instance()) {
        const int box = static_cast<int>(DataCenter::CommonDataType::BOX_SILVER);
        if (first) {
          ui->ShowAward({kMembersWeapon, box}, {1, 1});
        } else {
          ui->ShowAward({box}, {1});
        }
      }
    });
    return;
  }
  // A member steps up only to a longer plan.
  const int current = kWeekly + std::min(tier, 3) - 1;
  if (id > current) UpgardeMember(id, current);
}

// Reached from SetPayment with newID above oldID, so newID is monthly or yearly and never weekly.
void SubscriptionMemberPage::UpgardeMember(int newID, int oldID) {
  Ref<SubscriptionMemberPage> page = this;
  GlobalData::DoUpgradeCharge(newID, oldID, kUpgradePath, [newID, page] {
    // Two outcomes are enough: 47 sets tier 3, and 46 sets tier 2. The tier is set even if the
    // page has gone, and no award popup follows an upgrade.
    if (GlobalData* global = GlobalData::Instance()) global->SetMemberIndex(newID == kYearly ? 3 : 2);
    if (page) page->Refresh();
  });
}

void ContinueSubscriptionRemindPage::Reflect(Schema<ContinueSubscriptionRemindPage>& schema) {
  schema.Base<GamePage>()
      .Field("Title", &ContinueSubscriptionRemindPage::Title)
      .Field("Describe", &ContinueSubscriptionRemindPage::Describe)
      .Field("Continue", &ContinueSubscriptionRemindPage::Continue)
      .Handler("Subscription", &ContinueSubscriptionRemindPage::Subscription)
      .Handler("OnclickClose", &ContinueSubscriptionRemindPage::OnclickClose);
}

void ContinueSubscriptionRemindPage::Refresh() {
  if (Title) Title->SetText(GlobalData::GetText("CONTINUE_SUBSCRIPTION_TITLE"));
  if (Describe) Describe->SetText(GlobalData::GetText("CONTINUE_SUBSCRIPTION_DESCRIBE"));
  if (Continue) Continue->SetText(GlobalData::GetText("SUBSCRIPTION"));
}

void ContinueSubscriptionRemindPage::Subscription() {
  UiSound::Confirm();
  // The reminder closes before the plans page is requested; without a UiManager it simply closes.
  Close();
  if (UiManager* ui = UiManager::Instance()) ui->ShowPage(PageName::SubscriptionMemberPage);
}

void ContinueSubscriptionRemindPage::OnclickClose() {
  UiSound::Cancel();
  Close();
}
