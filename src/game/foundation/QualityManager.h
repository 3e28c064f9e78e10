#pragma once

#include "game/Prelude.h"

// Decides once, on its first frame, how much the device can take: the drawing quality, the frame rate, and
// whether the costliest effects are skipped. It outlives scene changes.
class QualityManager : public Component {
 public:
  static void Reflect(Schema<QualityManager>& schema);

  // Below these many megabytes a device is of the lowest tier, and of the middle one below the second.
  static constexpr int kLowMemory = 1300, kMiddleMemory = 2100;
  // With the memory unknown, the screen's width in pixels decides.
  static constexpr int kNarrowScreen = 500, kMiddleScreen = 1000;

  // The device is of a low tier: enemies skip the killing head-shot particle.
  static bool isLow;

  struct Tier {
    bool isLow = false;
    int qualityLevel = 2;
    int frameRate = 60;
  };
  // By memory in megabytes (negative for unknown), else by screen width.
  static Tier Decide(int memoryMegabytes, int screenWidth);

  bool OpenReleaseLog = false;
  bool mustCloseLog = false;

  // A tuning control.
  void TestLow() { isLow = !isLow; }

 private:
  void OnCreate() override;
  void OnFirstFrame() override;
};
