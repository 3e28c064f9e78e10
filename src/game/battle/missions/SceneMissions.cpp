/*
 * Runs the level's missions one at a time. ActiveMission makes a mission current, creates its
 * items and hooks up its wave or character. Progress then comes from item triggers, from
 * DoKillEnemy, or from the wave spawner's callback, and each of these ends in SubmitMission, which
 * marks the mission completed and shows its plot. DoLogic runs the time limit and catches waves
 * that fell early. The current mission's curAmount is both the progress and the index of the next
 * item, so the two must stay in step.
 */
#include "game/battle/missions/SceneMissions.h"

#include "engine/content/Content.h"
#include "engine/scene/Scenes.h"
#include "game/battle/GameApp.h"
#include "game/battle/GameScene.h"
#include "game/battle/missions/SceneMissionItem.h"
#include "game/battle/missions/SceneNPC.h"
#include "game/battle/plot/GamePlotManager.h"
#include "game/enemies/EnemySpawns.h"
#include "game/foundation/GameAudioManager.h"

namespace Kestrune {

REGISTER_COMPONENT(SceneMissions);

void MissionItemInfo::Reflect(Schema<MissionItemInfo>& schema) {
  schema.Field("type", &MissionItemInfo::type)
      .Field("needSubmit", &MissionItemInfo::needSubmit)
      .Field("deleteWhenComplete", &MissionItemInfo::deleteWhenComplete)
      .Field("prefabName", &MissionItemInfo::prefabName)
      .Field("localPos", &MissionItemInfo::localPos)
      .Field("localScale", &MissionItemInfo::localScale)
      .Field("localRotation", &MissionItemInfo::localRotation)
      .Field("alwaysShow", &MissionItemInfo::alwaysShow)
      .Field("forceStay", &MissionItemInfo::forceStay)
      .Field("stayDuration", &MissionItemInfo::stayDuration);
}

void Mission::Reflect(Schema<Mission>& schema) {
  schema.Base<BindLevel>()
      .Field("mID", &Mission::mID)
      .Field("plotID", &Mission::plotID)
      .Field("targetIcon", &Mission::targetIcon)
      .Field("mType", &Mission::mType)
      .Field("targetAmount", &Mission::targetAmount)
      .Field("isTimeLimited", &Mission::isTimeLimited)
      .Field("limitTime", &Mission::limitTime)
      .Field("needHeadShot", &Mission::needHeadShot)
      .Field("needKeyEnemy", &Mission::needKeyEnemy)
      .Field("isMoveAction", &Mission::isMoveAction)
      .Field("npcCreater", &Mission::npcCreater)
      .Field("loopAnimation", &Mission::loopAnimation)
      .Field("pathPoint", &Mission::pathPoint)
      .Field("missionEnemySpawn", &Mission::missionEnemySpawn)
      .Field("missionItems", &Mission::missionItems)
      .Field("intro", &Mission::intro);
}

void SceneMissions::Reflect(Schema<SceneMissions>& schema) {
  schema.Field("missions", &SceneMissions::missions).Field("xmlPathPrefix", &SceneMissions::xmlPathPrefix);
}

void SceneMissions::OnCreate() { Run(Start()); }

Routine SceneMissions::Start() {
  co_await NextFrame();
  gameScene = GameApp::GetInstance().GetGameScene();
  // With the prefix "A" this reads "DataConfig/A_MissionDescription_CH.xml" and then the "_EN"
  // file. A missing file is logged and skipped, so one language can load without the other.
  for (auto [language, root] : {std::pair{"_CH", &root_CH}, std::pair{"_EN", &root_EN}}) {
    std::string file = fmt::format("DataConfig/{}_MissionDescription{}.xml", xmlPathPrefix, language);
    if (!Content::Exists(file)) {
      Log::Error("Scene {} has no mission descriptions {}", Scenes::ActiveName(), file);
      continue;
    }
    *root = ParseXml(Content::Read(file), file);
  }
}

std::string SceneMissions::Describe(const std::string& language, int id) const {
  // Any language other than "CH" reads the English texts.
  const Node& root = language == "CH" ? root_CH : root_EN;
  std::string wanted = std::to_string(id);
  for (const Node& data : root.children) {
    // The ID is compared as text, so an entry written "07" is not found for mission 7.
    if (data.name == "Data" && data.Text("MissionID") == wanted) return data.text;
  }
  Log::Warning("Mission {} has no {} description", id, language);
  return {};
}

void SceneMissions::ActiveMission(int mid) {
  Mission* found = nullptr;
  for (Mission& mission : missions) {
    if (mission.mID == mid) {
      found = &mission;
      break;
    }
  }
  // An unknown ID leaves the current mission, its items and its target as they were.
  if (!found) {
    Log::Error("Scene {} has no mission {}", Scenes::ActiveName(), mid);
    return;
  }
  if (!gameScene) gameScene = GameApp::GetInstance().GetGameScene();
  // The count that is cleared is the previous mission's, as designers expect of a replayed chain.
  if (curMission) curMission->curAmount = 0;
  curMissionItems.clear();
  missionTarget = {};
  missionItem = nullptr;
  submitTaraget = {};
  submitItem = nullptr;
  // This points into the missions list, whose elements must therefore stay in place while a
  // mission is current.
  curMission = found;
  curMission->completed = false;
  curMission->description_en = Describe("EN", mid);
  curMission->description_ch = Describe("CH", mid);
  if (curMission->isTimeLimited) curMission->countDown = curMission->limitTime;
  if (gameScene)
    gameScene->SetUIDisplayEvnt(UIDisplayEvnt::MISSION_TIME_LIMITED, {curMission->isTimeLimited ? 1.f : 0.f});

  // An item that fails to load is skipped and leaves no gap in curMissionItems, so the items after
  // it move down one place in the chain.
  for (MissionItemInfo& info : curMission->missionItems) {
    std::string templatePath = std::string(path) + info.prefabName;
    if (!TemplateExists(templatePath)) {
      Log::Error("Mission {} names the missing item {}", mid, templatePath);
      continue;
    }
    Object& made = Instantiate(templatePath, &Owner());
    auto* item = made.Get<SceneMissionItem>();
    if (!item) {
      Log::Error("Mission item {} has no SceneMissionItem", templatePath);
      made.Destroy();
      continue;
    }
    // Init sets the parent, the transform and the item's own settings, so it has to run before the
    // item can be shown and touched.
    item->Init(info);
    info.instantiatedObject = &made;
    made.SetActive(item->alwaysShow);
    // The drop-off point stays out of curMissionItems because it is visited between items and
    // would shift the chain's indices. If a mission lists several, the last one is used.
    if (item->type == MissionItemType::TRANSPORT_SUBMIT) {
      submitTaraget = &made;
      submitItem = item;
    } else {
      curMissionItems.push_back(item);
    }
  }

  switch (curMission->mType) {
    case EMission::KILL_WAVE:
      if (curMission->missionEnemySpawn) {
        // The callback holds this component's address, so the component must outlive the spawner's
        // use of it.
        curMission->missionEnemySpawn->OnAllEnemyDie = [this] { SubmitMission(); };
      } else {
        Log::Error("Wave mission {} has no spawner", mid);
      }
      break;
    case EMission::PROTECT_NPC:
      if (curMission->npcCreater && curMission->npcCreater->npc) {
        SceneNPC& npc = *curMission->npcCreater->npc;
        if (gameScene) gameScene->SetEnemyTarget(&npc, false);
        npc.SetMission(curMission);
        npc.SetHP2UI(true);
      } else {
        Log::Error("Escort mission {} has no character", mid);
      }
      break;
    default:
      // The first target is only shown, not counted. Kill missions without items skip this and
      // wait for DoKillEnemy.
      if (!curMissionItems.empty()) ChangeMissionTargetToNext(true);
      break;
  }
  if (gameScene && gameScene->GameUI()) gameScene->GameUI()->MissionStart(*curMission);
  // A new mission sounds as a completed one does.
  if (GameAudioManager* audio = GameAudioManager::Instance())
    audio->PlayGlobalEffect(GlobalEffect::MissionComplete);
  Log::Info("Mission {} starts", mid);
}

// Counts the finished link unless this is the first call, then shows the item at that index or
// submits. With targetAmount 3 and three items, the first call shows item 0, the next two show
// items 1 and 2, and the fourth raises curAmount to 3 and submits.
void SceneMissions::ChangeMissionTargetToNext(bool isFirst) {
  if (!curMission) return;
  SetActive(missionTarget.Get(), false);
  if (!isFirst) ++curMission->curAmount;
  if (curMission->curAmount == curMission->targetAmount) {
    SubmitMission();
    return;
  }
  int next = curMission->curAmount;
  // Reached when targetAmount asks for more links than there are items. Target and item are
  // cleared together, so GetMissionTarget then answers the zero vector.
  if (next < 0 || next >= static_cast<int>(curMissionItems.size())) {
    Log::Error("Mission {} needs {} links but has {} items", curMission->mID, curMission->targetAmount,
               curMissionItems.size());
    missionTarget = {};
    missionItem = nullptr;
    return;
  }
  missionItem = curMissionItems[next];
  missionTarget = &missionItem->Owner();
  missionTarget->SetActive(true);
}

// Moves the target to the drop-off point without touching curAmount. The link is counted when the
// drop-off point itself is triggered and calls ChangeMissionTargetToNext: with two items to
// deliver, the order is item 0, drop-off, item 1, drop-off, and curAmount rises only at the
// drop-offs.
void SceneMissions::ChangeMissionTargetToSubmit() {
  SetActive(missionTarget.Get(), false);
  if (!submitTaraget) {
    Log::Error("Mission {} has no drop-off point", curMission ? curMission->mID : -1);
    missionTarget = {};
    missionItem = nullptr;
    return;
  }
  missionTarget = submitTaraget;
  missionItem = submitItem;
  missionTarget->SetActive(true);
}

// The one rule for which kills count, shared by the real count, the simulation and the check. Both
// demands must hold when both are set: a head shot on an ordinary enemy does not count if a key
// enemy is needed as well.
bool SceneMissions::Counts(bool headShot, bool keyEnemy) const {
  if (!curMission || curMission->mType != EMission::KILL_ENEMY) return false;
  if (curMission->needHeadShot && !headShot) return false;
  return !(curMission->needKeyEnemy && !keyEnemy);
}

void SceneMissions::DoKillEnemy(bool headShot, bool keyEnemy) {
  if (!Counts(headShot, keyEnemy)) return;
  ++curMission->curAmount;
  if (gameScene) {
    gameScene->SetUIDisplayEvnt(UIDisplayEvnt::MISSION_ITEM_PERCENT,
                                {float(curMission->curAmount), float(curMission->targetAmount)});
  }
  // The test is for equality, so kills counted beyond the target while the mission stays current
  // do not submit it again.
  if (curMission->curAmount == curMission->targetAmount) SubmitMission();
}

// Counts on the caller's number and leaves the mission untouched, so a kill can be tried out
// before it happens. With targetAmount 5, a caller's 4 becomes 5 and the answer is true; a further
// call makes it 6 and answers false.
bool SceneMissions::SimulateKillEnemy(bool headShot, bool keyEnemy, int& curMissionAmount) const {
  if (!Counts(headShot, keyEnemy)) return false;
  ++curMissionAmount;
  return curMissionAmount == curMission->targetAmount;
}

bool SceneMissions::CheckEnemyInMission(bool headShot, bool keyEnemy) const {
  return Counts(headShot, keyEnemy);
}

void SceneMissions::SubmitMission() {
  if (!curMission) return;
  // From here DoLogic leaves the mission alone, so neither its clock nor the wave check can act on
  // it again.
  curMission->completed = true;
  if (curMission->mType == EMission::PROTECT_NPC && curMission->npcCreater && curMission->npcCreater->npc) {
    curMission->npcCreater->npc->SetHP2UI(false);
    // Undoes what ActiveMission set up for the escort, where the enemies were given the character
    // as their target.
    if (gameScene) gameScene->SetEnemyTarget(nullptr, true);
  }
  if (gameScene && gameScene->gamePlotManager())
    gameScene->gamePlotManager()->ShowPlot(curMission->plotID, {});
  if (curMission->npcCreater && curMission->npcCreater->npc) curMission->npcCreater->npc->DoWakeUp();
  if (gameScene && gameScene->GameUI()) gameScene->GameUI()->MissionComplete();
  Log::Info("Mission {} complete", curMission->mID);
}

// The zero vector stands for having no target. An escort is followed to wherever the character is
// now; the other kinds use the item's path-finding point if it has one.
Vec3 SceneMissions::GetMissionTarget() const {
  if (!curMission) return Vec3{0};
  if (curMission->mType == EMission::PROTECT_NPC) {
    if (curMission->npcCreater && curMission->npcCreater->npc) return curMission->npcCreater->npc->Position();
    return Vec3{0};
  }
  return missionItem && missionTarget ? missionItem->GetPathFindPosition() : Vec3{0};
}

EMission SceneMissions::GetMissionType() const { return curMission ? curMission->mType : EMission::NONE; }

// True for the kinds that lead to a place or a character. Without a current mission the type is
// NONE, so the answer is false.
bool SceneMissions::CheckMission() const {
  EMission type = GetMissionType();
  return type != EMission::NONE && type != EMission::KILL_ENEMY && type != EMission::KILL_WAVE;
}

int SceneMissions::GetDis2MissionTarget() const {
  if (!missionTarget) return 0;
  // The distance is measured from this component's own object and cut to whole units, so 7.9 gives
  // 7. A result of 0 can also mean that there is no target.
  return static_cast<int>(glm::distance(Position(), missionTarget->Position()));
}

void SceneMissions::DoLogic(float dt) {
  if (!gameScene || gameScene->GetPlayingState() != PlayingState::GamePlaying) return;
  if (!curMission || curMission->completed) return;
  // A wave can come in while the mission before its own still runs, and fall there: its spawner then has no
  // death left to report, and the wave's mission is done as soon as it is given.
  const auto* wave = dynamic_cast<const WaveEnemySpawnTrigger*>(curMission->missionEnemySpawn.Get());
  // The cast gives null for any other kind of spawner, and such a mission waits for its
  // OnAllEnemyDie callback alone.
  if (curMission->mType == EMission::KILL_WAVE && wave && wave->AllSpawned() && wave->EnemyNum() <= 0) {
    SubmitMission();
    return;
  }
  // A done mission stays current, but its clock no longer runs.
  if (!curMission->isTimeLimited) return;
  // The clamp makes the clock stop at exactly 0, which the comparison below relies on: 0.01 left
  // and a frame of 0.02 give 0, not -0.01.
  curMission->countDown = std::clamp(curMission->countDown - dt, 0.f, curMission->limitTime);
  if (curMission->countDown == 0) gameScene->LoseGame();
  gameScene->SetUIDisplayEvnt(UIDisplayEvnt::COUNTDOWN_PERCENT,
                              {curMission->countDown, curMission->limitTime});
}

void SceneMissions::Revive() {
  // Only the clock starts again; the progress in curAmount is kept.
  if (curMission && curMission->isTimeLimited) curMission->countDown = curMission->limitTime;
}

void SceneMissions::DetectMissionID() const {
  for (size_t i = 0; i < missions.size(); ++i) {
    // Looking only at earlier entries reports each repeat once: IDs 3, 5, 3, 3 give two errors.
    // Repeats matter because ActiveMission takes the first match, so a later mission with the same
    // ID cannot be started.
    for (size_t j = 0; j < i; ++j) {
      if (missions[j].mID == missions[i].mID) {
        Log::Error("{}repeat", missions[i].mID);
        break;
      }
    }
  }
}

}  // namespace Kestrune
