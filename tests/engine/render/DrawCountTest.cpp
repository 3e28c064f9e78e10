#include "RenderFixture.h"
#include "engine/render/Renderer.h"

namespace Testing {
namespace {

class DrawCountTest : public RenderTest {
 protected:
  Engine::Object& Box(float x, std::string_view more = {}, std::string_view material = {}) {
    return Make(fmt::format(R"(<Object name="Box" position="{} 0 6" {}><MeshRenderer {}>
                               <mesh><Box size="1 0.6 0.3" color="#c08040" /></mesh></MeshRenderer></Object>)",
                            x, more, material));
  }

  // The frame drawn, as it stands.
  std::vector<uint8_t> Drawn() {
    Step();
    DrawFrame();
    return frame;
  }
};

// The frame's draw calls are counted afresh each frame, and a box of another material is one more.
TEST_F(DrawCountTest, EachFrameCountsItsOwnDrawsAndABoxOfAnotherMaterialIsOneMore) {
  Make(R"(<Object name="Eye"><Camera background="#102030" /></Object>)");
  Box(-1);
  Step();
  DrawFrame();
  const int one = Engine::Renderer::LastFrameDraws();
  EXPECT_GE(one, 1);
  Engine::Object& second = Box(1, {}, R"(material="Materials/Glow")");
  Step();
  DrawFrame();
  EXPECT_EQ(Engine::Renderer::LastFrameDraws(), one + 1);
  second.SetActive(false);
  Step();
  DrawFrame();
  EXPECT_EQ(Engine::Renderer::LastFrameDraws(), one);
}

// Small meshes of one material drawn one after another are one draw, and each is drawn where it stands, as
// it is drawn alone: turned, scaled and mirrored ones too.
TEST_F(DrawCountTest, SmallMeshesOfOneMaterialAreOneDrawEachWhereItStands) {
  Make(R"(<Object name="Eye"><Camera background="#102030" /></Object>)");
  Engine::Object& left = Box(-1.2f, R"(rotation="20 35 10" scale="1.3 0.8 1")");
  Engine::Object& right = Box(1.2f, R"(rotation="-15 -30 0" scale="-1 1 1")");
  const std::vector<uint8_t> both = Drawn();
  const int together = Engine::Renderer::LastFrameDraws();
  right.SetActive(false);
  const std::vector<uint8_t> leftAlone = Drawn();
  EXPECT_EQ(Engine::Renderer::LastFrameDraws(), together);
  left.SetActive(false);
  const std::vector<uint8_t> empty = Drawn();
  right.SetActive(true);
  const std::vector<uint8_t> rightAlone = Drawn();
  ASSERT_EQ(both.size(), empty.size());
  // The boxes do not overlap: each pixel is the left box's where it covers it, else what the right one left.
  size_t covered = 0, differing = 0;
  for (size_t i = 0; i < both.size(); ++i) {
    const bool onLeft = leftAlone[i] != empty[i];
    covered += onLeft || rightAlone[i] != empty[i];
    differing += std::abs(both[i] - (onLeft ? leftAlone[i] : rightAlone[i])) > 1;
  }
  EXPECT_GT(covered, 2000u);
  EXPECT_EQ(differing, 0u);
}

// Particles are in the world already: those of one material on two layers are one draw and look the same as
// on one layer.
TEST_F(DrawCountTest, ParticlesOfOneMaterialOnTwoLayersLookAsOnOne) {
  Make(R"(<Object name="Eye"><Camera background="#101010" /></Object>)");
  std::vector<Engine::Object*> glows;
  for (float x : {-0.6f, 0.6f}) {
    glows.push_back(&Make(fmt::format(
        R"(<Object name="Glow" position="{} 0 4"><ParticleSystem seed="3" duration="1" lifetime="5"
        speed="0" size="0.6" startColor="#ffd080" endColor="#ffd080" shape="Point">
        <bursts><Burst count="3" /></bursts></ParticleSystem></Object>)",
        x)));
  }
  const std::vector<uint8_t> oneLayer = Drawn();
  const int draws = Engine::Renderer::LastFrameDraws();
  glows[1]->SetLayer(8);
  const std::vector<uint8_t> twoLayers = Drawn();
  EXPECT_EQ(Engine::Renderer::LastFrameDraws(), draws);
  EXPECT_NE(std::count(oneLayer.begin(), oneLayer.end(), 0), static_cast<long>(oneLayer.size()));
  EXPECT_EQ(oneLayer, twoLayers);
}

}  // namespace
}  // namespace Testing
