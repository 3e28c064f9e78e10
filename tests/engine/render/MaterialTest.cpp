/*
 * Checks textures and materials from file to screen: the size and colours of a loaded picture,
 * when its pixels are held in memory, which properties a material file may set, and what its
 * shader draws. Files that a test needs are added under a content path before the load that names
 * them. Drawing tests build a small scene, step, draw, and then read single pixels.
 */
#include <algorithm>
#include <array>

#include "RenderFixture.h"
#include "engine/content/Node.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace Testing {
namespace {

using Engine::Material;
using Engine::Texture;

class MaterialTest : public RenderTest {};

TEST_F(MaterialTest, PicturesLoadFromSvgAtTheirScaleAndKeepTheirOwnSize) {
  const auto badge = Texture::Load("Textures/Badge", 2);
  // The picture's own size is 40 by 20, so a scale of 2 gives 80 by 40 pixels, while the natural
  // size stays as it was.
  EXPECT_EQ(badge->Width(), 80);
  EXPECT_EQ(badge->Height(), 40);
  EXPECT_EQ(badge->NaturalSize(), Engine::Vec2(40, 20));
  // Rows top first: the left half is red, the right blue.
  const auto pixels = badge->Pixels();
  // A pixel starts at (row * width + column) * 4. Row 20, column 10 is in the left half, where
  // byte 0 is red; column 70 is in the right half, where byte 2 is blue.
  EXPECT_EQ(pixels[(20 * 80 + 10) * 4], 255);
  EXPECT_EQ(pixels[(20 * 80 + 70) * 4 + 2], 255);
  EXPECT_THROW(Texture::Load("Textures/Missing"), Engine::ValueError);
  AddFile("Textures/Broken.png", "not a picture");
  EXPECT_THROW(Texture::Load("Textures/Broken"), Engine::ValueError);
}

TEST_F(MaterialTest, PicturesFollowTheInterfaceScaleAndLetGoOfTheirPixelsOnceDrawnUnlessChanged) {
  const Engine::Vec2 screen = Engine::Device().screenSize;
  // With no scale passed, the load takes one from the screen: 2560 by 1440 gives 2, so the 40 wide
  // picture comes out 80 wide. The old size is put back straight after the load.
  Engine::Device().screenSize = {2560, 1440};
  const auto sharp = Texture::Load("Textures/Badge");
  Engine::Device().screenSize = screen;
  EXPECT_EQ(sharp->Width(), 80);
  EXPECT_EQ(sharp->NaturalSize(), Engine::Vec2(40, 20));

  // Counts in pixels, not bytes, and copies the four bytes out so that they can be compared as a
  // vector.
  const auto pixelAt = [](std::span<const uint8_t> pixels, size_t at) {
    return std::vector<uint8_t>(pixels.begin() + at * 4, pixels.begin() + at * 4 + 4);
  };
  const auto badge = Texture::Load("Textures/Badge", 1);
  // A copy is needed, as the texture lets go of its own pixels at the Bind below.
  const std::vector<uint8_t> read(badge->Pixels().begin(), badge->Pixels().end());
  badge->Bind();
  EXPECT_FALSE(badge->HoldsPixels());
  // Asking for the pixels after they were let go brings back the same ones, and the next Bind
  // drops them again.
  EXPECT_TRUE(std::ranges::equal(badge->Pixels(), read));
  badge->Bind();
  EXPECT_FALSE(badge->HoldsPixels());

  // Changed after it was let go: the rest of the file comes back under the change, and it is kept.
  const std::array<uint8_t, 4> green{0, 255, 0, 255};
  badge->Update(0, 0, 1, 1, green);
  badge->Bind();
  EXPECT_TRUE(badge->HoldsPixels());
  EXPECT_EQ(pixelAt(badge->Pixels(), 0), std::vector<uint8_t>(green.begin(), green.end()));
  // Pixel 30 is in the first row but outside the 1 by 1 change, so it has to match what was read
  // at the start.
  EXPECT_EQ(pixelAt(badge->Pixels(), 30), pixelAt(read, 30));

  // These pixels came from no file and could not be read again, so binding has to keep them.
  const auto made = Texture::FromPixels(1, 1, green);
  made->Bind();
  EXPECT_TRUE(made->HoldsPixels());
}

TEST_F(MaterialTest, AnSvgThatStatesItsSizeIsRasterisedOnlyWhenFirstNeeded) {
  const auto badge = Texture::Load("Textures/Badge", 2);
  // This has to be asked before the call to Pixels below, which needs the picture rasterised.
  EXPECT_FALSE(badge->HoldsPixels());
  EXPECT_EQ(badge->Width(), 80);
  EXPECT_EQ(badge->NaturalSize(), Engine::Vec2(40, 20));
  EXPECT_EQ(badge->Pixels()[(20 * 80 + 70) * 4 + 2], 255);

  // Sizes the root does not state in whole pixels are left to the rasteriser, at once.
  AddFile("Textures/Wide.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="30.5" height="10">
      <rect width="30" height="10" fill="#00ff00" /></svg>)");
  EXPECT_TRUE(Texture::Load("Textures/Wide", 1)->HoldsPixels());
}

TEST_F(MaterialTest, MaterialsReadTheirPropertiesAndRejectWhatTheyDoNotKnow) {
  AddFile("Materials/Tile.xml", R"(<Material blend="Transparent" cull="None" queue="3">
      <Color name="_Color" value="#ff000080" /><Float name="_Glow" value="0.25" />
      <Texture name="_MainTex" value="Textures/Badge" offset="0.5 0" /></Material>)");
  const auto tile = Material::Load("Materials/Tile");
  EXPECT_EQ(tile->Blend(), Engine::BlendMode::Transparent);
  EXPECT_EQ(tile->Cull(), Engine::CullMode::None);
  EXPECT_EQ(tile->Queue(), 3);
  // The file names no shader, so this is the default.
  EXPECT_EQ(tile->GetShader().Path(), "Shaders/Lit");
  // The last two hex digits are the alpha: 80 is 128.
  EXPECT_EQ(tile->Properties().colors.at("_Color"), Engine::Color::Bytes(255, 0, 0, 128));
  EXPECT_EQ(tile->Properties().floats.at("_Glow"), 0.25f);
  EXPECT_EQ(tile->Properties().offsets.at("_MainTex"), Engine::Vec2(0.5f, 0));

  AddFile("Materials/Odd.xml", "<Material>\n  <Vector name=\"_X\" value=\"1\" />\n</Material>");
  // The inner catch checks the message and throws again, so that the outer check still sees the
  // error's type. The unknown element is on the second line of the file, hence the 2 after the
  // path.
  EXPECT_THROW(
      {
        try {
          Material::Load("Materials/Odd");
        } catch (const Engine::ContentError& error) {
          EXPECT_THAT(error.what(), testing::HasSubstr("Materials/Odd.xml:2"));
          throw;
        }
      },
      Engine::ContentError);
}

TEST_F(MaterialTest, AShaderThatDoesNotCompileIsReportedOnceAndItsDrawsAreSkipped) {
  AddFile("Shaders/Broken.glsl", "#ifdef VERTEX\nvoid main() { gl_Position = nonsense; }\n#endif\n");
  AddFile("Materials/Broken.xml", R"(<Material shader="Shaders/Broken" />)");
  Make(R"(<Object name="Box" position="0 0 4"><MeshRenderer material="Materials/Broken">
            <mesh><Box size="1" /></mesh></MeshRenderer></Object>)");
  Make(R"(<Object name="Eye"><Camera background="#102030" /></Object>)");
  Step();
  // Drawn twice, as an error reported at each draw would show up as two.
  DrawFrame();
  DrawFrame();
  const auto errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], testing::HasSubstr("Shaders/Broken.glsl"));
  // The box would cover the centre, so the plain background there shows that its draw was skipped.
  EXPECT_EQ(PixelAt(width / 2.f, height / 2.f), glm::ivec3(0x10, 0x20, 0x30));
}

// The lit shader's rim is off by default; at full power the edges turned from the eye take the rim's colour
// and the face towards it a little of it.
TEST_F(MaterialTest, TheLitShaderLightsARimOnlyWhenAskedTo) {
  AddFile("Materials/Rim.xml", R"(<Material shader="Shaders/Lit">
      <Color name="_RimColor" value="#ff8000" /><Float name="_RimPower" value="30" /></Material>)");
  // Even ambient light and two spheres of one grey, so the material is what sets them apart.
  Make(R"(<Object name="Lighting"><SceneLighting ambient="0.6 0.6 0.6" /></Object>)");
  Make(R"(<Object name="Plain" position="-1.2 0 5"><MeshRenderer>
            <mesh><Sphere radius="1" sides="48" color="#606060" /></mesh></MeshRenderer></Object>)");
  Make(R"(<Object name="Rimmed" position="1.2 0 5"><MeshRenderer material="Materials/Rim">
            <mesh><Sphere radius="1" sides="48" color="#606060" /></mesh></MeshRenderer></Object>)");
  auto& eye = Make(R"(<Object name="Eye"><Camera background="#000000" /></Object>)");
  Step();
  DrawFrame();
  const Engine::Camera& camera = eye.Require<Engine::Camera>();
  // Takes a sphere's centre and an offset from it. With a radius of 1, an offset of 0.93 is just
  // inside the outline, and the two edges read are mirror images at x = -0.27 and 0.27.
  const auto at = [&](float x, float dx) { return PixelAt(camera.WorldToScreen({x + dx, 0, 5})); };
  const auto plainEdge = at(-1.2f, 0.93f), rimEdge = at(1.2f, -0.93f);
  const auto plainFace = at(-1.2f, 0), rimFace = at(1.2f, 0);
  EXPECT_LT(std::abs(plainEdge.r - plainEdge.b), 8) << "a surface without a rim keeps its grey";
  EXPECT_GT(rimEdge.r, plainEdge.r + 80);
  EXPECT_GT(rimEdge.r - rimEdge.b, 100);
  EXPECT_GT(rimFace.r, plainFace.r + 20);
  // The rim colour has no blue in it, so it may raise the red of the face but not the blue.
  EXPECT_LE(rimFace.b, plainFace.b);
  EXPECT_TRUE(TakeErrors().empty());
}

}  // namespace
}  // namespace Testing
