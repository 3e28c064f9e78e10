#include "RenderFixture.h"
#include "engine/content/Node.h"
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
  EXPECT_EQ(badge->Width(), 80);
  EXPECT_EQ(badge->Height(), 40);
  EXPECT_EQ(badge->NaturalSize(), Engine::Vec2(40, 20));
  // Rows top first: the left half is red, the right blue.
  const auto pixels = badge->Pixels();
  EXPECT_EQ(pixels[(20 * 80 + 10) * 4], 255);
  EXPECT_EQ(pixels[(20 * 80 + 70) * 4 + 2], 255);
  EXPECT_THROW(Texture::Load("Textures/Missing"), Engine::ValueError);
  AddFile("Textures/Broken.png", "not a picture");
  EXPECT_THROW(Texture::Load("Textures/Broken"), Engine::ValueError);
}

TEST_F(MaterialTest, MaterialsReadTheirPropertiesAndRejectWhatTheyDoNotKnow) {
  AddFile("Materials/Tile.xml", R"(<Material blend="Transparent" cull="None" queue="3">
      <Color name="_Color" value="#ff000080" /><Float name="_Glow" value="0.25" />
      <Texture name="_MainTex" value="Textures/Badge" offset="0.5 0" /></Material>)");
  const auto tile = Material::Load("Materials/Tile");
  EXPECT_EQ(tile->Blend(), Engine::BlendMode::Transparent);
  EXPECT_EQ(tile->Cull(), Engine::CullMode::None);
  EXPECT_EQ(tile->Queue(), 3);
  EXPECT_EQ(tile->GetShader().Path(), "Shaders/Lit");
  EXPECT_EQ(tile->Properties().colors.at("_Color"), Engine::Color::Bytes(255, 0, 0, 128));
  EXPECT_EQ(tile->Properties().floats.at("_Glow"), 0.25f);
  EXPECT_EQ(tile->Properties().offsets.at("_MainTex"), Engine::Vec2(0.5f, 0));

  AddFile("Materials/Odd.xml", "<Material>\n  <Vector name=\"_X\" value=\"1\" />\n</Material>");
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
  DrawFrame();
  DrawFrame();
  const auto errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], testing::HasSubstr("Shaders/Broken.glsl"));
  EXPECT_EQ(PixelAt(width / 2.f, height / 2.f), glm::ivec3(0x10, 0x20, 0x30));
}

}  // namespace
}  // namespace Testing
