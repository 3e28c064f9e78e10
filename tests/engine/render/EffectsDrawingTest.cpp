#include "RenderFixture.h"
#include "engine/core/RunState.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffects.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/Templates.h"

namespace Testing {
namespace {

using Engine::Camera;
using Engine::Object;
using Engine::Vec3;

// A camera at the origin looking along +z at a glowing red block 5 m away, on a dark ground.
constexpr std::string_view kStage = R"(
<Object name="Stage">
  <Object name="Eye" tag="MainCamera"><Camera fieldOfView="40" nearClip="0.1" farClip="300" background="#101010" /></Object>
  <Object name="Block" position="0 0 5">
    <MeshRenderer><mesh><Box size="1.2 1.2 0.2" color="#e02020" glow="1" /></mesh></MeshRenderer>
  </Object>
</Object>)";

class EffectsDrawingTest : public RenderTest {
 protected:
  EffectsDrawingTest() : stage(Make(kStage)), camera(stage.Find("Eye")->Require<Camera>()) {}

  glm::ivec3 Centre() { return PixelAt(width / 2.f, height / 2.f); }

  Object& stage;
  Camera& camera;
};

TEST_F(EffectsDrawingTest, SaturationWashesTheViewOutAboveItsQualityAndNotBelow) {
  Step();
  DrawFrame();
  const auto red = Centre();
  ASSERT_GT(red.r, red.g + 100);

  auto& effect = camera.Owner().Add<Engine::SaturationEffect>();
  effect.saturation = 0;
  DrawFrame();
  const auto grey = Centre();
  EXPECT_LE(std::abs(grey.r - grey.g), 2);
  EXPECT_LE(std::abs(grey.g - grey.b), 2);
  EXPECT_GT(grey.r, 20);

  // The plainest machines go without.
  Engine::Device().qualityLevel = 0;
  DrawFrame();
  EXPECT_EQ(Centre(), red);
  Engine::Device().qualityLevel = 2;
}

TEST_F(EffectsDrawingTest, BlursSpreadAnEdgeAndTheRadialBlurStreaksOutFromTheCentre) {
  stage.Find("Block")->SetPosition({1.2f, 0, 5});
  Step();
  DrawFrame();
  // The left and right edges of the block's face, one nearer the centre of the view and one further out.
  const Vec3 edge = camera.WorldToScreen({0.6f, 0, 4.9f});
  const Vec3 farEdge = camera.WorldToScreen({1.8f, 0, 4.9f});
  const auto inside = PixelAt(edge.x + 8, edge.y), outside = PixelAt(edge.x - 8, edge.y);
  const auto beyond = PixelAt(farEdge.x + 16, farEdge.y);
  ASSERT_GT(inside.r, outside.r + 100);

  auto& blur = camera.Owner().Add<Engine::BlurEffect>();
  blur.radius = 20;
  DrawFrame();
  EXPECT_LT(PixelAt(edge.x + 8, edge.y).r, inside.r - 10);
  EXPECT_GT(PixelAt(edge.x - 8, edge.y).r, outside.r + 10);
  blur.SetEnabled(false);

  // Radial streaks run out from the centre of the view: the block smears outwards past its far edge, and
  // the view between it and the centre stays dark.
  auto& radial = camera.Owner().Add<Engine::RadialBlurEffect>();
  radial.blurFactor = 2;
  radial.lerpFactor = 1;
  DrawFrame();
  EXPECT_GT(PixelAt(farEdge.x + 16, farEdge.y).r, beyond.r + 40);
  EXPECT_LT(PixelAt(edge.x - 16, edge.y).r, outside.r + 10);
}

// The glowing block bleeds light onto the dark ground round it, on the machines good enough for it.
TEST_F(EffectsDrawingTest, BloomGlowsRoundWhatIsBrightOnlyOnTheBestMachines) {
  Step();
  DrawFrame();
  const Vec3 edge = camera.WorldToScreen({0.6f, 0, 4.9f});
  const auto beside = PixelAt(edge.x + 6, edge.y);
  const auto inside = PixelAt(edge.x - 8, edge.y);
  const auto far = PixelAt(edge.x + 300, edge.y);
  ASSERT_LT(beside.r, 30);

  auto& bloom = camera.Owner().Add<Engine::BloomEffect>();
  bloom.threshold = 0.3f;
  bloom.intensity = 1;
  bloom.radius = 24;
  DrawFrame();
  EXPECT_GT(PixelAt(edge.x + 6, edge.y).r, beside.r + 20);
  EXPECT_GE(PixelAt(edge.x - 8, edge.y).r, inside.r);
  // Far from the block the ground stays about as it was.
  EXPECT_LT(Brightness(PixelAt(edge.x + 300, edge.y)), Brightness(far) + 5);
  Engine::Device().qualityLevel = 1;
  DrawFrame();
  EXPECT_EQ(PixelAt(edge.x + 6, edge.y), beside);
  Engine::Device().qualityLevel = 2;
}

TEST_F(EffectsDrawingTest, LayersAreCulledBeyondTheirOwnDistance) {
  Object& block = *stage.Find("Block");
  block.SetPosition({0, 0, 40});
  block.SetLayer(12);
  Step();
  DrawFrame();
  const auto seen = Centre();
  ASSERT_GT(seen.r, seen.g + 60);

  camera.layerCullDistances[12] = 30;
  DrawFrame();
  EXPECT_LT(Brightness(Centre()), 60);
  // Other layers keep to the far plane.
  block.SetLayer(13);
  DrawFrame();
  EXPECT_EQ(Centre(), seen);
}

TEST_F(EffectsDrawingTest, ParticlesOfOneMaterialAreOneDrawAndLightTheView) {
  stage.Find("Block")->SetActive(false);
  Step();
  DrawFrame();
  const auto dark = Centre();
  // Particles stay where they were let go, so the systems are made where they stand.
  for (float x : {-0.2f, 0.2f}) {
    Make(fmt::format(
        R"(<Object name="Glow" position="{} 0 4"><ParticleSystem seed="3" duration="1" lifetime="5"
        speed="0" size="0.6" startColor="#ffd080" endColor="#ffd080" shape="Point">
        <bursts><Burst count="3" /></bursts></ParticleSystem></Object>)",
        x));
  }
  Step();
  DrawFrame();
  EXPECT_EQ(Engine::RunState<Engine::RenderWorld>().frameDraws.size(), 1u);
  EXPECT_GT(Brightness(Centre()), Brightness(dark) + 150);
}

}  // namespace
}  // namespace Testing
