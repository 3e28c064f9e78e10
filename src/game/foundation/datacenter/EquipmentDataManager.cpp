/*
 * Moves each piece of clothing through its states, from locked through making and collecting to
 * upgrading and full level, and answers what the player wears and what it adds. Table rows hold
 * both the fixed data and the live progress; `Read` lays the saved records over them, and the
 * changes below end by saving all the pieces again. Worn pieces are not stored here but compared
 * with the player's data. The number of busy production lines is kept apart from the pieces, under
 * its own preference key.
 */
#include "game/foundation/datacenter/EquipmentDataManager.h"

#include <algorithm>

#include "game/foundation/datacenter/AchievementDataManager.h"
#include "game/foundation/datacenter/DataManager.h"
#include "game/foundation/datacenter/PlayerDataManager.h"
#include "game/foundation/datacenter/Rows.h"
#include "game/foundation/datacenter/StoreDataManager.h"

namespace DataCenter {

void EquipmentData::Reflect(Schema<EquipmentData>& schema) {
  schema.Base<ItemData>()
      .Field("Part", &EquipmentData::Part)
      .Field("SetID", &EquipmentData::SetID)
      .Field("UnlockType", &EquipmentData::UnlockType)
      .Field("UnlockPrice", &EquipmentData::UnlockPrice)
      .Field("RequiredPrice", &EquipmentData::RequiredPrice)
      .Field("RequiredTime", &EquipmentData::RequiredTime)
      .Field("AttributeType", &EquipmentData::AttributeType)
      .Field("AttributeValue", &EquipmentData::AttributeValue)
      .Field("State", &EquipmentData::State)
      .Field("isNew", &EquipmentData::isNew);
}

void EquipmentSetData::Reflect(Schema<EquipmentSetData>& schema) {
  schema.Field("ID", &EquipmentSetData::ID)
      .Field("Name", &EquipmentSetData::Name)
      .Field("Type", &EquipmentSetData::Type)
      .Field("Value", &EquipmentSetData::Value);
}

void EquipmentSaveData::Reflect(Schema<EquipmentSaveData>& schema) {
  schema.Field("ID", &EquipmentSaveData::ID)
      .Field("isNew", &EquipmentSaveData::isNew)
      .Field("State", &EquipmentSaveData::State)
      .Field("Level", &EquipmentSaveData::Level);
}

namespace {

constexpr std::string_view kSaveKey = "EquipmentDatas";
constexpr std::string_view kMarker = "InitEquipmentData";
constexpr std::string_view kProductionLineKey = "EquipmentProductionLine";

struct Equipment {
  void Start() {
    equipments = DataManager::ParseXmlData<EquipmentData>("EquipmentData", "EquipmentDatas", "EquipmentData");
    sets = DataManager::ParseXmlData<EquipmentSetData>("EquipmentSetData", "EquipmentSetDatas",
                                                       "EquipmentSetData");
    // Both tables have to be loaded by now, since `NewGame`, `Save` and `Read` work on the rows in
    // `equipments`.
    Rows::OpenProgress(*this, kMarker);
  }

  // A new game's values, before they are first stored.
  void NewGame() {
    // Orders by quality, then set, part and id. The id settles ties, which `std::sort` would
    // otherwise leave in no fixed order. The sort moves the owning pointers and not the rows, so
    // pointers to a piece stay valid.
    std::sort(equipments.begin(), equipments.end(), [](const auto& a, const auto& b) {
      return std::tie(a->Quality, a->SetID, a->Part, a->ID) < std::tie(b->Quality, b->SetID, b->Part, b->ID);
    });
  }

  // Writes a record for each piece, however small the change was.
  void Save() {
    saveDatas = Rows::SaveRows<EquipmentSaveData>(
        kSaveKey, equipments, [](const EquipmentData& piece) -> EquipmentSaveData {
          return {.ID = piece.ID, .isNew = piece.isNew, .State = piece.State, .Level = piece.Level};
        });
  }

  // Paired by id, so that a row moved or taken out of the table costs no other piece its progress.
  void Read() {
    saveDatas = Rows::ReadRows<EquipmentSaveData>(
        kSaveKey, equipments, [](EquipmentData& piece, const EquipmentSaveData& record) {
          piece.isNew = record.isNew;
          // A stored state or level outside its range is pulled to the nearest limit, so a saved
          // level of 9 becomes 5. `GetFighting` later uses the level as an index.
          piece.State = Rows::ClampEnum(record.State, EquipmentState::未解锁, EquipmentState::已满级);
          piece.Level = Rows::Clamp(record.Level, 0, EquipmentDataManager::MaxLevel);
        });
  }

  std::vector<std::unique_ptr<EquipmentData>> equipments;
  std::vector<std::unique_ptr<EquipmentSetData>> sets;
  std::vector<EquipmentSaveData> saveDatas;
  int ProductionLine = 0;
};

Equipment& State() { return RunState<Equipment>(); }

void Save() { State().Save(); }

// Runs `change` on the piece and then saves, so whatever `change` sets is in the stored record. An
// unknown id changes nothing and saves nothing.
template <class Change>
void ChangePiece(int id, Change change) {
  if (EquipmentData* piece = EquipmentDataManager::GetEquipmentData(id)) {
    change(*piece);
    Save();
  }
}

}  // namespace

const std::vector<std::unique_ptr<EquipmentData>>& EquipmentDataManager::Equipments() {
  return State().equipments;
}

EquipmentData* EquipmentDataManager::GetEquipmentData(int id) { return Rows::Find(State().equipments, id); }

EquipmentSetData* EquipmentDataManager::GetSetData(int id) { return Rows::Find(State().sets, id); }

void EquipmentDataManager::Unlock(int id) {
  ChangePiece(id, [id](EquipmentData& piece) {
    // Moves a locked piece forward and leaves one that is further along as it is, so a repeated
    // unlock cannot undo progress. The store entry is marked in both cases.
    if (piece.State <= EquipmentState::未解锁) piece.State = EquipmentState::待制作;
    StoreDataManager::SetGiftPurchased(id);
  });
}

// Sets the state whatever it was before; the piece's price and time are not looked at here.
void EquipmentDataManager::StartFabricate(int id) {
  ChangePiece(id, [](EquipmentData& piece) { piece.State = EquipmentState::制作中; });
}

void EquipmentDataManager::FinishFabricate(int id) {
  ChangePiece(id, [](EquipmentData& piece) { piece.State = EquipmentState::待领取; });
}

void EquipmentDataManager::Collect(int id) {
  EquipmentData* piece = GetEquipmentData(id);
  // An owned piece stops here, so it is not counted twice for the achievement, and an upgrade
  // under way is not reset. The earlier states all pass: a reward can hand over a piece that is
  // still locked.
  if (!piece || piece->State > EquipmentState::待领取) return;
  AchievementDataManager::SetAchievementValue(AchievementType::GAIN_EQUIPMENT, 1);
  piece->State = EquipmentState::待升级;
  // A piece never made has level 0 and starts at 1; a higher level is kept.
  piece->Level = std::max(piece->Level, 1);
  piece->isNew = true;
  Save();
}

void EquipmentDataManager::StartUpgrade(int id) {
  ChangePiece(id, [](EquipmentData& piece) { piece.State = EquipmentState::升级中; });
}

void EquipmentDataManager::FinishUpgrade(int id) {
  EquipmentData* piece = GetEquipmentData(id);
  if (!piece) return;
  // The level is raised before the state is chosen from it: level 3 becomes 4 and waits for the
  // next upgrade, level 4 becomes 5 and is full.
  piece->Level = std::min(piece->Level + 1, MaxLevel);
  AchievementDataManager::SetAchievementValue(AchievementType::EQUIPMENT_UPGRADE, 1);
  piece->State = piece->Level < MaxLevel ? EquipmentState::待升级 : EquipmentState::已满级;
  Save();
}

void EquipmentDataManager::RemoveNewTag(int id) {
  ChangePiece(id, [](EquipmentData& piece) { piece.isNew = false; });
}

bool EquipmentDataManager::isEquip(int id) {
  const EquipmentData* piece = GetEquipmentData(id);
  if (!piece) return false;
  const PlayerData& player = PlayerDataManager::Player();
  // Each part has its own slot in the player's data, so the id is compared with that slot alone. A
  // part outside 1 to 3 counts as not worn.
  switch (piece->Part) {
    case 1: return player.Cap == id;
    case 2: return player.Coat == id;
    case 3: return player.Shoes == id;
    default: return false;
  }
}

std::vector<EquipmentData*> EquipmentDataManager::GetSets(int id) {
  std::vector<EquipmentData*> pieces;
  for (const auto& piece : State().equipments) {
    if (piece->SetID == id) pieces.push_back(piece.get());
  }
  // Pieces with the same part keep their order in `equipments`.
  std::stable_sort(pieces.begin(), pieces.end(),
                   [](const auto* a, const auto* b) { return a->Part < b->Part; });
  return pieces;
}

// Gives a count despite its name: 2 when two pieces of the set are worn, 0 when none are or the
// set is unknown.
int EquipmentDataManager::isSetsActivated(int id) {
  int worn = 0;
  for (const EquipmentData* piece : GetSets(id)) {
    if (isEquip(piece->ID)) ++worn;
  }
  return worn;
}

int EquipmentDataManager::GetFighting(int id, bool isMax) {
  const EquipmentData* piece = GetEquipmentData(id);
  if (!piece || piece->AttributeType != EquipmentAttribute::HEALTH) return 0;
  const int level = isMax || piece->State == EquipmentState::未解锁 ? MaxLevel : piece->Level;
  // With bonuses 0, 5, 10, 15, 20, 25, an owned piece at level 2 adds 100, and the same piece with
  // `isMax` adds 250.
  return 10 * Rows::At(piece->AttributeValue, level);
}

// Appends to `list` without clearing it, so entries already there remain.
void EquipmentDataManager::GetSameStateEquipment(std::vector<EquipmentData*>& list, EquipmentState state) {
  for (const auto& piece : State().equipments) {
    if (piece->State == state) list.push_back(piece.get());
  }
}

void EquipmentDataManager::GetActiveEquipment(std::vector<EquipmentData*>& list) {
  for (const auto& piece : State().equipments) {
    if (piece->State == EquipmentState::制作中 || piece->State == EquipmentState::升级中)
      list.push_back(piece.get());
  }
}

int EquipmentDataManager::GetProductionLine() { return Prefs::GetInt(kProductionLineKey); }

// Adds one without comparing with `MaxProductionLine`, so a free line has to be confirmed
// beforehand. Each call needs one `FinishProductionLine` to give the line back.
void EquipmentDataManager::UseProductionLine() { Prefs::SetInt(kProductionLineKey, GetProductionLine() + 1); }

void EquipmentDataManager::FinishProductionLine() {
  Prefs::SetInt(kProductionLineKey, GetProductionLine() - 1);
}

}  // namespace DataCenter
