#pragma once

namespace Kestrune {

// What the worn equipment adds to the player in a level. The player itself fills in how each value is used
// when it loads its equipment; this record is all the data side hands over.
struct PlayerAttributeData {
  PlayerAttributeData() = default;
  PlayerAttributeData(float attrHP, float moveSpeed, float attack, float dodge, float remoteDefense,
                      float bombDefense)
      : attrHP(attrHP),
        moveSpeed(moveSpeed),
        attack(attack),
        dodge(dodge),
        remoteDefense(remoteDefense),
        bombDefense(bombDefense) {}

  // Extra hit points.
  float attrHP = 0;
  // Fraction added to the normal speed.
  float moveSpeed = 0;
  float attack = 0;
  // Dodge probability.
  float dodge = 0;
  // Fractions of the damage removed.
  float remoteDefense = 0;
  float bombDefense = 0;
};

}  // namespace Kestrune
