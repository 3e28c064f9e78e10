#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "game/battle/scene/BakedLight.h"
#include "game/battle/scene/SceneRecords.h"
#include "support/RunTest.h"

namespace Kestrune {
namespace {

using Engine::MeshRenderer;

class SceneRecordsTest : public ::Testing::RunTest {};

const char* const kBox = R"(<MeshRenderer><mesh><Box size="1" color="#808080" /></mesh></MeshRenderer>)";

// A light pass over a holder whose renderers take their light together: each takes its own entry and is
// merged as fixed geometry, the holder stays where it stands whatever place its record names, and the
// level's set-up runs once, after the overlay's least time.
TEST_F(SceneRecordsTest, ALightPassHandsAGroupItsEntriesAndNeverMovesTheHolder) {
  Object& holder = Make(fmt::format(R"(<Object name="Prefabs" position="1 0 0">
      <ScenePrefabs>
        <lightInfos>
          <Light levels="0" childname="Ward" position="40 0 0" rotation="0 90 0">
            <renderlightInfo>
              <Entry lightMapIndex="2" lightMapTillingOffset="0.5 0.5 0 0" />
              <Entry lightMapIndex="3" lightMapTillingOffset="0.5 0.5 0.5 0" />
            </renderlightInfo>
          </Light>
        </lightInfos>
      </ScenePrefabs>
      <BakedLightGroup renders="@A, @B" />
      <Object name="A">{0}</Object>
      <Object name="B" position="2 0 0">{0}</Object>
    </Object>)",
                                    kBox));
  int setUps = 0;
  holder.Require<ScenePrefabs>().DoLoad(
      0, [&] { ++setUps; }, true);
  StepFor(1);
  EXPECT_EQ(setUps, 0) << "the overlay holds for its least time";
  StepFor(0.6f);
  EXPECT_EQ(setUps, 1);
  const auto& group = holder.Require<BakedLightGroup>();
  EXPECT_EQ(group.LightOf(0).lightMapIndex, 2);
  EXPECT_EQ(group.LightOf(1).lightMapIndex, 3);
  EXPECT_EQ(group.LightOf(1).lightMapTillingOffset, Vec4(0.5f, 0.5f, 0.5f, 0));
  for (const char* name : {"A", "B"})
    EXPECT_TRUE(holder.Find(name)->Require<MeshRenderer>().isStatic) << name;
  EXPECT_EQ(holder.Position(), Vec3(1, 0, 0));
  EXPECT_EQ(holder.LocalEuler(), Vec3(0));
}

TEST_F(SceneRecordsTest, AGroupGivenAShortListKeepsTheRestAsTheyWereAndSaysSo) {
  Object& holder = Make(fmt::format(R"(<Object name="Group"><BakedLightGroup renders="@A, @B" />
      <Object name="A">{0}</Object><Object name="B">{0}</Object></Object>)",
                                    kBox));
  holder.Require<BakedLightGroup>().SetRenderLightInfo({{.lightMapIndex = 4}});
  EXPECT_EQ(holder.Require<BakedLightGroup>().LightOf(0).lightMapIndex, 4);
  EXPECT_EQ(holder.Require<BakedLightGroup>().LightOf(1).lightMapIndex, -1);
  EXPECT_FALSE(holder.Find("B")->Require<MeshRenderer>().isStatic);
  EXPECT_EQ(TakeErrors().size(), 1u);
}

// Records make a box and a capsule under their parent, each on its own layer and local pose; the box stops a
// ray as any wall does, on the parent's far side where the parent's turn puts it.
TEST_F(SceneRecordsTest, ColliderRecordsMakeCollidersThatCastsMeet) {
  Object& scene = Make(R"(<Object name="Ward">
    <Object name="Walls" position="0 0 10" rotation="0 90 0" />
    <Object name="Colliders">
      <SceneColliders>
        <allColliders>
          <Set levels="0" obj="@Walls">
            <colliderInfos>
              <Info type="BOX" name="Door" layer="11" position="0 0 -3" center="0 1 0" size="1 2 4" />
              <Info type="CAPSULE" name="Post" layer="15" position="0 0 3" radius="0.3" height="3" direction="2" />
            </colliderInfos>
          </Set>
        </allColliders>
      </SceneColliders>
    </Object>
  </Object>)");
  Object& parent = *scene.Find("Walls");
  auto& records = scene.Find("Colliders")->Require<SceneColliders>();
  SceneColliders::CreateSceneColliders(records.allColliders[0]);
  Object* door = parent.Find("Door");
  Object* post = parent.Find("Post");
  ASSERT_TRUE(door && post);
  EXPECT_EQ(door->Layer(), 11);
  EXPECT_EQ(post->Layer(), 15);
  EXPECT_EQ(door->Require<BoxCollider>().Size(), Vec3(1, 2, 4));
  const auto& capsule = post->Require<CapsuleCollider>();
  EXPECT_FLOAT_EQ(capsule.Radius(), 0.3f);
  EXPECT_FLOAT_EQ(capsule.Height(), 3);
  EXPECT_EQ(capsule.Direction(), CapsuleAxis::Z);
  // Turned a quarter about y, the parent's -z lies at world -x.
  EXPECT_NEAR(door->Position().x, -3, 1e-4f);
  Step();
  const auto hit = Engine::Physics::Raycast({{-3, 5, 10}, {0, -1, 0}}, 10, {.layers = LayerMask::Of(11)});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, 2, 1e-3f);
  EXPECT_EQ(hit->collider->Owner().Name(), "Door");

  records.DoLoad(3);
  EXPECT_EQ(records.curLevelIndex, 3);
  int found = 0;
  records.SeekGameObjectInCollection(parent, [&](const std::string& name, BindLevel& levels) {
    EXPECT_EQ(name, "Walls");
    EXPECT_TRUE(levels.GetEnable(0));
    ++found;
  });
  EXPECT_EQ(found, 1);
}

// Two boxes merge into one fixed mesh where they stood, and are switched off; the set loads a missing piece
// from its template, movable, and takes its pieces apart again.
TEST_F(SceneRecordsTest, AMergingSetMergesItsPiecesWhereTheyStandAndTakesThemApart) {
  AddFile("Levels/Ward/Bench.xml", fmt::format(R"(<Object name="Bench">{}</Object>)", kBox));
  Object& holder = Make(fmt::format(R"(<Object name="Ward" position="0 0 5">
      <RunTimeMeshCombine><bindLevelInfo levels="2" /><allObjects><Piece childname="Bed" /></allObjects></RunTimeMeshCombine>
      <Object name="Bed" position="-2 0 0" scale="2 1 1"><MeshRenderer static="true"><mesh><Box size="1" /></mesh></MeshRenderer></Object>
      <Object name="Locker" position="3 1 0">{}</Object>
    </Object>)",
                                    kBox));
  auto& combine = holder.Require<RunTimeMeshCombine>();
  Object* bed = holder.Find("Bed");
  Object* locker = holder.Find("Locker");
  combine.AddObject(*locker);
  EXPECT_TRUE(combine.ContainObject("Locker"));
  EXPECT_FALSE(combine.ContainObject("Bench"));

  const int triangles = bed->Require<MeshRenderer>().mesh->TriangleCount() +
                        locker->Require<MeshRenderer>().mesh->TriangleCount();
  Object* merged = combine.CombineMesh({bed, locker});
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(merged->Name(), RunTimeMeshCombine::kCombined);
  EXPECT_FALSE(bed->IsActiveSelf());
  EXPECT_FALSE(locker->IsActiveSelf());
  const auto& renderer = merged->Require<MeshRenderer>();
  EXPECT_TRUE(renderer.isStatic);
  ASSERT_TRUE(renderer.mesh);
  EXPECT_EQ(renderer.mesh->TriangleCount(), triangles);
  const Bounds world = renderer.WorldBounds();
  EXPECT_NEAR(world.min.x, -3, 1e-4f) << "the bed keeps its width of two";
  EXPECT_NEAR(world.max.x, 3.5f, 1e-4f);
  EXPECT_NEAR(world.max.y, 1.5f, 1e-4f);
  EXPECT_NEAR(world.min.z, 4.5f, 1e-4f);

  combine.AddObject(Object::Create("Bench"));
  combine.Load("Levels/Ward", 1);
  EXPECT_EQ(holder.Find("Bench"), nullptr) << "level 1 is not the set's";
  combine.Load("Levels/Ward", 2);
  ASSERT_NE(holder.Find("Bench"), nullptr);
  EXPECT_FALSE(bed->Require<MeshRenderer>().isStatic);
  combine.DetachAllChildren();
  for (const char* name : {"Bed", "Locker", "Bench"}) EXPECT_EQ(holder.Find(name), nullptr) << name;
  EXPECT_NE(holder.Find(RunTimeMeshCombine::kCombined), nullptr);
}

}  // namespace
}  // namespace Kestrune
