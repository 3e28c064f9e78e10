#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Names.h"
#include "engine/platform/Device.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scenes.h"
#include "game/enemies/Enemy.h"
#include "support/RunTest.h"

namespace Kestrune::Testing {
namespace {

constexpr int kMaskWidth = 48;
constexpr int kMaskHeight = 96;
// Pure magenta is worn by no enemy: whatever is not the background is the figure.
const Color kBackground = Color::Bytes(255, 0, 255);

class OutlinesTest : public ::Testing::RunTest {
 protected:
  OutlinesTest() { window = Window::Open({.size = Device().screenSize, .resizable = false}); }

  // The pixels that a kind's figure covers, standing as it idles, seen from the front and from its right,
  // each from far off through a narrow lens so that near and far parts keep their sizes. Every kind is
  // framed alike, so a bigger figure covers more.
  std::vector<bool> Outline(EnemyType kind) {
    Object& figure = Instantiate("Prefabs/zombies/" + std::string(EnumName(kind)), Vec3{0}, Quat{1, 0, 0, 0});
    std::vector<Camera*> eyes;
    for (float turn : {180.f, 270.f}) {
      Object& eye = Object::Create("Eye");
      const Quat facing = Euler(0, turn, 0);
      eye.SetPose(Vec3{0, 1.5f, 0} - (facing * kForward) * 30.f, facing);
      auto& camera = eye.Add<Camera>();
      camera.fieldOfView = 7;
      camera.background = kBackground;
      camera.targetTexture = RenderTexture::Create(kMaskWidth, kMaskHeight);
      eyes.push_back(&camera);
    }
    Step(2);
    Renderer::DrawFrame(Device().screenSize);
    std::vector<bool> covered;
    for (Camera* camera : eyes) {
      const std::vector<uint8_t> pixels = camera->targetTexture->ReadPixels();
      for (size_t at = 0; at + 3 < pixels.size(); at += 4)
        covered.push_back(pixels[at] < 230 || pixels[at + 1] > 25 || pixels[at + 2] < 230);
      camera->Owner().Destroy();
    }
    figure.Destroy();
    Step();
    return covered;
  }

  std::unique_ptr<Window> window;
};

// How far two outlines differ: the share of the pixels that either covers which only one of them does.
float Apart(const std::vector<bool>& a, const std::vector<bool>& b) {
  int either = 0, one = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    either += a[i] || b[i];
    one += a[i] != b[i];
  }
  return either ? static_cast<float>(one) / either : 0;
}

// Every enemy kind is known by its outline at a glance, before its colours: no two of the sixteen cover
// nearly the same pixels, from the front and the side together.
TEST_F(OutlinesTest, EveryKindHasAnOutlineOfItsOwn) {
  // More than a vest makes: the common zombie in a riot vest is 0.13 from the bare one; in new colours only,
  // 0.
  constexpr float kLeastApart = 0.15f;
  std::vector<std::vector<bool>> outlines;
  for (int kind = 0; kind < static_cast<int>(EnemyType::ZOMBIE_NUM); ++kind) {
    outlines.push_back(Outline(static_cast<EnemyType>(kind)));
    const int covered = static_cast<int>(std::count(outlines.back().begin(), outlines.back().end(), true));
    ASSERT_GT(covered, kMaskWidth * kMaskHeight / 20) << "kind " << kind << " is drawn";
    ASSERT_LT(covered, kMaskWidth * kMaskHeight) << "kind " << kind << " fits its frame";
  }
  for (size_t a = 0; a < outlines.size(); ++a) {
    for (size_t b = a + 1; b < outlines.size(); ++b) {
      const float apart = Apart(outlines[a], outlines[b]);
      EXPECT_GE(apart, kLeastApart) << EnumName(static_cast<EnemyType>(a)) << " and "
                                    << EnumName(static_cast<EnemyType>(b)) << " share an outline";
    }
  }
}

}  // namespace
}  // namespace Kestrune::Testing
