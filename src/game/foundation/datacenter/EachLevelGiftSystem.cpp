/*
 * Manages gifts that open as the player passes checkpoints. A gift goes from `Locked` to
 * `Receivable` in `SetReceiveState`, and the caller marks it `Received` through `SetState`; both
 * save at once. The query functions only look at the stored states, so `SetReceiveState` has to
 * run after the checkpoint changes for them to notice a newly reached gift.
 */
#include "game/foundation/datacenter/EachLevelGiftSystem.h"

#include <algorithm>

#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/DataManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/foundation/datacenter/Rows.h"

namespace DataCenter {

void EachLevelGiftData::Reflect(Schema<EachLevelGiftData>& schema) {
  schema.Field("ID", &EachLevelGiftData::ID)
      .Field("RequireLevel", &EachLevelGiftData::RequireLevel)
      .Field("AwardItem", &EachLevelGiftData::AwardItem)
      .Field("AwardCount", &EachLevelGiftData::AwardCount)
      .Field("State", &EachLevelGiftData::State);
}

void EachLevelGiftSaveData::Reflect(Schema<EachLevelGiftSaveData>& schema) {
  schema.Field("ID", &EachLevelGiftSaveData::ID).Field("State", &EachLevelGiftSaveData::State);
}

namespace {

constexpr std::string_view kSaveKey = "EACHLEVELGIFT_SAVEKEY";
constexpr std::string_view kMarker = "InitEachLevelGiftSystem";

struct Gifts {
  void Start() {
    gifts = DataManager::ParseXmlData<EachLevelGiftData>("EachLevelGift", "EachLevelGifts", "EachLevelGift");
    Rows::OpenProgress(*this, kMarker);
  }

  void Save() {
    SaveDatas = Rows::SaveRows<EachLevelGiftSaveData>(
        kSaveKey, gifts, [](const EachLevelGiftData& gift) -> EachLevelGiftSaveData {
          // Only the id and state are stored; level and award come from the table at each start.
          return {.ID = gift.ID, .State = gift.State};
        });
  }

  void Read() {
    SaveDatas = Rows::ReadRows<EachLevelGiftSaveData>(
        kSaveKey, gifts, [](EachLevelGiftData& gift, const EachLevelGiftSaveData& record) {
          gift.State = Rows::Clamp(record.State, EachLevelGiftData::Locked, EachLevelGiftData::Received);
        });
  }

  std::vector<std::unique_ptr<EachLevelGiftData>> gifts;
  std::vector<EachLevelGiftSaveData> SaveDatas;
};

Gifts& State() { return RunState<Gifts>(); }

}  // namespace

const std::vector<std::unique_ptr<EachLevelGiftData>>& EachLevelGiftSystem::GetEachLevelGiftDatas() {
  return State().gifts;
}

void EachLevelGiftSystem::SetReceiveState() {
  const CheckpointData* current = CheckpointDataManager::GetCurrentCheckpoint();
  const int checkpoint = current ? current->ID : 0;
  for (const auto& gift : State().gifts) {
    // The required level must be passed, not just reached: a gift for level 5 opens at checkpoint
    // 6. Testing for `Locked` keeps received gifts from becoming receivable again.
    if (gift->State == EachLevelGiftData::Locked && gift->RequireLevel < checkpoint) {
      gift->State = EachLevelGiftData::Receivable;
    }
  }
  State().Save();
}

// Stores the given state as it is and grants nothing, so handing over the award is up to the
// caller.
void EachLevelGiftSystem::SetState(EachLevelGiftData* data, int state) {
  if (!data) return;
  data->State = state;
  State().Save();
}

bool EachLevelGiftSystem::CanReceive() {
  // The currency acts as a switch: with any amount other than 1, nothing can be received, even if
  // gifts are open.
  if (ItemDataManager::GetCurrency(CommonDataType::EACH_LEVEL_AWARD_GIFT) != 1) return false;
  return std::any_of(State().gifts.begin(), State().gifts.end(),
                     [](const auto& gift) { return gift->State == EachLevelGiftData::Receivable; });
}

// An open gift that has not been collected keeps this false. With no gifts in the table it is
// true.
bool EachLevelGiftSystem::isAllReceived() {
  return std::all_of(State().gifts.begin(), State().gifts.end(),
                     [](const auto& gift) { return gift->State == EachLevelGiftData::Received; });
}

int EachLevelGiftSystem::GetTotalGifts() { return static_cast<int>(State().gifts.size()); }

int EachLevelGiftSystem::GetReachGifts() {
  return static_cast<int>(std::count_if(State().gifts.begin(), State().gifts.end(), [](const auto& gift) {
    // Received gifts still count as reached: one locked, one receivable and one received gift give
    // 2.
    return gift->State != EachLevelGiftData::Locked;
  }));
}

}  // namespace DataCenter
