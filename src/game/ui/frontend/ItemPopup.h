#pragma once

#include <array>
#include <string>

#include "game/Prelude.h"

namespace Engine {
class Image;
}

// An item's icon that flies along a path of points and vanishes, after the player collects it.
class ItemPopup : public Component {
 public:
  static void Reflect(Schema<ItemPopup>& schema);

  static constexpr int kPoints = 9;
  static constexpr float kFlightSeconds = 2;

  Ref<Image> iconImg;
  std::string iconName;
  // Its children mark the path, in order.
  Ref<Object> PointsParent;
  std::array<Vec3, kPoints> points{};

 private:
  void OnEnable() override;
};
