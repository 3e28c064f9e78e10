#pragma once

#include "game/foundation/GamePage.h"

namespace Engine {
class Selectable;
}

// The bar over the front end with the back button, energy, player information and the three currencies.
// Declared for the page framework; the top bar's own page fills in its counters and buttons.
class TopBarPage : public GamePage {
 public:
  static void Reflect(Schema<TopBarPage>& schema);

  Ref<Selectable> BackButton, EnergyButton, PlayerInfoButton, GoldButton, DiamondButton, DNAButton;
  // Where flying currency lands.
  Ref<Object> GoldAnchor, DiamondAnchor, DNAAnchor;
};
