#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Names.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scenes.h"
#include "game/enemies/Enemy.h"
#include "support/RunTest.h"

namespace Kestrune::Testing {
namespace {

// The poses that a player shoots a zombie in, as its controller's state and the time into its clip.
struct Pose {
  const char* state;
  float time;
  const char* name;
  // Its head shows over its shoulders from behind. A slumped, crouched or lunging zombie's head hangs below
  // them, where its back rightly takes a round aimed from behind.
  bool headShowsFromBehind;
};
const Pose kPoses[] = {
    {"Idle", 0.3f, "standing", true},      {"Walk", 0.1f, "walking", true},
    {"Walk", 0.6f, "walking", true},       {"Wait", 0.5f, "sleeping", false},
    {"ComeOut", 0.02f, "crouched", false}, {"ComeOut", 0.3f, "rising", false},
    {"Attack", 0.3f, "winding up", true},  {"Attack", 0.55f, "striking", false},
};

// Where a survivor's eye hangs over the shoulder: low when far off, higher as the camera closes in.
constexpr float kEyeHeights[] = {1.65f, 2.3f};

// Hit zones are named after their bones; the arms may rightly lie between the eye and the chest or head.
bool IsArm(const std::string& zone) {
  return zone.find("Arm") != std::string::npos || zone.find("Elbow") != std::string::npos;
}

// The bomber's hump and the fat boss's drums hide their heads from behind even when they stand.
bool HeadShowsFromBehind(EnemyType kind, const Pose& pose) {
  return pose.headShowsFromBehind && kind != EnemyType::E_BOMBER && kind != EnemyType::E_BOSS_FAT;
}

class HitZonesTest : public ::Testing::RunTest, public testing::WithParamInterface<EnemyType> {};

// From in front, from either side and, where it shows, from behind, two to ten metres off, a ray from a
// survivor's eye to the middle of a zombie's head meets its head first, and one to the middle of its chest
// meets its chest, whatever pose the zombie is caught in.
TEST_P(HitZonesTest, ARayAtTheHeadOrChestMeetsThatPartFirst) {
  const EnemyType kind = GetParam();
  std::vector<std::string> misses;
  for (const Pose& pose : kPoses) {
    Object& figure = Instantiate("Prefabs/zombies/" + std::string(EnumName(kind)), Vec3{0}, Quat{1, 0, 0, 0});
    auto* animator = figure.GetInChildren<Animator>();
    ASSERT_NE(animator, nullptr);
    animator->Play(pose.state, Animator::kAnyLayer, pose.time);
    animator->Advance(0);
    Step(1, 0);
    Object* head = figure.FindDescendant("Head");
    Object* spine = figure.FindDescendant("MiddleSpine");
    ASSERT_TRUE(head && spine);
    // The middles of the head and chest as the figure's skin is drawn about their bones.
    const Vec3 headMiddle = head->TransformPoint({0, 0.11f, 0.012f});
    const struct {
      const char* zone;
      Vec3 middle;
    } targets[] = {{"Head", headMiddle}, {"MiddleSpine", spine->TransformPoint({0, 0.14f, 0.03f})}};
    Physics::CastFilter zones{LayerMask::Of(9, 27)};
    zones.triggers = Physics::Triggers::Hit;
    for (const auto& [zone, middle] : targets) {
      for (const Vec3& side : {Vec3(0, 0, 1), Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 0, -1)}) {
        const bool behind = side.z < 0;
        if (behind && (zone != std::string("Head") || !HeadShowsFromBehind(kind, pose))) continue;
        for (const auto& [metres, height] :
             {std::pair{2.f, kEyeHeights[1]}, std::pair{5.f, kEyeHeights[0]}, std::pair{5.f, kEyeHeights[1]},
              std::pair{10.f, kEyeHeights[0]}}) {
          Vec3 eye = figure.TransformPoint(side * metres);
          eye.y = height;
          auto hit = Physics::Raycast({eye, glm::normalize(middle - eye)}, 20, zones);
          const std::string met = hit && hit->collider ? hit->collider->Owner().Name() : "nothing";
          // A hunched or slumped zombie's head hangs in front of its chest, and rightly takes the round.
          const bool headInFront =
              met == "Head" && glm::distance(eye, headMiddle) < glm::distance(eye, middle);
          if (met != zone && !IsArm(met) && !headInFront)
            misses.push_back(fmt::format("{} {}@{} from ({},{}) {} m off, {} m up: {} meets {}", pose.name,
                                         pose.state, pose.time, side.x, side.z, metres, height, zone, met));
        }
      }
    }
    figure.Destroy();
    Step(1, 0);
  }
  EXPECT_TRUE(misses.empty()) << fmt::format("{}", fmt::join(misses, "\n"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, HitZonesTest,
                         testing::Values(EnemyType::E_TSHIRT, EnemyType::E_FAT1, EnemyType::E_FAT2,
                                         EnemyType::E_MAN1, EnemyType::E_MAN2, EnemyType::E_WOMAN1,
                                         EnemyType::E_WOMAN2, EnemyType::E_WOMAN3, EnemyType::E_WOMAN4,
                                         EnemyType::E_SPITTER, EnemyType::E_BUTCHER, EnemyType::E_BOMBER,
                                         EnemyType::E_BOMBER2, EnemyType::E_DESPOT, EnemyType::E_BOSS_FAT,
                                         EnemyType::E_BOSS_BUTCHER),
                         [](const testing::TestParamInfo<EnemyType>& info) {
                           return std::string(EnumName(info.param));
                         });

}  // namespace
}  // namespace Kestrune::Testing
