#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Scenes.h"
#include "game/enemies/EnemyDeadBody.h"
#include "game/enemies/EnemyWard.h"
#include "game/enemies/bosses/Bosses.h"
#include "game/enemies/kinds/EliteKinds.h"
#include "game/player/Player.h"

namespace Kestrune {
namespace {

// How a kind shows that it was hurt.
enum class Flinch {
  // It stops in its hurt state.
  State,
  // It jolts (the bombers' hurt time) and carries on.
  Jolt,
  // It jerks on its additive layer and carries on.
  Jerk,
};

struct KindCase {
  EnemyType type;
  Flinch flinch;
  // A kept body plays its fall where it died and leaves after five seconds; the others leave a ragdoll.
  bool keptBody;
};

std::string Name(const testing::TestParamInfo<KindCase>& info) { return EnumName(info.param.type); }

const KindCase kKinds[] = {
    {EnemyType::E_TSHIRT, Flinch::State, false},      {EnemyType::E_FAT1, Flinch::State, false},
    {EnemyType::E_FAT2, Flinch::State, false},        {EnemyType::E_MAN1, Flinch::State, false},
    {EnemyType::E_MAN2, Flinch::State, false},        {EnemyType::E_WOMAN1, Flinch::State, false},
    {EnemyType::E_WOMAN2, Flinch::State, false},      {EnemyType::E_WOMAN3, Flinch::State, false},
    {EnemyType::E_WOMAN4, Flinch::State, false},      {EnemyType::E_SPITTER, Flinch::State, false},
    {EnemyType::E_BUTCHER, Flinch::State, true},      {EnemyType::E_BOMBER, Flinch::Jolt, true},
    {EnemyType::E_DESPOT, Flinch::State, true},       {EnemyType::E_BOSS_FAT, Flinch::Jolt, true},
    {EnemyType::E_BOSS_BUTCHER, Flinch::State, true}, {EnemyType::E_BOMBER2, Flinch::Jerk, false},
};

// The shipped kinds in the walled ward: the player at the origin, the enemy starting beyond the wall, whose
// only way round is at its +x end.
class KindsTest : public Testing::EnemyWardTest {
 protected:
  // Keeps the player standing through blows that would end the level, once they have been seen to land.
  static void Shield() {
    ThePlayer().invincibleTime = 1e6f;
    ThePlayer().AddHp(ThePlayer().MaxHp());
  }
  static void Hit(Enemy& enemy, float damage, Bone bone = Bone::MiddleSpine, bool crushed = false) {
    enemy.OnHit(DamageProperty(damage, 10, Vec3(0, 0, -1), crushed), WeaponType::AssaultRifle,
                enemy.Position() + Vec3(0, 1, 0), bone);
  }

  // A body is whole when everything its template shows is shown and everything that takes hits takes them.
  static void ExpectWhole(const Enemy& enemy) {
    Object& body = *enemy.EnemyObject();
    for (int bone = 0; bone < kEnemyBoneCount; ++bone) {
      Object* part = enemy.Attr()->BoneAt(bone);
      ASSERT_TRUE(part);
      EXPECT_TRUE(part->IsActive()) << EnumName(static_cast<Bone>(bone)) << " of " << Where(enemy);
      EXPECT_EQ(part->LocalScale(), Vec3(1)) << EnumName(static_cast<Bone>(bone)) << " of " << Where(enemy);
      EXPECT_EQ(part->Name(), enemy.Name() + "|" + EnumName(static_cast<Bone>(bone)));
    }
    for (MeshRenderer* renderer : body.GetAllInChildren<MeshRenderer>(Search::IncludeInactive))
      EXPECT_TRUE(renderer->IsEnabled()) << renderer->Owner().Path();
    for (Collider* collider : body.GetAllInChildren<Collider>(Search::IncludeInactive)) {
      bool attackBox = collider->Owner().Get<EnemyAttackBox>() != nullptr;
      EXPECT_EQ(collider->IsEnabled(), !attackBox) << collider->Owner().Path();
    }
    auto& original = *LoadTemplate("Prefabs/zombies/" + EnumName(enemy.GetEnemyType())).Get<NavMeshAgent>();
    EXPECT_EQ(enemy.Nav()->speed, original.speed) << Where(enemy);
  }

  // An enemy of the kind as spawners make them. The boss table's hit points are logged as an error on
  // purpose; nothing else may be.
  Enemy& Make(EnemyType type, Vec3 at) {
    Enemy& enemy = Spawn(Enemy::CATCHING_STATE, at, deaths, type);
    for (const std::string& error : TakeErrors()) EXPECT_THAT(error, testing::HasSubstr("BOSS HP:"));
    return enemy;
  }

  int deaths = 0;
};

class EveryKindTest : public KindsTest, public testing::WithParamInterface<KindCase> {};

TEST_P(EveryKindTest, FindsThePlayerRoundTheWallHurtsFlinchesAndDiesOnce) {
  const KindCase& kind = GetParam();
  Open();
  Enemy& enemy = Make(kind.type, Vec3(-4, 0, 12));
  EXPECT_EQ(enemy.GetEnemyType(), kind.type);
  EXPECT_EQ(FindObject(enemy.Name() + "|Head")->Layer(), IsEliteOrBoss(kind.type) ? 27 : 9);

  ASSERT_TRUE(StepUntil([&] { return enemy.Position().x > 9 && enemy.IsInState(Enemy::CATCHING_STATE); }, 40))
      << "it never came round the wall's end: " << Where(enemy);
  // A hit on the way: a hurt big enough for the heavy kinds to notice.
  float before = enemy.HP();
  Hit(enemy, enemy.MaxHp() * 0.15f, Bone::LeftArm);
  EXPECT_LT(enemy.HP(), before);
  bool flinched = false;
  switch (kind.flinch) {
    case Flinch::State: flinched = enemy.IsInState(Enemy::GOTHIT_STATE); break;
    case Flinch::Jolt: flinched = enemy.GetAnimator()->GetFloat(Boomer::GOTHITTIME) > 0; break;
    case Flinch::Jerk:
      flinched = StepUntil([&] { return enemy.AnimationFlag(E_ANIMATION::HURT); }, 0.3f);
      break;
  }
  EXPECT_TRUE(flinched) << Where(enemy);

  float full = ThePlayer().Hp();
  ASSERT_TRUE(StepUntil([&] { return ThePlayer().Hp() < full; }, 40))
      << "it never hurt the player: " << Where(enemy);
  Shield();
  if (kind.type == EnemyType::E_BOMBER2) {
    // Its blow is its burst, which ends it.
    ASSERT_TRUE(StepUntil([&] { return enemy.IsDead(); }, 3)) << Where(enemy);
  } else {
    Hit(enemy, enemy.MaxHp() * 2);
    ASSERT_TRUE(StepUntil([&] { return enemy.IsDead(); }, 3)) << Where(enemy);
  }
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(Level().PlayerKill(), 1);
  Hit(enemy, enemy.MaxHp() * 2);
  StepFor(6);
  EXPECT_EQ(deaths, 1) << "a blow on the dead counts nothing";
  EXPECT_EQ(Level().PlayerKill(), 1);
  EXPECT_FALSE(enemy.IsRegistered());
  EXPECT_FALSE(enemy.EnemyObject()->IsActiveSelf()) << "the body has gone back to its pool";
  EXPECT_EQ(EnemyDeadBody::Count(), kind.keptBody ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryKindTest, testing::ValuesIn(kKinds), Name);

// Each way of dying leaves the pooled body as it was: the next enemy of the kind is whole.
class PooledBodyTest : public KindsTest, public testing::WithParamInterface<KindCase> {};

TEST_P(PooledBodyTest, ABodyBackFromThePoolAfterAnyDeathIsWhole) {
  const KindCase& kind = GetParam();
  Open();
  struct Death {
    const char* how;
    Bone bone;
    bool crushed;
  };
  for (Death death : {Death{"shot", Bone::MiddleSpine, false}, Death{"head shot", Bone::Head, false},
                      Death{"crushed", Bone::LeftKnee, true}}) {
    int before = deaths;
    Enemy& enemy = Make(kind.type, Vec3(3, 0, -8));
    ExpectWhole(enemy);
    StepFor(0.5f);
    // A hurt and a freeze leave the agent at speed 0 for the next owner to put right.
    Hit(enemy, 1, Bone::RightArm);
    Level().FreezeAllEnemies();
    Hit(enemy, enemy.MaxHp() * 3, death.bone, death.crushed);
    if (kind.type == EnemyType::E_BOMBER2) Hit(enemy, 1);
    Level().UnFreezeAllEnemies();
    ASSERT_TRUE(StepUntil([&] { return !enemy.EnemyObject()->IsActiveSelf(); }, 8))
        << death.how << ": " << Where(enemy);
    EXPECT_EQ(deaths, before + 1) << death.how;
    Enemy& next = Make(kind.type, Vec3(3, 0, -8));
    EXPECT_EQ(next.EnemyObject(), enemy.EnemyObject()) << "the pool hands the same body on";
    ExpectWhole(next);
    next.RemoveImmediatelyWithCallBack();
    StepFor(0.1f);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, PooledBodyTest, testing::ValuesIn(kKinds), Name);

// A killing shot through a knee, elbow or the head tears that part off to fly as a limb of its own; the
// fallen body's one skin folds the part away into its joint, so it is not drawn twice.
TEST_F(KindsTest, ALimbShotOffIsGoneFromTheCorpse) {
  Open();
  for (Bone bone : {Bone::LeftKnee, Bone::RightElbow, Bone::Head}) {
    Enemy& zombie = Make(EnemyType::E_TSHIRT, Vec3(0, 0, -6));
    StepFor(0.2f);
    Hit(zombie, zombie.MaxHp() * 2, bone);
    StepFor(0.1f);
    auto bodies = FindComponents<EnemyDeadBody>();
    ASSERT_FALSE(bodies.empty());
    BoneInfo& corpse = bodies.back()->Owner().Require<RagdollAttr>();
    Object& torn = *corpse.BoneAt(static_cast<int>(bone));
    EXPECT_LT(Length(torn.WorldScale()), 1e-4f) << EnumName(bone) << " is folded away";
    EXPECT_GT(Length(corpse.BoneAt(static_cast<int>(Bone::MiddleSpine))->WorldScale()), 0.5f);
    zombie.RemoveImmediatelyWithCallBack();
  }
}

// Every kind at once in the ward, at every frame time a phone may show, each hurt once on the way: none is
// left stuck short of the player. One that has come up against the ring already round the player, and
// waits its turn there, has made its way.
class KindFrameTest : public KindsTest, public testing::WithParamInterface<float> {
 protected:
  // Two bodies that stand this close are pressed together, the bosses' broad ones included.
  static constexpr float kShoulderToShoulder = 1.6f;
};

TEST_P(KindFrameTest, NoFrameTimeLeavesAnyKindStuck) {
  float frame = GetParam();
  Open();
  Shield();
  std::vector<Enemy*> all;
  for (int i = 0; i < static_cast<int>(std::size(kKinds)); ++i) {
    // Two rows beyond the wall, well apart.
    Vec3 at(-14 + (i % 8) * 3.2f, 0, 11 + (i / 8) * 4.f);
    all.push_back(&Make(kKinds[i].type, at));
  }
  StepFor(2, frame);
  for (Enemy* enemy : all) Hit(*enemy, 1, Bone::RightKnee);
  std::vector<bool> arrived(all.size(), false);
  bool done = StepUntil(
      [&] {
        bool everyone = true;
        for (size_t i = 0; i < all.size(); ++i) {
          arrived[i] = arrived[i] || all[i]->IsDead() || ToPlayer(*all[i]) < all[i]->AttackRange() + 1;
          for (size_t other = 0; other < all.size() && !arrived[i]; ++other) {
            arrived[i] =
                other != i && arrived[other] && ToPlayer(*all[i]) < all[i]->AttackRange() + 2 &&
                Distance(Flat(all[i]->Position()), Flat(all[other]->Position())) < kShoulderToShoulder;
          }
          everyone = everyone && arrived[i];
        }
        return everyone;
      },
      70, frame);
  for (size_t i = 0; i < all.size(); ++i) {
    EXPECT_TRUE(arrived[i]) << "stuck: " << Where(*all[i]) << " with frames of " << frame;
  }
  EXPECT_TRUE(done);
}

INSTANTIATE_TEST_SUITE_P(Frames, KindFrameTest, testing::Values(1 / 144.f, 1 / 60.f, 1 / 15.f));

}  // namespace
}  // namespace Kestrune
