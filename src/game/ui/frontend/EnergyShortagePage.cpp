/*
 * Shows the player's energy against its cap, with a countdown while energy is below it. Refresh
 * does the main work: it reads the energy figures from GlobalData, fills the texts and the bar,
 * and loads the timer. OnFrame then counts that timer down and calls Refresh again when it runs
 * out, so the two form a loop that stops once the cap is reached and the timer text is hidden. The
 * advert and VIP handlers end in the same Refresh, followed by one of the top bar, so both show
 * the same energy.
 */
#include "game/ui/frontend/EnergyShortagePage.h"

#include <fmt/core.h>

#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/publisher/Advertisement.h"
#include "game/ui/frontend/UiSound.h"

REGISTER_COMPONENT(EnergyShortagePage);

using DataCenter::CommonDataType;
using DataCenter::ItemDataManager;

namespace {

// The VIP offer that doubles energy.
constexpr int kVipGift = 9010;

}  // namespace

void EnergyShortagePage::Reflect(Schema<EnergyShortagePage>& schema) {
  schema.Base<GamePage>()
      .Field("Content", &EnergyShortagePage::Content)
      .Field("VipButton", &EnergyShortagePage::VipButton)
      .Field("VedioButton", &EnergyShortagePage::VedioButton)
      .Field("TitleText", &EnergyShortagePage::TitleText)
      .Field("DescribeText", &EnergyShortagePage::DescribeText)
      .Field("TipText", &EnergyShortagePage::TipText)
      .Field("EnergyCountText", &EnergyShortagePage::EnergyCountText)
      .Field("VipButtonName", &EnergyShortagePage::VipButtonName)
      .Field("VedioButtonName", &EnergyShortagePage::VedioButtonName)
      .Field("TimerText", &EnergyShortagePage::TimerText)
      .Field("EnergyProgress", &EnergyShortagePage::EnergyProgress)
      .Field("timer", &EnergyShortagePage::timer)
      .Handler("OnVipClick", &EnergyShortagePage::OnVipClick)
      .Handler("OnVedioClick", &EnergyShortagePage::OnVedioClick)
      .Handler("OnCloseClick", &EnergyShortagePage::OnCloseClick)
      .Handler("ClickOnAddEnergy", &EnergyShortagePage::ClickOnAddEnergy);
}

// Fractions are cut off and negative values become zero: 125.9 gives 125, then 125 / 60 = 2 and
// 125 % 60 = 5, so "02:05". There is no hour part, so 3600 reads "60:00".
std::string EnergyShortagePage::FormatClock(float seconds) {
  const int whole = std::max(0, static_cast<int>(seconds));
  return fmt::format("{:02}:{:02}", whole / 60, whole % 60);
}

// The alpha is set to 0 first so that every showing fades in from nothing. The tween is unscaled,
// so it still runs when game time is slowed or stopped.
void EnergyShortagePage::Show() {
  GamePage::Show();
  if (Content) {
    Content->SetAlpha(0);
    Tween::Fade(*Content, 1, kFadeSeconds).SetUnscaled();
  }
}

void EnergyShortagePage::Refresh() {
  GlobalData* data = GlobalData::Instance();
  if (!data) return;
  const int energy = data->GetEnergy();
  const int cap = data->GetMaxEnergy();
  // The cast keeps the division from being a whole-number one: 3 of 5 fills 0.6 rather than 0. A
  // cap of zero gives an empty bar instead of a division by zero.
  if (EnergyProgress) EnergyProgress->SetFillAmount(cap > 0 ? static_cast<float>(energy) / cap : 0);
  if (EnergyCountText) EnergyCountText->SetText(std::to_string(energy));
  if (TitleText) TitleText->SetText(GlobalData::GetText("WARNING"));
  if (TipText) TipText->SetText(GlobalData::GetText("ENERGY_TIP"));
  const bool vip = ItemDataManager::GetCurrency(CommonDataType::VIP) != 0;
  SetActive(VipButton.Get(), !vip);
  if (!vip && VipButtonName) VipButtonName->SetText(GlobalData::GetText("ENERGY_DOUBLE"));
  // Below the cap the advert button and the countdown are offered. At or above it both are hidden
  // and the timer is 0.
  const bool belowCap = energy < cap;
  if (DescribeText)
    DescribeText->SetText(GlobalData::GetText(belowCap ? "ENERGY_SHORTAGE_TIP1" : "ENERGY_SHORTAGE_TIP2"));
  SetActive(VedioButton.Get(), belowCap);
  if (belowCap && VedioButtonName) VedioButtonName->SetText(GlobalData::GetText("ENERGY_RECOVERY"));
  if (TimerText) TimerText->Owner().SetActive(belowCap);
  timer = belowCap ? data->GetEnergyRecoveryTime() : 0;
  if (belowCap && TimerText) TimerText->SetText(FormatClock(timer));
}

void EnergyShortagePage::OnFrame() {
  // The hidden timer text is also the sign that energy is full. Without this check a timer of 0
  // would call Refresh on each frame at the cap.
  if (!TimerText || !TimerText->Owner().IsActive()) return;
  if (timer > 0) {
    TimerText->SetText(FormatClock(timer));
    timer -= Time::Delta();
  } else {
    // The countdown is only a local copy, so at zero the real energy and the next recovery time
    // are read again.
    Refresh();
  }
}

void EnergyShortagePage::OnVedioClick() {
  UiSound::Confirm();
  GlobalData::ShowAdvertisement(GAME_AD_POSITION::RECOVERY_ENERGY,
                                [page = Ref<EnergyShortagePage>(this)] {
                                  if (GlobalData* data = GlobalData::Instance()) data->SetEnergy(1);
                                  if (page) page->Refresh();
                                  if (UiManager* ui = UiManager::Instance()) ui->RefreshTopBar();
                                },
                                {});
}

void EnergyShortagePage::OnVipClick() {
  UiSound::Confirm();
  UiManager* ui = UiManager::Instance();
  if (!ui) return;
  ui->ShowPushGift(kVipGift);
  Refresh();
  ui->RefreshTopBar();
}

void EnergyShortagePage::OnCloseClick() {
  UiSound::Cancel();
  Close();
}

void EnergyShortagePage::ClickOnAddEnergy() {
  if (GlobalData* data = GlobalData::Instance()) data->SetEnergy(1);
}
