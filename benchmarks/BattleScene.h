#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/Window.h"
#include "engine/scene/Runtime.h"
#include "game/Prelude.h"

namespace Kestrune {
class Enemy;
class GameScene;
}  // namespace Kestrune

namespace Bench {

// A shipped level played as a player plays it, on a fresh save of its own: the HUD up, saves written as the
// level writes them, `crowd` common zombies kept chasing the player, and the player's gun turned onto the
// nearest of them by a thumb dragged across the screen, firing by itself as the gun does once it covers
// one. A zombie that falls is replaced by a new one out of sight.
class BattleScene {
 public:
  static constexpr float kFrame = 1 / 60.f;

  // `window` opens an offscreen one, for drawing. With `untilPlaying`, the level is stepped until it is in
  // play; without, the frames up to then are the caller's.
  BattleScene(int crowd, bool window, bool untilPlaying = true);
  ~BattleScene();

  void Frame();
  // How many zombies are kept chasing from now on.
  void SetCrowd(int crowd) { crowd_ = crowd; }
  // Whether the thumb turns the gun onto the nearest zombie (and so fires at it).
  void SetAiming(bool aiming) { aiming_ = aiming; }
  // Plays until the crowd is all on its feet and the player has fired for a while.
  void WarmUp();

  Kestrune::GameScene& Level();
  int Kills() const;
  // The level is being played: not lost, won or paused.
  bool Playing() const;
  int Alive() const;
  // Zombies inside the view's frustum.
  int InView() const;

 private:
  void Aim(float deltaTime);
  void KeepCrowd();
  Kestrune::Enemy* Nearest() const;

  int crowd_;
  bool aiming_ = true;
  std::filesystem::path saveFolder_;
  std::optional<Engine::Runtime> runtime_;
  std::unique_ptr<Engine::Window> window_;
  bool thumbDown_ = false;
  Engine::Vec2 thumbAt_{0};
  int spawnTurn_ = 0;
  int pending_ = 0;
};

}  // namespace Bench
