#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "game/battle/BattleFixture.h"
#include "game/player/Player.h"
#include "game/player/TPSSimpleCameraScript.h"
#include "support/Segments.h"

namespace Kestrune {
namespace {

using Engine::Input::PointerAction;

using ::Testing::Crosses;

bool Inside(Vec3 point, const Bounds& box) {
  return glm::all(glm::greaterThan(point, box.min)) && glm::all(glm::lessThan(point, box.max));
}

std::string At(Vec3 p) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", p.x, p.y, p.z); }

using LevelRigTest = Testing::BattleTest;

// The first level's corridor and ward: the player walks along the walls, into the ward door's jambs and into
// corners, facing every way and with the stick pushed every way. On no frame does the camera sit inside a
// wall, nor does a wall stand between the player's head and the camera.
TEST_F(LevelRigTest, TheCameraStaysOutOfTheWallsWhereverThePlayerWalksIntoThem) {
  GameScene& level = PlayCheckpoint(1);
  Player& player = *level.GetPlayer();
  Object& body = *player.GetTransform();
  auto& rig = *FindComponent<TPSSimpleCameraScript>();
  Camera& camera = *rig.MainCamera();
  std::vector<const Collider*> walls;
  for (Collider* collider : FindComponents<Collider>())
    if (!collider->IsTrigger() && kCameraBackBlockers.Has(collider->Owner().Layer()))
      walls.push_back(collider);
  ASSERT_GT(walls.size(), 10u);

  struct Walk {
    Vec3 from;
    float facing;
    const char* what;
  };
  // The ward door's opening runs from z 14 to 16 in the corridor's east wall at x 4.2.
  const Walk walks[] = {
      {{3.6f, 0, 16.6f}, 0, "beside the door's north jamb"},
      {{3.6f, 0, 13.4f}, 180, "beside the door's south jamb"},
      {{3.7f, 0, 15}, 90, "in the doorway"},
      {{4.9f, 0, 15}, 270, "just inside the ward"},
      {{0.5f, 0, 0.5f}, 45, "in the lobby's corner"},
      {{0.5f, 0, 10}, 0, "along the west wall"},
      {{3.7f, 0, 29.5f}, 300, "in the far corner"},
  };
  const Vec2 home{300, 450};
  const Vec2 pushes[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.7f, 0.7f}, {-0.7f, -0.7f}};
  int frames = 0;
  for (const Walk& walk : walks) {
    for (float turn : {0.f, 90.f}) {
      for (Vec2 push : pushes) {
        SCOPED_TRACE(
            fmt::format("{}, facing {}, stick {} {}", walk.what, walk.facing + turn, push.x, push.y));
        ASSERT_TRUE(body.Require<NavMeshAgent>().Warp(walk.from));
        rig.angelH = walk.facing + turn;
        rig.angelV = 0;
        Input::QueuePointer(PointerAction::Down, 0, home);
        Step();
        for (int frame = 0; frame < 70; ++frame, ++frames) {
          Input::QueuePointer(PointerAction::Move, 0, home + push * 120.f);
          // Sway the view a little as a player does while walking.
          rig.angelV = 25 * std::sin(frame * 0.15f);
          Step();
          const Vec3 eye = camera.Owner().Position();
          const Vec3 head = body.Position() + Vec3(0, rig.cameraDistanceFromPlayer.y, 0);
          for (const Collider* wall : walls) {
            const Bounds box = wall->WorldBounds();
            ASSERT_FALSE(Inside(eye, box))
                << "frame " << frame << ": the camera is inside " << wall->Owner().Path()
                << " with the player at " << At(body.Position());
            Bounds shrunk = box;
            shrunk.min += 0.01f;
            shrunk.max -= 0.01f;
            ASSERT_FALSE(Crosses(head, eye, shrunk))
                << "frame " << frame << ": " << wall->Owner().Path() << " stands between the player at "
                << At(body.Position()) << " and the camera at " << At(eye) << ", offset "
                << At(rig.cameraDistanceFromPlayer);
          }
        }
        Input::QueuePointer(PointerAction::Up, 0, home + push * 120.f);
        Step();
      }
    }
  }
  EXPECT_GT(frames, 5000);
  EXPECT_TRUE(TakeErrors().empty());
}

// Once the level's opening is over the camera anchor stands behind the shoulder; the close-combat strike
// takes the camera out to the side and round onto the blow, and the move's end brings the anchor back to its
// stand and the camera back behind the player.
TEST_F(LevelRigTest, TheCloseCombatStrikeIsSeenFromTheSideAndTheCameraComesBack) {
  GameScene& level = PlayCheckpoint(1);
  Player& player = *level.GetPlayer();
  Object& body = *player.GetTransform();
  auto& rig = *FindComponent<TPSSimpleCameraScript>();
  PlayerIK& ik = *player.GetPlayerIK();
  ASSERT_TRUE(ik.anchorAnimator);
  Animator& anchor = *ik.anchorAnimator;
  EXPECT_EQ(anchor.CurrentState().name, "SNIPE_STAND_INTRO");
  // Out in the corridor, clear of the walls.
  ASSERT_TRUE(body.Require<NavMeshAgent>().Warp({2.1f, 0, 8}));
  rig.angelH = 0;
  StepFor(0.6f);

  ASSERT_TRUE(player.DoQTE());
  float widest = 0, turned = 0;
  for (int frame = 0; frame < 30; ++frame) {
    Step();
    const Vec3 local = body.InverseTransformPoint(rig.Owner().Position());
    widest = std::max(widest, local.x);
    const Vec3 look = body.InverseTransformDirection(rig.Owner().Forward());
    turned = std::max(turned, glm::degrees(std::atan2(-look.x, look.z)));
  }
  EXPECT_EQ(rig.Mode(), FollowMode::Animation);
  EXPECT_GT(widest, 1.1f) << "the camera steps out to the right";
  EXPECT_GT(turned, 20) << "and turns in on the blow";
  ASSERT_TRUE(StepUntil([&] { return rig.Mode() == FollowMode::PlayerMode; }, 2));
  StepFor(0.3f);
  EXPECT_EQ(anchor.CurrentState().name, "SNIPE_STAND_INTRO");
  const Vec3 back = body.InverseTransformPoint(rig.Owner().Position());
  EXPECT_NEAR(back.x, rig.cameraDistanceFromPlayer.x, 0.05f);
  EXPECT_LT(back.z, -1.5f) << "behind the player again";
  EXPECT_TRUE(TakeErrors().empty());
}

}  // namespace
}  // namespace Kestrune
