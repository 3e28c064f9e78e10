/*
 * Carries a sheet from its opening to a single answer. Open makes the object and fills its texts;
 * the caller then sets the callbacks, the processing time and the answers. A press, the back key
 * or a count-down that runs out leads to OnConfirm or OnCancel, and `answered_` lets the first of
 * them win. With no processing time the sheet is destroyed at once; otherwise OnFrame waits the
 * time out and Close ends the sheet.
 */
#include "app/publisher/PublisherSheet.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Frame.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "engine/ui/RectTransform.h"

namespace App {

REGISTER_COMPONENT(PublisherSheet);

void PublisherSheet::Reflect(Engine::Schema<PublisherSheet>& schema) {
  schema.Field("Title", &PublisherSheet::Title)
      .Field("Detail", &PublisherSheet::Detail)
      .Field("Note", &PublisherSheet::Note)
      .Field("Confirm", &PublisherSheet::Confirm)
      .Field("ConfirmLabel", &PublisherSheet::ConfirmLabel)
      .Field("Cancel", &PublisherSheet::Cancel)
      .Field("CancelLabel", &PublisherSheet::CancelLabel)
      .Handler("OnConfirm", &PublisherSheet::OnConfirm)
      .Handler("OnCancel", &PublisherSheet::OnCancel);
}

PublisherSheet& PublisherSheet::Open(std::string title, std::string detail, std::string note) {
  Engine::Object& object = Engine::Instantiate("Publisher/Sheet");
  object.KeepAcrossScenes();
  auto& sheet = object.Require<PublisherSheet>();
  // Kept because each count-down frame builds the line anew from it; copied here, before `detail`
  // is moved away below.
  sheet.detail_ = detail;
  if (auto* text = sheet.Title.Get()) text->SetText(std::move(title));
  if (auto* text = sheet.Detail.Get()) text->SetText(std::move(detail));
  if (auto* text = sheet.Note.Get()) text->SetText(std::move(note));
  return sheet;
}

void PublisherSheet::OnCreate() {
  // Before the interface's frame, where the pages read the back key.
  Engine::During(Engine::Phase::Pointers).Subscribe(*this, [this] { OnBack(); });
}

void PublisherSheet::OnBack() {
  if (!Owner().IsActive() || !Engine::Input::TakeBack()) return;
  // While the store works there is nothing to answer; the press still stops here.
  if (Cancel && Cancel->Owner().IsActive() && Cancel->IsInteractable()) OnCancel();
}

// "{} s" with "5" gives "5 s"; a text without "{}" comes back unchanged.
std::string PublisherSheet::Fill(std::string text, std::string_view value) {
  if (const auto at = text.find("{}"); at != std::string::npos) text.replace(at, 2, value);
  return text;
}

void PublisherSheet::SetAnswers(std::string confirm, std::string cancel) {
  if (auto* button = Confirm.Get()) button->Owner().SetActive(!confirm.empty());
  // A lone answer stands in the middle.
  if (auto* button = Cancel.Get(); button && confirm.empty()) {
    if (auto* rect = button->Owner().Get<Engine::RectTransform>()) {
      rect->SetAnchoredPosition({0, rect->AnchoredPosition().y});
    }
  }
  if (auto* label = ConfirmLabel.Get()) label->SetText(std::move(confirm));
  if (auto* label = CancelLabel.Get()) label->SetText(std::move(cancel));
}

// OnFrame is called at once so that the time shows without a frame's delay. Zero seconds therefore
// confirm within this call, and `onConfirm` has to be set before it.
void PublisherSheet::CountDown(float seconds) {
  secondsLeft_ = seconds;
  counting_ = true;
  OnFrame();
}

void PublisherSheet::OnFrame() {
  if (processing_) {
    // Unscaled time lets the sheet go on while the game's own time is slowed or stopped.
    processingLeft_ -= Engine::Time::UnscaledDelta();
    if (processingLeft_ <= 0) Close();
    return;
  }
  if (!counting_ || answered_) return;
  secondsLeft_ -= Engine::Time::UnscaledDelta();
  if (secondsLeft_ <= 0) {
    OnConfirm();
    return;
  }
  if (auto* text = Detail.Get()) {
    // Rounded up, so 4.2 seconds left reads 5, and 0 is not shown because the sheet confirms by
    // then.
    text->SetText(
        fmt::format("{}\n{}", detail_,
                    Fill(secondsLeftFormat, std::to_string(static_cast<int>(std::ceil(secondsLeft_))))));
  }
}

void PublisherSheet::OnConfirm() {
  if (answered_) return;
  if (processingSeconds <= 0) {
    Answer(onConfirm);
    if (afterConfirm) afterConfirm();
    return;
  }
  // Set before `onConfirm` runs, so that neither a second press nor the back key can answer while
  // the store works.
  answered_ = true;
  if (onConfirm) onConfirm();
  processing_ = true;
  processingLeft_ = processingSeconds;
  if (auto* text = Detail.Get()) text->SetText(processingText);
  Engine::SetActive(Confirm.Get() ? &Confirm->Owner() : nullptr, false);
  Engine::SetActive(Cancel.Get() ? &Cancel->Owner() : nullptr, false);
}

void PublisherSheet::OnCancel() { Answer(onCancel); }

void PublisherSheet::Answer(std::function<void()>& chosen) {
  if (answered_) return;
  answered_ = true;
  // Moved to a local, so that the call no longer depends on the sheet's members once Destroy has
  // been called.
  const auto answer = std::move(chosen);
  Owner().Destroy();
  if (answer) answer();
}

void PublisherSheet::Close() {
  processing_ = false;
  const auto answer = std::move(afterConfirm);
  Owner().Destroy();
  if (answer) answer();
}

}  // namespace App
