#include "engine/storage/Prefs.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/DailyMissionSystem.h"
#include "game/publisher/GameLogManager.h"
#include "game/publisher/PurchaseGrants.h"
#include "game/publisher/VantorSDK.h"

using namespace DataCenter;

namespace {

constexpr std::string_view kShareKey = "SHARE_FACEBOOK";
constexpr float kMessageSeconds = 0.5f;

void Tell(std::string_view key) {
  if (UiManager* ui = UiManager::Instance()) ui->ShowMessage(GlobalData::GetText(key), kMessageSeconds);
}

// The one handler of late orders; it joins once for the run.
struct MissOrderGrant {
  Referable owner;
  bool subscribed = false;
};

}  // namespace

void GlobalData::DoCharge(int id, Action success) {
  VantorSDK::DoCharge(id, true, 0, 0, [id, success = std::move(success)](bool paid) {
    if (!paid) {
      Tell("BUY_FAILED");
      return;
    }
    PurchaseGrants::GrantFirstPayment();
    if (success) success();
    const auto* current = CheckpointDataManager::GetCurrentCheckpoint();
    GameLogManager::SendPageLog(fmt::format("ChargeID: {}", id),
                                fmt::format("MaxLevel: {}", current ? current->ID : 0));
  });
}

void GlobalData::ShowAdvertisement(int pos, Action callback, Action callback_1) {
  if (pos >= 0) return;
  VantorSDK::ShowAdAndVideo(pos, [callback = std::move(callback), callback_1 = std::move(callback_1)](
                                     bool shown, PushType, AdPlayResultCode code, int seconds) {
    if (shown) {
      DailyMissionSystem::SetDailyMission(DailyMissionType::WATCH_VIDEO, 1);
      if (callback) callback();
      return;
    }
    if (callback_1) callback_1();
    std::string message;
    if (code == AdPlayResultCode::CD) {
      message = GetText("PLAY_FAILED") + "\n" + GetText("PLEASE_WAIT") + " " + std::to_string(seconds) +
                GetText("SECONDS");
    } else if (code == AdPlayResultCode::上限) {
      message = GetText("NO_MORE_TIMES_TODAY") + "\n" + GetText("PLEASE_TRY_TOMORROW");
    } else {
      message = GetText("PLAY_FAILED");
    }
    if (UiManager* ui = UiManager::Instance(); ui && !message.empty())
      ui->ShowMessage(message, kMessageSeconds);
  });
}

void GlobalData::FacebookShare(Action callback) {
  if (Prefs::GetString(kShareKey, "true") != "true") {
    Tell("SHARED_TODAY");
    return;
  }
  VantorSDK::ShareFacebookDynmic([callback = std::move(callback)](bool shared) {
    if (!shared) {
      Tell("SHARE_FAILD");
      return;
    }
    Prefs::SetString(kShareKey, "false");
    if (callback) callback();
  });
}

void GlobalData::CheckMissOrder() {
  auto& grant = RunState<MissOrderGrant>();
  if (grant.subscribed) return;
  grant.subscribed = true;
  VantorSDK::AddVantorMissOrderHandler(
      grant.owner, [](const std::string& order) { PurchaseGrants::GrantMissOrder(order); });
}
