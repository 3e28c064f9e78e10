#pragma once

#include <array>

#include "game/foundation/GamePage.h"

namespace Engine {
class Image;
class Selectable;
class Text;
}  // namespace Engine

// The bar over every front-end page: back, energy with its recovery clock, the player's level and
// experience, and the three currencies, which open the store.
class TopBarPage : public GamePage {
 public:
  static void Reflect(Schema<TopBarPage>& schema);

  Ref<Selectable> BackButton, EnergyButton, PlayerInfoButton, GoldButton, DiamondButton, DNAButton;
  Ref<Text> BackButtonText, EnergyCount, PlayerLevel, GoldText, DiamondText, DnaText;
  Ref<Image> PlayerExp;
  // Where flying currency lands.
  Ref<Object> DiamondRoot, GoldRoot, DNARoot;
  Ref<Image> EnergyProgress;
  // Seconds to the next energy point, while energy is below its cap.
  float timer = 0;
  bool isTiming = false;

  void Show() override;
  void Refresh() override;
  void SetEnergy(int count);

  void OnBackClick();
  void OnPlayerInfoClick();
  void OnCurrencyClick();
  void ClickOnEnergy();

 private:
  void OnFrame() override;
  // The gold, diamonds and DNA held, in that order.
  static std::array<int, 3> Held();

  // What the counters show; a grant made without a refresh is caught up with in the next frame.
  std::array<int, 3> shown_{};
};
