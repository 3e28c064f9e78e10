/*
 * Times and prices the hangar's jobs and ends them early. SpeedUp takes one of two routes: an
 * advert, whose answer arrives later through a callback, or diamonds, paid on the spot; both end
 * in the caller's finish, and only a true answer from it leads to the panel's refresh. JobClock
 * counts down frame by frame in its own copy of the seconds, so the caller supplies the remaining
 * time at Start and then calls Tick.
 */
#include "game/ui/hangar/HangarJobs.h"

#include <algorithm>

#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "game/foundation/GameTimeManager.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/publisher/Advertisement.h"
#include "game/publisher/GameLogManager.h"

namespace HangarJobs {

namespace {

constexpr float kPulseFrom = 10;
constexpr float kPulseScale = 1.2f, kPulseScaleSeconds = 0.5f;
constexpr float kPulseAlpha = 0.5f, kPulseAlphaSeconds = 0.2f;
constexpr float kPulseBackSeconds = 0.1f;
constexpr std::string_view kPulseId = "CountdownPulse";
// How a diamond skip is written in the spending log.
constexpr int kDiamondLog = 2, kSkipLog = 3;

}  // namespace

// The cast drops the fraction, so 12.9 gives 12, 0.4 gives 0 and -3 is raised to 0. The clock can
// thus read zero for the last part of a second while the job still runs.
int WholeSeconds(float countDown) { return std::max(0, static_cast<int>(countDown)); }

int SkipPrice(float countDown) { return GlobalData::GetSkipDiamond(WholeSeconds(countDown)); }

std::string Clock(float countDown) {
  return DataCenter::GameTimeManager::ConvertToString(WholeSeconds(countDown));
}

bool CanAfford(DataCenter::CommonDataType currency, int price) {
  return price <= 0 || DataCenter::ItemDataManager::GetCurrency(currency) >= price;
}

bool Spend(DataCenter::CommonDataType currency, int price) {
  if (!CanAfford(currency, price)) return false;
  // The amount is passed as a change to the balance, so a price of 30 goes in as -30.
  if (price > 0) DataCenter::ItemDataManager::SetCurrency(currency, -price);
  return true;
}

bool HasSpeedUpAdverts() { return GlobalData::SpeedUpAdvertisementCount() >= 1; }

void UseSpeedUpAdvert() {
  GlobalData::SetSpeedUpAdvertisementCount(GlobalData::SpeedUpAdvertisementCount() - 1);
}

void SpeedUp(Component& panel, int id, float secondsLeft, bool adverts, Finish finish, Action shown) {
  if (adverts && HasSpeedUpAdverts()) {
    UseSpeedUpAdvert();
    // The answer comes later; by then the job may be over, or the panel gone.
    GlobalData::ShowAdvertisement(
        GAME_AD_POSITION::EQUIPMENT_PAGE,
        [live = Ref<Component>(&panel), finish = std::move(finish), shown = std::move(shown)] {
          // The job is ended before the panel is looked at, so a closed panel doesn't cost the
          // player the result. The panel is held by Ref because `shown` may use it and must not
          // run once it is gone.
          if (!finish()) return;
          if (live && live->Owner().IsActive()) shown();
        },
        {});
    return;
  }
  const int price = SkipPrice(secondsLeft);
  if (!CanAfford(DataCenter::CommonDataType::DIAMOND, price)) return;
  GameLogManager::SendCostLog(kDiamondLog, price, id, kSkipLog);
  // The answer can be ignored because CanAfford has already passed for this same price.
  Spend(DataCenter::CommonDataType::DIAMOND, price);
  if (UiManager* ui = UiManager::Instance()) ui->RefreshTopBar();
  if (finish()) shown();
}

void JobButton::Show(std::string_view key, bool interactable) const {
  if (button) {
    button->Owner().SetActive(true);
    button->SetInteractable(interactable);
  }
  if (name) name->SetText(GlobalData::GetText(key));
  // Both marks are cleared here, so a caller that wants one must set it after Show, as ShowSpeedUp
  // does.
  SetActive(cost, false);
  SetActive(advert, false);
}

void JobButton::ShowSpeedUp(bool adverts) const {
  Show("SPEEDUP");
  const bool advertised = adverts && HasSpeedUpAdverts();
  SetActive(advert, advertised);
  SetActive(cost, !advertised);
}

void JobButton::Hide() const {
  if (button) button->Owner().SetActive(false);
  SetActive(cost, false);
  SetActive(advert, false);
}

void JobClock::Start(float secondsLeft, Finish finish, Text* clock, std::vector<Text*> prices) {
  // The old clock has to settle while clock_ still points to it; afterwards nothing could stop its
  // endless tweens. The same clock started again keeps its pulse.
  if (clock_ && clock_.Get() != clock) Settle();
  secondsLeft_ = secondsLeft;
  finish_ = std::move(finish);
  clock_ = clock;
  prices_.assign(prices.begin(), prices.end());
  Show();
}

void JobClock::Stop() {
  finish_ = nullptr;
  Settle();
}

bool JobClock::Tick(float delta) {
  if (!Running()) return false;
  secondsLeft_ -= delta;
  Show();
  if (secondsLeft_ > 0) return false;
  // The callback is moved out and the clock stopped before the job ends, so Running() is already
  // false while finish runs, and it can't be called twice.
  const Finish finish = std::move(finish_);
  Stop();
  finish();
  return true;
}

void JobClock::Show() {
  if (clock_) clock_->SetText(Clock(secondsLeft_));
  const std::string price = std::to_string(SkipPrice(secondsLeft_));
  for (const Ref<Text>& text : prices_) {
    if (text) text->SetText(price);
  }
  // At 10 seconds the clock is still at rest, at 9.9 it pulses, and at 0 it settles.
  if (secondsLeft_ > 0 && secondsLeft_ < kPulseFrom) {
    Pulse();
  } else {
    Settle();
  }
}

// The last ten seconds of a count-down pulse: the clock grows and dims, back and forth, until it is over.
void JobClock::Pulse() {
  Text* clock = clock_.Get();
  // Show runs every tick, so without the flag each frame would stack another pair of endless
  // tweens.
  if (!clock || pulsing_) return;
  pulsing_ = true;
  Tween::Scale(clock->Owner(), kPulseScale, kPulseScaleSeconds)
      .SetLoops(kEndless, LoopKind::Yoyo)
      .SetId(std::string(kPulseId));
  Tween::Fade(*clock, kPulseAlpha, kPulseAlphaSeconds)
      .SetLoops(kEndless, LoopKind::Yoyo)
      .SetId(std::string(kPulseId));
}

void JobClock::Settle() {
  Text* clock = clock_.Get();
  if (!clock) return;
  if (pulsing_) {
    Tweens::Kill(clock->Owner());
    Tweens::Kill(*clock);
  }
  pulsing_ = false;
  // A killed tween leaves the clock at whatever size and alpha it had reached, so both are eased
  // back to 1.
  if (clock->Owner().LocalScale() != Vec3(1)) Tween::Scale(clock->Owner(), 1, kPulseBackSeconds);
  if (clock->Alpha() != 1) Tween::Fade(*clock, 1, kPulseBackSeconds);
}

}  // namespace HangarJobs
