/*
 * Sends charges, upgrades, adverts and shares to VantorSDK and acts on the answers in callbacks.
 * Charges and upgrades share one pending flag: both refuse to start while it is set, `Answered`
 * sets it, and the matching answer clears it. A true return from either means only that the order
 * went out; its outcome reaches the caller through the success action.
 */
#include "engine/storage/Prefs.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/DailyMissionSystem.h"
#include "game/publisher/GameLogManager.h"
#include "game/publisher/PurchaseGrants.h"
#include "game/publisher/Qv3DPayConfig.h"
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

namespace {

// The order waiting for the store's answer. A store may answer an order more than once; only the first answer
// frees the way for the next order.
struct PendingCharge {
  int ticket = 0;
  bool pending = false;
};

// Marks an order as out and returns an answer handler that frees it once, then hands the answer on.
std::function<void(bool)> Answered(std::function<void(bool)> then) {
  auto& state = RunState<PendingCharge>();
  state.pending = true;
  // Suppose order 1 is answered and order 2 goes out: a repeated answer to order 1 still carries
  // ticket 1, which differs from 2, so order 2 stays pending.
  const int ticket = ++state.ticket;
  return [ticket, then = std::move(then)](bool paid) {
    auto& now = RunState<PendingCharge>();
    // Freed before `then` runs, so that a success action may start another charge at once.
    if (now.ticket == ticket) now.pending = false;
    then(paid);
  };
}

// The first-payment bonus comes before the caller's action. The payment is then logged as a page
// move, such as "ChargeID: 5" to "MaxLevel: 12", with level 0 when there is no current checkpoint.
void Paid(int id, const Action& success) {
  PurchaseGrants::GrantFirstPayment();
  if (success) success();
  const auto* current = CheckpointDataManager::GetCurrentCheckpoint();
  GameLogManager::SendPageLog(fmt::format("ChargeID: {}", id),
                              fmt::format("MaxLevel: {}", current ? current->ID : 0));
}

}  // namespace

bool GlobalData::ChargePending() { return RunState<PendingCharge>().pending; }

bool GlobalData::DoCharge(int id, Action success) {
  // A refused charge returns false and never runs `success`, whether another order is out or the
  // id has no pay item.
  if (ChargePending() || !Qv3DPayConfig::GetPayItem(id)) return false;
  // `Answered` is evaluated as an argument, so the order is already pending when the SDK call
  // begins.
  VantorSDK::DoCharge(id, true, 0, 0, Answered([id, success = std::move(success)](bool paid) {
                        if (!paid) {
                          Tell("BUY_FAILED");
                          return;
                        }
                        Paid(id, success);
                      }));
  return true;
}

bool GlobalData::DoUpgradeCharge(int newId, int oldId, int path, Action success) {
  if (ChargePending() || !Qv3DPayConfig::GetPayItem(newId) || !Qv3DPayConfig::GetPayItem(oldId)) return false;
  // Unlike `DoCharge`, an upgrade shows no message on failure and skips `Paid`, so it neither
  // grants the first-payment bonus nor logs a page move.
  VantorSDK::upgardeChargeTo(newId, oldId, newId, path, Answered([success = std::move(success)](bool paid) {
                               if (paid && success) success();
                             }));
  return true;
}

void GlobalData::ShowAdvertisement(int pos, Action callback, Action callback_1) {
  // Advert places have negative values, such as -11 for RESULT_PAGE; for 0 and above neither
  // callback runs.
  if (pos >= 0) return;
  VantorSDK::ShowAdAndVideo(pos, [callback = std::move(callback), callback_1 = std::move(callback_1)](
                                     bool shown, PushType, AdPlayResultCode code, int seconds) {
    if (shown) {
      DailyMissionSystem::SetDailyMission(DailyMissionType::WATCH_VIDEO, 1);
      if (callback) callback();
      return;
    }
    // The failure action runs before the message is built and shown.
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
  // A missing key reads as "true", so sharing starts out allowed; only a successful share writes
  // "false".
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
