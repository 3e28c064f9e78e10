
#include "RenderFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Gizmos.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scenes.h"
#include "support/Screens.h"

namespace Testing {
namespace {

using Engine::Camera;
using Engine::FindObject;
using Engine::Vec3;

class WorldDrawingTest : public RenderTest {};

TEST_F(WorldDrawingTest, AFrameWithNoCameraIsBlack) {
  DrawFrame();
  EXPECT_EQ(PixelAt(width / 2.f, height / 2.f), glm::ivec3(0));
}

TEST_F(WorldDrawingTest, TheWardIsLitFoggedAndSavedAsAPicture) {
  Engine::Scenes::Load("Ward");
  Step();
  DrawFrame("ward");
  const Camera& camera = *Camera::Main();
  // The floor right under a strip light is brighter than the floor between two of them.
  const auto underLight = PixelAt(camera.WorldToScreen({3.6f, 0, 9}));
  const auto betweenLights = PixelAt(camera.WorldToScreen({3.6f, 0, 6}));
  EXPECT_GT(Brightness(underLight), Brightness(betweenLights) + 20);
  // The figure's soft shadow darkens the floor at its feet.
  const Vec3 besideFeet = FindObject("Figure")->Position() + Vec3(0.25f, 0, -0.1f);
  const auto shadowed = PixelAt(camera.WorldToScreen(besideFeet));
  // Far down the ward the walls fade into the fog's colour (#1b2a30); near ones do not.
  const auto far = PixelAt(camera.WorldToScreen({0.05f, 2.2f, 17.5f}));
  const auto near = PixelAt(camera.WorldToScreen({0.05f, 2.2f, 3}));
  const glm::ivec3 fog(0x1b, 0x2a, 0x30);
  EXPECT_LT(glm::length(glm::vec3(far - fog)), 40.f) << far.r << " " << far.g << " " << far.b;
  EXPECT_GT(glm::length(glm::vec3(near - fog)), 80.f) << near.r << " " << near.g << " " << near.b;

  FindObject("Figure/Shadow")->SetActive(false);
  DrawFrame();
  EXPECT_GT(Brightness(PixelAt(camera.WorldToScreen(besideFeet))), Brightness(shadowed) + 60);
}

TEST_F(WorldDrawingTest, ACameraLeavesOutLayersNotInItsMaskAndFillsItsRenderTexture) {
  Engine::Scenes::Load("Ward");
  auto& second = FindObject("Second Camera")->Require<Camera>();
  second.targetTexture = Engine::RenderTexture::Create(width ? width : 1280, height ? height : 720);
  Step();
  EXPECT_EQ(second.targetTexture->DrawCount(), 0);
  EXPECT_TRUE(second.targetTexture->ReadPixels().empty()) << "nothing to read before the first drawing";
  DrawFrame();
  EXPECT_EQ(second.targetTexture->DrawCount(), 1);
  const Vec3 marker = FindObject("Marker")->Position();
  const Camera& main = *Camera::Main();
  const auto seen = PixelAt(main.WorldToScreen(marker));
  // The marker glows #b57bff in the main camera, over a floor of teal tiles.
  EXPECT_GT(seen.r, seen.g + 40);

  const auto pixels = second.targetTexture->ReadPixels();
  ASSERT_EQ(pixels.size(), static_cast<size_t>(width) * height * 4);
  const auto atTexture = [&](Vec3 screen) {
    const size_t row = static_cast<size_t>(height - 1 - static_cast<int>(screen.y));
    const uint8_t* pixel = pixels.data() + (row * width + static_cast<size_t>(screen.x)) * 4;
    return glm::ivec3(pixel[0], pixel[1], pixel[2]);
  };
  // The second camera sees the room behind where the marker is, and the same figure as the main one.
  const auto behindMarker = atTexture(second.WorldToScreen(marker));
  EXPECT_LT(behindMarker.r, behindMarker.g);
  const Vec3 figure = FindObject("Figure")->Position() + Vec3(0, 1.1f, 0);
  EXPECT_LT(
      glm::length(glm::vec3(atTexture(second.WorldToScreen(figure)) - PixelAt(main.WorldToScreen(figure)))),
      12.f);

  // A camera switched off leaves its picture as it was.
  second.SetEnabled(false);
  DrawFrame();
  EXPECT_EQ(second.targetTexture->DrawCount(), 1);
}

TEST_F(WorldDrawingTest, TheSideFacingALightIsBrighterThanTheSideAway) {
  Make(R"(<Object name="Sun" rotation="30 -60 0"><Light kind="Directional" intensity="1.2" /></Object>)");
  Make(R"(<Object name="Lighting"><SceneLighting ambient="0.15 0.15 0.15" /></Object>)");
  Make(R"(<Object name="Crate" position="0 0 5" rotation="0 45 0">
            <MeshRenderer><mesh occlusion="0"><Box size="1.5" /></mesh></MeshRenderer>
          </Object>)");
  auto& eye = Make(R"(<Object name="Eye" position="0 1.5 0" rotation="15 0 0"><Camera /></Object>)");
  Step();
  DrawFrame();
  const Camera& camera = eye.Require<Camera>();
  // The sun shines from the upper right, towards -x: of the two faces in view, the right one is lit.
  const Vec3 centre(0, 0, 5);
  const Vec3 left = centre + Engine::Euler(0, 45, 0) * Vec3(0, 0, -0.75f);
  const Vec3 right = centre + Engine::Euler(0, 45, 0) * Vec3(0.75f, 0, 0);
  const auto lit = PixelAt(camera.WorldToScreen(right));
  const auto shaded = PixelAt(camera.WorldToScreen(left));
  EXPECT_GT(Brightness(lit), Brightness(shaded) + 120);
  EXPECT_GT(Brightness(shaded), 0);
}

// A box in the dark, lit by nothing: the plain camera sees it black, one drawing with an unlit replacement
// material sees its own colour, and the box keeps its material for the others.
TEST_F(WorldDrawingTest, AReplacementMaterialDrawsEverythingTheCameraSeesWithIt) {
  Make(R"(<Object name="Lighting"><SceneLighting ambient="0 0 0" /></Object>)");
  Make(R"(<Object name="Crate" position="0 0 5">
            <MeshRenderer><mesh occlusion="0"><Box size="1.5" color="#e02020" /></mesh></MeshRenderer>
          </Object>)");
  auto& plain = Make(R"(<Object name="Eye"><Camera background="#000000" /></Object>)").Require<Camera>();
  auto& unlit =
      Make(R"(<Object name="Map"><Camera background="#000000" depth="1" /></Object>)").Require<Camera>();
  unlit.targetTexture = Engine::RenderTexture::Create(64, 64);
  unlit.replacementMaterial = Engine::LoadAsset<Engine::Material>("Materials/Glow");
  Step();
  DrawFrame();
  EXPECT_LT(Brightness(PixelAt(plain.WorldToScreen({0, 0, 5}))), 30);
  const auto pixels = unlit.targetTexture->ReadPixels();
  ASSERT_EQ(pixels.size(), 64u * 64 * 4);
  const uint8_t* middle = pixels.data() + (32 * 64 + 32) * 4;
  EXPECT_GT(middle[0], 150);
  EXPECT_LT(middle[1], 80);
}

// Deep in linear fog a glowing box is all fog to a camera that sees it, and its own colour to one that does
// not.
TEST_F(WorldDrawingTest, ACameraWithoutFogSeesThroughTheScenesFog) {
  Make(
      R"(<Object name="Lighting"><SceneLighting fog="Linear" fogStart="1" fogEnd="5" fogColor="#000000" /></Object>)");
  Make(R"(<Object name="Lamp" position="0 0 20">
            <MeshRenderer material="Materials/Glow"><mesh><Box size="4" color="#e02020" glow="1" /></mesh></MeshRenderer>
          </Object>)");
  auto& eye = Make(R"(<Object name="Eye"><Camera background="#000000" /></Object>)").Require<Camera>();
  Step();
  DrawFrame();
  EXPECT_LT(PixelAt(eye.WorldToScreen({0, 0, 20})).r, 20);
  eye.fog = false;
  DrawFrame();
  EXPECT_GT(PixelAt(eye.WorldToScreen({0, 0, 20})).r, 180);
}

TEST_F(WorldDrawingTest, StaticRenderersAreDrawnWhereTheyStoodWhenMerged) {
  auto& pillar = Make(R"(<Object name="Pillar" position="-1 0 6">
            <MeshRenderer static="true"><mesh><Box size="0.8 3 0.8" color="#ff2020" glow="1" /></mesh></MeshRenderer>
          </Object>)");
  auto& eye = Make(R"(<Object name="Eye" position="0 0 0"><Camera background="#000000" /></Object>)");
  Step();
  DrawFrame();
  const Camera& camera = eye.Require<Camera>();
  EXPECT_GT(PixelAt(camera.WorldToScreen({-1, 0, 6})).r, 200);
  EXPECT_LT(PixelAt(camera.WorldToScreen({1, 0, 6})).r, 30);
  // Switching it off rebuilds the batch without it.
  pillar.SetActive(false);
  DrawFrame();
  EXPECT_LT(PixelAt(camera.WorldToScreen({-1, 0, 6})).r, 30);
}

// Made static while already drawn, a renderer joins the merged geometry where it stands, and a move after
// that shows no more than it would for one static from the start.
TEST_F(WorldDrawingTest, ARendererMadeStaticLaterIsMergedWhereItStands) {
  auto& pillar = Make(R"(<Object name="Pillar" position="-1 0 6">
            <MeshRenderer><mesh><Box size="0.8 3 0.8" color="#ff2020" glow="1" /></mesh></MeshRenderer>
          </Object>)");
  auto& eye = Make(R"(<Object name="Eye" position="0 0 0"><Camera background="#000000" /></Object>)");
  Step();
  DrawFrame();
  const Camera& camera = eye.Require<Camera>();
  pillar.Require<Engine::MeshRenderer>().SetStatic(true);
  DrawFrame();
  pillar.SetPosition({1, 0, 6});
  DrawFrame();
  EXPECT_GT(PixelAt(camera.WorldToScreen({-1, 0, 6})).r, 200);
  EXPECT_LT(PixelAt(camera.WorldToScreen({1, 0, 6})).r, 30);
}

TEST_F(WorldDrawingTest, APerRendererColourTintsOnlyThatRenderer) {
  const std::string box = R"(<MeshRenderer><mesh><Box size="0.8" glow="1" /></mesh></MeshRenderer>)";
  auto& tinted = Make("<Object name=\"A\" position=\"-1 0 5\">" + box + "</Object>");
  Make("<Object name=\"B\" position=\"1 0 5\">" + box + "</Object>");
  auto& eye = Make(R"(<Object name="Eye"><Camera /></Object>)");
  tinted.Require<Engine::MeshRenderer>().SetColor("_Color", {0, 1, 0, 1});
  Step();
  DrawFrame();
  const Camera& camera = eye.Require<Camera>();
  EXPECT_EQ(PixelAt(camera.WorldToScreen({-1, 0, 4.6f})), glm::ivec3(0, 255, 0));
  EXPECT_EQ(PixelAt(camera.WorldToScreen({1, 0, 4.6f})), glm::ivec3(255, 255, 255));
}

TEST_F(WorldDrawingTest, ALineIsDrawnBetweenItsPointsInItsColours) {
  Make(R"(<Object name="Laser"><LineRenderer points="-2 0 6, 2 0 6" startWidth="0.2" endWidth="0.2"
            startColor="#ff0000" endColor="#0000ff" /></Object>)");
  auto& eye = Make(R"(<Object name="Eye"><Camera background="#000000" /></Object>)");
  Step();
  DrawFrame();
  const Camera& camera = eye.Require<Camera>();
  const auto start = PixelAt(camera.WorldToScreen({-1.9f, 0, 6}));
  const auto end = PixelAt(camera.WorldToScreen({1.9f, 0, 6}));
  EXPECT_GT(start.r, 200);
  EXPECT_LT(start.b, 40);
  EXPECT_GT(end.b, 200);
  EXPECT_LT(end.r, 40);
  EXPECT_EQ(PixelAt(camera.WorldToScreen({0, 0.5f, 6})), glm::ivec3(0));
}

TEST_F(WorldDrawingTest, HelperLinesAreDrawnOnlyWhileTheSwitchIsOnAndOnlyForTheFrameThatAskedForThem) {
  namespace Gizmos = Engine::Gizmos;
  auto& eye = Make(R"(<Object name="Eye"><Camera background="#000000" /></Object>)");
  const Camera& camera = eye.Require<Camera>();
  const Engine::Color green{0, 1, 0, 1};
  const auto drawSphere = [&] {
    Step();
    Gizmos::WireSphere({0, 0, 6}, 1, green);
    DrawFrame();
  };
  drawSphere();
  EXPECT_TRUE(Gizmos::Queued().empty());
  EXPECT_EQ(PixelAt(camera.WorldToScreen({1, 0, 6})), glm::ivec3(0));

  Gizmos::Show(true);
  drawSphere();
  // Three circles of the sphere's radius; the one facing the eye shows at its rim, and its middle stays
  // clear.
  for (const Gizmos::Segment& segment : Gizmos::Queued())
    EXPECT_NEAR(Engine::Length(segment.from - Vec3(0, 0, 6)), 1, 1e-4f);
  for (const Vec3& rim : {Vec3(1, 0, 6), Vec3(-1, 0, 6), Vec3(0, 1, 6)}) {
    const auto pixel = PixelAt(camera.WorldToScreen(rim));
    EXPECT_GT(pixel.g, 150) << rim.x << " " << rim.y;
    EXPECT_LT(pixel.r, 40);
  }
  EXPECT_EQ(PixelAt(camera.WorldToScreen({0.5f, 0.5f, 6})), glm::ivec3(0));

  // A frame that asks for nothing shows nothing.
  Step();
  DrawFrame();
  EXPECT_EQ(PixelAt(camera.WorldToScreen({1, 0, 6})), glm::ivec3(0));

  Step();
  Gizmos::WireBox({{-1, -1, 5}, {1, 1, 7}}, green);
  EXPECT_EQ(Gizmos::Queued().size(), 12u);
  Gizmos::Show(false);
  EXPECT_TRUE(Gizmos::Queued().empty());
}

}  // namespace
}  // namespace Testing
