#pragma once

#include <string>

#include "game/foundation/GamePage.h"

namespace Engine {
class CanvasGroup;
class Text;
}  // namespace Engine

// The title page of the front end: who is playing and which version, the day's member reward, a once-a-day
// share for diamonds, the gift codes and the settings. Its start button opens the main page.
class CoverPage : public GamePage {
 public:
  static void Reflect(Schema<CoverPage>& schema);

  // The page's body, which fades in a moment after the title picture.
  Ref<CanvasGroup> Content;
  Ref<Text> TipText;
  Ref<Object> CloseButton, FacebookButton, CDKeyButton;
  Ref<Text> UID, Version;

  // How long the title picture stands alone, and how long the body takes to fade in.
  static constexpr float kTitleSeconds = 3, kFadeSeconds = 0.5f;
  // Granted once after an update, by how far the player had come.
  struct Compensation {
    int firstID, lastID, gold, diamonds;
  };
  static constexpr Compensation kCompensations[] = {
      {11, 20, 30000, 100}, {21, 30, 60000, 200}, {31, 40, 120000, 300}};
  static constexpr int kShareDiamonds = 20;
  // A member's golden box comes on every day but each fifth.
  static constexpr int kMemberGoldenBoxCycle = 5;

  void Show() override;
  void Refresh() override;
  void OnBack() override;

  void StartGame();
  void OnOpitionClick();
  void OnFacebookClick();
  void ClickOnCDKey();
  void OnclickClose();
  void CheckMissOrder(const std::string& /*str*/) {}

  void ShowUpdateCompensate();
  void ShowMemberAward();

 private:
  void OnCreate() override;
  Routine Steps();
};
