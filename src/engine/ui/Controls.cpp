/*
 * Gives buttons, toggles and sliders their behaviour on top of a shared `Selectable`, which tracks
 * the press and shows the matching tint and picture. Pointer events pass through `AcceptsInput`
 * before they change a value. `SetIsOn` and `SetValue` store the value, redraw and then tell the
 * listeners in code before the binding from the template. The quiet setters stop after the redraw,
 * and the schemas use them so that loading a page sets off no handlers. A toggle and its group
 * refer to each other, and `Toggle::SetGroup` keeps the two sides in step.
 */
#include "engine/ui/Controls.h"

#include "engine/ui/RectTransform.h"

namespace Engine {

REGISTER_COMPONENT(Button);
REGISTER_COMPONENT(Toggle);
REGISTER_COMPONENT(ToggleGroup);
REGISTER_COMPONENT(Slider);

void Selectable::Reflect(Schema<Selectable>& schema) {
  schema.Property("interactable", &Selectable::IsInteractable, &Selectable::SetInteractable)
      .Field("target", &Selectable::target)
      .Field("normalColor", &Selectable::normalColor)
      .Field("pressedColor", &Selectable::pressedColor)
      .Field("disabledColor", &Selectable::disabledColor)
      .Field("pressedPicture", &Selectable::pressedPicture)
      .Field("disabledPicture", &Selectable::disabledPicture)
      .Field("disabledMark", &Selectable::disabledMark);
}

void Selectable::SetInteractable(bool interactable) {
  if (interactable_ == interactable) return;
  interactable_ = interactable;
  // Without this, a control locked while held down would still look pressed when it is unlocked.
  if (!interactable) pressed_ = false;
  ShowLook();
}

bool Selectable::AcceptsInput() const {
  return interactable_ && IsRunning() && Ui::GroupInteractable(Owner());
}

void Selectable::OnPointerDown(const PointerEvent&) {
  if (!AcceptsInput()) return;
  pressed_ = true;
  ShowLook();
}

// Does not ask `AcceptsInput`, so that a press is let go even if the control was locked in the
// meantime.
void Selectable::OnPointerUp(const PointerEvent&) {
  pressed_ = false;
  ShowLook();
}

// A target set in the template is kept; otherwise the graphic on the same object shows the state.
void Selectable::OnCreate() {
  if (!target) target = Owner().Get<Graphic>();
}

void Selectable::OnEnable() { ShowLook(); }

void Selectable::OnDisable() {
  Pointers::Release(Owner());
  // The look is not redrawn here, as `OnEnable` does that when the control comes back.
  pressed_ = false;
}

void Selectable::ShowLook() {
  const bool disabled = !interactable_ || !Ui::GroupInteractable(Owner());
  SetActive(disabledMark.Get(), disabled);
  Graphic* graphic = target.Get();
  if (!graphic) return;
  graphic->SetTint(disabled ? disabledColor : pressed_ ? pressedColor : normalColor);
  auto* image = dynamic_cast<Image*>(graphic);
  // An image with no swap pictures is left alone, so a picture that other code gives it stays.
  if (!image || (!pressedPicture && !disabledPicture)) return;
  // The normal picture is taken once, before the first swap. Taken later, it could be the pressed
  // or disabled picture, and the normal one would be lost.
  if (!pictureKept_) {
    normalPicture_ = image->Picture();
    pictureKept_ = true;
  }
  // Disabled comes before pressed, and a state with no picture of its own falls through to the
  // next choice.
  const Asset<Texture>& swap = disabled && disabledPicture  ? disabledPicture
                               : pressed_ && pressedPicture ? pressedPicture
                                                            : normalPicture_;
  image->SetPicture(swap);
}

void Button::Reflect(Schema<Button>& schema) {
  schema.Base<Selectable>().Handler("Press", &Button::Press).Field("click", &Button::click).Shorthand();
}

void Button::OnPointerClick(const PointerEvent&) { Press(); }

// Asks `AcceptsInput` itself because it is also a handler that can be called without a click.
void Button::Press() {
  if (!AcceptsInput()) return;
  // The handlers may destroy this button's page.
  const Binding bound = click;
  clicked.Raise();
  bound.Call();
}

void Toggle::Reflect(Schema<Toggle>& schema) {
  schema.Base<Selectable>()
      .Field("checkmark", &Toggle::checkmark)
      .Field("offMark", &Toggle::offMark)
      .Property(
          "group", [](Toggle& toggle) { return Ref<ToggleGroup>(toggle.Group()); },
          [](Toggle& toggle, Ref<ToggleGroup> group) { toggle.SetGroup(group.Get()); })
      .Property("isOn", &Toggle::IsOn, &Toggle::SetIsOnQuietly)
      .Field("change", &Toggle::change)
      .Shorthand();
}

// Setting the state it already has does nothing and tells no one. If A is on and B is switched on,
// A goes off and tells its listeners while B still reads off, and then B changes. The calls into
// the others pass false, so they do not come back to the group.
void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  // A group's other toggles are heard going off before this one is heard going on.
  if (on && group_) group_->SwitchOffAllBut(this);
  isOn_ = on;
  ShowState();
  const Binding bound = change;
  changed.Raise(on);
  bound.Call(on ? "true" : "false");
}

// Leaves the other toggles of the group as they are, even when this one is switched on.
void Toggle::SetIsOnQuietly(bool on) {
  isOn_ = on;
  ShowState();
}

// Leaves the old group before joining the new one, so that a toggle is not listed in two. Null
// takes it out of its group.
void Toggle::SetGroup(ToggleGroup* group) {
  if (group_ == group) return;
  if (ToggleGroup* old = group_.Get()) old->Remove(*this);
  group_ = group;
  if (group) group->Add(*this);
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (!AcceptsInput()) return;
  // Clicking the toggle that is on would leave the group with none, so the click is ignored unless
  // the group allows that. `SetIsOn(false)` from code is not held to this.
  if (isOn_ && group_ && !group_->allowSwitchOff) return;
  SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowState();
}

void Toggle::OnDestroy() {
  if (ToggleGroup* group = group_.Get()) group->Remove(*this);
}

void Toggle::ShowState() {
  SetActive(checkmark.Get(), isOn_);
  SetActive(offMark.Get(), !isOn_);
}

void ToggleGroup::Reflect(Schema<ToggleGroup>& schema) {
  schema.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

// Takes in direct children only, and passes over those that already belong to a group.
void ToggleGroup::OnCreate() {
  for (Object* child : Owner().Children()) {
    if (auto* toggle = child->Get<Toggle>(); toggle && !toggle->Group()) toggle->SetGroup(this);
  }
}

// Gives the first that is on, in the order of joining, or null when none is.
Toggle* ToggleGroup::ActiveToggle() const {
  for (const auto& toggle : toggles_) {
    if (toggle && toggle->IsOn()) return toggle.Get();
  }
  return nullptr;
}

// Clears out members that have been destroyed, and adding the same toggle twice lists it once.
void ToggleGroup::Add(Toggle& toggle) {
  std::erase_if(toggles_, [](const Ref<Toggle>& member) { return !member; });
  if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(&toggle)) == toggles_.end())
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::Remove(Toggle& toggle) {
  std::erase_if(toggles_, [&](const Ref<Toggle>& member) { return !member || member.Get() == &toggle; });
}

void ToggleGroup::SwitchOffAllBut(const Toggle* keep) {
  // Walks a copy, because the handlers that `SetIsOn` calls may add or remove members and so upset
  // a walk over the list itself. The references are tested at each step, as a handler may also
  // destroy a toggle.
  for (const auto& toggle : std::vector(toggles_)) {
    if (toggle && toggle.Get() != keep) toggle->SetIsOn(false);
  }
}

void Slider::Reflect(Schema<Slider>& schema) {
  schema.Base<Selectable>()
      .Field("fill", &Slider::fill)
      .Field("handle", &Slider::handle)
      .Field("direction", &Slider::direction)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Property("minValue", &Slider::MinValue, &Slider::SetMinValue)
      .Property("maxValue", &Slider::MaxValue, &Slider::SetMaxValue)
      .Property("value", &Slider::Value, &Slider::SetValueQuietly)
      .Field("change", &Slider::change)
      .Shorthand();
}

float Slider::Snap(float value) const {
  // `std::clamp` is undefined when the lower limit is above the upper, which can happen while the
  // two are being set one after the other. With a minimum of 5 and a maximum of 1, the result is
  // 5.
  value = std::clamp(value, min_, std::max(min_, max_));
  return wholeNumbers ? std::round(value) : value;
}

void Slider::SetValue(float value) {
  value = Snap(value);
  // Compared after snapping, so a drag from 3.1 to 3.4 on a slider of whole numbers tells no one.
  if (value == value_) return;
  value_ = value;
  ShowValue();
  const Binding bound = change;
  changed.Raise(value);
  bound.Call(FormatFloat(value));
}

void Slider::SetValueQuietly(float value) {
  value_ = Snap(value);
  ShowValue();
}

// The value is fitted to the new limits without telling the listeners, even if that changes it.
void Slider::SetMinValue(float min) {
  min_ = min;
  SetValueQuietly(value_);
}

void Slider::SetMaxValue(float max) {
  max_ = max;
  SetValueQuietly(value_);
}

// An empty range gives 0 instead of dividing by zero. A value of 15 between 10 and 20 gives 0.5.
float Slider::NormalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0; }

void Slider::SetNormalizedValue(float fraction) { SetValue(min_ + (max_ - min_) * Clamp01(fraction)); }

// The base shows the press first, and then the value jumps to the finger without waiting for a
// drag.
void Slider::OnPointerDown(const PointerEvent& event) {
  Selectable::OnPointerDown(event);
  if (AcceptsInput()) SetFromScreen(event.position);
}

void Slider::OnBeginDrag(const PointerEvent& event) {
  if (AcceptsInput()) SetFromScreen(event.position);
}

void Slider::OnDrag(const PointerEvent& event) {
  if (AcceptsInput()) SetFromScreen(event.position);
}

void Slider::OnEndDrag(const PointerEvent&) {}

void Slider::OnEnable() {
  Selectable::OnEnable();
  ShowValue();
}

void Slider::SetFromScreen(Vec2 screen) {
  const auto& rect = Owner().Require<RectTransform>();
  const Rect local = rect.LocalRect();
  const Vec2 point = rect.ScreenToLocal(screen);
  const bool across = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  // On a rectangle from -100 to 100, a touch at 50 gives 0.75, or 0.25 when the direction is
  // reversed. A finger beyond the ends is held to the range by `SetNormalizedValue`.
  float fraction = across ? InverseLerp(local.x, local.x + local.width, point.x)
                          : InverseLerp(local.y, local.y + local.height, point.y);
  if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom)
    fraction = 1 - fraction;
  SetNormalizedValue(fraction);
}

void Slider::ShowValue() {
  const float fraction = NormalizedValue();
  const bool across = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  const bool reversed =
      direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  const int axis = across ? 0 : 1;
  if (RectTransform* bar = fill.Get()) {
    // Both anchors are read first so that the other axis keeps what the template gave it. At a
    // fraction of 0.75 the bar spans 0 to 0.75, or 0.25 to 1 when reversed, so it grows from the
    // end where the value is lowest.
    Vec2 min = bar->AnchorMin(), max = bar->AnchorMax();
    min[axis] = reversed ? 1 - fraction : 0;
    max[axis] = reversed ? 1 : fraction;
    bar->SetAnchors(min, max);
  }
  if (RectTransform* knob = handle.Get()) {
    Vec2 min = knob->AnchorMin(), max = knob->AnchorMax();
    // Equal anchors pin the handle to a single point along the slider instead of stretching it.
    min[axis] = max[axis] = reversed ? 1 - fraction : fraction;
    knob->SetAnchors(min, max);
  }
}

}  // namespace Engine
