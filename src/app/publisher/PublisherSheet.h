#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"

namespace App {

// The offline store's sheet: a title, a line of detail, a note, and one or two answers. With a count-down it
// answers by itself once the time is up, unless the player closed it first.
class PublisherSheet : public Engine::Component {
 public:
  static void Reflect(Engine::Schema<PublisherSheet>& schema);

  // Opens a sheet over everything, kept across scene changes until it is answered.
  static PublisherSheet& Open(std::string title, std::string detail, std::string note);

  // `text` with its first "{}" replaced by `value`.
  static std::string Fill(std::string text, std::string_view value);

  // `confirm` empty hides the amber answer.
  void SetAnswers(std::string confirm, std::string cancel);
  // Confirms by itself after that many seconds, showing the time left in the detail line after `detail`.
  void CountDown(float seconds);

  // `onConfirm` runs at the press; `afterConfirm` once the store has worked for `processingSeconds`, as a
  // real one takes a moment, and the sheet closes then.
  std::function<void()> onConfirm;
  std::function<void()> afterConfirm;
  std::function<void()> onCancel;
  float processingSeconds = 0;
  // Shown while the store works, and after the detail while counting down ("{}" is the seconds left).
  std::string processingText = "Processing...";
  std::string secondsLeftFormat = "{} s";

  void OnConfirm();
  // Also the back key's answer while the sheet is open: the pages beneath never see that press.
  void OnCancel();

  Engine::Ref<Engine::Text> Title, Detail, Note, ConfirmLabel, CancelLabel;
  Engine::Ref<Engine::Button> Confirm, Cancel;

 private:
  void OnCreate() override;
  void OnFrame() override;
  void OnBack();
  void Answer(std::function<void()>& chosen);
  void Close();

  std::string detail_;
  float secondsLeft_ = 0;
  bool counting_ = false;
  bool answered_ = false;
  float processingLeft_ = 0;
  bool processing_ = false;
};

}  // namespace App
