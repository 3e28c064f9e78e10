#pragma once

#include <vector>

#include "game/foundation/GamePage.h"

// A quadratic curve from a start through a control point to an end.
struct ThreePointBezier {
  Vec3 start{0}, control{0}, end{0};

  // The blend at `t` of the start blended toward the control point and the control point blended toward the
  // end.
  Vec3 GetPoint(float t) const {
    const Vec3 first = start + (control - start) * t;
    const Vec3 second = control + (end - control) * t;
    return first + (second - first) * t;
  }
};

// One coin, diamond or DNA piece of the flying currency: it waits a moment, then flies along a curve to its
// counter in the top bar and goes.
class EarnMoneyEffectChild : public Component {
 public:
  static void Reflect(Schema<EarnMoneyEffectChild>& schema);

  static constexpr float kShortestDelay = 0.2f, kLongestDelay = 0.8f;
  // The control point strays this far from the start, each way.
  static constexpr int kSwing = 200;
  static constexpr float kFlightSpeed = 1.5f;

  Ref<Object> Target;
  float delay = 0;
  float dt = 0;
  ThreePointBezier bezier;

 private:
  void OnEnable() override;
  void OnFrame() override;
};

// Coins, diamonds and DNA flying into the top bar after a reward. It locks the bar while they fly and closes
// itself after `kShownSeconds`.
class EarnMoneyEffectPage : public GamePage {
 public:
  static void Reflect(Schema<EarnMoneyEffectPage>& schema);

  static constexpr float kShownSeconds = 2;

  int GoldCount = 0, DiamondCount = 0, DNACount = 0;
  // The top bar's counters.
  Ref<Object> GoldRoot, DiamondRoot, DNARoot;
  // The page's own points, put where the counters are.
  Ref<Object> GoldTarget, DiamondTarget, DNATarget;
  std::vector<Ref<EarnMoneyEffectChild>> GoldEffect, DiamondEffect, DNAEffect;

 private:
  void OnActivate() override;
  Routine CloseLater();
};
