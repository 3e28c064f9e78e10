#include "CampaignLevel.h"

#include <fmt/ranges.h>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/OffMeshLink.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Window.h"
#include "engine/scene/Scenes.h"
#include "game/battle/missions/SceneMissionItem.h"
#include "game/battle/missions/SceneMissions.h"
#include "game/battle/missions/SceneNPC.h"
#include "game/battle/plot/GamePlot.h"
#include "game/battle/plot/GamePlotManager.h"
#include "game/battle/scene/SceneLoader.h"
#include "game/enemies/EnemyParts.h"
#include "game/enemies/EnemySpawns.h"
#include "game/foundation/Constants.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/DialogueDataManager.h"
#include "game/foundation/datacenter/PlayerDataManager.h"
#include "game/foundation/datacenter/PropDataManager.h"
#include "game/foundation/datacenter/WeaponDataManager.h"
#include "game/foundation/datacenter/WeaponPartSystem.h"
#include "game/player/Player.h"
#include "game/player/PlayerSnipePoint.h"
#include "game/player/TPSSimpleCameraScript.h"
#include "support/Screens.h"

namespace Kestrune::Testing {
namespace {

std::string Describe(Vec3 v) { return fmt::format("({:.1f}, {:.1f}, {:.1f})", v.x, v.y, v.z); }

constexpr int kPistol = 2001;
constexpr int kRifle = 2005;
// A thumb on the glass turns the view about this fast, and a new zombie is seen this long before the
// turn towards it begins.
constexpr float kTurnDegreesPerSecond = 180;
constexpr float kReactionSeconds = 0.3f;
// How far a survivor sees a zombie to turn to, and how long a kill mission waits for one to come.
constexpr float kSightMetres = 30;
constexpr float kWaitForZombiesSeconds = 6;
constexpr float kFightStep = 0.05f;
// A survivor this low on health reaches for a medkit, if one was brought.
constexpr int kMedkit = 4001;
constexpr float kMedkitHealthShare = 0.5f;

bool Over(const GameScene& level) {
  const PlayingState state = level.GetPlayingState();
  return state == PlayingState::GameWin || state == PlayingState::WaitForEnd ||
         state == PlayingState::GameLose;
}

Outcome Ended(GameScene& level, float start, const std::set<std::string>& dead) {
  Outcome outcome;
  const PlayingState state = level.GetPlayingState();
  outcome.won = state == PlayingState::GameWin || state == PlayingState::WaitForEnd;
  const Player* player = level.GetPlayer();
  outcome.died = state == PlayingState::GameLose || (player && player->Hp() <= 0);
  outcome.seconds = Time::Now() - start;
  outcome.hpLeft = player ? player->Hp() : 0;
  outcome.maxHp = player ? player->MaxHp() : 0;
  outcome.kills = static_cast<int>(dead.size());
  return outcome;
}

// A zombie leaves the level's list as it falls, so one seen standing and now gone or dead is a kill.
void CountDead(const GameScene& level, std::set<std::string>& standing, std::set<std::string>& dead) {
  const auto& enemies = level.GetEnemies();
  for (auto name = standing.begin(); name != standing.end();) {
    const auto found = enemies.find(*name);
    if (found == enemies.end() || !found->second || found->second->IsDead()) {
      dead.insert(*name);
      name = standing.erase(name);
    } else {
      ++name;
    }
  }
  for (const auto& [name, enemy] : enemies) {
    if (enemy && !enemy->IsDead()) standing.insert(name);
  }
}

float Approach(float from, float to, float most) {
  float turn = std::remainder(to - from, 360.f);
  return from + std::clamp(turn, -most, most);
}

}  // namespace

void PrintTo(const CampaignLevel& level, std::ostream* out) { *out << level.id << " in " << level.scene; }

std::string LevelName(const testing::TestParamInfo<CampaignLevel>& info) {
  return "Level" + std::to_string(info.param.id);
}

GameScene& CampaignLevelTest::PlayLevel(const CampaignLevel& wanted) {
  GameScene& level = PlayCheckpoint(wanted.id);
  EXPECT_EQ(DataCenter::CheckpointDataManager::GetScene(level.SelectedLevel()), wanted.scene);
  return level;
}

void CampaignLevelTest::TearDown() {
  for (const std::string& error : TakeErrors()) {
    if (!error.starts_with("BOSS HP:")) ADD_FAILURE() << "Logged: " << error;
  }
  BattleTest::TearDown();
}

bool CampaignLevelTest::Reachable(Vec3 from, Vec3 to, bool onFoot) {
  // The ledges that the dead climb and the gaps they jump are links of their own areas; a player walks
  // round them.
  AreaMask mask;
  if (onFoot)
    for (const OffMeshLink* link : FindComponents<OffMeshLink>())
      if (link && link->area != NavArea::kWalkable) mask.bits &= ~(1u << link->area);
  NavMeshPath path = Navigation::CalculatePath(from, to, mask);
  if (path.status != PathStatus::Complete || path.corners.empty()) return false;
  return glm::distance(path.corners.back(), to) < 1.2f;
}

void CampaignLevelTest::CheckDialogues(GameScene& level) {
  const auto english = GlobalData::FilterLanguage(LanguageEnum::English);
  const auto chinese = GlobalData::FilterLanguage(LanguageEnum::Chinese);
  for (const Ref<GamePlot>& plot : level.gamePlotManager()->Plots) {
    ASSERT_TRUE(plot);
    if (!plot->CanUse(level.SelectedLevel())) continue;
    for (const PlotAction& action : plot->ActionList) {
      if (action.Type != PlotActionType::对话) continue;
      std::vector<DataCenter::DialogueData*> lines =
          DataCenter::DialogueDataManager::GetDialogue(2, action.DialogueTag);
      EXPECT_FALSE(lines.empty()) << "conversation " << action.DialogueTag;
      for (const DataCenter::DialogueData* line : lines) {
        for (const std::string& key : {line->Content, line->RoleName}) {
          EXPECT_TRUE(english.contains(key) && chinese.contains(key)) << key << " has both languages";
        }
      }
    }
  }
}

// An automatic spawner is set off by the player walking into its volume, which it arms as the level starts
// (a plot may still switch the volume's own object on later); a spawner first switched on by a plot disarms
// its volume as it wakes and never fills the level. The player's body must reach that volume, and its points
// the volume of the spawning that follows him.
void CampaignLevelTest::CheckSpawnersArmed(GameScene& level) {
  const EnemySpawnManager* manager = level.GetEnemyManager();
  for (AutoEnemySpawnTrigger* spawner :
       Stage().GetAllInChildren<AutoEnemySpawnTrigger>(Search::IncludeInactive)) {
    if (!spawner->CanUse(level.SelectedLevel())) continue;
    EXPECT_TRUE(spawner->Owner().IsActive()) << spawner->Owner().Name() << " is on as the level starts";
    for (const Ref<EnemySpawnCollider>& volume : spawner->allColliders) {
      const Collider* collider = volume ? volume->Owner().Get<Collider>() : nullptr;
      EXPECT_TRUE(spawner->IsActived() || (collider && collider->IsEnabled()))
          << spawner->Owner().Name() << "'s volume is armed";
      if (volume) {
        EXPECT_TRUE(Physics::LayersMeet(volume->Owner().Layer(), PhysicsLayer::PLAYER))
            << spawner->Owner().Name() << "'s volume " << volume->Owner().Name() << " meets the player";
      }
    }
    ASSERT_TRUE(manager && manager->Owner().Get<Collider>()) << "the level has a spawning volume";
    for (const SpawnPointInfo& point : spawner->allPoints) {
      const Collider* collider = point.collider.Get();
      ASSERT_TRUE(collider) << spawner->Owner().Name() << "'s point " << point.pt_name << " has a collider";
      EXPECT_TRUE(Physics::LayersMeet(collider->Owner().Layer(), manager->Owner().Layer()))
          << spawner->Owner().Name() << "'s point " << point.pt_name << " meets the spawning's volume";
    }
  }
}

// From a sniper's post the dead walk their beats below: every point of a beat lies on the ground, the next
// point can be walked to from it, and a figure walking between the two shows its head or chest to the post
// for a good part of the way, or the level could not be won by shooting. A way out need not be seen, but
// must be reached.
void CampaignLevelTest::CheckBeats(GameScene& level) {
  const Object* post = level.sceneLoader()->GetPlayerSpawnPoint(level.SelectedLevel());
  const auto* stand = post ? post->Get<PlayerSnipePoint>() : nullptr;
  ASSERT_NE(stand, nullptr);
  const Vec3 eye = post->Position() + post->Rotation() * stand->snipeCameraAnchor;
  const Physics::CastFilter solid{LayerMask::Of(PhysicsLayer::WALL, PhysicsLayer::FLOOR)};
  const auto inSight = [&](Vec3 ground) {
    for (const float height : {1.2f, 1.6f}) {
      const Vec3 line = ground + Vec3{0, height, 0} - eye;
      if (!Physics::Raycast({eye, glm::normalize(line)}, glm::length(line), solid)) return true;
    }
    return false;
  };
  for (const SnipePatrolPointInfo* point : FindComponents<SnipePatrolPointInfo>()) {
    if (!point || !point->nextPoint) continue;
    const Object& at = point->Owner();
    const Vec3 from = at.Position(), to = point->nextPoint->Position();
    EXPECT_TRUE(Navigation::SamplePosition(from, 0.6f).has_value())
        << at.Name() << " at " << Describe(from) << " is off the mesh";
    EXPECT_TRUE(Reachable(from, to)) << point->nextPoint->Name() << " cannot be walked to from " << at.Name();
    if (point->isEscape) continue;
    constexpr int kSamples = 5;
    int seen = 0;
    for (int i = 0; i < kSamples; ++i) seen += inSight(glm::mix(from, to, i / float(kSamples - 1)));
    EXPECT_GE(seen, 2) << "the beat from " << at.Name() << " at " << Describe(from) << " to "
                       << point->nextPoint->Name() << " is mostly out of the post's sight";
  }
}

// Strikes down every zombie in the level, after checking that it could have walked to the player and to
// every mission character who stands by the player: one out of their reach leaves them waiting below it for
// ever. (A character elsewhere, as a driver in his cab while the player rides the train, is no one's to
// reach.) On a sniper's post the dead keep to their beats below, out of reach by design.
int CampaignLevelTest::StrikeDown(GameScene& level) {
  constexpr float kBeside = 12;
  for (const auto& [name, enemy] : level.GetEnemies()) {
    if (!enemy || enemy->IsDead() || checkedEnemies.contains(enemy->Name())) continue;
    checkedEnemies.insert(enemy->Name());
    metKinds.insert(enemy->GetEnemyType());
    if (level.IsSnipeMode()) continue;
    EXPECT_TRUE(Reachable(enemy->Position(), level.GetPlayer()->GetTransform()->Position()))
        << enemy->Name() << " at " << Describe(enemy->Position()) << " cannot reach the player";
    for (const SceneNPC* npc : FindComponents<SceneNPC>()) {
      if (!npc || !npc->Owner().IsActive() || npc->Hp() <= 0 ||
          glm::distance(npc->Position(), level.GetPlayer()->GetTransform()->Position()) > kBeside)
        continue;
      EXPECT_TRUE(Reachable(enemy->Position(), npc->Position()))
          << enemy->Name() << " at " << Describe(enemy->Position()) << " cannot reach " << npc->Owner().Name()
          << " at " << Describe(npc->Position());
    }
  }
  return StrikeDownEnemies(level);
}

void CampaignLevelTest::WalkTo(GameScene& level, Vec3 goal, const std::string& what) {
  Player& player = *level.GetPlayer();
  EXPECT_TRUE(Navigation::SamplePosition(goal, 0.6f).has_value()) << what << " is off the mesh";
  EXPECT_TRUE(Reachable(player.GetTransform()->Position(), goal, true))
      << what << " at " << Describe(goal) << " cannot be reached from "
      << Describe(player.GetTransform()->Position());
  player.WrapToPosition(goal, player.GetTransform()->Rotation());
}

bool CampaignLevelTest::FinishMission(GameScene& level, Mission& mission) {
  SceneMissions& missions = *level.sceneMissions();
  const auto moved = [&] {
    return missions.CurMission() != &mission || level.GetPlayingState() == PlayingState::WaitForEnd ||
           level.GetPlayingState() == PlayingState::GameWin;
  };
  for (float waited = 0; waited < 120; waited += 0.5f) {
    if (moved()) return true;
    // Once done, a mission's closing plot may move the player on; nothing here moves them back.
    if (level.GetPlayingState() != PlayingState::GamePlaying || mission.completed) {
      StepFor(0.5f);
      continue;
    }
    if (mission.mType == EMission::PROTECT_NPC) {
      SceneNPC* npc = mission.npcCreater ? mission.npcCreater->npc.Get() : nullptr;
      EXPECT_NE(npc, nullptr) << "mission " << mission.mID << " has its character";
      if (!npc) return false;
      if (!escortChecked) {
        escortChecked = true;
        Vec3 at = npc->Position();
        for (const NPCPathPoint& point : mission.pathPoint) {
          EXPECT_NE(point.trans.Get(), nullptr);
          if (!point.trans) continue;
          EXPECT_TRUE(Reachable(at, point.trans->Position()))
              << "the escort's way to " << point.trans->Name();
          at = point.trans->Position();
        }
      }
      // The player keeps close behind the character, as an escort does, out of its way.
      const Vec3 back = npc->Owner().Rotation() * Vec3{0.6f, 0, -1.2f};
      level.GetPlayer()->WrapToPosition(npc->Position() + back, npc->Owner().Rotation());
    } else if (Object* target = missions.MissionTarget(); target && target->IsActive()) {
      WalkTo(level, target->Position(), fmt::format("mission {}'s goal", mission.mID));
    }
    StepFor(0.5f);
    StrikeDown(level);
  }
  return moved();
}

std::vector<int> CampaignLevelTest::PlayThrough(GameScene& level) {
  // A level played again starts its missions afresh.
  playedMissions.clear();
  missionsStuck = false;
  Player* player = level.GetPlayer();
  EXPECT_NE(player, nullptr);
  if (!player) return {};
  Object* spawn =
      level.sceneLoader() ? level.sceneLoader()->GetPlayerSpawnPoint(level.SelectedLevel()) : nullptr;
  EXPECT_NE(spawn, nullptr) << "the level has a spawn point";
  if (!spawn) return {};
  EXPECT_LT(glm::distance(player->GetTransform()->Position(), spawn->Position()), 0.6f);
  // A sniper's post is stood at, never walked from; the hospital's roof is on no walking layer.
  EXPECT_TRUE(level.IsSnipeMode() || Navigation::SamplePosition(spawn->Position(), 0.5f).has_value())
      << "the spawn point is on the mesh";
  CheckDialogues(level);
  CheckSpawnersArmed(level);
  if (level.IsSnipeMode()) CheckBeats(level);

  // A kill mission counts only the zombies that fall while it runs: any standing for longer than a shot takes
  // before it is given could fall uncounted, and the mission would never be done.
  SceneMissions& missions = *level.sceneMissions();
  float standingBefore = 0;
  const bool given = StepUntil(
      [&] {
        if (missions.CurMission()) return true;
        if (level.GetAllEnemiesCount() > 0) standingBefore += Time::Delta();
        return false;
      },
      8);
  if (given && missions.CurMission()->mType == EMission::KILL_ENEMY) {
    EXPECT_LT(standingBefore, 0.5f) << "zombies stand before the kill mission that counts them is given";
  }

  const std::vector<int> played = PlayMissions(level);
  if (missionsStuck) return played;
  std::printf("level %d: missions %s, %zu zombies, %.0f s\n", level.SelectedLevel(),
              fmt::format("{}", fmt::join(played, " ")).c_str(), checkedEnemies.size(), Time::Now());
  EXPECT_TRUE(StepUntil([&] { return level.GetPlayingState() == PlayingState::GameWin; }, 8));
  EXPECT_GT(player->Hp(), 0);
  return played;
}

std::vector<int> CampaignLevelTest::PlayMissions(GameScene& level, int stopAt) {
  SceneMissions& missions = *level.sceneMissions();
  EXPECT_TRUE(StepUntil([&] { return missions.CurMission() != nullptr; }, 8))
      << "the opening gives a mission";
  float doneFor = 0;
  while (missions.CurMission() && level.GetPlayingState() != PlayingState::WaitForEnd &&
         level.GetPlayingState() != PlayingState::GameWin) {
    Mission* mission = missions.CurMission();
    if (!playedMissions.empty() && playedMissions.back() == mission->mID) {
      // A done mission's closing plot gives the next one or ends the level; one that does neither holds
      // the level where it stands.
      if ((doneFor += 0.5f) > 30) {
        ADD_FAILURE() << "mission " << mission->mID << " is done but nothing follows it";
        missionsStuck = true;
        return playedMissions;
      }
      StepFor(0.5f);
      continue;
    }
    doneFor = 0;
    if (mission->mID == stopAt) return playedMissions;
    playedMissions.push_back(mission->mID);
    EXPECT_FALSE(mission->description_en.empty()) << "mission " << mission->mID << " has its English text";
    EXPECT_FALSE(mission->description_ch.empty()) << "mission " << mission->mID << " has its Chinese text";
    if (!FinishMission(level, *mission)) {
      ADD_FAILURE() << "mission " << mission->mID << " is never done";
      missionsStuck = true;
      return playedMissions;
    }
    if (playedMissions.size() >= 8u) {
      ADD_FAILURE() << "the missions never end";
      missionsStuck = true;
      return playedMissions;
    }
  }
  EXPECT_EQ(stopAt, -1) << "mission " << stopAt << " is reached";
  return playedMissions;
}

int CampaignLevelTest::Equip(Loadout loadout) {
  using namespace DataCenter;
  PlayerData& record = PlayerDataManager::Player();
  if (loadout == Loadout::Starting) {
    record.Weapon1 = kPistol;
    record.Weapon2 = 0;
    return 1;
  }
  int gold = 0;
  for (int id = 1; CheckpointData* row = CheckpointDataManager::GetCheckpointData(id); ++id) {
    if (static_cast<int>(row->Chapters) <= 2 && !row->AwardItem.empty() && row->AwardItem.front() == 1 &&
        !row->AwardCount.empty())
      gold += row->AwardCount.front();
  }
  WeaponData* rifle = WeaponDataManager::GetWeaponData(kRifle);
  WeaponPartData* part = WeaponPartSystem::GetWaponPartData(kRifle, WeaponPartEnum::BULLET);
  EXPECT_TRUE(rifle && part);
  if (!rifle || !part) return 0;
  gold -= rifle->UnlockPrice + rifle->ProducePrice;
  EXPECT_GE(gold, 0) << "the first two chapters pay for the rifle";
  WeaponDataManager::Unlock(rifle);
  WeaponDataManager::CollectWeapon(kRifle);
  while (part->Level < part->MaxLevel && gold >= part->RequiredPrice[part->Level]) {
    gold -= part->RequiredPrice[part->Level];
    WeaponPartSystem::FinishUpgrade(part);
  }
  record.Weapon1 = kRifle;
  record.Weapon2 = kPistol;
  return part->Level;
}

Outcome CampaignLevelTest::StandIdle(GameScene& level, float seconds) {
  const float start = Time::Now();
  level.SetControlMode(GameControlMode::MANUALFIRE);
  (void)StepUntil([&] { return Over(level); }, seconds);
  return Ended(level, start, {});
}

Outcome CampaignLevelTest::FightThrough(GameScene& level, float seconds) {
  const float start = Time::Now();
  Player& player = *level.GetPlayer();
  BaseCameraScript* camera = level.GetCamera();
  EXPECT_NE(camera, nullptr);
  if (!camera) return {};
  SceneMissions& missions = *level.sceneMissions();
  const DataCenter::PropData* medkits = DataCenter::PropDataManager::GetPropData(kMedkit);
  const int medkitsBrought = medkits ? std::min(medkits->Count, medkits->MaxCarryCount) : 0;
  int medkitsLeft = medkitsBrought;
  std::set<std::string> standing;
  std::set<std::string> dead;
  std::string target;
  float seen = 0;
  float idle = 0;
  while (!Over(level) && player.Hp() > 0 && Time::Now() - start < seconds) {
    Step(3);
    CountDead(level, standing, dead);
    if (level.GetPlayingState() != PlayingState::GamePlaying) continue;
    const Vec3 feet = player.GetTransform()->Position();
    if (medkitsLeft > 0 && player.Hp() < player.MaxHp() * kMedkitHealthShare &&
        player.IsFullBodyActionOver() && player.DoSkill(kMedkit)) {
      --medkitsLeft;
      DataCenter::PropDataManager::UseProp(kMedkit);
    }

    // Where the mission sends the survivor, they go, as the content test walks them.
    Mission* mission = missions.CurMission();
    if (mission && !mission->completed && mission->mType == EMission::PROTECT_NPC) {
      if (SceneNPC* npc = mission->npcCreater ? mission->npcCreater->npc.Get() : nullptr) {
        const Vec3 behind = npc->Position() + npc->Owner().Rotation() * Vec3{0.6f, 0, -1.2f};
        if (glm::distance(behind, feet) > 3) player.WrapToPosition(behind, npc->Owner().Rotation());
      }
    } else if (Object* goal = missions.MissionTarget();
               mission && !mission->completed && goal && goal->IsActive()) {
      if (glm::distance(goal->Position(), feet) > 1.2f)
        player.WrapToPosition(goal->Position(), player.GetTransform()->Rotation());
    }

    // The nearest standing zombie in sight is the one turned to.
    Enemy* nearest = nullptr;
    float best = kSightMetres;
    for (const auto& [name, enemy] : level.GetEnemies()) {
      if (!enemy || enemy->IsDead() || !enemy->IsRegistered()) continue;
      const float distance = glm::distance(enemy->Position(), feet);
      if (distance < best) best = distance, nearest = enemy;
    }
    if (!nearest) {
      idle += kFightStep;
      target.clear();
      const bool killing = mission && !mission->completed &&
                           (mission->mType == EMission::KILL_ENEMY || mission->mType == EMission::KILL_WAVE);
      if (killing && idle > kWaitForZombiesSeconds) {
        Enemy* far = nullptr;
        float farthest = std::numeric_limits<float>::max();
        for (const auto& [name, enemy] : level.GetEnemies()) {
          if (!enemy || enemy->IsDead() || !enemy->IsRegistered()) continue;
          const float distance = glm::distance(enemy->Position(), feet);
          if (distance < farthest) farthest = distance, far = enemy;
        }
        if (far) {
          const Vec3 towards = far->Position() + glm::normalize(feet - far->Position()) * 8.f;
          if (auto onFloor = Navigation::SamplePosition(towards, 2))
            player.WrapToPosition(onFloor->position, player.GetTransform()->Rotation());
        }
        idle = 0;
      }
      continue;
    }
    idle = 0;
    if (nearest->Name() != target) target = nearest->Name(), seen = 0;
    seen += kFightStep;
    if (seen < kReactionSeconds) continue;
    const Vec3 eye = camera->Owner().Position();
    const Vec3 aim = nearest->Position() + Vec3{0, 1.1f, 0} - eye;
    const float yaw = glm::degrees(std::atan2(aim.x, aim.z));
    const float pitch = glm::degrees(std::atan2(aim.y, glm::length(Vec2{aim.x, aim.z})));
    const float most = kTurnDegreesPerSecond * kFightStep;
    camera->angelH = Approach(camera->angelH, yaw, most);
    camera->angelV = Approach(camera->angelV, pitch, most);
  }
  CountDead(level, standing, dead);
  Outcome outcome = Ended(level, start, dead);
  outcome.medkits = medkitsBrought - medkitsLeft;
  return outcome;
}

void CampaignLevelTest::Picture(GameScene& level, const std::string& name, Vec3 at, float bearing) {
  static Window* const window = Window::Open({.resizable = false}).release();
  (void)window;
  level.GetPlayer()->WrapToPosition(at, Euler({0, bearing, 0}));
  StepFor(0.8f);
  ASSERT_TRUE(::Testing::DrawAndKeep(saveFolder.Path(), name));
}

void CampaignLevelTest::Pictures(GameScene& level, const std::string& prefix,
                                 const std::vector<View>& views) {
  for (const View& view : views) {
    if (view.shown) {
      Object* part = Stage().Find(view.shown);
      ASSERT_NE(part, nullptr) << view.shown;
      part->SetActive(true);
    }
    Picture(level, fmt::format("{}-{}", prefix, view.name), view.at, view.bearing);
  }
}

}  // namespace Kestrune::Testing
