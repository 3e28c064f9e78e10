/*
 * Gathers hand-run trials of engine features, each a component with its own references set through
 * its schema. Test fetches a package in a routine while its frame call logs the progress, and its
 * public methods try warps and path queries. TestParabola derives both its preview and its flight
 * from one launch direction. The others freeze ragdoll bones, hold a target in a root's frame,
 * cast a ray between two named objects and draw mesh normals.
 */
#include "game/devtools/TestScripts.h"

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/net/Download.h"
#include "engine/net/Package.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Gizmos.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scenes.h"
#include "game/battle/GameApp.h"
#include "game/battle/GameScene.h"
#include "game/enemies/EnemyParts.h"

REGISTER_COMPONENT(Test);
REGISTER_COMPONENT(TestParabola);
REGISTER_COMPONENT(TestRagdoll);
REGISTER_COMPONENT(TestRelativeRotation);
REGISTER_COMPONENT(RayCastScript);
REGISTER_COMPONENT(ShowNormals);

using namespace Kestrune;

namespace {
// A line preview of a few dozen segments, thin and bright.
constexpr float kPreviewWidth = 0.03f;
constexpr Color kNormalColour{1, 0, 0, 1};

// Finds or makes the named child and its line renderer, so calling it on each frame reuses one
// object instead of adding more. The segment mode is set only on a renderer made here.
LineRenderer& LinesOn(Object& owner, std::string_view name) {
  Object* holder = owner.Find(name);
  if (!holder) holder = &Object::Create(std::string(name), &owner);
  if (auto* lines = holder->Get<LineRenderer>()) return *lines;
  auto& lines = holder->Add<LineRenderer>();
  lines.segments = true;
  return lines;
}
}  // namespace

void Test::Reflect(Schema<Test>& schema) {
  schema.Field("nav", &Test::nav)
      .Field("target", &Test::target)
      .Field("start", &Test::start)
      .Field("end", &Test::end)
      .Field("serverAddress", &Test::serverAddress);
}

void Test::OnFirstFrame() { Run(Fetch()); }

Routine Test::Fetch() {
  if (serverAddress.empty()) {
    Log::Warning("No test server is set; the common package is not fetched");
    co_return;
  }
  // The package path starts with a slash, so the address should end without one. The version goes
  // in the query, as `?v=5`.
  www = Net::Download::Start(fmt::format("{}{}?v={}", serverAddress, kCommonPackage, kPackageVersion));
  while (!www->IsDone()) co_await NextFrame();
  // IsDone also ends the wait for a failed download, so the outcome is checked before the body is
  // read.
  if (www->GetState() != Net::Download::State::Succeeded) {
    Log::Error("{}", www->Error());
    co_return;
  }
  std::string error;
  const auto files = Net::ReadPackage(www->Body(), error);
  if (!files)
    Log::Error("{}", error);
  else
    Log::Info("The common package holds {} files", files->size());
}

void Test::OnFrame() {
  // Only once there is a download to report on.
  if (www) Log::Info("{}", www->Progress());
}

void Test::Wrap2Target() {
  if (NavMeshAgent* agent = nav.Get(); agent && target) agent->Warp(target->Position());
}

// Moves the player and camera while the game is paused. The state ends as GamePlaying, whatever it
// was before the call.
void Test::WrapPlayer2Target() {
  GameScene* scene = GameApp::GetInstance().GetGameScene();
  if (!scene || !target) return;
  scene->SetPlayingState(PlayingState::GamePause);
  scene->SetPlayerAndCameraToTarget(*target);
  scene->SetPlayingState(PlayingState::GamePlaying);
}

bool Test::HasPath() {
  if (!start || !end) return false;
  const NavMeshPath path = Navigation::CalculatePath(start->Position(), end->Position());
  // Any status but Invalid counts as a path.
  const bool found = path.status != PathStatus::Invalid;
  Log::Error("{}||{}", found, static_cast<int>(path.status));
  return found;
}

void Test::FindPath() {
  if (!start || !end) return;
  const NavMeshPath path = Navigation::CalculatePath(start->Position(), end->Position());
  // Replaces the corners of the last query, whatever the status of this one.
  corners = path.corners;
  Log::Info("{}-------{}--------{}", corners.size(), path.status != PathStatus::Invalid,
            static_cast<int>(path.status));
}

void TestParabola::Reflect(Schema<TestParabola>& schema) {
  schema.Field("obj", &TestParabola::obj)
      .Field("moveObj", &TestParabola::moveObj)
      .Field("target", &TestParabola::target)
      .Field("gravity", &TestParabola::gravity)
      .Field("speed", &TestParabola::speed)
      .Field("maxVirtNum", &TestParabola::maxVirtNum)
      .Field("elevation", &TestParabola::elevation);
}

// The sign of `elevation` is dropped, so -30 and 30 give the same direction, and 0 gives plain
// forward. The sum is not normalised, so its length also affects how fast the object goes.
Vec3 TestParabola::LaunchDirection() const {
  if (!obj) return Vec3{0};
  return obj->Forward() + std::atan(std::abs(elevation) * glm::pi<float>() / 180) * obj->Up();
}

// Steps the arc at a fixed 1/60 s, so the default of 100 points covers about 1.67 s. The start
// itself is not in the list; the first point lies one step on.
std::vector<Vec3> TestParabola::PreviewPoints() const {
  std::vector<Vec3> points;
  if (!obj) return points;
  Vec3 point = obj->Position();
  Vec3 heading = LaunchDirection();
  for (int i = 0; i < maxVirtNum; ++i) {
    // Gravity changes the heading before `speed` scales it, so the fall grows with `speed` too:
    // gravity 6 lowers the heading by 0.1 a step, and at speed 10 the first step drops a level
    // heading by about 0.017.
    heading -= kUp * gravity * kStep;
    point += heading * speed * kStep;
    points.push_back(point);
  }
  return points;
}

void TestParabola::StartMove() {
  // OnFrame wears `dir` down as the object falls, so each start computes it afresh.
  dir = LaunchDirection();
  if (moveObj && obj) moveObj->SetPosition(obj->Position());
  isStart = true;
}

void TestParabola::OnFrame() {
  if (!isStart || !moveObj) return;
  // Gravity comes before the move, in the same order as in PreviewPoints, but with the real frame
  // time in place of the fixed step.
  dir -= kUp * gravity * Time::Delta();
  moveObj->Translate(dir * speed * Time::Delta());
}

// The preview is drawn as segments between pairs of points, then forgotten.
void TestParabola::OnAfterFrame() {
  m_List = PreviewPoints();
  LineRenderer& lines = LinesOn(Owner(), "Preview");
  lines.startWidth = lines.endWidth = kPreviewWidth;
  lines.SetPoints(m_List);
  m_List.clear();
}

void TestRagdoll::Reflect(Schema<TestRagdoll>& schema) {
  schema.Field("ragdollInfo", &TestRagdoll::ragdollInfo);
}

void TestRagdoll::OnFirstFrame() {
  // The scene is looked up after a delay, so `gameScene` is null until then.
  Delay(1, [this] { gameScene = GameApp::GetInstance().GetGameScene(); });
}

void TestRagdoll::DisableRigidBody() {
  if (!ragdollInfo) return;
  // Bones that are gone or have no rigid body are passed over. A kinematic body is no longer moved
  // by forces.
  for (const Ref<Object>& bone : ragdollInfo->bones)
    if (Object* live = bone.Get())
      if (auto* body = live->Get<Rigidbody>()) body->SetKinematic(true);
}

void TestRelativeRotation::Reflect(Schema<TestRelativeRotation>& schema) {
  schema.Field("target", &TestRelativeRotation::target).Field("rootTrans", &TestRelativeRotation::rootTrans);
}

void TestRelativeRotation::OnCreate() {
  if (!target || !rootTrans) return;
  // Stores two points, the target's position and one a unit ahead of it, so that the look can be
  // rebuilt later from their difference. If either reference is missing now, both stay zero.
  relativePos = rootTrans->InverseTransformPoint(target->Position());
  relativePos1 = rootTrans->InverseTransformPoint(target->Position() + target->Forward());
}

// The position is taken back through the carrier's frame and the look through the root's; the two agree
// when the tool sits on the root.
void TestRelativeRotation::OnAfterFrame() {
  if (!target || !rootTrans) return;
  target->SetPosition(Owner().TransformPoint(relativePos));
  const Vec3 from = rootTrans->TransformPoint(relativePos);
  const Vec3 to = rootTrans->TransformPoint(relativePos1);
  // Equal points give no direction to look in, so the rotation is then left alone; this is so when
  // OnCreate stored nothing.
  if (glm::length(to - from) > 0) target->SetRotation(LookRotation(to - from));
}

void RayCastScript::Reflect(Schema<RayCastScript>& schema) { schema.Field("life", &RayCastScript::life); }

void RayCastScript::OnFrame() {
  // Cleared first, so that each early return below leaves no strike from an earlier frame.
  struck = false;
  Object* begin = FindObject("Begin");
  Object* end = FindObject("End");
  if (!begin || !end) return;
  // From "Begin" to "End": the line that is logged and drawn.
  const Vec3 toward = end->Position() - begin->Position();
  // Normalising a zero vector would divide by zero, so objects at one spot cast nothing.
  if (glm::length(toward) <= 0) return;
  const Ray ray{begin->Position(), glm::normalize(toward)};
  // The cast runs for `kLength` whatever the distance to "End": with "End" 5 units away, something
  // 60 units along the line still counts. Only layer `kLayer` is tested.
  if (Physics::Raycast(ray, kLength, {LayerMask::Of(kLayer)})) {
    struck = true;
    const Vec3 from = begin->Position();
    const Vec3 to = end->Position();
    Log::Info("({}, {}, {}),({}, {}, {})", from.x, from.y, from.z, to.x, to.y, to.z);
  }
}

void RayCastScript::OnAfterFrame() {
  constexpr Color kCastColour{1, 1, 0, 1};
  if (!struck) return;
  // Looked up again, since either object may have gone since the cast.
  Object* begin = FindObject("Begin");
  Object* end = FindObject("End");
  if (begin && end) Gizmos::Line(begin->Position(), end->Position(), kCastColour);
}

void ShowNormals::Reflect(Schema<ShowNormals>& schema) {
  schema.Field("length", &ShowNormals::length).Field("bias", &ShowNormals::bias);
}

// Gives two points for each vertex, so 3 vertices make 6 points. The list is empty without a
// renderer or mesh.
std::vector<Vec3> ShowNormals::Lines() const {
  std::vector<Vec3> lines;
  const auto* renderer = Owner().Get<MeshRenderer>();
  if (!renderer || !renderer->mesh) return lines;
  // Scaled per axis and moved, with no turn.
  for (const MeshVertex& vertex : renderer->mesh->Vertices()) {
    // With a vertex at x 2, a scale of 3, a position of 1 and no bias, the line starts at x 7. The
    // normal is not scaled, so `length` alone stretches it.
    const Vec3 from = vertex.position * Owner().LocalScale() + Owner().Position() + bias;
    lines.push_back(from);
    lines.push_back(from + vertex.normal * length);
  }
  return lines;
}

void ShowNormals::OnFrame() {
  if (!Gizmos::Shown()) return;
  const std::vector<Vec3> lines = Lines();
  // Steps in twos, because each line is a pair of neighbouring points.
  for (size_t i = 0; i + 1 < lines.size(); i += 2) Gizmos::Line(lines[i], lines[i + 1], kNormalColour);
}
