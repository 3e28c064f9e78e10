/*
 * Casts rays and spheres through small scenes along the z axis and checks which colliders are
 * reported, in what order and at what distance. Each scene is made of fixture shapes whose faces
 * lie at easy coordinates, so the expected numbers follow from position and size. No test here
 * steps the simulation between placing a thing and casting at it, so the casts themselves must see
 * the current state of the objects.
 */
#include "PhysicsFixture.h"

namespace Engine {
namespace {

using testing::ElementsAre;

class CastsTest : public PhysicsTest {
 protected:
  // Keeps the order and any repeats of the hits, so one ElementsAre checks sorting, filtering and
  // one hit per collider together.
  static std::vector<std::string> Names(const std::vector<Physics::Hit>& hits) {
    std::vector<std::string> names;
    for (const auto& hit : hits) names.push_back(hit.collider->Owner().Name());
    return names;
  }
};

TEST_F(CastsTest, ARayReportsTheNearestSurfaceWithoutAStep) {
  Box("Near", {0, 0, 5});
  Box("Far", {0, 0, 9});
  // Any length of direction will do.
  const auto hit = Physics::Raycast({{0, 0, 0}, {0, 0, 7}});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->Owner().Name(), "Near");
  // The box is 1 deep around z = 5, so its near face is at 4.5. The direction has length 7, yet
  // the distance comes out in world units.
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
  EXPECT_NEAR(glm::distance(hit->point, Vec3(0, 0, 4.5f)), 0, 1e-3f);
  EXPECT_NEAR(glm::distance(hit->normal, Vec3(0, 0, -1)), 0, 1e-3f);
  // A limit of 4 ends short of the face at 4.5. A direction of zero length gives no hit.
  EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, 4));
  EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, {0, 0, 0}}));
}

TEST_F(CastsTest, AllHitsComeNearestFirstOncePerColliderThroughTheFilter) {
  // Added out of order by distance, so that sorted results can't come from the order of creation.
  Box("C", {0, 0, 9});
  Box("A", {0, 0, 3});
  auto& trigger = Box("Trigger", {0, 0, 5}, Vec3(1), true);
  auto& enemy = Box("Enemy", {0, 0, 7});
  enemy.Owner().SetLayer(9);
  Box("Bone", {0, 0, 11}).Owner().SetParent(&enemy.Owner());
  const Ray ray{{0, 0, 0}, kForward};

  EXPECT_THAT(Names(Physics::RaycastAll(ray)), ElementsAre("A", "Trigger", "Enemy", "C", "Bone"));
  EXPECT_THAT(Names(Physics::RaycastAll(ray, 20, {.layers = LayerMask::Of(9)})), ElementsAre("Enemy"));
  EXPECT_THAT(Names(Physics::RaycastAll(ray, 20, {.triggers = Physics::Triggers::Ignore})),
              ElementsAre("A", "Enemy", "C", "Bone"));
  // The two exclusions differ in reach: ignore drops one collider, while ignoreTree drops Enemy
  // and also Bone, which is its child.
  EXPECT_THAT(Names(Physics::RaycastAll(ray, 20, {.ignore = &trigger, .ignoreTree = &enemy.Owner()})),
              ElementsAre("A", "C"));
}

TEST_F(CastsTest, CastsSkipWhatTheyStartInside) {
  // The room spans -2 to 2 on each axis, so both casts start within it and must go on to the wall.
  Box("Room", {0, 0, 0}, Vec3(4));
  Box("Wall", {0, 0, 6});
  EXPECT_EQ(Physics::Raycast({{0, 0, 0}, kForward})->collider->Owner().Name(), "Wall");
  EXPECT_EQ(Physics::SphereCast({{0, 0, 0}, kForward}, 0.5f)->collider->Owner().Name(), "Wall");
}

TEST_F(CastsTest, ASphereCastStopsWhereItsCentreIs) {
  Box("Wall", {0, 0, 6});
  // The near side of this box is at x = 0.7, so a sphere of radius 0.5 passes it and one of 0.8
  // catches it.
  Box("Aside", {1.2f, 0, 3});
  const auto hits = Physics::SphereCastAll({{0, 0, 0}, kForward}, 0.5f);
  EXPECT_THAT(Names(hits), ElementsAre("Wall"));
  // Distance is the travel of the centre: the wall's face is at 5.5, less the radius 0.5 gives 5.
  // The point lies on the face itself.
  EXPECT_NEAR(hits[0].distance, 5, 1e-2f);
  EXPECT_NEAR(hits[0].point.z, 5.5f, 1e-2f);
  EXPECT_THAT(Names(Physics::SphereCastAll({{0, 0, 0}, kForward}, 0.8f)), ElementsAre("Aside", "Wall"));
}

TEST_F(CastsTest, CastsFollowObjectsMovedByCodeAndLoseSwitchedOffOnesAtOnce) {
  auto& head = Ball("Head", {3, 1.7f, 5}, 0.15f);
  const Ray aim{{0, 1.7f, 0}, kForward};
  EXPECT_FALSE(Physics::Raycast(aim));
  head.Owner().SetPosition({0, 1.7f, 5});
  EXPECT_EQ(Physics::Raycast(aim)->collider.Get(), &head);
  head.Owner().SetLocalScale(Vec3(4));
  // Scale reaches the radius: 0.15 * 4 = 0.6, so the surface is met at 5 - 0.6 = 4.4.
  EXPECT_NEAR(Physics::Raycast(aim)->distance, 5 - 0.6f, 1e-3f);
  head.SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast(aim));

  // A bone moved by its body, twice between casts, and with nothing moved between two casts.
  auto& body = Object::Create("Body");
  auto& hand = Ball("Hand", {0, 1.7f, 8}, 0.15f);
  hand.Owner().SetParent(&body);
  EXPECT_EQ(Physics::Raycast(aim)->collider.Get(), &hand);
  body.SetPosition({2, 0, 0});
  body.SetPosition({3, 0, 0});
  EXPECT_FALSE(Physics::Raycast(aim));
  // The repeat has no move before it, so a refresh done by the first cast must hold for the
  // second.
  EXPECT_FALSE(Physics::Raycast(aim));
  body.SetPosition({0, 0, 0});
  EXPECT_EQ(Physics::Raycast(aim)->collider.Get(), &hand);
}

TEST_F(CastsTest, AMeshColliderIsHitOnItsTriangles) {
  auto& ramp = Thing("Ramp", {0, 0, 0}).Add<MeshCollider>();
  auto mesh = std::make_shared<TriangleMesh>();
  // A slope where y equals z, so the ray coming down at z = 1 meets it at y = 1.
  mesh->vertices = {{-1, 0, 0}, {1, 0, 0}, {1, 2, 2}, {-1, 2, 2}};
  mesh->indices = {0, 1, 2, 0, 2, 3};
  ramp.SetMesh(mesh);
  const auto hit = Physics::Raycast({{0, 5, 1}, -kUp});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, 1, 1e-3f);
  // The sign is dropped because the test doesn't fix which side of the triangles the normal faces.
  EXPECT_NEAR(std::abs(hit->normal.y), std::sqrt(0.5f), 1e-3f);
}

TEST_F(CastsTest, CollidersAreReadFromContent) {
  Object& figure = Make(R"(
    <Object name="Figure" position="0 0 5">
      <CapsuleCollider radius="0.3" height="2" direction="Y" center="0 1 0" />
      <Object name="Hand" position="1 1 0"><SphereCollider radius="0.1" isTrigger="true" /></Object>
    </Object>)");
  EXPECT_EQ(Physics::Raycast({{0, 1.5f, 0}, kForward})->collider->Owner().Name(), "Figure");
  EXPECT_FALSE(Physics::Raycast({{0, 2.5f, 0}, kForward}));
  EXPECT_EQ(Physics::Raycast({{1, 1, 0}, kForward})->collider->Owner().Name(), "Hand");
  figure.Destroy();
}

}  // namespace
}  // namespace Engine
