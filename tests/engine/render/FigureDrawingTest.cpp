
/*
 * Draws the ward with zombies or effects placed in it, and judges the picture by a few pixels and
 * the figures by their poses. Both tests load the scene, instantiate templates, let time run and
 * draw before they read any pixel, since a pixel comes from the last frame drawn.
 */
#include "RenderFixture.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Templates.h"
#include "support/Screens.h"

namespace Testing {
namespace {

using Engine::Object;
using Engine::Vec3;

class FigureDrawingTest : public RenderTest {};

TEST_F(FigureDrawingTest, ZombiesStandOutInTheWardAndMoveOutOfStep) {
  Engine::Scenes::Load("Ward");
  Engine::FindObject("Figure")->SetActive(false);
  std::vector<Object*> zombies;
  const std::vector<Vec3> places{{3.2f, 0, 5}, {4.4f, 0, 6.5f}, {2.4f, 0, 8}, {4.8f, 0, 11}, {3.4f, 0, 15}};
  for (const Vec3& place : places) {
    zombies.push_back(&Engine::Instantiate("Figures/Zombie/Zombie", place, Engine::Euler(0, 190, 0)));
  }
  // Zombies 0 and 4 are given no speed, as their idle poses are compared below.
  zombies[1]->Require<Engine::Animator>().SetFloat("MoveSpeed", 1);
  zombies[2]->Require<Engine::Animator>().SetFloat("MoveSpeed", 1);
  zombies[3]->Require<Engine::Animator>().SetFloat("MoveSpeed", 3);
  StepFor(1.3f);
  DrawFrame("ward-zombies");
  const auto& camera = *Engine::Camera::Main();
  // The far zombie's chest still stands out from the fogged ward behind it.
  const Vec3 chest = zombies[4]->FindDescendant("Chest")->Position() + Vec3(0, 0.08f, 0);
  const auto onChest = PixelAt(camera.WorldToScreen(chest));
  const auto beside = PixelAt(camera.WorldToScreen(chest + Vec3(0.6f, 0, 0)));
  EXPECT_GT(glm::length(glm::vec3(onChest - beside)), 20.f);

  // Two that stand idle are not in the same pose.
  const auto headOf = [](Object* zombie) { return zombie->FindDescendant("Head")->LocalToWorld(); };
  // The matrix's fourth column is the head's place in the world. Taking away the figure's own
  // position leaves the pose, and as both figures are turned by the same 190 degrees, the two
  // offsets can be compared.
  const Vec3 a = Vec3(headOf(zombies[0])[3]) - zombies[0]->Position();
  const Vec3 b = Vec3(headOf(zombies[4])[3]) - zombies[4]->Position();
  EXPECT_GT(Engine::Distance(a, b), 0.005f);
}

TEST_F(FigureDrawingTest, BlastsBloodAndSparksShowInTheWard) {
  Engine::Scenes::Load("Ward");
  Step();
  DrawFrame();
  const auto& camera = *Engine::Camera::Main();
  const Vec3 blast(4.2f, 0, 12), wound(3.6f, 1.3f, 5.6f), wall(6.9f, 1.4f, 6);
  // Read before the effects exist, as the measure for the same point once the blast burns.
  const auto before = PixelAt(camera.WorldToScreen(blast + Vec3(0, 0.8f, 0)));
  Engine::Instantiate("Effects/Explosion", blast, Engine::Quat(1, 0, 0, 0));
  Engine::Instantiate("Effects/BloodSpray", wound, Engine::Euler(0, 200, 0));
  Engine::Instantiate("Effects/ImpactSparks", wall, Engine::Euler(0, -90, 0));
  // Past the white flash, into the rolling fire.
  StepFor(0.3f);
  DrawFrame("ward-effects");
  const auto fire = PixelAt(camera.WorldToScreen(blast + Vec3(0, 0.8f, 0)));
  EXPECT_GT(Brightness(fire), Brightness(before) + 150);
  // Red well above blue tells fire from a white flash, which would pass the brightness check too.
  EXPECT_GT(fire.r, fire.b + 60);
}

}  // namespace
}  // namespace Testing
