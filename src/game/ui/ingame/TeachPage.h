#pragma once

#include <functional>

#include "engine/ui/Events.h"
#include "game/Prelude.h"
#include "game/foundation/GamePage.h"
#include "game/ui/ingame/InGameTypes.h"

namespace Engine {
class Text;
class CanvasGroup;
}  // namespace Engine

namespace Kestrune {

class InGamePage;

// The in-level tutorial overlay: it lays a working copy of one HUD control over the real one, says what to
// do, and closes once the player has done it. Moving and shooting finish on a held or swiped finger, or after
// two seconds of walking or firing from the keyboard and mouse.
class TeachPage : public GamePage, public PressHandler {
 public:
  static void Reflect(Schema<TeachPage>& schema);

  static constexpr float kHoldSeconds = 2, kCannonSeconds = 3;

  // The overlay of this run, if it was ever made.
  static TeachPage* Live();
  // The level is over: closes an open overlay and lets go of its copy and of the HUD.
  static void CloseForLevelEnd();

  Ref<Object> FirstObj, PropObj, ShouleiObj, MedicObj, btnLeft, btnRight, PaotaiObj, PaotaiEffect, WeaponObj;
  Ref<Text> DescTxt;
  Ref<CanvasGroup> canvasGroup;

  TeachType teach = TeachType::MOVE;
  Vec3 TouchPosition{0};
  float timeNum = kCannonSeconds, timeMove = kHoldSeconds, timeShoot = kHoldSeconds;
  bool startMove = false, startShoot = false;

  // Opened for `hud`: it is asked for the controls to copy and told when the overlay closes.
  void Bind(InGamePage& hud);
  bool IsOpen() const { return open; }
  Object* ControlCopy() const { return Button.Get(); }

  void Refresh() override;
  void Close() override;
  // A tutorial ends only by doing what it asks.
  void OnBack() override {}
  void SetOnCloseCallback(Action callback) { onCloseCallback = std::move(callback); }

  void OnPointerDown(const PointerEvent& eventData) override;
  void OnPointerUp(const PointerEvent& eventData) override;
  void OnclickLeft();
  void OnclickRight();
  void OnclickShouLei();
  void OnclickMedic();
  void OnclickWeapon();

 private:
  void OnActivate() override;
  void OnFrame() override;
  void DropCopy();
  void Place(const Ref<Object>& original, const Ref<Object>& group);

  Ref<InGamePage> hud;
  Ref<Object> Button;
  Action onCloseCallback;
  bool open = false;
};

// A volume in a level that asks the HUD for a tutorial the first time the player walks in.
class TeachTrigger : public Component {
 public:
  static void Reflect(Schema<TeachTrigger>& schema);
  static constexpr int kTriggerLayer = 31;

  int teachType = -1;

 private:
  void OnCreate() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace Kestrune
