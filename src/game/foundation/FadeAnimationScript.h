#pragma once

#include <string>

#include "game/foundation/Singleton.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

// The black overlay in front of everything that covers the screen while a level builds itself and opens once
// it is ready. It starts opaque. It moves in game time, after each frame.
class FadeAnimationScript : public Singleton<FadeAnimationScript> {
 public:
  static void Reflect(Schema<FadeAnimationScript>& schema);
  static FadeAnimationScript* GetInstance() { return Instance(); }

  static constexpr Color kOpaqueBlack{0, 0, 0, 1}, kClearBlack{0, 0, 0, 0};
  // The first moments after a fade begins are skipped, so that the frame that started it does not count.
  static constexpr float kSettleSeconds = 0.01f;

  Color startColor = kOpaqueBlack;
  Color endColor = kClearBlack;
  // Alpha per second.
  float animationSpeed = 0.5f;
  bool enableAlphaAnimation = false;
  Color initColor = kOpaqueBlack;
  Ref<Text> sceneTitle;
  std::string colorPropertyName = "_TintColor";
  // The full-screen surface whose colour is the overlay's.
  Ref<Image> surface;
  float deltaTime = 0;
  // Called at the end of every fade until another replaces it.
  Action fadeBlackCallBack;
  float startTime = 0;

  Color MatColor() const;
  void SetMatColor(Color color);

  // Covers the screen over `time` seconds, then calls `callback`; at once when it is already covered.
  void FadeInBlack(float time, Action callback);
  // Uncovers it.
  void FadeOutBlack(float time, Action callback);
  void SetColor(Color color, std::string _text);
  void SetColor(float r, float g, float b, float a, std::string text) {
    SetColor(Color{r, g, b, a}, std::move(text));
  }
  void StartFade(Color start, Color end);
  void StartFade(Color start, Color end, float time);
  // True, after calling `callback`, when the overlay already has `_color`.
  bool CheckColor(Color _color, const Action& callback);
  bool FadeInComplete() const { return MatColor().a == 1; }
  bool FadeOutComplete() const { return MatColor().a == 0; }

 private:
  void OnCreate() override;
  void OnAfterFrame() override;
  void Fade(Color from, Color to, float time, Action callback);
};
