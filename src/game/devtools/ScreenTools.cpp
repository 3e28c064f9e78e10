/*
 * Draws a frame-rate box and a full-screen colour through DevGui on each frame. The counter feeds
 * real time to Sample, which renews its figure once an interval, so the text shows the last
 * finished interval in between. StartFade turns the distance to a target colour into a speed for
 * each channel, and Advance applies that speed frame by frame until the target is met.
 */
#include "game/devtools/ScreenTools.h"

#include "engine/platform/Device.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DevGui.h"

REGISTER_COMPONENT(FPSCounter);
REGISTER_COMPONENT(CameraFadeScript);

namespace {

// Compared with a squared distance, so it allows a gap of about 0.00001 between colours.
constexpr float kSameColour = 1e-10f;
// How far the overlay reaches past each edge of the screen.
constexpr float kOverlayMargin = 10;
constexpr std::string_view kQualityNames[] = {"Fastest", "Good", "Beautiful"};

// A rectangle given from the top left of the interface, as the tools lay them out.
Rect FromTop(float x, float y, float width, float height) {
  // The result counts y upwards from the bottom edge: a box 40 high, 100 down from the top, gets
  // the reference height minus 140.
  return {x, kReferenceSize.y - y - height, width, height};
}

float Gap(Color a, Color b) {
  const Vec4 gap = Vec4(a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a);
  return glm::dot(gap, gap);
}

}  // namespace

void FPSCounter::Reflect(Schema<FPSCounter>& schema) {
  schema.Field("updateInterval", &FPSCounter::updateInterval);
}

void FPSCounter::OnFirstFrame() {
  timeleft = updateInterval;
  lastSample = Time::UnscaledNow();
}

void FPSCounter::Sample(float now) {
  const float dt = now - lastSample;
  // Two samples at one moment say nothing of the rate.
  if (dt <= 0) return;
  ++frames;
  lastSample = now;
  timeleft -= dt;
  // The figure is the mean of the single-frame rates: with an interval of 1, two samples 0.5 s
  // apart add 2 + 2, and 4 / 2 frames gives 2.
  accum += 1 / dt;
  if (timeleft <= 0) {
    fps = accum / static_cast<float>(frames);
    // The time by which the last frame overran the interval is not carried into the next one.
    timeleft = updateInterval;
    accum = 0;
    frames = 0;
    ++gotIntervals;
  }
}

void FPSCounter::OnFrame() {
  Sample(Time::UnscaledNow());
  // Keeps the index within the three names of kQualityNames.
  const int quality = std::clamp(Device().qualityLevel, 0, 2);
  DevGui::Box(FromTop(kReferenceSize.x - 260, 100, 300, 40));
  DevGui::Label(FromTop(kReferenceSize.x - 260, 100, 300, 40),
                fmt::format("{:.2f} | QSetting: {}", fps, kQualityNames[quality]));
}

void CameraFadeScript::Reflect(Schema<CameraFadeScript>& schema) {
  schema.Field("m_FadeGUIDepth", &CameraFadeScript::m_FadeGUIDepth)
      .Field("startColor", &CameraFadeScript::startColor)
      .Field("endColor", &CameraFadeScript::endColor)
      .Field("duration", &CameraFadeScript::duration);
}

CameraFadeScript* CameraFadeScript::GetInstance() {
  Object* holder = FindObject(kObjectName);
  return holder ? holder->Get<CameraFadeScript>() : nullptr;
}

void CameraFadeScript::OnFirstFrame() { StartFade(startColor, endColor, duration); }

void CameraFadeScript::SetScreenOverlayColor(Color color) { m_CurrentScreenOverlayColor = color; }

void CameraFadeScript::StartFade(Color color, float fadeDuration) {
  // The target is set either way, so that an instant fade stays where it was put.
  m_TargetScreenOverlayColor = color;
  // Also keeps a zero duration out of the divisions below.
  if (fadeDuration <= 0) {
    SetScreenOverlayColor(color);
    m_DeltaColor = {0, 0, 0, 0};
    return;
  }
  const Color& current = m_CurrentScreenOverlayColor;
  // Speeds are signed: going from alpha 1 to 0 in 2 seconds gives -0.5 a second.
  m_DeltaColor = {(color.r - current.r) / fadeDuration, (color.g - current.g) / fadeDuration,
                  (color.b - current.b) / fadeDuration, (color.a - current.a) / fadeDuration};
}

void CameraFadeScript::StartFade(Color start, Color end, float fadeDuration) {
  // The start colour must be in place first, because the other StartFade measures its speeds from
  // the current colour.
  SetScreenOverlayColor(start);
  StartFade(end, fadeDuration);
}

// Here the black clears away, from opaque to transparent in one second; FadeInBlack runs the other
// way.
void CameraFadeScript::FadeOutBlack() { StartFade({0, 0, 0, 1}, {0, 0, 0, 0}, 1); }

void CameraFadeScript::FadeInBlack() { StartFade({0, 0, 0, 0}, {0, 0, 0, 1}, 1); }

void CameraFadeScript::Advance(float frameTime) {
  if (Gap(m_CurrentScreenOverlayColor, m_TargetScreenOverlayColor) < kSameColour) {
    m_CurrentScreenOverlayColor = m_TargetScreenOverlayColor;
    return;
  }
  // Each channel stops at its target, so a fade of the colour alone ends too.
  auto step = [frameTime](float& current, float target, float delta) {
    // Lands on the target when less than one step remains: 0.1 away at speed 1, a frame of 0.25 s
    // would otherwise overshoot by 0.15.
    if (std::abs(target - current) <= std::abs(delta) * frameTime)
      current = target;
    else
      current += delta * frameTime;
  };
  Color& c = m_CurrentScreenOverlayColor;
  const Color& t = m_TargetScreenOverlayColor;
  step(c.r, t.r, m_DeltaColor.r);
  step(c.g, t.g, m_DeltaColor.g);
  step(c.b, t.b, m_DeltaColor.b);
  step(c.a, t.a, m_DeltaColor.a);
}

void CameraFadeScript::OnFrame() {
  Advance(Time::Delta());
  if (m_CurrentScreenOverlayColor.a > 0)
    DevGui::Box({-kOverlayMargin, -kOverlayMargin, kReferenceSize.x + 2 * kOverlayMargin,
                 kReferenceSize.y + 2 * kOverlayMargin},
                m_CurrentScreenOverlayColor);
}
