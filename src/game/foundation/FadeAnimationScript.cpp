/*
 * Fades an overlay by moving the alpha of its surface a little after each frame. A request first
 * checks whether the surface already has the target colour; if not, it stores the callback and
 * starts the fade, and the frame step ends it and calls back. The surface itself holds the current
 * alpha, so setting its colour during a fade moves the fade too.
 */
#include "game/foundation/FadeAnimationScript.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

REGISTER_COMPONENT(FadeAnimationScript);

namespace {

// Compared with a squared distance, so it allows a difference of about 0.00001; one byte step,
// 1/255, already counts as another colour.
constexpr float kSameColour = 1e-10f;

float SquaredDistance(Color x, Color y) {
  const Color d = x - y;
  return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a;
}

}  // namespace

void FadeAnimationScript::Reflect(Schema<FadeAnimationScript>& schema) {
  schema.Field("startColor", &FadeAnimationScript::startColor)
      .Field("endColor", &FadeAnimationScript::endColor)
      .Field("animationSpeed", &FadeAnimationScript::animationSpeed)
      .Field("initColor", &FadeAnimationScript::initColor)
      .Field("sceneTitle", &FadeAnimationScript::sceneTitle)
      .Field("colorPropertyName", &FadeAnimationScript::colorPropertyName)
      .Field("surface", &FadeAnimationScript::surface);
}

// Without a surface the overlay reads as clear, so a fade to clear calls back at once.
Color FadeAnimationScript::MatColor() const { return surface ? surface->GetColor() : kClearBlack; }

void FadeAnimationScript::SetMatColor(Color color) {
  if (surface) surface->SetColor(color);
}

// At creation rather than on the first frame: the overlay is often made by the call that sets its colour
// (a level covering the screen, or uncovering it again when it cannot start), which the first frame would
// undo.
void FadeAnimationScript::OnCreate() { SetMatColor(initColor); }

bool FadeAnimationScript::CheckColor(Color _color, const Action& callback) {
  if (SquaredDistance(MatColor(), _color) >= kSameColour) return false;
  if (callback) callback();
  return true;
}

void FadeAnimationScript::Fade(Color from, Color to, float time, Action callback) {
  if (CheckColor(to, callback)) return;
  fadeBlackCallBack = std::move(callback);
  StartFade(from, to, time);
}

void FadeAnimationScript::FadeInBlack(float time, Action callback) {
  Fade(kClearBlack, kOpaqueBlack, time, std::move(callback));
}

void FadeAnimationScript::FadeOutBlack(float time, Action callback) {
  Fade(kOpaqueBlack, kClearBlack, time, std::move(callback));
}

void FadeAnimationScript::SetColor(Color color, std::string _text) {
  SetMatColor(color);
  if (sceneTitle) {
    sceneTitle->SetText(std::move(_text));
    sceneTitle->SetColor(Color{1, 1, 1, 1});
  }
}

void FadeAnimationScript::StartFade(Color start, Color end) {
  startColor = start;
  endColor = end;
  SetMatColor(start);
  enableAlphaAnimation = true;
  startTime = Time::Now();
}

void FadeAnimationScript::StartFade(Color start, Color end, float time) {
  // Zero keeps the previous speed and avoids a division by zero; 2 seconds gives 0.5 alpha per
  // second.
  if (time != 0) animationSpeed = 1 / time;
  StartFade(start, end);
}

void FadeAnimationScript::OnAfterFrame() {
  deltaTime = Time::Delta();
  if (Time::Now() - startTime < kSettleSeconds || !enableAlphaAnimation) return;
  const float direction = endColor.a - startColor.a >= 0 ? 1.f : -1.f;
  Color color = MatColor();
  float alpha = color.a + deltaTime * animationSpeed * direction;
  if (sceneTitle) sceneTitle->SetColor(Color{1, 1, 1, alpha});
  // The fade is over once the sign flips. Rising to 1, an alpha of 1.05 leaves -0.05, so it ends
  // and snaps to 1.
  const float remaining = endColor.a - alpha >= 0 ? 1.f : -1.f;
  const bool over = remaining != direction;
  if (over) {
    enableAlphaAnimation = false;
    alpha = endColor.a;
    if (endColor.a == 0 && sceneTitle) sceneTitle->SetText({});
  }
  color.a = alpha;
  // Set before the callback, which may start the next fade.
  SetMatColor(color);
  if (over && fadeBlackCallBack) {
    // Copied because the callback may start a fade that replaces the member while it runs.
    const Action callback = fadeBlackCallBack;
    callback();
  }
}
