#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

class Camera;
class Light;
class SceneLighting;
class MeshRenderer;
class LineRenderer;
class Overlay;
class Mesh;
class Material;

// A mesh in world space that a system rebuilds every frame (the particles of one material), drawn as a
// renderer's would be.
struct FrameDraw {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  int layer = 0;
  int sortingOrder = 0;
  Bounds bounds;
};

// What there is to draw: components join while they run, in the order they were enabled, so drawing never
// walks the tree and its order does not hang on addresses.
struct RenderWorld {
  template <class T>
  static void Join(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
  }
  template <class T>
  static void Leave(std::vector<T*>& list, T* item) {
    std::erase(list, item);
  }

  std::vector<Camera*> cameras;
  std::vector<Light*> lights;
  std::vector<SceneLighting*> lightings;
  std::vector<MeshRenderer*> renderers;
  std::vector<LineRenderer*> lines;
  std::vector<Overlay*> overlays;
  std::vector<FrameDraw> frameDraws;
  // Rises whenever a static renderer joins or leaves, so that batches are rebuilt.
  uint32_t staticVersion = 0;
};

}  // namespace Engine
