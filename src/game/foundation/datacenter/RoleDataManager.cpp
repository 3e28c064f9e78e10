/*
 * Loads the playable roles and their traits from XML tables and keeps each role's ownership and
 * level across runs. Only the roles carry progress; the traits are looked up by the IDs a role
 * lists. Unlocking a role also reports to the achievement and store managers before the roles are
 * saved. The remaining queries derive upgrade times, hit points and trait lists from the rows.
 */
#include "game/foundation/datacenter/RoleDataManager.h"

#include <cmath>

#include "game/foundation/datacenter/AchievementDataManager.h"
#include "game/foundation/datacenter/DataManager.h"
#include "game/foundation/datacenter/Rows.h"
#include "game/foundation/datacenter/StoreDataManager.h"

namespace DataCenter {

void RoleData::Reflect(Schema<RoleData>& schema) {
  schema.Base<ItemData>()
      .Field("PriceType", &RoleData::PriceType)
      .Field("Price", &RoleData::Price)
      .Field("TalentTree", &RoleData::TalentTree)
      .Field("HP", &RoleData::HP)
      .Field("Speed", &RoleData::Speed)
      .Field("Attributes", &RoleData::Attributes)
      .Field("Level", &RoleData::Level)
      .Field("Enable", &RoleData::Enable)
      .Field("isNew", &RoleData::isNew);
}

void RoleAttribute::Reflect(Schema<RoleAttribute>& schema) {
  schema.Field("ID", &RoleAttribute::ID)
      .Field("Name", &RoleAttribute::Name)
      .Field("Icon", &RoleAttribute::Icon)
      .Field("Describe", &RoleAttribute::Describe)
      .Field("Mastery", &RoleAttribute::Mastery)
      .Field("Value", &RoleAttribute::Value);
}

void RoleSaveData::Reflect(Schema<RoleSaveData>& schema) {
  schema.Field("ID", &RoleSaveData::ID)
      .Field("Level", &RoleSaveData::Level)
      .Field("Enable", &RoleSaveData::Enable)
      .Field("isNew", &RoleSaveData::isNew);
}

namespace {

constexpr std::string_view kSaveKey = "RoleDatas";
constexpr std::string_view kMarker = "InitRoleDataManager";
constexpr int kFirstRole = 1001;
// Splits the RoleMastery values: 手枪 at 3 falls below it, 拳打 at 101 above.
constexpr int kCloseCombat = 100;

struct Roles {
  void Start() {
    roles = DataManager::ParseXmlData<RoleData>("RoleData", "RoleDatas", "RoleData");
    attributes = DataManager::ParseXmlData<RoleAttribute>("RoleAttribute", "RoleAttributes", "RoleAttribute");
    Rows::OpenProgress(*this, kMarker);
  }

  // A new game's values, before they are first stored.
  void NewGame() {
    for (const auto& role : roles) {
      role->Level = 1;
      // Assigned for every role, so a new game owns just the first one, whatever the table says.
      role->Enable = role->ID == kFirstRole;
    }
  }

  void Save() {
    RoleSaveDatas = Rows::SaveRows<RoleSaveData>(kSaveKey, roles, [](const RoleData& role) -> RoleSaveData {
      return {.ID = role.ID, .Level = role.Level, .Enable = role.Enable, .isNew = false};
    });
  }

  void Read() {
    RoleSaveDatas =
        Rows::ReadRows<RoleSaveData>(kSaveKey, roles, [](RoleData& role, const RoleSaveData& record) {
          role.Enable = record.Enable;
          // A stored level of 0 is read as 1 and one of 35 as 20, the same limit that Upgrade
          // keeps.
          role.Level = Rows::Clamp(record.Level, 1, RoleDataManager::MaxLevel);
          role.isNew = record.isNew;
        });
  }

  std::vector<std::unique_ptr<RoleData>> roles;
  std::vector<RoleSaveData> RoleSaveDatas;
  std::vector<std::unique_ptr<RoleAttribute>> attributes;
};

Roles& State() { return RunState<Roles>(); }

}  // namespace

const std::vector<std::unique_ptr<RoleData>>& RoleDataManager::Roles() { return State().roles; }

RoleData* RoleDataManager::GetRoleData(int id) { return Rows::Find(State().roles, id); }

RoleAttribute* RoleDataManager::GetRoleAttribute(int id) { return Rows::Find(State().attributes, id); }

void RoleDataManager::Unlcok(int id) {
  RoleData* role = GetRoleData(id);
  if (!role) return;
  // Must be read before Enable is set; afterwards every role would look owned and the achievement
  // would never count.
  const bool wasOwned = role->Enable;
  role->Enable = true;
  role->isNew = true;
  if (!wasOwned) AchievementDataManager::SetAchievementValue(AchievementType::FAMILY_PORTRAIT, 1);
  // Done for a role already owned as well, as is setting the new mark.
  StoreDataManager::SetGiftPurchased(id);
  State().Save();
}

void RoleDataManager::Upgrade(int id) {
  if (RoleData* role = GetRoleData(id)) {
    // Level 19 goes to 20, and a role at 20 stays there, though it is saved again.
    role->Level = std::min(role->Level + 1, MaxLevel);
    State().Save();
  }
}

void RoleDataManager::RemoveNewTag(int id) {
  if (RoleData* role = GetRoleData(id)) {
    role->isNew = false;
    State().Save();
  }
}

int RoleDataManager::GetUpgradeTime(int id) {
  const RoleData* role = GetRoleData(id);
  // The result is cut to whole seconds: 100 at level 1, 141 at level 2 and 200 at level 4. An
  // unknown role gives 0.
  return role ? static_cast<int>(100 * std::sqrt(static_cast<double>(role->Level))) : 0;
}

std::vector<RoleAttribute*> RoleDataManager::GetAttribute(const RoleData* role, bool isQTE) {
  std::vector<RoleAttribute*> traits;
  if (!role) return traits;
  for (int id : role->Attributes) {
    RoleAttribute* trait = GetRoleAttribute(id);
    // The comparison with isQTE lets one test serve both lists: a trait of kind 101 is kept when
    // isQTE is true, one of kind 3 when it is false. IDs with no matching trait are dropped, so
    // the list holds no null pointers.
    if (trait && (static_cast<int>(trait->Mastery) >= kCloseCombat) == isQTE) traits.push_back(trait);
  }
  return traits;
}

int RoleDataManager::GetRoleHp(int id) {
  const RoleData* role = GetRoleData(id);
  return role ? role->HP : 0;
}

}  // namespace DataCenter
