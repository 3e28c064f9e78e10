#pragma once

#include <string>
#include <vector>

#include "game/Prelude.h"

namespace Kestrune {
class Player;
}

// Small components from earlier experiments. Most only say that they ran; none changes the game.

class check : public Component {
 public:
  static void Reflect(Schema<check>&) {}

 private:
  void OnCreate() override;
  void OnEnable() override;
};

class UIState : public Component {
 public:
  static void Reflect(Schema<UIState>& schema);
  Ref<Object> logScroller;
};

class InputSystemWarning : public Component {
 public:
  static void Reflect(Schema<InputSystemWarning>&) {}
};

// Says when a network server is reached and left.
class ConnectScript : public Component {
 public:
  static void Reflect(Schema<ConnectScript>&) {}
  void OnConnectedToServer();
  void OnDisconnectedFromServer();
};

class ChooseFactory : public Component {
 public:
  static void Reflect(Schema<ChooseFactory>&) {}
};

class OneShotParticleScript : public Component {
 public:
  static void Reflect(Schema<OneShotParticleScript>&) {}

 private:
  void OnFirstFrame() override { Run(Begin()); }
  Routine Begin() { co_return; }
};

class PlayAnimationScript : public Component {
 public:
  static void Reflect(Schema<PlayAnimationScript>& schema);
  static constexpr float kInterval = 0.02f;
  std::string animationName;
  float lastUpdateTime = 0;

 private:
  void OnFrame() override;
};

enum class BuffType {
  NONE = -1,
  DOUBLE_DAMAGE = 0,
  INVINCIBLE = 1,
  SCORE = 2,
  ONE_SHOT_KILL = 3,
  INFINITE_BULLET = 4,
};

// A pick-up box that watches the player and grants nothing.
class LuckyBox : public Component {
 public:
  static void Reflect(Schema<LuckyBox>& schema);
  BuffType bType = BuffType::NONE;
  Kestrune::Player* player = nullptr;
  // Where the box stands as the player sees it, and whether the player last touched it.
  Vec3 relativePosition{0};
  bool touchedByPlayer = false;

 private:
  void OnCreate() override;
  void OnFrame() override;
  void OnTriggerEnter(Collider& other) override;
};

class PlayerNetworkViewScript : public Component {
 public:
  static void Reflect(Schema<PlayerNetworkViewScript>&) {}
};

// Labels for the fields of tools as a scene editor would show them.
struct EnumLabelAttribute {
  explicit EnumLabelAttribute(std::string text) : header(std::move(text)) {}
  std::string header;
};

struct MyArrayAttribute {
  explicit MyArrayAttribute(std::vector<std::string> title) : header(std::move(title)) {}
  std::vector<std::string> header;
};
