/*
 * Keeps the stock and production state of the props, loaded from an XML table with saved progress
 * laid over it by ID. A production run goes from 待制作 to 制作中 to 待领取, and collecting it adds the
 * stock and returns the prop to 待制作. Most changes pass through ChangeProp, which looks up the row,
 * alters it and saves. Prices and production times are not handled by these methods.
 */
#include "game/foundation/datacenter/PropDataManager.h"

#include "game/foundation/datacenter/DataManager.h"
#include "game/foundation/datacenter/Rows.h"

namespace DataCenter {

void PropData::Reflect(Schema<PropData>& schema) {
  schema.Base<ItemData>()
      .Field("Type", &PropData::Type)
      .Field("IconInGame", &PropData::IconInGame)
      .Field("DebrisID", &PropData::DebrisID)
      .Field("RequiredDebris", &PropData::RequiredDebris)
      .Field("FabricateNumber", &PropData::FabricateNumber)
      .Field("FabricatePrice", &PropData::FabricatePrice)
      .Field("FabricateTime", &PropData::FabricateTime)
      .Field("LimitCount", &PropData::LimitCount)
      .Field("MaxCarryCount", &PropData::MaxCarryCount)
      .Field("Value", &PropData::Value)
      .Field("Range", &PropData::Range)
      .Field("Delay", &PropData::Delay)
      .Field("Duration", &PropData::Duration)
      .Field("Rate", &PropData::Rate)
      .Field("isNew", &PropData::isNew)
      .Field("State", &PropData::State);
}

void PropSaveData::Reflect(Schema<PropSaveData>& schema) {
  schema.Field("ID", &PropSaveData::ID)
      .Field("isNew", &PropSaveData::isNew)
      .Field("State", &PropSaveData::State)
      .Field("Count", &PropSaveData::Count);
}

namespace {

constexpr std::string_view kSaveKey = "PropDatas";
constexpr std::string_view kMarker = "InitPropData";
// A new game has five medical kits and five grenades.
constexpr int kStarterProps[] = {4001, 4003};
constexpr int kStarterCount = 5;

struct Props {
  void Start() {
    props = DataManager::ParseXmlData<PropData>("PropData", "PropDatas", "PropData");
    Rows::OpenProgress(*this, kMarker);
  }

  // A new game's values, before they are first stored.
  void NewGame() {
    // Starter props begin at 待制作, so they can be produced without an Unlock. The five are added to
    // whatever count the row already holds.
    for (const auto& prop : props) {
      for (int starter : kStarterProps) {
        if (prop->ID != starter) continue;
        prop->State = PropState::待制作;
        prop->Count += kStarterCount;
      }
    }
  }

  void Save() {
    archive = Rows::SaveRows<PropSaveData>(kSaveKey, props, [](const PropData& prop) -> PropSaveData {
      return {.ID = prop.ID, .isNew = prop.isNew, .State = prop.State, .Count = prop.Count};
    });
  }

  void Read() {
    archive = Rows::ReadRows<PropSaveData>(kSaveKey, props, [](PropData& prop, const PropSaveData& record) {
      prop.isNew = record.isNew;
      // The bounds are the first and last states of the enum, so a state added after 待领取 needs a
      // new upper bound or it would be pulled back on load.
      prop.State = Rows::ClampEnum(record.State, PropState::未解锁, PropState::待领取);
      // A negative stored stock is read as 0.
      prop.Count = std::max(record.Count, 0);
    });
  }

  std::vector<std::unique_ptr<PropData>> props;
  std::vector<PropSaveData> archive;
};

Props& State() { return RunState<Props>(); }

// Applies the change to the row and then saves, in that order, so the stored data includes it. For
// an unknown id neither happens.
template <class Change>
void ChangeProp(int id, Change change) {
  if (PropData* prop = PropDataManager::GetPropData(id)) {
    change(*prop);
    State().Save();
  }
}

}  // namespace

const std::vector<std::unique_ptr<PropData>>& PropDataManager::Props() { return State().props; }

PropData* PropDataManager::GetPropData(int id) { return Rows::Find(State().props, id); }

void PropDataManager::Unlock(PropData* prop) {
  if (!prop) return;
  prop->State = PropState::待制作;
  State().Save();
}

void PropDataManager::Unlock(int id) { Unlock(GetPropData(id)); }

void PropDataManager::StartFabricate(int id) {
  ChangeProp(id, [](PropData& prop) { prop.State = PropState::制作中; });
}

// Only the state moves here; the stock grows when CollectProp is called.
void PropDataManager::FinishFabricate(int id) {
  ChangeProp(id, [](PropData& prop) { prop.State = PropState::待领取; });
}

void PropDataManager::RemoveNewTag(int id) {
  ChangeProp(id, [](PropData& prop) { prop.isNew = false; });
}

void PropDataManager::CollectProp(int id, int num) {
  ChangeProp(id, [num](PropData& prop) {
    prop.Count += num;
    // Only a finished run resets the state and sets the new mark. With 5 in stock, collecting 3
    // from 待领取 gives 8 at 待制作, while a reward of 3 during 制作中 also gives 8 but leaves the run
    // going.
    if (prop.State == PropState::待领取) {
      prop.State = PropState::待制作;
      prop.isNew = true;
    }
  });
}

void PropDataManager::UseProp(int id) {
  PropData* prop = GetPropData(id);
  // Returning early at an empty stock keeps the count from going below 0 and skips a needless
  // save.
  if (!prop || prop->Count <= 0) return;
  prop->Count -= 1;
  State().Save();
}

// Appends without clearing, so a list that is reused keeps its earlier entries. The pointers refer
// to rows owned by the run state.
void PropDataManager::GetSameStateProp(std::vector<PropData*>& list, PropState state) {
  for (const auto& prop : State().props) {
    if (prop->State == state) list.push_back(prop.get());
  }
}

}  // namespace DataCenter
