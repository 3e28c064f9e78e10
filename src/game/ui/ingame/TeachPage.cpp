/*
 * Shows one tutorial step at a time over the HUD and decides when the player has done it. A
 * TeachTrigger volume asks the HUD for a step. Bind then ties the page to that HUD, and Refresh
 * lays out the group for the current teach value. From there pointer events and OnFrame run down
 * hold timers, and the Onclick methods clear the matching first-time flag in GlobalData before
 * they close the page. Close hands control back through a callback that is used once.
 */
#include "game/ui/ingame/TeachPage.h"

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "game/battle/GameApp.h"
#include "game/battle/GameScene.h"
#include "game/foundation/GameAudioManager.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/player/Player.h"
#include "game/ui/ingame/HudWidgets.h"
#include "game/ui/ingame/InGamePage.h"

namespace Kestrune {

REGISTER_COMPONENT(TeachPage);
REGISTER_COMPONENT(TeachTrigger);

using namespace Hud;

void TeachPage::Reflect(Schema<TeachPage>& schema) {
  schema.Base<GamePage>()
      .Field("FirstObj", &TeachPage::FirstObj)
      .Field("PropObj", &TeachPage::PropObj)
      .Field("ShouleiObj", &TeachPage::ShouleiObj)
      .Field("MedicObj", &TeachPage::MedicObj)
      .Field("btnLeft", &TeachPage::btnLeft)
      .Field("btnRight", &TeachPage::btnRight)
      .Field("PaotaiObj", &TeachPage::PaotaiObj)
      .Field("PaotaiEffect", &TeachPage::PaotaiEffect)
      .Field("WeaponObj", &TeachPage::WeaponObj)
      .Field("DescTxt", &TeachPage::DescTxt)
      .Field("canvasGroup", &TeachPage::canvasGroup)
      .Handler("OnclickLeft", &TeachPage::OnclickLeft)
      .Handler("OnclickRight", &TeachPage::OnclickRight);
}

// The result is null while there is no UiManager or the page has not been made, so callers must
// test it.
TeachPage* TeachPage::Live() {
  UiManager* ui = UiManager::Instance();
  GamePage* page = ui ? ui->GetPage(PageName::TeachPage) : nullptr;
  return page ? page->Owner().Get<TeachPage>() : nullptr;
}

// Close comes first because it still runs the callback, which may need the HUD. Only then are the
// HUD and the callback let go, so a page that outlives the level keeps no tie to it. The copy is
// dropped even when the page was already closed.
void TeachPage::CloseForLevelEnd() {
  TeachPage* page = Live();
  if (!page) return;
  if (page->open) page->Close();
  page->DropCopy();
  page->hud = {};
  page->onCloseCallback = {};
}

void TeachPage::Bind(InGamePage& owner) {
  hud = &owner;
  open = true;
}

void TeachPage::OnActivate() {
  if (canvasGroup) {
    canvasGroup->SetAlpha(0);
    Tween::Fade(*canvasGroup, 1, 0.2f);
  }
}

// Calling this with no copy does nothing, so Refresh, Close and CloseForLevelEnd can each call it
// without asking first.
void TeachPage::DropCopy() {
  if (Object* copy = Button.Get()) copy->Destroy();
  Button = {};
}

// The copy becomes a child of the tutorial group but takes the original's position, so it lies
// exactly over the real control. Button holds just one copy: call DropCopy before this, or the
// earlier copy stays on screen with nothing left to destroy it.
void TeachPage::Place(const Ref<Object>& original, const Ref<Object>& group) {
  if (!original || !group) return;
  Object& copy = Instantiate(*original, group.Get());
  copy.SetActive(true);
  copy.SetLocalScale(original->LocalScale());
  copy.SetPosition(original->Position());
  Button = &copy;
}

// The same page serves one step after another, so each case hides the groups of other steps as
// well as showing its own. A teach value without a case leaves key null and the text as it was.
void TeachPage::Refresh() {
  if (canvasGroup) {
    canvasGroup->SetAlpha(0);
    Tween::Fade(*canvasGroup, 1, 0.2f);
  }
  DropCopy();
  InGamePage* owner = hud.Get();
  const char* key = nullptr;
  switch (teach) {
    case TeachType::MOVE:
      SetShown(FirstObj, true), SetShown(btnLeft, true);
      SetShown(PropObj, false), SetShown(btnRight, false), SetShown(WeaponObj, false),
          SetShown(PaotaiObj, false);
      key = "MOVEGUIDE";
      break;
    case TeachType::SHOOT:
      SetShown(FirstObj, true), SetShown(btnRight, true);
      SetShown(PropObj, false), SetShown(btnLeft, false), SetShown(WeaponObj, false),
          SetShown(PaotaiObj, false);
      key = "SHOOTGUIDE";
      break;
    case TeachType::SHOULEI:
      SetShown(PropObj, true), SetShown(ShouleiObj, true);
      SetShown(FirstObj, false), SetShown(MedicObj, false), SetShown(WeaponObj, false),
          SetShown(PaotaiObj, false);
      if (owner) Place(owner->curProp01Go, ShouleiObj);
      key = "SHOULEIGUIDE";
      break;
    case TeachType::MEDIC:
      SetShown(PropObj, true), SetShown(MedicObj, true);
      SetShown(FirstObj, false), SetShown(ShouleiObj, false), SetShown(WeaponObj, false),
          SetShown(PaotaiObj, false);
      if (owner) Place(owner->curProp02Go, MedicObj);
      key = "MEDICGUIDE";
      break;
    case TeachType::PAOTAI:
      SetShown(PaotaiObj, true);
      SetShown(FirstObj, false), SetShown(PropObj, false), SetShown(btnLeft, false),
          SetShown(btnRight, false);
      SetShown(WeaponObj, false);
      if (owner) Place(owner->BatteryBtn, PaotaiObj);
      key = "BATTERYGUIDE";
      break;
    case TeachType::WEAPON:
      SetShown(WeaponObj, true);
      SetShown(FirstObj, false), SetShown(PropObj, false), SetShown(MedicObj, false),
          SetShown(ShouleiObj, false);
      SetShown(PaotaiObj, false);
      // changeBtn is a component, not an object, so the object that carries it is what gets
      // copied.
      if (owner && owner->changeBtn) Place(Ref<Object>(&owner->changeBtn->Owner()), WeaponObj);
      key = "WEAPONGUIDE";
      break;
  }
  if (key) SetText(DescTxt, GlobalData::GetText(key));
}

void TeachPage::Close() {
  GamePage::Close();
  open = false;
  DropCopy();
  // The callback is moved out and the member emptied before the call. The callback may therefore
  // open the next step and set a new callback, which would be lost if the member were cleared
  // afterwards.
  Action callback = std::move(onCloseCallback);
  onCloseCallback = {};
  if (callback) callback();
}

// Moving is taught before shooting: while firstMove is still 1 a press counts for moving, and only
// later for shooting.
void TeachPage::OnPointerDown(const PointerEvent& eventData) {
  TouchPosition = Vec3(eventData.position, 0);
  const GlobalData& global = *GlobalData::Instance();
  if (global.firstMove == 1) {
    startMove = true;
  } else if (global.firstShoot == 1) {
    startShoot = true;
    timeShoot -= Time::Delta();
  }
}

void TeachPage::OnPointerUp(const PointerEvent& eventData) {
  startMove = false;
  startShoot = false;
  const float swipe = std::abs(eventData.position.x - TouchPosition.x);
  // A swipe must be longer than an eighth of the screen width, sideways only. On a screen 1920
  // wide the limit is 240, so 240 does nothing and 241 finishes the step.
  const int eighth = static_cast<int>(GlobalData::ScreenSize().x / 8);
  if (static_cast<int>(swipe) <= eighth) return;
  if (btnLeft && btnLeft->IsActiveSelf()) {
    OnclickLeft();
  } else if (btnRight && btnRight->IsActiveSelf()) {
    OnclickRight();
  }
}

// One branch at most runs per frame, so a timer that reaches zero closes its step on a later
// frame. Two held seconds at 60 frames a second take about 120 frames. The first-time flags keep a
// spent timer from closing the page again.
void TeachPage::OnFrame() {
  if (!open) return;
  GlobalData& global = *GlobalData::Instance();
  const float deltaTime = Time::Delta();
  // Walking or firing from the keyboard and mouse counts as a held finger.
  GameScene* level = GameApp::GetInstance().GetGameScene();
  Player* hero = level ? level->GetPlayer() : nullptr;
  const bool walking = hero && hero->isMoving;
  const bool firing = hero && hero->isShoot;
  InGamePage* owner = hud.Get();
  if (global.firstPaoTai == 1 && teach == TeachType::PAOTAI && owner && owner->PaoTaiPressTime > timeNum) {
    global.SetFirstPaoTai(0);
    Close();
  } else if (global.firstMove == 1 && timeMove <= 0) {
    OnclickLeft();
  } else if (timeMove > 0 && (startMove || (walking && teach == TeachType::MOVE))) {
    timeMove -= deltaTime;
  } else if (global.firstShoot == 1 && timeShoot <= 0) {
    OnclickRight();
  } else if (timeShoot > 0 && (startShoot || (firing && teach == TeachType::SHOOT))) {
    timeShoot -= deltaTime;
  }
}

// The flag is cleared before Close, so the callback that Close runs already sees this step as
// done.
void TeachPage::OnclickLeft() {
  GlobalData::Instance()->SetFirstMove(0);
  Close();
}

void TeachPage::OnclickRight() {
  GlobalData::Instance()->SetFirstShoot(0);
  // Player movement is switched on through the HUD before the page closes.
  if (InGamePage* owner = hud.Get()) owner->SetInputMovePlayer(true);
  Close();
}

void TeachPage::OnclickShouLei() {
  PlayConfirm();
  if (InGamePage* owner = hud.Get()) owner->SetGameState(PlayingState::GamePlaying);
  GlobalData::Instance()->SetFirstShouLei(0);
  Close();
}

void TeachPage::OnclickMedic() {
  PlayConfirm();
  if (InGamePage* owner = hud.Get()) owner->SetGameState(PlayingState::GamePlaying);
  GlobalData::Instance()->SetFirstMedic(0);
  Close();
}

void TeachPage::OnclickWeapon() {
  GlobalData::Instance()->SetFirstWeapon(0);
  Close();
}

void TeachTrigger::Reflect(Schema<TeachTrigger>& schema) {
  schema.Field("teachType", &TeachTrigger::teachType);
}

// As a trigger the collider reports what enters it without blocking the way.
void TeachTrigger::OnCreate() {
  if (Collider* volume = Owner().Get<Collider>()) volume->SetIsTrigger(true);
  Owner().SetLayer(kTriggerLayer);
}

void TeachTrigger::OnTriggerEnter(Collider& /*other*/) {
  // The volume switches itself off before asking the HUD, so walking through it again brings no
  // second request.
  if (Collider* volume = Owner().Get<Collider>()) volume->SetEnabled(false);
  if (InGamePage* hud = InGamePage::Current()) hud->CheckTeach(static_cast<TeachType>(teachType));
}

}  // namespace Kestrune
