#pragma once

#include <string>
#include <vector>

#include "game/Prelude.h"

namespace Engine {
class Image;
}

namespace Kestrune {

class Enemy;
class Player;

// One warning arrow round the middle of the screen, turned toward an enemy beside or behind the player and
// more opaque the nearer it is. Its picture points down when it is not turned.
class EnemyRadar : public Component {
 public:
  static void Reflect(Schema<EnemyRadar>& schema);

  static constexpr std::string_view kTemplate = "UI/EnemyRadar";
  static constexpr float kLeastAlpha = 0.2f;
  // How long after showing the arrow looks for the level's player.
  static constexpr float kFindPlayerDelay = 0.5f;

  Enemy* Target = nullptr;
  Ref<Image> Icon;
  std::vector<std::string> TargetSprites;
  float WarnRange = 10;
  Player* player = nullptr;

  // The turn about the screen's axis, in degrees, for an enemy at `angle` degrees from the player's forward
  // direction, on the right side or not.
  static float ScreenAngle(float angle, bool onRight);
  // The arrow's opacity at `distance` metres.
  static float Alpha(float distance, float warnRange);

 private:
  void OnEnable() override;
  void OnFrame() override;
  Routine FindPlayer();
};

// The warning arrows of the HUD: every `RefreshRate` seconds, one for each enemy that is awake, beside or
// behind the player and within `WarnRange`.
class EnemyRadarPart : public Component {
 public:
  static void Reflect(Schema<EnemyRadarPart>& schema);

  static constexpr int kStartArrows = 10;
  // Enemies further round from the player's forward direction than this are beside or behind.
  static constexpr float kWarnAngle = 80;

  float RefreshRate = 0.2f;
  float WarnRange = 12;
  std::vector<Ref<EnemyRadar>> Radars;
  bool Enable = false;
  float rate = 0;

  void Activate() { Enable = true; }
  void Close();
  // Shows the arrows for what is about the player now.
  void Refresh();

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;
  EnemyRadar* MakeArrow();
};

}  // namespace Kestrune
