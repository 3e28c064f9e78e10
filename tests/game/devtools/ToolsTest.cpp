#include <thread>

#include "engine/physics/Collider.h"
#include "engine/platform/Input.h"
#include "engine/render/Gizmos.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scenes.h"
#include "game/devtools/CameraTuning.h"
#include "game/devtools/ScreenTools.h"
#include "game/devtools/SplitMesh.h"
#include "game/devtools/TestScripts.h"
#include "game/devtools/ThreadScript.h"
#include "game/player/TPSSimpleCameraScript.h"
#include "support/RunTest.h"

namespace {

using Testing::RunTest;

// A cube of 24 vertices, four to a face, so that each corner is written three times.
void AddCube(EditableMesh& mesh, Vec3 centre) {
  const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {-0.5f, 0.5f}) {
      const Vec3 normal = axes[axis] * side * 2.f;
      const Vec3 u = axes[(axis + 1) % 3] * 0.5f;
      const Vec3 v = axes[(axis + 2) % 3] * 0.5f;
      const int first = static_cast<int>(mesh.vertices.size());
      for (Vec3 corner : {-u - v, u - v, u + v, -u + v}) {
        mesh.vertices.push_back(centre + normal * 0.5f + corner);
        mesh.normals.push_back(normal);
        mesh.uv.push_back({0, 0});
      }
      mesh.subMeshes.back().insert(mesh.subMeshes.back().end(),
                                   {first, first + 1, first + 2, first, first + 2, first + 3});
    }
}

using ToolsTest = RunTest;

TEST_F(ToolsTest, TheMeshToolSplitsTwoCubesIntoTwoWeldedPieces) {
  Object& source = Make(R"(<Object name="Crates" position="0 0 4"><SplitMesh /></Object>)");
  auto& tool = source.Require<SplitMesh>();
  tool.mesh = std::make_shared<EditableMesh>();
  tool.mesh->subMeshes.emplace_back();
  AddCube(*tool.mesh, {0, 0, 0});
  AddCube(*tool.mesh, {3, 0, 0});
  tool.Test();
  ASSERT_EQ(tool.finalMeshTrians.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    Object* piece = FindObject(fmt::format("SplitMesh_{}", i));
    ASSERT_NE(piece, nullptr);
    const Mesh& mesh = *piece->Require<MeshRenderer>().mesh;
    // Only the eight welded corners stay.
    EXPECT_EQ(mesh.Vertices().size(), 8u);
    EXPECT_EQ(mesh.TriangleCount(), 12);
    auto& box = piece->Require<BoxCollider>();
    EXPECT_TRUE(box.IsTrigger());
    EXPECT_EQ(box.Size(), Vec3(1));
    EXPECT_EQ(box.Center(), Vec3(3.f * i, 0, 0));
    EXPECT_EQ(piece->LocalPosition(), Vec3(0, 0, 4));
  }

  // A triangle that touches two pieces joins them.
  EditableMesh bridged;
  bridged.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 0, 0}, {6, 0, 0},
                      {5, 1, 0}, {1, 0, 0}, {5, 0, 0}, {3, 3, 0}};
  bridged.subMeshes = {{0, 1, 2, 3, 4, 5, 6, 7, 8}};
  const auto pieces = SplitMesh::FindPieces(bridged);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].size(), 9u);
}

// The helper segments drawn this frame in one colour.
std::vector<Gizmos::Segment> QueuedIn(Color color) {
  std::vector<Gizmos::Segment> found;
  for (const Gizmos::Segment& segment : Gizmos::Queued())
    if (segment.color == color) found.push_back(segment);
  return found;
}

TEST_F(ToolsTest, TheToolsDrawTheirHelperLinesOnlyWhileTheSwitchIsOn) {
  auto& tool = Make(R"(<Object name="Crates" position="0 0 4"><SplitMesh /></Object>)").Require<SplitMesh>();
  tool.mesh = std::make_shared<EditableMesh>();
  tool.mesh->subMeshes.emplace_back();
  AddCube(*tool.mesh, {0, 0, 0});
  AddCube(*tool.mesh, {3, 0, 0});
  tool.Test();
  tool.gizmosColors[1] = {0, 1, 0, 1};
  Object& marked = Make(
      R"(<Object name="Marked" position="0 0 10" scale="2"><MeshRenderer /><ShowNormals length="0.5" /></Object>)");
  marked.Require<MeshRenderer>().mesh =
      std::make_shared<Mesh>(std::vector<MeshVertex>{{{1, 0, 0}, {0, 1, 0}, kWhite, {0, 0}},
                                                     {{0, 0, 1}, {1, 0, 0}, kWhite, {0, 0}},
                                                     {{0, 1, 0}, {0, 0, 1}, kWhite, {0, 0}}},
                             std::vector<uint32_t>{0, 1, 2});
  Make(R"(<Object name="Begin" position="0 1 20" />)");
  Make(R"(<Object name="End" position="0 1 30" />)");
  Object& post =
      Make(R"(<Object name="Post" position="0 1 25" layer="11"><BoxCollider size="1 1 1" /></Object>)");
  auto& cast = Make("<Object><RayCastScript /></Object>").Require<RayCastScript>();
  Step(2);
  EXPECT_TRUE(Gizmos::Queued().empty());

  Gizmos::Show(true);
  Step();
  // Each piece's eight welded corners, each a small sphere of three circles, in the piece's colour.
  const auto white = QueuedIn(kWhite);
  const auto green = QueuedIn({0, 1, 0, 1});
  ASSERT_EQ(white.size(), green.size());
  ASSERT_FALSE(white.empty());
  EXPECT_EQ(white.size() % 8, 0u);
  for (const Gizmos::Segment& segment : green) {
    // Around a corner of the second cube, which the tool's object moves 4 along z.
    const Vec3 corner = glm::round((segment.from - Vec3(3, 0, 4)) * 2.f) / 2.f + Vec3(3, 0, 4);
    EXPECT_NEAR(glm::length(segment.from - corner), 0.01f, 1e-4f);
    EXPECT_EQ(glm::abs(corner - Vec3(3, 0, 4)), Vec3(0.5f));
  }
  // The normals, in red, from each vertex scaled by the object and moved to it, with no turn.
  const auto normals = QueuedIn({1, 0, 0, 1});
  ASSERT_EQ(normals.size(), 3u);
  EXPECT_EQ(normals[0].from, Vec3(2, 0, 10));
  EXPECT_EQ(normals[0].to, Vec3(2, 0.5f, 10));
  // The cast from "Begin" strikes the post, so its line shows; once the post is gone, it does not.
  ASSERT_TRUE(cast.struck);
  const auto line = QueuedIn({1, 1, 0, 1});
  ASSERT_EQ(line.size(), 1u);
  EXPECT_EQ(line[0].from, Vec3(0, 1, 20));
  EXPECT_EQ(line[0].to, Vec3(0, 1, 30));
  post.Destroy();
  Step(2);
  EXPECT_FALSE(cast.struck);
  EXPECT_TRUE(QueuedIn({1, 1, 0, 1}).empty());
  Gizmos::Show(false);
}

TEST_F(ToolsTest, ASecondSubMeshIsTakenOutAlone) {
  auto& tool = Make(R"(<Object name="Crates" scale="2"><SplitMesh /></Object>)").Require<SplitMesh>();
  tool.mesh = std::make_shared<EditableMesh>();
  tool.mesh->subMeshes.emplace_back();
  AddCube(*tool.mesh, {0, 0, 0});
  tool.SplitBySubMesh();
  EXPECT_EQ(FindObject("Split"), nullptr);
  tool.mesh->subMeshes.emplace_back();
  AddCube(*tool.mesh, {3, 0, 0});
  std::swap(tool.mesh->subMeshes[0], tool.mesh->subMeshes[1]);
  tool.SplitBySubMesh();
  ASSERT_NE(FindObject("Split"), nullptr);
  ASSERT_TRUE(tool.lastSplit);
  EXPECT_EQ(tool.lastSplit->vertices.size(), 24u);
  EXPECT_EQ(tool.lastSplit->vertices.front(), Vec3(2.5f, -0.5f, -0.5f));
  // The source has no second texture set, and none is made up.
  EXPECT_EQ(tool.lastSplit->uv.size(), 24u);
  EXPECT_TRUE(tool.lastSplit->uv2.empty());
  EXPECT_EQ(FindObject("Split")->LocalScale(), Vec3(2));
}

TEST_F(ToolsTest, TheWorkerThreadWritesThePointAndStopsWhenAsked) {
  auto& worker = Make("<Object><ThreadScript /></Object>").Require<ThreadScript>();
  Step();
  ASSERT_TRUE(worker.IsWorking());
  EXPECT_EQ(ThreadScript::Point(), Vec3(800));
  // One round of the worker: a pause, then the point under the lock.
  std::this_thread::sleep_for(ThreadScript::kPause + ThreadScript::kHeld * 3);
  ASSERT_EQ(worker.Rounds(), 1);
  const Vec3 written = ThreadScript::Point();
  EXPECT_LT(written.x, 10);
  EXPECT_LT(written.z, 10);
  Step();
  EXPECT_EQ(ThreadScript::Point(), Vec3(800));
  // Stopped in its pause, it ends at once.
  const auto asked = std::chrono::steady_clock::now();
  worker.StopThread();
  EXPECT_FALSE(worker.IsWorking());
  EXPECT_LT(std::chrono::steady_clock::now() - asked, ThreadScript::kPause / 2);
  // Destroyed while working, it stops first.
  Object& second = Make("<Object><ThreadScript /></Object>");
  Step();
  ASSERT_TRUE(second.Require<ThreadScript>().IsWorking());
  second.DestroyNow();
  Step();
}

TEST_F(ToolsTest, TheFrameCounterReportsAfterThreeIntervals) {
  FPSCounter counter;
  counter.updateInterval = 1;
  counter.timeleft = 1;
  float now = 0;
  for (int frame = 0; frame < 90; ++frame) counter.Sample(now += 0.025f);
  EXPECT_FALSE(counter.HasFPS());
  EXPECT_NEAR(counter.GetFPS(), 40, 0.01);
  // Two samples at one moment are no frame.
  counter.Sample(now);
  for (int frame = 0; frame < 40; ++frame) counter.Sample(now += 0.025f);
  EXPECT_TRUE(counter.HasFPS());
  EXPECT_TRUE(std::isfinite(counter.GetFPS()));
}

TEST_F(ToolsTest, TheScreenFadeReachesItsTargetAndStays) {
  auto& fade = Make(R"(<Object name="CameraFade"><CameraFadeScript /></Object>)").Require<CameraFadeScript>();
  EXPECT_EQ(CameraFadeScript::GetInstance(), &fade);
  fade.StartFade({1, 0, 0, 0.5f}, 0);
  fade.Advance(1);
  EXPECT_EQ(fade.m_CurrentScreenOverlayColor.r, 1);
  EXPECT_EQ(fade.GetAlpha(), 0.5f);
  // A fade of the colour alone ends at its colour.
  fade.StartFade({0, 0, 1, 0.5f}, 0.5f);
  for (int frame = 0; frame < 60; ++frame) fade.Advance(Testing::kFrame);
  EXPECT_EQ(fade.m_CurrentScreenOverlayColor.r, 0);
  EXPECT_EQ(fade.m_CurrentScreenOverlayColor.b, 1);
  // Clearing after a fade to black ends clear.
  fade.FadeInBlack();
  for (int frame = 0; frame < 70; ++frame) fade.Advance(Testing::kFrame);
  EXPECT_EQ(fade.GetAlpha(), 1);
  fade.FadeOutBlack();
  for (int frame = 0; frame < 70; ++frame) fade.Advance(Testing::kFrame);
  EXPECT_EQ(fade.GetAlpha(), 0);
}

TEST_F(ToolsTest, TheCameraPanelButtonsTuneTheCamera) {
  Make("<Object><TPSSimpleCameraScript /><CameraTuningPanel /></Object>");
  auto* camera = Stage().GetInChildren<Kestrune::TPSSimpleCameraScript>();
  ASSERT_NE(camera, nullptr);
  const float swing = camera->swingSpeedVertical;
  const float turn = camera->swingSpeedHorizontal;
  auto tap = [&](Vec2 at) {
    Input::QueuePointer(Input::PointerAction::Down, 0, at);
    Step();
    Input::QueuePointer(Input::PointerAction::Up, 0, at);
    Step(2);
  };
  // "Vertical ++" on the top row, then "H --" on the next.
  tap({300, 720 - 30});
  EXPECT_FLOAT_EQ(camera->swingSpeedVertical, swing + 0.05f);
  tap({75, 720 - 90 - 38});
  EXPECT_FLOAT_EQ(camera->swingSpeedHorizontal, turn - 0.05f);
  auto& panel = Stage().GetInChildren<CameraTuningPanel>()->showGunShootRows;
  panel = true;
  const float stability = camera->stability.stabilityHMin;
  Step();
  // The gun rows' toggle, then "++" on the horizontal minimum row.
  tap({50, 720 - 670 - 25});
  ASSERT_TRUE(camera->showGunShootRows);
  Input::QueuePointer(Input::PointerAction::Down, 0, {380, 720 - 300 - 25});
  Step();
  Input::QueuePointer(Input::PointerAction::Up, 0, {380, 720 - 300 - 25});
  Step(2);
  EXPECT_NEAR(camera->stability.stabilityHMin, stability + 0.1f, 1e-5);
}

}  // namespace
