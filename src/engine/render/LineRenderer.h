#pragma once

#include <vector>

#include "engine/content/Asset.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace Engine {

// A strip of camera-facing segments through `points`, for tracers, lasers and aim guides.
class LineRenderer : public Component {
 public:
  static void Reflect(Schema<LineRenderer>& schema);

  std::vector<Vec3> points;
  // Points are in the world, or else in the object's space.
  bool useWorldSpace = true;
  // Points taken two at a time as separate segments, rather than one strip through them all.
  bool segments = false;
  float startWidth = 0.05f;
  float endWidth = 0.05f;
  Color startColor = kWhite;
  Color endColor = kWhite;
  // None is the unlit, blended line material.
  Asset<Material> material;
  int sortingOrder = 0;

  void SetPoints(std::vector<Vec3> newPoints) { points = std::move(newPoints); }

 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Engine
