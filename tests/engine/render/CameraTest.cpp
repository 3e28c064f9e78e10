/*
 * Checks how a camera maps points between the world and the screen, and how cameras are ordered
 * and the main one is found. MakeCamera places an object at (1, 2, 3), turned to face +x, with the
 * attributes a test gives it, and results are compared with values worked out by hand or with the
 * point that was sent through.
 */
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "support/RunTest.h"

namespace Testing {
namespace {

using Engine::Camera;
using Engine::Vec3;

class CameraTest : public RunTest {
 protected:
  Camera& MakeCamera(std::string_view attributes) {
    return Make(fmt::format(R"(<Object name="Eye" position="1 2 3" rotation="0 90 0"><Camera {} /></Object>)",
                            attributes))
        .Require<Camera>();
  }
};

TEST_F(CameraTest, PointsAheadLandOnTheScreenAndPointsBehindComeOutMirroredWithANegativeDepth) {
  const Camera& camera = MakeCamera("fieldOfView=\"60\"");
  // Facing +x from (1, 2, 3): straight ahead is the centre, and up is up.
  const Vec3 ahead = camera.WorldToScreen({11, 2, 3});
  // The expected centre is that of a 1280 by 720 screen, and the depth is 11 - 1 = 10.
  EXPECT_NEAR(ahead.x, 640, 0.01f);
  EXPECT_NEAR(ahead.y, 360, 0.01f);
  EXPECT_NEAR(ahead.z, 10, 1e-4f);
  // Facing +x, a larger z is to the left.
  const Vec3 upLeft = camera.WorldToScreen({11, 4, 4});
  EXPECT_LT(upLeft.x, 640);
  EXPECT_GT(upLeft.y, 360);
  // This point is up and to the left as well, but its depth is -9 - 1 = -10, and dividing by a
  // negative depth flips both axes.
  const Vec3 behind = camera.WorldToScreen({-9, 4, 4});
  EXPECT_NEAR(behind.z, -10, 1e-4f);
  EXPECT_GT(behind.x, 640);
  EXPECT_LT(behind.y, 360);
}

TEST_F(CameraTest, ARayThroughAScreenPointPassesThroughWhatIsDrawnThere) {
  for (const char* attributes :
       {"fieldOfView=\"50\"", "orthographic=\"true\" orthographicSize=\"3\"", "viewport=\"0.5 0 0.5 1\""}) {
    SCOPED_TRACE(attributes);
    Camera& camera = MakeCamera(attributes);
    const Vec3 target(8, 3, 1.5f);
    const Vec3 screen = camera.WorldToScreen(target);
    const Engine::Ray ray = camera.ScreenToRay(screen);
    // This is the distance along the ray given a direction of length one; with another length the
    // check below would miss the target.
    const float along = Engine::Dot(target - ray.origin, ray.direction);
    EXPECT_LT(Engine::Distance(ray.At(along), target), 1e-3f);
    EXPECT_LT(Engine::Distance(camera.ScreenToWorld(screen), target), 1e-3f);
    camera.Owner().Destroy();
    Step();
  }
}

TEST_F(CameraTest, CamerasDrawByRisingDepthAndTheMainOneIsTagged) {
  auto& late = MakeCamera("depth=\"5\"");
  auto& early = MakeCamera("depth=\"-1\"");
  // The deeper camera was made first, so the order comes from depth and not from creation.
  EXPECT_EQ(Camera::All(), (std::vector<Camera*>{&early, &late}));
  EXPECT_EQ(Camera::Main(), nullptr);
  late.Owner().SetTag("MainCamera");
  EXPECT_EQ(Camera::Main(), &late);
  late.SetEnabled(false);
  EXPECT_EQ(Camera::All(), std::vector<Camera*>{&early});
  // A camera with a texture measures in the texture's pixels.
  early.targetTexture = Engine::RenderTexture::Create(200, 100);
  EXPECT_NEAR(early.WorldToScreen({11, 2, 3}).x, 100, 0.01f);
}

}  // namespace
}  // namespace Testing
