#pragma once

#include "engine/scene/Binding.h"
#include "engine/ui/Events.h"
#include "engine/ui/Graphic.h"

namespace Engine {

// What a control looks like when nothing presses it, when a finger is down on it and when it is switched
// off. The look is a tint of `target`, or a picture swapped in where one is given.
class Selectable : public Component, public PressHandler {
 public:
  static void Reflect(Schema<Selectable>& schema);

  bool IsInteractable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // Interactable, and not locked by a `CanvasGroup` above.
  bool AcceptsInput() const;
  bool IsPressed() const { return pressed_; }

  Ref<Graphic> target;
  Color normalColor;
  Color pressedColor = Color::Bytes(200, 200, 200);
  Color disabledColor = Color::Bytes(160, 160, 160, 128);
  Asset<Texture> pressedPicture;
  Asset<Texture> disabledPicture;
  // Shown only while the control is switched off, as a lock or a dimmed label.
  Ref<Object> disabledMark;

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void ShowLook();

 private:
  bool interactable_ = true;
  bool pressed_ = false;
  Asset<Texture> normalPicture_;
  bool pictureKept_ = false;
};

// Calls its listeners and its bound handler when clicked while interactable.
class Button final : public Selectable, public ClickHandler {
 public:
  static void Reflect(Schema<Button>& schema);

  Event<> clicked;
  // Written in content as `click="Page.Handler"` on the object.
  Binding click;

  void OnPointerClick(const PointerEvent& event) override;
  // As if clicked; for shortcuts and tests. Does nothing while not interactable.
  void Press();
};

class ToggleGroup;

// On or off. Listeners hear every change, from a click or from code, and the bound handler receives
// "true" or "false".
class Toggle final : public Selectable, public ClickHandler {
 public:
  static void Reflect(Schema<Toggle>& schema);

  bool IsOn() const { return isOn_; }
  // Does nothing when the value is the same. In a group, the others are switched off first.
  void SetIsOn(bool on);
  // Changes the value without telling anyone.
  void SetIsOnQuietly(bool on);
  ToggleGroup* Group() const { return group_; }
  void SetGroup(ToggleGroup* group);

  Event<bool> changed;
  Binding change;
  // Shown while on.
  Ref<Object> checkmark;
  // Shown while off.
  Ref<Object> offMark;

  void OnPointerClick(const PointerEvent& event) override;

 private:
  void OnEnable() override;
  void OnDestroy() override;
  void ShowState();

  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

// At most one of its toggles is on; with `allowSwitchOff` false, a click on the one that is on keeps it on.
// Toggles placed straight under its object join it when it is created, unless they name a group of their own.
class ToggleGroup final : public Component {
 public:
  static void Reflect(Schema<ToggleGroup>& schema);

  Toggle* ActiveToggle() const;
  void Add(Toggle& toggle);
  void Remove(Toggle& toggle);
  void SwitchOffAllBut(const Toggle* keep);

  bool allowSwitchOff = false;

 private:
  void OnCreate() override;

  std::vector<Ref<Toggle>> toggles_;
};

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value in a range, shown by a fill and a handle and set by dragging. The value is clamped whenever it is
// set, so a template gives the range before the value.
class Slider final : public Selectable, public DragHandler {
 public:
  static void Reflect(Schema<Slider>& schema);

  float Value() const { return value_; }
  // Clamps, then tells the listeners if the value changed.
  void SetValue(float value);
  void SetValueQuietly(float value);
  float MinValue() const { return min_; }
  float MaxValue() const { return max_; }
  void SetMinValue(float min);
  void SetMaxValue(float max);
  // 0 at the minimum, 1 at the maximum.
  float NormalizedValue() const;
  void SetNormalizedValue(float fraction);

  Event<float> changed;
  Binding change;
  // Stretched from the start to the value.
  Ref<RectTransform> fill;
  // Placed at the value.
  Ref<RectTransform> handle;
  SliderDirection direction = SliderDirection::LeftToRight;
  bool wholeNumbers = false;

  void OnPointerDown(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

 private:
  void OnEnable() override;
  float Snap(float value) const;
  void SetFromScreen(Vec2 screen);
  void ShowValue();

  float min_ = 0;
  float max_ = 1;
  float value_ = 0;
};

}  // namespace Engine
