#pragma once

#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"

namespace Engine {

// A line of text the player types into after tapping it. The placeholder shows while it is empty.
class InputField final : public Selectable, public ClickHandler, public Drawable {
 public:
  static void Reflect(Schema<InputField>& schema);

  const std::string& GetText() const { return text_; }
  // Tells the listeners if it changed.
  void SetText(std::string text);
  bool IsFocused() const;
  void Focus();
  void Blur();
  // In characters, from the start.
  int CaretIndex() const { return caret_; }

  Ref<Text> textView;
  Ref<Text> placeholder;
  // In characters; 0 for none.
  int characterLimit = 0;
  Color caretColor = Color::Bytes(245, 166, 35);
  Event<std::string> changed;
  // Enter, or the focus leaving.
  Event<std::string> submitted;

  void OnPointerClick(const PointerEvent& event) override;
  void Paint(PaintContext& context) override;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;
  void Show();

  std::string text_;
  int caret_ = 0;
  float blink_ = 0;
};

}  // namespace Engine
