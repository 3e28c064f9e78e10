/*
 * Gathers frame time in perSec and, past one second, reads the clock chosen by labelTickKind from
 * UITick as text and puts it on the label. An empty text is the signal that a clock has run out or
 * was not started. For a role the refresh also completes the upgrade, so reading and finishing
 * happen in the same pass.
 */
#include "game/foundation/UILabelTick.h"

#include "game/foundation/UITick.h"
#include "game/foundation/datacenter/RoleDataManager.h"

REGISTER_COMPONENT(UILabelTick);

using DataCenter::RoleDataManager;

void UILabelTick::Reflect(Schema<UILabelTick>& schema) {
  schema.Field("strFree", &UILabelTick::strFree)
      .Field("strLastPart", &UILabelTick::strLastPart)
      .Field("freeLabel", &UILabelTick::freeLabel)
      .Field("labelTickKind", &UILabelTick::labelTickKind)
      .Field("id", &UILabelTick::id)
      .Field("time", &UILabelTick::time)
      .Field("LevelId", &UILabelTick::LevelId);
}

void UILabelTick::OnFrame() {
  perSec += Time::Delta();
  // OnEnable sets perSec to 1, so the first frame with any elapsed time refreshes at once instead
  // of leaving the old text for a second.
  if (perSec <= 1) return;
  perSec = 0;
  Refresh();
  // An item's label follows its clock every frame.
  if (labelTickKind == tickKind::wuping) perSec = 1;
}

void UILabelTick::Show(const std::string& remaining) {
  if (Text* label = freeLabel.Get()) label->SetText(remaining.empty() ? strFree : remaining + strLastPart);
}

void UILabelTick::Refresh() {
  switch (labelTickKind) {
    case tickKind::zhizaoji: return Show(UITick::getFreeManufacNeedSec());
    case tickKind::choujiang: return Show(UITick::getLotteryNeedSec());
    case tickKind::libaotuisong: return Show(UITick::getPushGiftNeedSec());
    case tickKind::video_mian: return Show(UITick::getVideoMainNeedSec());
    case tickKind::video_box: return Show(UITick::getFreeBoxNeedSec());
    case tickKind::shoptimegift: return Show(UITick::getLimitGiftNeedSec());
    case tickKind::shopcountgift: return Show(UITick::getNumGiftNeedSec());
    case tickKind::goldLevel: return Show(UITick::getGoldLevelSec());
    case tickKind::BoosLevel: return Show(UITick::getBoosLevelSec());
    case tickKind::LimtTimeLevel: return Show(UITick::getLimitLevelSec(LevelId));
    case tickKind::wuping: return Show(UITick::getItemNeedSec(id, time));
    case tickKind::roleup: return RefreshRoleUpgrade();
    // These kinds leave the label's text as it is.
    case tickKind::wuqizhizao:
    case tickKind::wuqizhizaoUp:
    case tickKind::npczhizao: return;
  }
}

// An upgrade is finished once: only a clock that was started counts, and it is stopped as the level is
// given, so the next refresh finds nothing to finish.
void UILabelTick::RefreshRoleUpgrade() {
  DataCenter::RoleData* role = RoleDataManager::GetRoleData(id);
  if (!role) return;
  const std::string remaining = UITick::getRoleUpNeedSec(*role);
  Show(remaining);
  // An empty text alone cannot tell a finished clock from one never started, hence the second
  // test.
  if (!remaining.empty() || !UITick::isRoleUpRunning(*role)) return;
  UITick::setRoleUpSec(*role, 0);
  // At the top level the clock is still cleared, but no level is added.
  if (role->Level < RoleDataManager::MaxLevel) RoleDataManager::Upgrade(id);
}
