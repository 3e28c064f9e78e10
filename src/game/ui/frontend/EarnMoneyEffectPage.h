#pragma once

#include "game/foundation/GamePage.h"

// Coins, diamonds and DNA flying into the top bar after a reward. Declared for the page framework; the
// front-end effects fill in the flight.
class EarnMoneyEffectPage : public GamePage {
 public:
  static void Reflect(Schema<EarnMoneyEffectPage>& schema);

  int GoldCount = 0, DiamondCount = 0, DNACount = 0;
  Ref<Object> GoldRoot, DiamondRoot, DNARoot;
};
