#include "RenderFixture.h"
#include "engine/render/Renderer.h"

namespace Testing {
namespace {

class DrawCountTest : public RenderTest {};

// The frame's draw calls are counted afresh each frame, one for each box in view.
TEST_F(DrawCountTest, EachFrameCountsItsOwnDrawsAndABoxInViewIsOneMore) {
  Make(R"(<Object name="Eye"><Camera background="#102030" /></Object>)");
  const auto box = [this](float x) {
    return &Make(fmt::format(R"(<Object name="Box" position="{} 0 6"><MeshRenderer>
                               <mesh><Box size="1" /></mesh></MeshRenderer></Object>)",
                             x));
  };
  box(-1);
  Step();
  DrawFrame();
  const int one = Engine::Renderer::LastFrameDraws();
  EXPECT_GE(one, 1);
  Engine::Object* second = box(1);
  Step();
  DrawFrame();
  EXPECT_EQ(Engine::Renderer::LastFrameDraws(), one + 1);
  second->SetActive(false);
  Step();
  DrawFrame();
  EXPECT_EQ(Engine::Renderer::LastFrameDraws(), one);
}

}  // namespace
}  // namespace Testing
