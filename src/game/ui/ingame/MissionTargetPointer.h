#pragma once

#include "game/Prelude.h"

namespace Engine {
class Camera;
class RectTransform;
}  // namespace Engine

namespace Kestrune {

class InGamePage;

// On a mission's target: keeps the HUD's distance mark over the target on screen, held inside the screen's
// margins, with the distance in whole metres. A target behind the camera puts the mark on the bottom margin.
class MissionTargetPointer : public Component {
 public:
  static void Reflect(Schema<MissionTargetPointer>& schema);

  Ref<Object> uiAnchor;
  // The margin as a fraction of the screen's size.
  float edge = 0.08f;
  InGamePage* gameUI = nullptr;
  Ref<Camera> gameCamera;
  Ref<Camera> uiCamera;
  float screenWidth = 0, screenHeight = 0;
  Ref<RectTransform> panel;
  Ref<RectTransform> uiRect;
  Ref<Object> player;
  Vec2 localPoint{0};
  Vec2 screenPoint{0};
  float distance = 0;

  // Where the mark goes for a target at `projected` (pixels, and in z the depth in front of the camera).
  static Vec2 HeldOnScreen(Vec3 projected, Vec2 screen, float edge);

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;
};

}  // namespace Kestrune
