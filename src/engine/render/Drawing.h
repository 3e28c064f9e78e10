#pragma once

#include <array>

#include "engine/core/Math.h"

namespace Engine {

class Mesh;
class Material;
class Texture;
struct MaterialProperties;

// What the world passes and the painter share.
namespace Drawing {

inline constexpr int kMostLights = 8;

// The light, air and eye that one draw sees.
struct Surroundings {
  int lightCount = 0;
  // xyz: a point light's position, or the direction towards a directional one; w: 1 for a point, 0 else.
  std::array<Vec4, kMostLights> lightPositions{};
  // rgb: colour times intensity; a: range.
  std::array<Vec4, kMostLights> lightColors{};
  Vec3 ambient{0.35f};
  int fogMode = 0;
  Vec3 fogColor;
  // start, end, density
  Vec3 fogParameters;
  Vec3 eye;
};

struct MeshDraw {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  // None, or the renderer's own values over the material's.
  const MaterialProperties* overrides = nullptr;
  Mat4 model{1};
  Mat4 viewProjection{1};
  // Draws both faces whatever the material says.
  bool twoSided = false;
};

// Sets the blend, cull and depth state of the material and draws. Does nothing with a broken shader.
void Draw(const MeshDraw& draw, const Surroundings& surroundings);
// A plain white pixel, for draws with no texture.
const Texture& White();
// Paints every overlay into the framebuffer that is bound, which is `targetSize` pixels.
void PaintOverlays(Vec2 targetSize);
// Counts one draw call towards the frame's.
void CountDraw();
// Seconds since the first frame, for shaders that move.
float Clock();

}  // namespace Drawing
}  // namespace Engine
