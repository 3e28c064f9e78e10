/*
 * Stores role upgrades as UITick clocks, with the stamp found by the role's name and the length
 * looked up by its ID.
 */
#include "engine/storage/Prefs.h"
#include "game/foundation/UITick.h"
#include "game/foundation/datacenter/RoleDataManager.h"

using DataCenter::RoleData;
using DataCenter::RoleDataManager;

namespace {
std::string RoleKey(const RoleData& rd) { return std::string(UITick::setRoleUp) + rd.Name; }
}  // namespace

void UITick::setRoleUpSec(const RoleData& rd, int num) { SetStamp(RoleKey(rd), num != 0); }

int UITick::getRoleUpRemindSec(const RoleData& rd) {
  // The length is looked up on every read, so a changed upgrade time also moves a running clock.
  return Remaining(RoleKey(rd), RoleDataManager::GetUpgradeTime(rd.ID));
}

std::string UITick::getRoleUpNeedSec(const RoleData& rd) { return secToStr(getRoleUpRemindSec(rd)); }

bool UITick::isRoleUpRunning(const RoleData& rd) { return Stamp(RoleKey(rd)) != 0; }
