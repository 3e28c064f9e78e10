#pragma once

#include "engine/scene/Binding.h"
#include "engine/ui/Events.h"
#include "game/Prelude.h"
#include "game/foundation/GamePage.h"

namespace Engine {
class Button;
class Image;
class Slider;
}  // namespace Engine

// The race's own screen: the car's health, the shock-wave skill with its cool-down, the hurt flash, the pause
// button and the two steering buttons, which steer the car for as long as they are held.
class InRacingPage : public GamePage {
 public:
  static constexpr float kBarRate = 8;
  static constexpr float kPressedScale = 0.8f;
  static constexpr float kHurtFlashSeconds = 1;

  static void Reflect(Schema<InRacingPage>& schema);

  Ref<Slider> BloodSlider;
  float SliderValue = 1;
  Ref<Button> SkillButton;
  Ref<Image> SkillButtonMask;
  float SkillCoolDown = 20;
  Ref<Image> LeftImage;
  Ref<Image> RightImage;
  Ref<Image> BloodImage;
  float coolDown = 0;
  int direction = 0;

  void Show() override;
  void OnBack() override;
  void OnPauseClick();
  void ClickOnSkill();
  void OnLeftDown();
  void OnLeftUp();
  void OnRightDown();
  void OnRightUp();
  void PlayHurtParticle();

 private:
  void OnFrame() override;
  void OnFixedStep() override;
  void Pause();
};

// A button that calls its page's handlers when a finger goes down on it and when it lifts.
class RacingHoldButton : public Component, public PressHandler {
 public:
  static void Reflect(Schema<RacingHoldButton>& schema);

  Binding down;
  Binding up;

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
};

// A knob dragged sideways that steers the car toward the side it leans to, and springs back when let go.
class RacingJoyStick : public Component, public DragHandler {
 public:
  static void Reflect(Schema<RacingJoyStick>& schema);

  Ref<Object> Stick;
  float BackSpeed = 8;
  float MaxDistance = 80;
  Vec2 TouchPosition{0};
  bool isTouch = false;

  void OnBeginDrag(const PointerEvent& eventData) override;
  void OnDrag(const PointerEvent& eventData) override;
  void OnEndDrag(const PointerEvent& eventData) override;

 private:
  void OnFixedStep() override;
};
