/*
 * Loads the level-pass gifts from their XML table and keeps a taken mark on each, which is saved
 * and read back by gift ID. The rows live in one run state reached through State(), so the
 * pointers given out refer to the live rows. Marking a gift as received saves at once and moves
 * the current gift on to the next untaken row.
 */
#include "game/foundation/datacenter/LevelPassGiftSystem.h"

#include "game/foundation/datacenter/DataManager.h"
#include "game/foundation/datacenter/Rows.h"

namespace DataCenter {

void LevelPassGiftData::Reflect(Schema<LevelPassGiftData>& schema) {
  schema.Field("ID", &LevelPassGiftData::ID)
      .Field("Describe", &LevelPassGiftData::Describe)
      .Field("RequireLevel", &LevelPassGiftData::RequireLevel)
      .Field("AwardID", &LevelPassGiftData::AwardID)
      .Field("AwardCount", &LevelPassGiftData::AwardCount)
      .Field("Received", &LevelPassGiftData::Received);
}

void LevelPassGiftSaveData::Reflect(Schema<LevelPassGiftSaveData>& schema) {
  schema.Field("ID", &LevelPassGiftSaveData::ID).Field("Received", &LevelPassGiftSaveData::Received);
}

namespace {

constexpr std::string_view kSaveKey = "LevelPassGiftDatas";
constexpr std::string_view kMarker = "InitLevelPassGiftSystem";

struct Gifts {
  void Start() {
    gifts = DataManager::ParseXmlData<LevelPassGiftData>("LevelPassGiftData", "LevelPassGiftDatas",
                                                         "LevelPassGiftData");
    // The rows must be parsed first, because saved marks are laid over rows that already exist.
    Rows::OpenProgress(*this, kMarker);
  }

  void Save() {
    SaveDatas = Rows::SaveRows<LevelPassGiftSaveData>(
        kSaveKey, gifts, [](const LevelPassGiftData& gift) -> LevelPassGiftSaveData {
          return {.ID = gift.ID, .Received = gift.Received};
        });
  }

  void Read() {
    SaveDatas = Rows::ReadRows<LevelPassGiftSaveData>(
        kSaveKey, gifts, [](LevelPassGiftData& gift, const LevelPassGiftSaveData& record) {
          gift.Received = record.Received;
        });
  }

  std::vector<std::unique_ptr<LevelPassGiftData>> gifts;
  std::vector<LevelPassGiftSaveData> SaveDatas;
};

Gifts& State() { return RunState<Gifts>(); }

}  // namespace

const std::vector<std::unique_ptr<LevelPassGiftData>>& LevelPassGiftSystem::Gifts() { return State().gifts; }

// Goes by table order, not by RequireLevel: with gifts 1 and 3 taken, gift 2 is returned. The
// pointer stays owned by the run state.
LevelPassGiftData* LevelPassGiftSystem::GetCurrentData() {
  for (const auto& gift : State().gifts) {
    if (!gift->Received) return gift.get();
  }
  return nullptr;
}

// An unknown id marks nothing, but the records are still written.
void LevelPassGiftSystem::SetReceived(int id) {
  for (const auto& gift : State().gifts) {
    if (gift->ID == id) gift->Received = true;
  }
  State().Save();
}

}  // namespace DataCenter
