#pragma once

#include <string>
#include <vector>

#include "game/Prelude.h"
#include "game/foundation/GamePage.h"

namespace Engine {
class Text;
class Image;
class CanvasGroup;
}  // namespace Engine

namespace Kestrune {

enum class PlayingState;

// The pause over a running level: the current mission, and continue, options and exit. Leaving through it
// credits nothing of the level.
class PausePage : public GamePage {
 public:
  static void Reflect(Schema<PausePage>& schema);

  static constexpr int kPauseAdvert = 14;

  Ref<CanvasGroup> canvasGroup;
  Ref<Text> exitTxt, opertionTxt, continueTxt, titleTxt, contentTxt;

  void OnBack() override;
  void OnContinueClick();
  void OnOptionClick();
  void OnExitClick();
  void SetGameState(PlayingState gameState);

 private:
  void OnActivate() override;
  void Continue();
};

// The popup that stops the game when a debris piece is picked up, with what it builds and how far along.
class PickInGamePage : public GamePage {
 public:
  static void Reflect(Schema<PickInGamePage>& schema);

  Ref<Text> TitleNameTxt, BtnTxt, NumDebris;
  Ref<Image> ItemIcon, DebirsIcon, DebrisSlider;
  // 0 for a prop's blueprint, 1 for a weapon's.
  std::vector<std::string> BlueprintSprite;

  void OnBack() override;
  void Onclick();

 private:
  void OnActivate() override;
  void Resume();
};

}  // namespace Kestrune
