#pragma once

#include <vector>

#include "game/Prelude.h"

namespace Engine {
class LineRenderer;
}

namespace Kestrune {

class Mission;

// The guide line from the player to the current mission target, a help of the first checkpoints only. The
// HUD shows it, feeds it paths and hides it.
class MissionPath : public Component {
 public:
  static constexpr int kLastGuidedCheckpoint = 10;
  static constexpr float kLift = 0.1f;

  static void Reflect(Schema<MissionPath>& schema);

  void Show(Mission& mission);
  void Hide();
  // An empty path keeps the old one.
  void Reset(const std::vector<Vec3>* newPath);
  void Init(Object& playerBody) { player = &playerBody; }
  bool CanDraw() const { return canDraw; }

  Ref<LineRenderer> PathRender;
  float CheckTime = 1;

 private:
  void OnFrame() override;

  std::vector<Vec3> path;
  Ref<Object> player;
  Mission* curMission = nullptr;
  float ct = 0;
  bool canDraw = false;
};

}  // namespace Kestrune
