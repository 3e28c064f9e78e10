#pragma once

#include "game/Prelude.h"

// What the player paid to start a level: energy, and diamonds for a boss. The price is held from the payment
// until the level is under way, so that a level that cannot run gives back everything its start took.
class LevelEntry {
 public:
  struct Price {
    int energy = 0;
    int diamonds = 0;
  };

  // Takes the price for starting `checkpointId`. A price still held for an earlier start stays spent.
  static void Pay(int checkpointId, Price price);
  // The level runs: what was paid for it is spent for good.
  static void Settle();
  // Gives back, once, what was paid for `checkpointId`; nothing when no price is held for it.
  static void Refund(int checkpointId);
  // What is held for `checkpointId`: nothing when none is.
  static Price Held(int checkpointId);
};
