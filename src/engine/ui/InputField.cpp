/*
 * Edits a UTF-8 string one frame at a time while the field holds the focus, and draws the caret
 * over the view's laid-out glyphs. OnFrame decodes the text to code points, because the caret and
 * the limit count characters and not bytes, applies typing and keys, and encodes it back. Focus is
 * held by Pointers, so clicking, blurring and disabling all go through it. Listeners run after the
 * stored text and the view are up to date.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

constexpr float kBlinkSeconds = 0.5f;

}  // namespace

REGISTER_COMPONENT(InputField);

void InputField::Reflect(Schema<InputField>& schema) {
  schema.Base<Selectable>()
      .Field("textView", &InputField::textView)
      .Field("placeholder", &InputField::placeholder)
      .Field("characterLimit", &InputField::characterLimit)
      .Field("caretColor", &InputField::caretColor)
      .Property("text", &InputField::GetText,
                [](InputField& field, std::string text) {
                  // Setting the text through the schema puts the caret at the end and raises no
                  // changed event, unlike SetText.
                  field.text_ = std::move(text);
                  field.caret_ = static_cast<int>(DecodeUtf8(field.text_).size());
                  field.Show();
                })
      .Shorthand();
}

void InputField::SetText(std::string text) {
  std::u32string characters = DecodeUtf8(text);
  if (characterLimit > 0 && static_cast<int>(characters.size()) > characterLimit)
    characters.resize(characterLimit);
  text = EncodeUtf8(characters);
  // The caret is only pulled back: from 8 it drops to 5 in a text of 5 characters, while 3 stays
  // 3. OnFrame inserts and erases at this index, so it must never pass the end.
  caret_ = std::min(caret_, static_cast<int>(characters.size()));
  if (text == text_) return;
  text_ = std::move(text);
  Show();
  changed.Raise(text_);
}

bool InputField::IsFocused() const { return Pointers::Focused() == this; }

void InputField::Focus() {
  if (!AcceptsInput()) return;
  Pointers::SetFocus(this);
  caret_ = static_cast<int>(DecodeUtf8(text_).size());
  blink_ = 0;
}

void InputField::Blur() {
  if (!IsFocused()) return;
  // Focus goes before the event, so a listener that calls Blur again returns early instead of
  // submitting twice.
  Pointers::SetFocus(nullptr);
  submitted.Raise(text_);
}

void InputField::OnPointerClick(const PointerEvent&) { Focus(); }

void InputField::OnEnable() {
  Selectable::OnEnable();
  Show();
}

void InputField::OnDisable() {
  // A focused field that is switched off therefore still submits its text.
  Blur();
  Selectable::OnDisable();
}

void InputField::OnFrame() {
  if (!IsFocused()) return;
  blink_ += Time::UnscaledDelta();
  std::u32string characters = DecodeUtf8(text_);
  const int before = caret_;
  if (const std::string_view typed = Input::TypedText(); !typed.empty()) {
    for (const char32_t c : DecodeUtf8(typed)) {
      // Control characters such as tabs and newlines are dropped. The limit is tested per
      // character: with a limit of 5 and 3 held, typing 4 keeps the first 2.
      if (c < 0x20 || (characterLimit > 0 && static_cast<int>(characters.size()) >= characterLimit)) continue;
      characters.insert(characters.begin() + caret_, c);
      ++caret_;
    }
  }
  // The caret steps back first: at 3 it becomes 2 and the character at index 2 goes. Delete below
  // leaves the caret in place.
  if (Input::WasKeyPressed(Key::Backspace) && caret_ > 0) characters.erase(characters.begin() + --caret_);
  if (Input::WasKeyPressed(Key::Delete) && caret_ < static_cast<int>(characters.size())) {
    characters.erase(characters.begin() + caret_);
  }
  if (Input::WasKeyPressed(Key::Left)) caret_ = std::max(0, caret_ - 1);
  if (Input::WasKeyPressed(Key::Right)) caret_ = std::min(static_cast<int>(characters.size()), caret_ + 1);
  if (Input::WasKeyPressed(Key::Home)) caret_ = 0;
  if (Input::WasKeyPressed(Key::End)) caret_ = static_cast<int>(characters.size());
  if (caret_ != before) blink_ = 0;
  const std::string edited = EncodeUtf8(characters);
  // Comparing whole strings keeps a letter typed and erased within one frame from raising changed.
  if (edited != text_) {
    text_ = edited;
    Show();
    changed.Raise(text_);
  }
  // Enter comes last so that what was typed in the same frame is submitted too.
  if (Input::WasKeyPressed(Key::Enter)) Blur();
}

void InputField::Show() {
  if (Text* view = textView.Get()) view->SetText(text_);
  SetActive(placeholder.Get(), text_.empty());
}

void InputField::Paint(PaintContext& context) {
  // The caret shows in the first half of each one-second cycle, so resetting blink_ to 0 makes it
  // visible at once.
  if (!IsFocused() || std::fmod(blink_, 2 * kBlinkSeconds) >= kBlinkSeconds) return;
  const Text* view = textView.Get();
  if (!view) return;
  // The caret stands after the glyph before it, or at the start of the text's box.
  const LaidOutText& laidOut = view->Layout();
  const Rect box = view->Rect().LocalRect();
  const float height = view->ShownSize() * 1.2f;
  Vec2 at{0, 0};
  const int shown = std::min(caret_, static_cast<int>(laidOut.glyphs.size()));
  if (shown > 0) {
    const PlacedGlyph& glyph = laidOut.glyphs[static_cast<size_t>(shown - 1)];
    at = {glyph.position.x + glyph.advance, glyph.position.y};
  } else if (!text_.empty() && !laidOut.glyphs.empty()) {
    at = laidOut.glyphs.front().position;
  } else {
    // With no glyphs to follow, the alignment's 3 by 3 index places the caret: 4 gives column 1
    // and row 1, which in a 200 by 40 box with a height of 24 is (100, 8).
    const int column = static_cast<int>(view->Alignment()) % 3;
    const int row = static_cast<int>(view->Alignment()) / 3;
    at = {box.width * column * 0.5f, (box.height - height) * row * 0.5f};
  }
  const Corners corners = Corners::Of(view->Rect(), {0, 0, 1, 1});
  // Offsets in `at` run down from the top of the box while the rectangle has y up, so the caret's
  // bottom is found by subtracting both offset and height.
  const Vec2 min{box.x + at.x, box.y + box.height - at.y - height};
  Color color = caretColor;
  color.a *= context.alpha;
  const std::array<Vertex2D, 4> vertices{{{corners.At(min), {0, 0}, color},
                                          {corners.At({min.x, min.y + height}), {0, 1}, color},
                                          {corners.At({min.x + 2, min.y + height}), {1, 1}, color},
                                          {corners.At({min.x + 2, min.y}), {1, 0}, color}}};
  const std::array<uint16_t, 6> indices{0, 1, 2, 0, 2, 3};
  context.painter.Triangles(nullptr, vertices, indices);
}

}  // namespace Engine
