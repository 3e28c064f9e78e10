#pragma once

#include "game/Prelude.h"

// Measures frames a second over intervals of `updateInterval` and shows the figure with the quality level.
class FPSCounter : public Component {
 public:
  static void Reflect(Schema<FPSCounter>& schema);

  float updateInterval = 1;
  float accum = 0;
  int frames = 0;
  float timeleft = 0;
  float fps = 15;
  float lastSample = 0;
  int gotIntervals = 0;

  float GetFPS() const { return fps; }
  // After more than two measured intervals.
  bool HasFPS() const { return gotIntervals > 2; }
  // Counts one frame at `now`, in real seconds since start-up.
  void Sample(float now);

 private:
  void OnFirstFrame() override;
  void OnFrame() override;
};

// A colour laid over the whole screen that fades towards a target, channel by channel.
class CameraFadeScript : public Component {
 public:
  static void Reflect(Schema<CameraFadeScript>& schema);
  static constexpr std::string_view kObjectName = "CameraFade";

  Color m_CurrentScreenOverlayColor{0, 0, 0, 0};
  Color m_TargetScreenOverlayColor{0, 0, 0, 0};
  // Change per second.
  Color m_DeltaColor{0, 0, 0, 0};
  int m_FadeGUIDepth = -1000;
  Color startColor{0, 0, 0, 0};
  Color endColor{0, 0, 0, 0};
  float duration = 0;

  // The one on the object "CameraFade", or none.
  static CameraFadeScript* GetInstance();
  void SetScreenOverlayColor(Color color);
  void StartFade(Color color, float fadeDuration);
  void StartFade(Color start, Color end, float fadeDuration);
  void FadeOutBlack();
  void FadeInBlack();
  float GetAlpha() const { return m_CurrentScreenOverlayColor.a; }
  // Moves the colour on by `frameTime`, never past the target.
  void Advance(float frameTime);

 private:
  void OnFirstFrame() override;
  void OnFrame() override;
};
