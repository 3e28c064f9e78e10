#pragma once

// Game time, in seconds. It stands still within a frame.
namespace Engine::Time {

inline constexpr float kFixedStep = 0.02f;
// A longer frame counts as this long.
inline constexpr float kLongestFrame = 0.1f;

// Since the run began, slowed or stopped by the scale.
float Now();
// This frame's length, scaled; `kFixedStep` during a fixed step.
float Delta();
float UnscaledNow();
float UnscaledDelta();
int FrameCount();
// How far the frame is past the last fixed step, from 0 to 1.
float FixedStepFraction();

float Scale();
// Takes effect with the next frame.
void SetScale(float scale);

}  // namespace Engine::Time

namespace Engine {

// What the `Time` functions read. Only the `Runtime` moves it on.
struct GameClock {
  double now = 0;
  double unscaledNow = 0;
  double sinceFixedStep = 0;
  float delta = 0;
  float unscaledDelta = 0;
  float scale = 1;
  int frameCount = 0;
  bool inFixedStep = false;
};

}  // namespace Engine
