/*
 * Fills a survivor's page for one of three stations, switches its button between in use, choose,
 * locked and priced, and moves the lobby camera between stations. The station in selectIndex
 * drives it all: RoleAt turns it into role data and LobbyModel into the figure in the lobby. A
 * step to another station blocks pointers and the back action until the camera arrives. A button
 * click changes the player or role data first, and RefreshInfo then reads it again to redraw. The
 * card-filling code of RoleSkillChild also lives here and serves RolePanel too.
 */
#include "game/ui/hangar/RolePage.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Events.h"
#include "engine/ui/Text.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/foundation/datacenter/PlayerDataManager.h"
#include "game/foundation/datacenter/RoleDataManager.h"
#include "game/ui/Widgets.h"
#include "game/ui/frontend/NpcScenceControl.h"
#include "game/ui/frontend/UiSound.h"
#include "game/ui/hangar/HangarJobs.h"

REGISTER_COMPONENT(RoleSkillChild);
REGISTER_COMPONENT(RolePage);

using namespace DataCenter;

namespace {

using Kestrune::Widgets::SetSprite;
using Kestrune::Widgets::SetText;

// The role shown by each of the page's stations, and the lobby station that frames it.
constexpr int kRoleOfStation[] = {1, 0, 2};
// Indexed by page station like the table above, so both need kStations entries. Station 1, for
// example, shows the role at index 0 and uses lobby character and camera point 3.
constexpr int kLobbyStation[] = {0, 3, 2};
constexpr int kStations = 3;
constexpr int kShowAnimation = 1;
constexpr int kButtonOff = 2, kButtonOn = 3;

// The button keeps its present picture if the button, its image or the manager is missing, or if
// the sprite list is too short. The index must not be negative.
void SetCommonSprite(Button* button, int index) {
  UiManager* ui = UiManager::Instance();
  auto* image = button ? button->Owner().Get<Image>() : nullptr;
  if (!image || !ui || index >= static_cast<int>(ui->CommonSprites.size())) return;
  image->SetPicture(ui->CommonSprites[static_cast<size_t>(index)]);
}

// Null without a lobby or for a station outside the table, so callers test the result before use.
Object* LobbyModel(int station) {
  NpcScenceControl* lobby = NpcScenceControl::instance();
  return lobby && station >= 0 && station < kStations ? lobby->Character(kLobbyStation[station]) : nullptr;
}

}  // namespace

void RoleSkillChild::Reflect(Schema<RoleSkillChild>& schema) {
  schema.Field("Icon", &RoleSkillChild::Icon).Field("Describe", &RoleSkillChild::Describe);
}

void RolePage::Reflect(Schema<RolePage>& schema) {
  schema.Base<GamePage>()
      .Field("RoleName", &RolePage::RoleName)
      .Field("RoleDescribe", &RolePage::RoleDescribe)
      .Field("FuncitonButton", &RolePage::FuncitonButton)
      .Field("FuncitonTxt", &RolePage::FuncitonTxt)
      .Field("FunctionButtonName", &RolePage::FunctionButtonName)
      .Field("RoleQte", &RolePage::RoleQte)
      .Field("RoleSkills", &RolePage::RoleSkills)
      .Field("speed", &RolePage::speed)
      .Field("selectIndex", &RolePage::selectIndex)
      .Field("CurrencyIcon", &RolePage::CurrencyIcon)
      .Field("BtnLeft", &RolePage::BtnLeft)
      .Field("BtnRight", &RolePage::BtnRight)
      .Handler("OnclickSelectRole", &RolePage::OnclickSelectRole)
      .Handler("ClickOnFunctionButton", &RolePage::ClickOnFunctionButton);
}

void RoleSkillChild::ShowCard(const RoleData& role, Text* name, Text* describe, RoleSkillChild* move,
                              const std::vector<Ref<RoleSkillChild>>& traits) {
  SetText(name, GlobalData::GetText(role.Name));
  SetText(describe, GlobalData::GetText(role.Describe));
  // A survivor with fewer traits than cells leaves the rest empty rather than showing another's.
  ShowTraits(role, move, traits);
}

void RoleSkillChild::ShowTraits(const RoleData& role, RoleSkillChild* move,
                                const std::vector<Ref<RoleSkillChild>>& traits) {
  const auto moves = RoleDataManager::GetAttribute(&role, true);
  // Only the first move in the list is shown; a role without one hides the cell.
  if (move) {
    move->Owner().SetActive(!moves.empty());
    if (!moves.empty()) {
      SetText(move->Describe.Get(), GlobalData::GetText(moves.front()->Describe));
      SetSprite(move->Icon.Get(), moves.front()->Icon);
      // The cell has no text field for the move's name, so the object itself carries it.
      move->Owner().SetName(GlobalData::GetText(moves.front()->Name));
    }
  }
  const auto others = RoleDataManager::GetAttribute(&role, false);
  for (size_t cell = 0; cell < traits.size(); ++cell) {
    RoleSkillChild* skill = traits[cell].Get();
    if (!skill) continue;
    // With two traits and three cells, cells 0 and 1 show and cell 2 hides. The check below must
    // come before the reads of others[cell], which would otherwise run past its end.
    skill->Owner().SetActive(cell < others.size());
    if (cell >= others.size()) continue;
    SetSprite(skill->Icon.Get(), others[cell]->Icon);
    SetText(skill->Describe.Get(), GlobalData::GetText(others[cell]->Describe));
  }
}

// Null for a station off the page or a role list that is too short. The role stays owned by the
// list, so callers must not delete it.
RoleData* RolePage::RoleAt(int station) {
  const auto& roles = RoleDataManager::Roles();
  if (station < 0 || station >= kStations) return nullptr;
  const auto index = static_cast<size_t>(kRoleOfStation[station]);
  return index < roles.size() ? roles[index].get() : nullptr;
}

void RolePage::OnActivate() {
  // The second flag goes off while the page is active, and OnDeactivate turns it back on.
  if (UiManager* ui = UiManager::Instance()) ui->SetTopEnable(true, false);
  RefreshInfo();
}

void RolePage::OnDeactivate() {
  if (UiManager* ui = UiManager::Instance()) ui->SetTopEnable(true, true);
}

void RolePage::RefreshInfo() {
  // Read again on each call, so a role chosen just before shows as in use.
  CurrentRole = RoleDataManager::GetRoleData(PlayerDataManager::Player().Role);
  const RoleData* role = RoleAt(selectIndex);
  if (!role) return;
  RoleSkillChild::ShowCard(*role, RoleName.Get(), RoleDescribe.Get(), RoleQte.Get(), RoleSkills);
  Button* button = FuncitonButton.Get();
  const auto showButton = [button](bool shown) {
    if (button) button->Owner().SetActive(shown);
  };
  // Enable is tested before the ID, so a survivor already gained by progress gets the ordinary
  // choose button and only a locked one shows the condition text.
  if (role->Enable) {
    showButton(true);
    if (FuncitonTxt) FuncitonTxt->Owner().SetActive(false);
    SetActive(CurrencyIcon.Get(), false);
    // Compares addresses, not IDs, so GetRoleData and Roles must hand out the same objects.
    const bool inUse = role == CurrentRole;
    SetText(FunctionButtonName.Get(), GlobalData::GetText(inUse ? "USING" : "CHOOSE"));
    if (button) button->SetInteractable(!inUse);
    SetCommonSprite(button, inUse ? kButtonOff : kButtonOn);
  } else if (role->ID == kJoinsByProgress) {
    if (FuncitonTxt) {
      FuncitonTxt->Owner().SetActive(true);
      FuncitonTxt->SetText(GlobalData::GetText("ROLE02_UNLOCK"));
    }
    showButton(false);
    SetActive(CurrencyIcon.Get(), false);
  } else {
    SetActive(CurrencyIcon.Get(), true);
    SetText(FunctionButtonName.Get(), std::to_string(kBoughtPrice));
    showButton(true);
    // The in-use case may have left the button disabled on an earlier station, so it is enabled
    // again here.
    if (button) button->SetInteractable(true);
    SetCommonSprite(button, kButtonOn);
    if (FuncitonTxt) FuncitonTxt->Owner().SetActive(false);
  }
  // The first station hides the left arrow and the last, 2, hides the right one.
  SetActive(BtnLeft.Get(), selectIndex != 0);
  SetActive(BtnRight.Get(), selectIndex != kStations - 1);
}

void RolePage::OnclickSelectRole(int num) {
  UiSound::Confirm();
  const int next = selectIndex + num;
  // A step past either end keeps the station; there is no wrap-around.
  if (next < 0 || next >= kStations) return;
  // Must run before selectIndex changes, or the old figure would stay on the front layer.
  if (Object* model = LobbyModel(selectIndex)) NpcScenceControl::SetLayer(*model, 0);
  selectIndex = next;
  NpcScenceControl* lobby = NpcScenceControl::instance();
  UiManager* ui = UiManager::Instance();
  if (lobby) {
    lobby->CanShow = false;
    lobby->openBlur = true;
  }
  if (ui) ui->CanBack = false;
  Object* model = LobbyModel(selectIndex);
  if (model) {
    NpcScenceControl::SetLayer(*model, kFrontLayer);
    if (lobby) lobby->LookNpc(*model, true, true);
  }
  // Keeps a second click from starting another move over this one. Whatever path follows has to
  // reach arrived, which enables pointers and the back action again.
  Pointers::SetEnabled(false);
  Object* point = lobby ? lobby->CameraPoint(kLobbyStation[selectIndex]) : nullptr;
  const auto arrived = [model] {
    Pointers::SetEnabled(true);
    if (UiManager* manager = UiManager::Instance()) {
      manager->CanBack = true;
      manager->ShowTopBar(true);
    }
    if (auto* role = model ? model->Get<NpcRoleControll>() : nullptr) role->SetAni(kShowAnimation);
  };
  if (lobby && lobby->curCamer && point) {
    Tween::Rotate(*lobby->curCamer, point->LocalEuler(), speed, Space::Local);
    // Turn and move get the same speed value, and only the move carries the callback, so arrived
    // runs once.
    Tween::Move(*lobby->curCamer, point->LocalPosition(), speed, Space::Local).OnComplete(*this, arrived);
  } else {
    // With no camera or target point there is no tween to wait for, so input is released at once.
    arrived();
  }
  RefreshInfo();
}

void RolePage::ClickOnFunctionButton() {
  UiSound::Confirm();
  RoleData* role = RoleAt(selectIndex);
  if (role && role->Enable && role != RoleDataManager::GetRoleData(PlayerDataManager::Player().Role)) {
    PlayerDataManager::SelectRole(role->ID);
  } else if (role && !role->Enable && role->ID != kJoinsByProgress &&
             HangarJobs::Spend(CommonDataType::DIAMOND, kBoughtPrice)) {
    // Unlocks the fixed ID 1003 rather than the shown role's, which holds only while that is the
    // one survivor sold here.
    RoleDataManager::Unlcok(kBought);
  }
  if (UiManager* ui = UiManager::Instance()) ui->RefreshTopBar();
  RefreshInfo();
}
