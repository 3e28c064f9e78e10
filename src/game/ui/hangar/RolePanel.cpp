/*
 * Builds a strip with one cell per survivor, shows the chosen one's card and figure, and turns
 * that figure by itself, by drag or by fling. OnCreate makes the cells, and OnEnable then selects
 * the role in use and redraws. Later choices and button clicks change the data first and end in
 * RefreshInfo and RefreshRoles. One selectIndex addresses the role list, the cells and the
 * figures, so all three must keep the same order. The turntable runs each frame on its own touch
 * state and shares only CameraFocus with the selection code.
 */
#include "game/ui/hangar/RolePanel.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Events.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/PlayerDataManager.h"
#include "game/foundation/datacenter/RoleDataManager.h"
#include "game/ui/Widgets.h"
#include "game/ui/frontend/UiSound.h"
#include "game/ui/hangar/CellStrip.h"
#include "game/ui/hangar/RolePage.h"

REGISTER_COMPONENT(RoleInfoChild);
REGISTER_COMPONENT(RolePanel);

using namespace DataCenter;

namespace {

using Kestrune::Widgets::SetSprite;
using Kestrune::Widgets::SetText;

constexpr std::string_view kCellTemplate = "UI/RoleChild";
constexpr std::string_view kFigureTag = "Player";
// The figures stand in the interface's world, which is screen pixels; a cast starts well in front of them.
constexpr float kCastFrom = -10000;

// Null for an index outside the list, which gives the callers their range check.
RoleData* RoleOf(int index) {
  const auto& roles = RoleDataManager::Roles();
  return index >= 0 && index < static_cast<int>(roles.size()) ? roles[static_cast<size_t>(index)].get()
                                                              : nullptr;
}

RoleData* RoleInUse() { return RoleDataManager::GetRoleData(PlayerDataManager::Player().Role); }

}  // namespace

void RoleInfoChild::Reflect(Schema<RoleInfoChild>& schema) {
  schema.Field("Name", &RoleInfoChild::Name)
      .Field("SelectImage", &RoleInfoChild::SelectImage)
      .Field("Background", &RoleInfoChild::Background)
      .Field("Icon", &RoleInfoChild::Icon)
      .Field("UsingImage", &RoleInfoChild::UsingImage)
      .Field("LockImage", &RoleInfoChild::LockImage)
      .Field("NewImage", &RoleInfoChild::NewImage);
}

void RolePanel::Reflect(Schema<RolePanel>& schema) {
  schema.Field("AnimatorParmeter", &RolePanel::AnimatorParmeter)
      .Field("InfoLayer", &RolePanel::InfoLayer)
      .Field("RoleLayer", &RolePanel::RoleLayer)
      .Field("RoleName", &RolePanel::RoleName)
      .Field("RoleDescribe", &RolePanel::RoleDescribe)
      .Field("RoleRoot", &RolePanel::RoleRoot)
      .Field("SelectImage", &RolePanel::SelectImage)
      .Field("FuncitonButton", &RolePanel::FuncitonButton)
      .Field("FuncitonTxt", &RolePanel::FuncitonTxt)
      .Field("FunctionButtonName", &RolePanel::FunctionButtonName)
      .Field("RoleQte", &RolePanel::RoleQte)
      .Field("RoleSkills", &RolePanel::RoleSkills)
      .Field("RightAnchor", &RolePanel::RightAnchor)
      .Field("DownAnchor", &RolePanel::DownAnchor)
      .Field("RoleRedPoint", &RolePanel::RoleRedPoint)
      .Field("RoleModel", &RolePanel::RoleModel)
      .Field("CameraFocus", &RolePanel::CameraFocus)
      .Field("autoRotate", &RolePanel::autoRotate)
      .Handler("ClickOnFunctionButton", &RolePanel::ClickOnFunctionButton);
}

void RolePanel::OnCreate() {
  if (CameraFocus) {
    // Saved before anything turns the figure, since OnEnable and SelectRole go back to this
    // rotation.
    startModelRotate = CameraFocus->LocalRotation();
    // The touch ray in StepTurntable tests this layer only, so figures left on another layer could
    // not be grabbed.
    CameraFocus->SetLayerRecursively(kFigureLayer);
  }
  const auto& roles = RoleDataManager::Roles();
  if (!RoleRoot) return;
  // The strip widens with the list: three survivors give 3 * 180 = 540 by 144.
  if (auto* rect = RoleRoot->Get<RectTransform>())
    rect->SetSize({kCellSize.x * static_cast<float>(roles.size()), kCellSize.y});
  CellStrip::Build(*this, &RolePanel::SelectRole, RoleRoot.Get(), kCellTemplate, roles.size(), Roles);
}

void RolePanel::OnEnable() {
  CurrentRole = RoleInUse();
  if (CameraFocus) CameraFocus->SetLocalRotation(startModelRotate);
  const auto& roles = RoleDataManager::Roles();
  const auto found = std::find_if(roles.begin(), roles.end(),
                                  [this](const auto& role) { return role.get() == CurrentRole; });
  // Falls back to the first survivor when the role in use is not in the list.
  selectIndex = found == roles.end() ? 0 : static_cast<int>(found - roles.begin());
  if (SelectImage) {
    if (selectIndex < static_cast<int>(Roles.size()) && Roles[static_cast<size_t>(selectIndex)])
      SelectImage->SetPosition(Roles[static_cast<size_t>(selectIndex)]->Owner().Position());
    // The moving highlight is put on the chosen cell and then hidden, because RefreshRoles lights
    // that cell's own mark.
    SelectImage->SetActive(false);
  }
  RefreshRoles();
  RefreshInfo();
  CellStrip::SlideIn(InfoLayer.Get(), RightAnchor.Get(), kInfoFrom, kSlideSeconds);
  CellStrip::SlideIn(RoleLayer.Get(), DownAnchor.Get(), kStripFrom, kSlideSeconds);
  ShowRoleModel();
}

void RolePanel::RefreshRoles() {
  // Counted from zero each time, so repeated calls do not add up.
  count = 0;
  const RoleData* inUse = RoleInUse();
  for (size_t index = 0; index < Roles.size(); ++index) {
    RoleInfoChild* cell = Roles[index].Get();
    const RoleData* role = RoleOf(static_cast<int>(index));
    if (!cell || !role) continue;
    SetText(cell->Name.Get(), GlobalData::GetText(role->Name));
    SetSprite(cell->Icon.Get(), role->Icon);
    SetActive(cell->SelectImage.Get(), static_cast<int>(index) == selectIndex);
    SetActive(cell->UsingImage.Get(), role == inUse);
    // A locked survivor shows the lock and no new mark, and does not count towards the red point.
    if (role->Enable) {
      SetActive(cell->LockImage.Get(), false);
      SetActive(cell->NewImage.Get(), role->isNew);
      if (role->isNew) ++count;
    } else {
      SetActive(cell->NewImage.Get(), false);
      SetActive(cell->LockImage.Get(), true);
    }
  }
  SetActive(RoleRedPoint.Get(), count > 0);
}

void RolePanel::RefreshInfo() {
  const RoleData* role = RoleOf(selectIndex);
  if (!role) return;
  RoleSkillChild::ShowCard(*role, RoleName.Get(), RoleDescribe.Get(), RoleQte.Get(), RoleSkills);
  Button* button = FuncitonButton.Get();
  const auto showButton = [button](bool shown) {
    if (button) button->Owner().SetActive(shown);
  };
  const auto showCondition = [this](bool shown) {
    if (FuncitonTxt) FuncitonTxt->Owner().SetActive(shown);
  };
  if (role->Enable) {
    showButton(true);
    showCondition(false);
    // Tests CurrentRole rather than the local role, so CurrentRole has to be set along with
    // selectIndex before this runs, as SelectRole does.
    const bool inUse = CurrentRole == RoleInUse();
    SetText(FunctionButtonName.Get(), GlobalData::GetText(inUse ? "USING" : "CHOOSE"));
    if (button) button->SetInteractable(!inUse);
  } else if (role->ID == kJoinsByProgress) {
    SetText(FunctionButtonName.Get(), GlobalData::GetText("CHOOSE"));
    if (button) button->SetInteractable(true);
    showCondition(true);
    SetText(FuncitonTxt.Get(), GlobalData::GetText("ROLE02_UNLOCK"));
    showButton(false);
  } else {
    // Nothing is paid here: the button leads to the store, whereas RolePage spends the diamonds
    // itself.
    SetText(FunctionButtonName.Get(), GlobalData::GetText("GOTOBUY"));
    showButton(true);
    showCondition(false);
    if (button) button->SetInteractable(true);
  }
  ShowRoleModel();
}

void RolePanel::ShowRoleModel() {
  for (size_t index = 0; index < RoleModel.size(); ++index) {
    Object* model = RoleModel[index].Get();
    if (!model) continue;
    model->SetActive(static_cast<int>(index) == selectIndex);
    // The search includes inactive objects because every figure but the chosen one has just been
    // switched off, and their animators get the flag too.
    if (auto* animator = model->GetInChildren<Animator>(Search::IncludeInactive))
      animator->SetBool(AnimatorParmeter, true);
  }
}

void RolePanel::SetRoleAnimator(bool isShow) {
  // There may be fewer figures than survivors, so the index is checked against the figures and not
  // the role list.
  if (selectIndex < 0 || selectIndex >= static_cast<int>(RoleModel.size())) return;
  Object* model = RoleModel[static_cast<size_t>(selectIndex)].Get();
  if (auto* animator = model ? model->GetInChildren<Animator>(Search::IncludeInactive) : nullptr)
    animator->SetBool(AnimatorParmeter, isShow);
}

void RolePanel::SelectRole(int index) {
  UiSound::Confirm();
  // Leaves before any state changes when the cell is already chosen or has no role. It also
  // ensures that CurrentRole is not null below.
  if (index == selectIndex || !RoleOf(index)) return;
  if (CameraFocus) CameraFocus->SetLocalRotation(startModelRotate);
  // Kept before selectIndex is overwritten, as the slide needs both its start and its end.
  const int from = selectIndex;
  selectIndex = index;
  CurrentRole = RoleOf(index);
  // The red point is updated at once: with one new survivor, count goes from 1 to 0 and the point
  // goes out. RefreshRoles counts again below.
  if (CurrentRole->isNew) {
    RoleDataManager::RemoveNewTag(CurrentRole->ID);
    --count;
    SetActive(RoleRedPoint.Get(), count > 0);
  }
  // The survivor shows at once; the strip's highlight catches up.
  CellStrip::Slide(*this, Roles, from, index, SelectImage.Get(), kHighlightSeconds, nullptr,
                   [this] { OnHighlightArrived(); });
  RefreshInfo();
  RefreshRoles();
}

// Marks the cell that is selected when the slide ends, not the one it was started for, so a newer
// choice made meanwhile keeps the mark.
void RolePanel::OnHighlightArrived() {
  for (size_t index = 0; index < Roles.size(); ++index) {
    if (Roles[index]) SetActive(Roles[index]->SelectImage.Get(), static_cast<int>(index) == selectIndex);
  }
}

void RolePanel::ClickOnFunctionButton() {
  UiSound::Confirm();
  RoleData* role = RoleOf(selectIndex);
  if (role && role->Enable && role != RoleInUse()) {
    PlayerDataManager::SelectRole(role->ID);
  } else if (role && !role->Enable && role->ID != kJoinsByProgress) {
    if (UiManager* ui = UiManager::Instance()) ui->ShowStorePage(0);
  }
  // After SelectRole this turns the button from choose to in use, and the next call moves the mark
  // in the strip.
  RefreshInfo();
  RefreshRoles();
}

bool RolePanel::CheckGuiRaycastObjects(Vec2 screen) { return Pointers::IsOverInterface(screen); }

void RolePanel::TurnFigure(float degrees) {
  // The turn is applied on the left of the world rotation, so the figure spins about the world's
  // up axis even if CameraFocus is tilted.
  if (CameraFocus) CameraFocus->SetRotation(AngleAxis(degrees, kUp) * CameraFocus->Rotation());
}

void RolePanel::StepTurntable(float deltaTime) {
  // Ten degrees a second, so a full turn takes 36 seconds.
  if (autoRotate) TurnFigure(deltaTime * kAutoTurn);
  const auto touches = Input::Touches();
  if (!touches.empty()) {
    // Only the first finger counts; others are ignored.
    const Touch& touch = touches.front();
    if (touch.phase == TouchPhase::Began) {
      if (CheckGuiRaycastObjects(touch.position)) {
        // The later phases of this touch test the flag, so a press that began on the interface
        // never turns the figure, even if the finger slides onto it.
        isPressUI = false;
      } else {
        isPressUI = true;
        Physics::CastFilter filter;
        filter.layers = LayerMask::Of(kFigureLayer);
        const auto hit = Physics::Raycast(Ray{Vec3(touch.position, kCastFrom), kForward}, kInfinity, filter);
        const bool onFigure = hit && hit->collider && hit->collider->Owner().HasTag(kFigureTag);
        // Only a hit changes canRotate. A miss keeps the last answer, so once the figure has been
        // grabbed, a drag on empty space turns it as well.
        if (hit) canRotate = onFigure;
        if (canRotate) {
          pos_1 = startpoint = touch.position;
          dis_x = dis_y = 0;
          // Stops a fling still running, so it does not add to the new drag.
          speed = {};
          // Starts above zero because the fling divides by it: a tap that lifts without moving
          // would otherwise divide by zero.
          timeMove = 0.01f;
        }
        // Nothing in this code sets it again, so the slow turn ends with the first press off the
        // interface.
        autoRotate = false;
      }
    } else if (touch.phase == TouchPhase::Moved && isPressUI && canRotate) {
      // pos_1 follows the finger, so each step turns by the newest movement only: 100 pixels to
      // the right give 100 * -0.05 = -5 degrees.
      TurnFigure((touch.position.x - pos_1.x) * kDragTurn);
      pos_1 = touch.position;
      timeMove += deltaTime;
    } else if (touch.phase == TouchPhase::Ended && isPressUI && canRotate) {
      dis_x = touch.position.x - pos_1.x;
      curpoint = touch.position;
      lerppoint = touch.position - startpoint;
      // Average speed over the whole drag, in pixels a second: 300 pixels with timeMove at 0.3
      // give 1000. The clamp below caps it at 2000 either way.
      speed = lerppoint / timeMove;
      speed.x = std::clamp(speed.x, -kMaxFling, kMaxFling);
    }
  }
  if (!canRotate) return;
  // Loses 500 a second, so a fling of 1000 runs for about two seconds until it reaches 10.
  if (speed.x > kFlingStop) {
    speed.x -= deltaTime * kFlingDecay;
  } else if (speed.x < -kFlingStop) {
    speed.x += deltaTime * kFlingDecay;
  }
  // Tested again after the slowdown, so the figure rests once the speed is within 10 of zero. At
  // 1000 it turns 1000 * -0.1 = -100 degrees a second.
  if (speed.x > kFlingStop || speed.x < -kFlingStop) TurnFigure(speed.x * kFlingTurn * deltaTime);
}
