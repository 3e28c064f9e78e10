#pragma once

#include <vector>

#include "game/Prelude.h"

namespace Engine {
class LineRenderer;
}

namespace Kestrune {

class Mission;
class MissionPathElf;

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
  // The marker that runs along the line, copied into `Elfs` as more are needed.
  Ref<Object> ElfObject;
  std::vector<Ref<MissionPathElf>> Elfs;
  float CheckTime = 1;

 private:
  void OnFrame() override;
  void SendMarker();

  std::vector<Vec3> path;
  Ref<Object> player;
  Mission* curMission = nullptr;
  float ct = 0;
  bool canDraw = false;
};

// A marker that sets off from the player along the guide line, shows itself for a while on the way, and
// goes once it has passed the last corner.
class MissionPathElf : public Component {
 public:
  static constexpr float kShowFrom = 0.5f;
  static constexpr float kShowUntil = 3;

  static void Reflect(Schema<MissionPathElf>& schema);
  void Show(const std::vector<Vec3>& path);
  bool HasPath() const { return !Path.empty(); }

  Ref<Object> Child;
  float Speed = 4;
  float Rotate = 1;

 private:
  void OnFrame() override;

  std::vector<Vec3> Path;
  size_t index = 0;
  float countdown = 0;
};

}  // namespace Kestrune
