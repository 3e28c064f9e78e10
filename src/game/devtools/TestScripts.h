#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/Prelude.h"

namespace Engine {
class NavMeshAgent;
class LineRenderer;
namespace Net {
class Download;
}
}  // namespace Engine

namespace Kestrune {
class BoneInfo;
class GameScene;
class Player;
}  // namespace Kestrune

// Tries paths over the walkable area and a content download from the test server.
class Test : public Component {
 public:
  static void Reflect(Schema<Test>& schema);
  static constexpr std::string_view kCommonPackage = "/gpgame/marrowline/v1/common";
  static constexpr int kPackageVersion = 5;

  Ref<NavMeshAgent> nav;
  Ref<Object> target;
  float aa = 2;
  Ref<Object> start;
  Ref<Object> end;
  std::vector<Vec3> corners;
  Vec3 dir = kForward;
  Vec3 axis = kUp;
  Vec3 finalDir = kForward;
  float deltaAngel = 2.6f;
  int num = 10;
  std::vector<Vec3> allDirs;
  // The test server's address; nothing is fetched while it is empty.
  std::string serverAddress;
  std::shared_ptr<Net::Download> www;

  void Wrap2Target();
  void WrapPlayer2Target();
  bool HasPath();
  void FindPath();

 private:
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnAfterFrame() override { allDirs.clear(); }
  Routine Fetch();
};

// Previews and flies a thrown object along its arc.
class TestParabola : public Component {
 public:
  static void Reflect(Schema<TestParabola>& schema);
  static constexpr float kStep = 1 / 60.f;

  Ref<Object> obj;
  Ref<Object> moveObj;
  Ref<Object> target;
  float gravity = 0;
  float speed = 1;
  int maxVirtNum = 100;
  float elevation = 0;
  bool isStart = false;
  std::vector<Vec3> m_List;
  Vec3 dir{0};

  void StartMove();
  void Clear() {}
  // The preview's points from `obj` along the arc.
  std::vector<Vec3> PreviewPoints() const;
  Vec3 LaunchDirection() const;

 private:
  void OnFrame() override;
  void OnAfterFrame() override;
};

class TestRagdoll : public Component {
 public:
  static void Reflect(Schema<TestRagdoll>& schema);
  Kestrune::GameScene* gameScene = nullptr;
  Ref<Kestrune::BoneInfo> ragdollInfo;
  void CreateRagdoll() {}
  void DisableRigidBody();

 private:
  void OnFirstFrame() override;
};

// Keeps a target where it was in its root's frame, looking one unit ahead.
class TestRelativeRotation : public Component {
 public:
  static void Reflect(Schema<TestRelativeRotation>& schema);
  Ref<Object> target;
  Ref<Object> rootTrans;
  Vec3 relativePos{0};
  Vec3 relativePos1{0};

 private:
  void OnCreate() override;
  void OnAfterFrame() override;
};

// Casts from the object "Begin" towards "End" and says when it strikes.
class RayCastScript : public Component {
 public:
  static void Reflect(Schema<RayCastScript>& schema);
  static constexpr float kLength = 100;
  static constexpr int kLayer = 11;
  float life = 0;
  // Whether the last cast struck.
  bool struck = false;

 private:
  void OnFrame() override;
  // The line from "Begin" to "End" while the cast strikes.
  void OnAfterFrame() override;
};

// Draws the normals of its object's mesh as short red lines.
class ShowNormals : public Component {
 public:
  static void Reflect(Schema<ShowNormals>& schema);
  float length = 1;
  Vec3 bias{0};
  // From start to end for each vertex, as last drawn.
  std::vector<Vec3> Lines() const;

 private:
  void OnFrame() override;
};
