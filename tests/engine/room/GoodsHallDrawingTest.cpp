
/*
 * Renders three views of the goods hall: the chase, the dock and a fallen body. Only the chase
 * picture has its pixels checked; the later steps check that the ragdoll comes to rest.
 */
#include "../render/RenderFixture.h"
#include "GoodsHall.h"
#include "engine/render/Camera.h"
#include "support/Screens.h"

namespace Testing {
namespace {

using Engine::Vec3;

class GoodsHallDrawingTest : public RenderTest {};

TEST_F(GoodsHallDrawingTest, TheChaseAndAFallenBodyShowUnderTheHallsLamps) {
  Engine::Scenes::Load("GoodsHall");
  const auto figures = Engine::Testing::HallFigures();
  StepFor(3.5f);
  DrawFrame("goods-hall-chase");
  ASSERT_EQ(width, 1280);
  ASSERT_EQ(height, 720);
  const auto& camera = *Engine::Camera::Main();
  // A zombie in the middle of the hall stands out from the floor behind it.
  int standingOut = 0;
  for (Engine::Object* figure : figures) {
    const Vec3 chest = figure->FindDescendant("Chest")->Position() + Vec3(0, 0.08f, 0);
    const Vec3 screen = camera.WorldToScreen(chest);
    // Figures behind the camera or outside the picture have no pixel to compare, so they don't
    // count towards the ten needed.
    if (screen.z <= 0 || screen.x < 0 || screen.x > width || screen.y < 0 || screen.y > height) continue;
    const auto on = PixelAt(screen);
    // The comparison point lies on the floor, 0.9 along both x and z from the chest.
    const auto floor = PixelAt(camera.WorldToScreen(Engine::Flat(chest) + Vec3(0.9f, 0, 0.9f)));
    if (glm::length(glm::vec3(on - floor)) > 20) ++standingOut;
  }
  EXPECT_GE(standingOut, 10);

  StepFor(8);
  Engine::Object& cameraObject = camera.Owner();
  cameraObject.SetPosition({-0.5f, 3.4f, -6.5f});
  cameraObject.SetEulerAngles({18, 55, 0});
  DrawFrame("goods-hall-dock");

  Engine::Ragdoll& fallen = Engine::Testing::BecomeRagdoll(*figures[5]);
  fallen.Body(1)->AddForce({0, 0, 600});
  ASSERT_TRUE(StepUntil([&] { return fallen.IsSleeping(); }, 8));
  // The camera follows the ragdoll's first bone, because the zombie it replaced has been switched
  // off where it stood.
  const Vec3 body = fallen.bones[0].bone->Position();
  cameraObject.SetPosition(body + Vec3(-1.6f, 1.5f, -1.8f));
  cameraObject.LookAt(body);
  DrawFrame("goods-hall-fallen");
}

}  // namespace
}  // namespace Testing
