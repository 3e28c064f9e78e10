/*
 * Turns touches on the race screen into steering calls on the car and keeps the screen's gauges
 * moving. The two steering buttons just record a direction, which the page's fixed step passes on
 * while the race is running; the joystick calls the car from its own fixed step. The frame step
 * eases the health bar toward SliderValue, which the car writes when it is hurt or revived, and
 * runs the skill's cool-down. Show resets this state for a new race.
 */
#include "game/racing/InRacingPage.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "game/foundation/GameAudioManager.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/publisher/GameLogManager.h"
#include "game/racing/RacingCarInfo.h"
#include "game/racing/RacingSceneManager.h"

REGISTER_COMPONENT(InRacingPage);
REGISTER_COMPONENT(RacingHoldButton);
REGISTER_COMPONENT(RacingJoyStick);

using RacingMode::RacingCarInfo;
using RacingMode::RacingSceneManager;
using RacingMode::RacingState;

namespace {

// Null when there is no scene manager or it holds no car, so callers must test the result.
RacingCarInfo* Car() {
  RacingSceneManager* manager = RacingSceneManager::Instance();
  return manager ? manager->Car.Get() : nullptr;
}

void SetScale(const Ref<Image>& image, float scale) {
  if (image) image->Owner().SetLocalScale(Vec3(scale));
}

void SetShown(const Ref<Image>& image, bool shown) {
  if (image) image->Owner().SetActive(shown);
}

}  // namespace

void InRacingPage::Reflect(Schema<InRacingPage>& schema) {
  schema.Base<GamePage>()
      .Field("BloodSlider", &InRacingPage::BloodSlider)
      .Field("SkillButton", &InRacingPage::SkillButton)
      .Field("SkillButtonMask", &InRacingPage::SkillButtonMask)
      .Field("SkillCoolDown", &InRacingPage::SkillCoolDown)
      .Field("LeftImage", &InRacingPage::LeftImage)
      .Field("RightImage", &InRacingPage::RightImage)
      .Field("BloodImage", &InRacingPage::BloodImage)
      .Handler("OnPauseClick", &InRacingPage::OnPauseClick)
      .Handler("ClickOnSkill", &InRacingPage::ClickOnSkill)
      .Handler("OnLeftDown", &InRacingPage::OnLeftDown)
      .Handler("OnLeftUp", &InRacingPage::OnLeftUp)
      .Handler("OnRightDown", &InRacingPage::OnRightDown)
      .Handler("OnRightUp", &InRacingPage::OnRightUp);
}

void InRacingPage::Show() {
  // Target and displayed value are both set, or the bar would visibly climb from the health left
  // at the end of the last race.
  SliderValue = 1;
  if (BloodSlider) BloodSlider->SetValueQuietly(1);
  coolDown = 0;
  GlobalData& global = *GlobalData::Instance();
  global.GameGoldCoins = 0;
  global.GameDNA = 0;
  // The page outlives the race, so nothing of the last level or the last race may carry into this one: not
  // its time, its debris, nor a steering button that was still held when it ended.
  global.GameTimes = 0;
  global.ListGameDebris.clear();
  direction = 0;
  SetScale(LeftImage, 1);
  SetScale(RightImage, 1);
  GamePage::Show();
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlayMusic(audio->RacingBGM);
  GameLogManager::StartGameLog();
  // The last race may have ended in mid-flash or mid-cool-down, so both overlays are hidden and
  // the button is made usable again.
  SetShown(BloodImage, false);
  SetShown(SkillButtonMask, false);
  if (SkillButton) SkillButton->SetInteractable(true);
}

void InRacingPage::OnFrame() {
  const float dt = Time::Delta();
  // The bar closes a share of the remaining gap each frame, about 13% at 60 frames a second (8 /
  // 60). It comes before the pause check, so the pause state does not hold it back.
  if (BloodSlider) BloodSlider->SetValueQuietly(Lerp(BloodSlider->Value(), SliderValue, kBarRate * dt));
  const RacingSceneManager* manager = RacingSceneManager::Instance();
  if (manager && manager->GameState == RacingState::PAUSE) return;
  if (coolDown > 0) {
    coolDown -= dt;
    // The mask shrinks with the time left: 5 of 20 seconds gives a fill of 0.25. The test keeps a
    // zero SkillCoolDown out of the division.
    if (SkillButtonMask) SkillButtonMask->SetFillAmount(SkillCoolDown > 0 ? coolDown / SkillCoolDown : 0);
  } else {
    SetShown(SkillButtonMask, false);
    if (SkillButton) SkillButton->SetInteractable(true);
  }
}

// The call is repeated on each step because the car shifts its steering offset a little per call.
// With no direction held, StopTurning lets the offset drift back to centre.
void InRacingPage::OnFixedStep() {
  const RacingSceneManager* manager = RacingSceneManager::Instance();
  RacingCarInfo* car = Car();
  if (!manager || !car || manager->GameState != RacingState::RACING) return;
  if (direction < 0) {
    car->TurningLeft();
  } else if (direction > 0) {
    car->TurningRight();
  } else {
    car->StopTurning();
  }
}

void InRacingPage::Pause() {
  if (RacingSceneManager* manager = RacingSceneManager::Instance()) manager->SetPause(true);
  if (UiManager* ui = UiManager::Instance()) ui->ShowPage(PageName::PausePage);
}

void InRacingPage::OnPauseClick() { Pause(); }

void InRacingPage::OnBack() { Pause(); }

// Locks the button until OnFrame has counted the cool-down out. The cool-down starts even when
// there is no car to send the wave.
void InRacingPage::ClickOnSkill() {
  if (RacingCarInfo* car = Car()) car->ShockWave();
  coolDown = SkillCoolDown;
  SetShown(SkillButtonMask, true);
  if (SkillButtonMask) SkillButtonMask->SetFillAmount(1);
  if (SkillButton) SkillButton->SetInteractable(false);
}

void InRacingPage::OnLeftDown() {
  direction = -1;
  SetScale(LeftImage, kPressedScale);
}

void InRacingPage::OnLeftUp() {
  // Lifting left must not cancel a right press that has taken over: press left, press right, lift
  // left leaves the direction at 1.
  if (direction == -1) direction = 0;
  SetScale(LeftImage, 1);
}

void InRacingPage::OnRightDown() {
  direction = 1;
  SetScale(RightImage, kPressedScale);
}

void InRacingPage::OnRightUp() {
  if (direction == 1) direction = 0;
  SetScale(RightImage, 1);
}

void InRacingPage::PlayHurtParticle() {
  if (!BloodImage) return;
  Image& flash = *BloodImage;
  flash.Owner().SetActive(true);
  flash.SetColor({1, 1, 1, 1});
  // The callback keeps its own Ref and tests it, since the image may be gone by the time the fade
  // ends.
  Ref<Image> shown = BloodImage;
  Tween::Tint(flash, {1, 1, 1, 0}, kHurtFlashSeconds).OnComplete(*this, [shown] {
    if (shown) shown->Owner().SetActive(false);
  });
}

void RacingHoldButton::Reflect(Schema<RacingHoldButton>& schema) {
  schema.Field("down", &RacingHoldButton::down).Field("up", &RacingHoldButton::up);
}

void RacingHoldButton::OnPointerDown(const PointerEvent& /*event*/) { down.Call(); }

void RacingHoldButton::OnPointerUp(const PointerEvent& /*event*/) { up.Call(); }

void RacingJoyStick::Reflect(Schema<RacingJoyStick>& schema) {
  schema.Field("Stick", &RacingJoyStick::Stick)
      .Field("BackSpeed", &RacingJoyStick::BackSpeed)
      .Field("MaxDistance", &RacingJoyStick::MaxDistance);
}

void RacingJoyStick::OnBeginDrag(const PointerEvent& eventData) {
  // Drags are measured from where the finger began, so the knob starts from its centre wherever
  // the touch lands.
  TouchPosition = eventData.position;
  if (Stick) Stick->SetLocalPosition(Vec3(0));
  isTouch = true;
}

void RacingJoyStick::OnDrag(const PointerEvent& eventData) {
  if (!isTouch || !Stick) return;
  // With MaxDistance at 80, a drag of 200 to the right puts the knob at 80 and one of 30 to the
  // left puts it at -30.
  const float x = std::clamp(eventData.position.x - TouchPosition.x, -MaxDistance, MaxDistance);
  Stick->SetLocalPosition({x, 0, 0});
}

void RacingJoyStick::OnEndDrag(const PointerEvent& /*eventData*/) {
  isTouch = false;
  // Once isTouch is false the fixed step makes no more steering calls, so without this the car
  // would hold its last offset and keep turning.
  if (RacingCarInfo* car = Car()) car->StopTurning();
}

void RacingJoyStick::OnFixedStep() {
  if (!Stick) return;
  if (!isTouch) {
    Stick->SetLocalPosition(Lerp(Stick->LocalPosition(), Vec3(0), BackSpeed * Time::Delta()));
    return;
  }
  RacingCarInfo* car = Car();
  if (!car) return;
  if (Stick->LocalPosition().x > 0) {
    car->TurningRight();
  } else {
    car->TurningLeft();
  }
}
