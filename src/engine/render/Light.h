#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Engine {

enum class LightKind { Directional, Point };

// A light for the renderers on the layers of its mask. A directional light shines along its object's forward
// axis; a point light from its object's position, fading to nothing at `range`.
class Light : public Component {
 public:
  static void Reflect(Schema<Light>& schema);

  LightKind kind = LightKind::Point;
  Color color = kWhite;
  float intensity = 1;
  float range = 10;
  LayerMask cullingMask;

  // The enabled lights, in the order they were enabled.
  static const std::vector<Light*>& All();

 private:
  void OnEnable() override;
  void OnDisable() override;
};

enum class FogMode { None, Linear, Exponential };

// The scene's light and air: one in a scene, usually on its root. With none, there is a dim ambient and no
// fog.
class SceneLighting : public Component {
 public:
  static void Reflect(Schema<SceneLighting>& schema);

  Color ambient = Color::Bytes(90, 96, 104);
  FogMode fog = FogMode::None;
  Color fogColor = Color::Bytes(20, 28, 34);
  // Linear fog begins and is complete at these distances from the camera.
  float fogStart = 10;
  float fogEnd = 60;
  // Exponential fog keeps exp(-density x distance) of the colour.
  float fogDensity = 0.03f;

  // The newest enabled one, else none.
  static SceneLighting* Current();

 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Engine
