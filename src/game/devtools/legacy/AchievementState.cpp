/*
 * Counts game events against fixed limits, marks achievements complete and stores the result as a
 * byte record; beside that, three kinds of quest build their mission text. Event methods raise a
 * counter first and then run the checks that depend on it. `achieveList` is filled from `kGoals`
 * and indexed by `AchieveType`, so the table must keep the enum's order. The quests report from
 * their own fields, and `BombQuest` also completes itself once the player reaches the exit.
 */
#include "game/devtools/legacy/AchievementState.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scenes.h"
#include "game/battle/GameApp.h"
#include "game/battle/GameScene.h"
#include "game/player/Player.h"

namespace Kestrune {
namespace {

// Raw pointers to literals keep the table `constexpr`; the constructor copies them into the
// strings of `AchievementInfo`.
struct Goal {
  AchieveType type;
  int upperlimit;
  const char* title;
  const char* desc;
};

// The count that completes each achievement, in `AchieveType` order.
constexpr Goal kGoals[AchievementState::ACHIEVEMENT_COUNT] = {
    {AchieveType::NewBattleAbility, 1, "Armed", "Get your first new gun."},
    {AchieveType::WeaponStore, 5, "Gun Locker", "Own five guns."},
    {AchieveType::SawKillers, 50, "Chain Reaction", "Cut down 50 zombies with the saw."},
    {AchieveType::TookAShoot, 1, "First Blood", "Put down your first zombie."},
    {AchieveType::BraveHeart, 1, "Steady Nerves", "Walk into the dark without looking back."},
    {AchieveType::Killer, 1000, "Exterminator", "Put down 1000 zombies."},
    {AchieveType::RichMan, 100000, "Deep Pockets", "Hold 100000 cash at once."},
    {AchieveType::Survivior, 10, "Still Breathing", "Clear ten levels."},
    {AchieveType::LastSurvivior, 30, "Last One Standing", "Clear all thirty levels."},
    {AchieveType::NewAvatarGot, 1, "New Face", "Recruit a second survivor."},
    {AchieveType::AvatarMaster, 7, "Full Roster", "Recruit every survivor."},
    {AchieveType::UpgradeMaster, 100, "Gunsmith", "Rebuild your guns 100 times."},
    {AchieveType::Upgrade, 1, "Tinkerer", "Rebuild a gun for the first time."},
    {AchieveType::WeaponMaster, 1, "Fully Tuned", "Rebuild a gun to its limit."},
    {AchieveType::NeverGiveUp, 10, "Back on Your Feet", "Fall ten times and keep going."},
    {AchieveType::WeaponCollector, 12, "Collector", "Own twelve guns."},
};

}  // namespace

// Rows are appended in table order, so `SawKillers`, with value 2, lands at index 2, where
// `CheckAchievemnet` looks for it.
AchievementState::AchievementState() {
  for (const Goal& goal : kGoals) {
    AchievementInfo info;
    info.type = goal.type;
    info.upperlimit = goal.upperlimit;
    info.title = goal.title;
    info.desc = goal.desc;
    achieveList.push_back(info);
  }
}

// Completion goes one way: a later, smaller `num` cannot undo it. For `WeaponStore`, with a limit
// of 5, a count of 4 returns early and 5 completes it.
void AchievementState::CheckAchievemnet(AchieveType type, int num) {
  AchievementInfo& info = achieveList[static_cast<size_t>(type)];
  if (info.complete || num < info.upperlimit) return;
  info.complete = true;
}

// One counter feeds three goals: counting from 0, the first call completes the limit of 1, the
// fifth that of 5 and the twelfth that of 12.
void AchievementState::GotNewWeapon() {
  ++newWeaponsGot;
  CheckAchievemnet_NewBattleAbility();
  CheckAchievemnet_WeaponHouseware();
  CheckAchievemnet_WeaponCollector();
}

void AchievementState::GotNewAvatar() {
  ++newAvatarGot;
  CheckAchievemnet_Avatar();
  CheckAchievemnet_AvatarMaster();
}

// Each call adds one, so from 0 the first call completes `Upgrade` and the hundredth
// `UpgradeMaster`.
void AchievementState::UpgradeTenTimes() {
  ++upgradeTimes;
  CheckAchievemnet_Upgrade();
  CheckAchievemnet_UpgradeMaster();
}

// A saw kill counts twice over, once in `sawKills` and once in the total, so it moves both the saw
// goal and the general ones.
void AchievementState::KillEnemy(bool usingSaw) {
  ++enemyKills;
  if (usingSaw) {
    ++sawKills;
    CheckAchievemnet_SawKillers();
  }
  CheckAchievemnet_TookAShoot();
  CheckAchievemnet_Killer();
}

// Gives the raw counter, not capped at the limit: with 14 weapons, `WeaponStore` answers 14
// although its limit is 5.
int AchievementState::GetCurNumByAchieveType(AchieveType type) const {
  switch (type) {
    case AchieveType::NewBattleAbility:
    case AchieveType::WeaponStore:
    case AchieveType::WeaponCollector: return newWeaponsGot;
    case AchieveType::SawKillers: return sawKills;
    case AchieveType::TookAShoot:
    case AchieveType::Killer: return enemyKills;
    // No counter exists for these two, so the complete flag stands in for one.
    case AchieveType::BraveHeart:
    case AchieveType::WeaponMaster: return achieveList[static_cast<size_t>(type)].complete ? 1 : 0;
    case AchieveType::NewAvatarGot:
    case AchieveType::AvatarMaster: return newAvatarGot;
    case AchieveType::UpgradeMaster:
    case AchieveType::Upgrade: return upgradeTimes;
    case AchieveType::NeverGiveUp: return loseTimes;
    // `RichMan`, `Survivior` and `LastSurvivior` end here: their checks take the number from the
    // caller and no counter keeps it.
    default: return 0;
  }
}

// The order of the writes is the format, since the record carries no field names. `Load` must read
// the same six integers and then the same pair of flags per achievement, so a change here needs
// its match there.
void AchievementState::Save(ByteWriter& writer) const {
  writer.Write(score);
  writer.Write(newWeaponsGot);
  writer.Write(enemyKills);
  writer.Write(loseTimes);
  writer.Write(newAvatarGot);
  writer.Write(upgradeTimes);
  for (const AchievementInfo& info : achieveList) {
    writer.Write(info.submitting);
    writer.Write(info.complete);
  }
}

void AchievementState::Load(ByteReader& reader) {
  // Read whole before anything changes, so that a short record leaves the state as it was.
  const int32_t readScore = reader.ReadInt();
  const int32_t readWeapons = reader.ReadInt();
  const int32_t readKills = reader.ReadInt();
  const int32_t readLosses = reader.ReadInt();
  const int32_t readAvatars = reader.ReadInt();
  const int32_t readUpgrades = reader.ReadInt();
  std::array<std::pair<bool, bool>, ACHIEVEMENT_COUNT> flags;
  for (auto& [submitting, complete] : flags) {
    submitting = reader.ReadBool();
    complete = reader.ReadBool();
  }
  score = readScore;
  newWeaponsGot = readWeapons;
  enemyKills = readKills;
  loseTimes = readLosses;
  newAvatarGot = readAvatars;
  upgradeTimes = readUpgrades;
  // Flags are taken as stored, without running the checks against the counters. Titles and limits
  // stay as the constructor set them.
  for (size_t k = 0; k < flags.size(); ++k) {
    achieveList[k].submitting = flags[k].first;
    achieveList[k].complete = flags[k].second;
  }
}

void Quest::Init() {
  questCompleted = false;
  gameScene = GameApp::GetInstance().GetGameScene();
}

void KillAllQuest::Init() {
  Quest::Init();
  questType = QuestType::KillAll;
}

std::string KillAllQuest::GetQuestInfo() const {
  if (questCompleted) return "Mission Complete";
  return "Mission: Kill Them All  " + (enemyLeft < 10 ? std::to_string(enemyLeft) : std::string("???"));
}

void SurvivalQuest::Init() {
  Quest::Init();
  questType = QuestType::Survival;
  startedTime = Time::Now();
}

// Splits whole seconds into minutes and seconds: 125 gives "02:05".
std::string SurvivalQuest::GetQuestInfo() const {
  return fmt::format("{:02}:{:02}", timeSurvive / 60, timeSurvive % 60);
}

void BombQuest::Init() {
  Quest::Init();
  if (Object* exit = FindObject("Exit")) {
    exitPosition = exit->Position();
    // The exit position is already stored by now, so an exit without a glow, or a glow without a
    // renderer, still gives the quest its goal.
    if (Object* glow = exit->Find("glow")) {
      exitGlowRenderer = glow;
      if (auto* renderer = glow->Get<MeshRenderer>()) renderer->SetEnabled(false);
    }
  }
  questType = QuestType::Bomb;
  bombLeft = bombTotal;
}

// Finishing takes two steps: `bombCompleted` must be set first, and then the player must stand
// near the exit. Reaching the exit earlier has no effect.
void BombQuest::DoLogic() {
  Quest::DoLogic();
  if (!bombCompleted || !gameScene) return;
  Player* player = gameScene->GetPlayer();
  Object* body = player ? player->GetTransform() : nullptr;
  if (!body) return;
  const Vec3 gap = body->Position() - exitPosition;
  // Comparing squares avoids a square root. With a radius of 2, a gap of (1, 0, 1) gives 2 < 4 and
  // completes the quest, while a gap of exactly 2 does not.
  if (glm::dot(gap, gap) < radius * radius) questCompleted = true;
}

std::string BombQuest::GetQuestInfo() const {
  // Tested first because `bombCompleted` is still true when the quest is done and would otherwise
  // pick the other text.
  if (questCompleted) return "Mission Complete";
  if (bombCompleted) return "Mission: Bomb Complete, Get to The Exit!";
  return fmt::format("Mission: Bomb {}/{}", bombLeft, bombTotal);
}

}  // namespace Kestrune
