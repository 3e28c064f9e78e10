#pragma once

#include <string>

#include "engine/scene/Scenes.h"
#include "game/battle/GameApp.h"
#include "game/battle/GameScene.h"
#include "game/battle/GameScript.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemySpawns.h"
#include "game/player/Player.h"
#include "support/RunTest.h"

namespace Kestrune::Testing {

// A plain zombie body with the eleven hit bones, each with a trigger collider and a piece of mesh, an agent
// and no clips: its states move on without waiting for animations.
inline constexpr const char* kPlainBody = R"(<Object name="E_TSHIRT" layer="9">
  <NavMeshAgent speed="0.5" radius="0.3" height="1.8" />
  <EnemyAttr walkSpeed="2" runSpeed="3" attackRange="1.5"
             bones="@Pelvis, @LeftHips, @LeftKnee, @RightHips, @RightKnee, @LeftArm, @LeftElbow, @RightArm, @RightElbow, @MiddleSpine, @Head"
             boneNames="Pelvis, LeftHips, LeftKnee, RightHips, RightKnee, LeftArm, LeftElbow, RightArm, RightElbow, MiddleSpine, Head"
             meshs="@Pelvis, @LeftHips, @LeftKnee, @RightHips, @RightKnee, @LeftArm, @LeftElbow, @RightArm, @RightElbow, @MiddleSpine, @Head" />
  <Object name="Pelvis" position="0 1 0"><BoxCollider size="0.3 0.2 0.2" isTrigger="true" /><SkinnedMeshRenderer /></Object>
  <Object name="LeftHips" position="-0.1 0.8 0"><BoxCollider size="0.1 0.3 0.1" isTrigger="true" /><SkinnedMeshRenderer /></Object>
  <Object name="LeftKnee" position="-0.1 0.4 0"><BoxCollider size="0.1 0.3 0.1" isTrigger="true" /><SkinnedMeshRenderer /></Object>
  <Object name="RightHips" position="0.1 0.8 0"><BoxCollider size="0.1 0.3 0.1" isTrigger="true" /><SkinnedMeshRenderer /></Object>
  <Object name="RightKnee" position="0.1 0.4 0"><BoxCollider size="0.1 0.3 0.1" isTrigger="true" /><SkinnedMeshRenderer /></Object>
  <Object name="LeftArm" position="-0.25 1.4 0"><BoxCollider size="0.1 0.3 0.1" isTrigger="true" /><SkinnedMeshRenderer /></Object>
  <Object name="LeftElbow" position="-0.3 1.1 0"><BoxCollider size="0.1 0.3 0.1" isTrigger="true" /><SkinnedMeshRenderer /></Object>
  <Object name="RightArm" position="0.25 1.4 0"><BoxCollider size="0.1 0.3 0.1" isTrigger="true" /><SkinnedMeshRenderer /></Object>
  <Object name="RightElbow" position="0.3 1.1 0"><BoxCollider size="0.1 0.3 0.1" isTrigger="true" /><SkinnedMeshRenderer /></Object>
  <Object name="MiddleSpine" position="0 1.3 0"><BoxCollider size="0.35 0.4 0.2" isTrigger="true" /><SkinnedMeshRenderer /></Object>
  <Object name="Head" position="0 1.7 0"><BoxCollider size="0.2 0.25 0.2" isTrigger="true" /><SkinnedMeshRenderer /></Object>
</Object>)";

// The dead body of that zombie, with the same bones under the same names.
inline constexpr const char* kPlainDeadBody = R"(<Object name="E_TSHIRT_RAGDOLL" layer="18">
  <BoneInfo bones="@Pelvis, @LeftHips, @LeftKnee, @RightHips, @RightKnee, @LeftArm, @LeftElbow, @RightArm, @RightElbow, @MiddleSpine, @Head"
            meshs="@Pelvis, @LeftHips, @LeftKnee, @RightHips, @RightKnee, @LeftArm, @LeftElbow, @RightArm, @RightElbow, @MiddleSpine, @Head" />
  <Object name="Pelvis" position="0 1 0"><SkinnedMeshRenderer /></Object>
  <Object name="LeftHips" position="-0.1 0.8 0"><SkinnedMeshRenderer /></Object>
  <Object name="LeftKnee" position="-0.1 0.4 0"><SkinnedMeshRenderer /></Object>
  <Object name="RightHips" position="0.1 0.8 0"><SkinnedMeshRenderer /></Object>
  <Object name="RightKnee" position="0.1 0.4 0"><SkinnedMeshRenderer /></Object>
  <Object name="LeftArm" position="-0.25 1.4 0"><SkinnedMeshRenderer /></Object>
  <Object name="LeftElbow" position="-0.3 1.1 0"><SkinnedMeshRenderer /></Object>
  <Object name="RightArm" position="0.25 1.4 0"><SkinnedMeshRenderer /></Object>
  <Object name="RightElbow" position="0.3 1.1 0"><SkinnedMeshRenderer /></Object>
  <Object name="MiddleSpine" position="0 1.3 0"><SkinnedMeshRenderer /></Object>
  <Object name="Head" position="0 1.7 0"><SkinnedMeshRenderer /></Object>
</Object>)";

// A walled ward of one level: a 40 by 40 floor with a wall across it between the player's spawn point at
// the origin and the far side, a navigation mesh built on load, and a spawn manager whose volume covers the
// ward. `spawners` lists the spawners' objects for the loader ("@Auto, @Wave"); `extra` adds objects.
inline std::string WardScene(const std::string& spawners, const std::string& extra) {
  return fmt::format(R"(<Scene>
  <Object name="Level">
    <GameScript />
    <SceneLoader scenePrefab="@Prefabs" allLoaders="@Batches" allEnemySpawns="{}" />
    <PlayerSpawnScript><allPlayerSpawn><Spawn levels="0" bindObject="@Spawn0" /></allPlayerSpawn></PlayerSpawnScript>
  </Object>
  <Object name="Spawning" layer="12"><EnemySpawnManager /><BoxCollider size="60 10 60" isTrigger="true" /></Object>
  <Object name="Prefabs">
    <ScenePrefabs><lightInfos><Light levels="0" childname="Ward" /></lightInfos></ScenePrefabs>
  </Object>
  <Object name="Batches"><SceneObjects /></Object>
  <Object name="Spawn0" position="0 0 0" />
  <Object name="Camera"><TPSSimpleCameraScript /></Object>
  <Object name="Missions"><SceneMissions xmlPathPrefix="Ward" /></Object>
  <Object name="GamePlots"><GamePlotManager /></Object>
  <Object name="Floor" position="0 -0.5 0"><BoxCollider size="40 1 40" /></Object>
  <Object name="Wall" position="-3 1.5 5"><BoxCollider size="26 3 0.4" /></Object>
  <Object name="Navigation"><NavMeshSurface /></Object>
  {}
</Scene>)",
                     spawners, extra);
}

class EnemyWardTest : public ::Testing::RunTest {
 protected:
  // Plain bodies in place of the shipped zombie, for tests of logic that animations would only slow.
  void UsePlainBodies() {
    AddFile("Prefabs/zombies/E_TSHIRT.xml", kPlainBody);
    AddFile("Prefabs/DeadBody/E_TSHIRT_RAGDOLL.xml", kPlainDeadBody);
  }

  // Loads the ward and plays it until the level runs.
  GameScene& Open(const std::string& spawners = {}, const std::string& extra = {}) {
    AddFile("Scenes/TestWard.xml", WardScene(spawners, extra));
    for (const char* language : {"CH", "EN"}) {
      AddFile(fmt::format("DataConfig/Ward_MissionDescription_{}.xml", language), "<MissionData />");
    }
    Scenes::Load("TestWard");
    FindComponent<GameScript>()->DoLoadScene("TestWard");
    GameScene* level = GameApp::GetInstance().GetGameScene();
    EXPECT_TRUE(level && level->IsReady());
    EXPECT_TRUE(StepUntil([&] { return level->GetPlayingState() == PlayingState::GamePlaying; }, 4));
    return *level;
  }

  static GameScene& Level() { return *GameApp::GetInstance().GetGameScene(); }
  static Player& ThePlayer() { return *Level().GetPlayer(); }
  static float ToPlayer(const Enemy& enemy) {
    return Distance(Flat(enemy.Position()), Flat(ThePlayer().GetTransform()->Position()));
  }
  // Where an enemy is and what it does, for failure messages.
  static std::string Where(const Enemy& enemy) {
    Vec3 at = enemy.Position();
    return fmt::format("{} at {:.2f} {:.2f} {:.2f} in {}", EnumName(enemy.GetEnemyType()), at.x, at.y, at.z,
                       EnumName(enemy.GetState()->key));
  }
  static EnemySpawnManager& Manager() { return *Level().GetEnemyManager(); }
  // The registered enemy of that number ("E_" and it), or none.
  static Enemy* EnemyNo(int number) { return Level().GetEnemyByID("E_" + std::to_string(number)); }
  static int Alive() { return Level().GetAllEnemiesCount(); }

  static void Kill(Enemy& enemy, Bone bone = Bone::MiddleSpine) {
    enemy.OnHit(DamageProperty(enemy.MaxHp() * 2), WeaponType::AssaultRifle, enemy.Position(), bone);
  }

  // An enemy of `type` made the way spawners make them, at `at`, counting its deaths in `deaths`.
  Enemy& Spawn(EnemyState* state, Vec3 at, int& deaths, EnemyType type = EnemyType::E_TSHIRT) {
    Object& where = Object::Create("Where");
    where.SetPosition(at);
    Enemy* made = nullptr;
    EXPECT_TRUE(Manager().CreateEnemyPrefab(where, type, state, 0, [&](Enemy& enemy) {
      made = &enemy;
      enemy.SetDieCallBack([&deaths](const std::string&) { ++deaths; });
    }));
    EXPECT_TRUE(StepUntil([&] { return made != nullptr; }, 1));
    where.DestroyNow();
    return *made;
  }
};

}  // namespace Kestrune::Testing
