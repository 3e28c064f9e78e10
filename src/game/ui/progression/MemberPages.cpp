#include "game/ui/progression/MemberPages.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/publisher/VantorSDK.h"
#include "game/ui/frontend/UiSound.h"

REGISTER_COMPONENT(CDKeyPage);
REGISTER_COMPONENT(VipDayRewardPopup);

using DataCenter::ItemDataManager;

namespace {

// Rewards that open levels are no items: a code's answer may carry them, but they grant nothing here.
bool IsItem(const GRewardItem& reward) {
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
    if (!rewards || rewards->empty()) {
      if (page && page->ErrorTip) {
        page->ErrorTip->SetText(GlobalData::GetText("EXCHANGE_FAILED"));
        page->ErrorTip->Owner().SetActive(true);
      }
      return;
    }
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
    canvasGroup->SetAlpha(0);
    Tween::Fade(*canvasGroup, 1, 0.4f);
  }
  if (DesTxt) DesTxt->SetText(GlobalData::GetText("Vip_Day_Reward"));
  if (BtnTxt) BtnTxt->SetText(GlobalData::GetText("CONFIRM"));
  if (NumTxt) NumTxt->SetText(fmt::format("X{}", kDiamonds));
}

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
