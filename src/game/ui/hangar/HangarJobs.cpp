#include "game/ui/hangar/HangarJobs.h"

#include <algorithm>

#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/foundation/GameTimeManager.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/datacenter/ItemDataManager.h"

namespace HangarJobs {

namespace {

constexpr float kPulseFrom = 10;
constexpr float kPulseScale = 1.2f, kPulseScaleSeconds = 0.5f;
constexpr float kPulseAlpha = 0.5f, kPulseAlphaSeconds = 0.2f;
constexpr float kPulseBackSeconds = 0.1f;
constexpr std::string_view kPulseId = "CountdownPulse";

}  // namespace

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
  if (price > 0) DataCenter::ItemDataManager::SetCurrency(currency, -price);
  return true;
}

bool HasSpeedUpAdverts() { return GlobalData::SpeedUpAdvertisementCount() >= 1; }

void UseSpeedUpAdvert() {
  GlobalData::SetSpeedUpAdvertisementCount(GlobalData::SpeedUpAdvertisementCount() - 1);
}

void CountdownPulse::Update(Text* clock, float countDown) {
  if (!clock) return;
  if (countDown > 0 && countDown < kPulseFrom) {
    if (running_) return;
    running_ = true;
    Tween::Scale(clock->Owner(), kPulseScale, kPulseScaleSeconds)
        .SetLoops(kEndless, LoopKind::Yoyo)
        .SetId(std::string(kPulseId));
    Tween::Fade(*clock, kPulseAlpha, kPulseAlphaSeconds)
        .SetLoops(kEndless, LoopKind::Yoyo)
        .SetId(std::string(kPulseId));
    return;
  }
  Stop(clock);
}

void CountdownPulse::Stop(Text* clock) {
  if (!clock) return;
  if (running_) {
    Tweens::Kill(clock->Owner());
    Tweens::Kill(*clock);
  }
  running_ = false;
  if (clock->Owner().LocalScale() != Vec3(1)) Tween::Scale(clock->Owner(), 1, kPulseBackSeconds);
  if (clock->Alpha() != 1) Tween::Fade(*clock, 1, kPulseBackSeconds);
}

}  // namespace HangarJobs
