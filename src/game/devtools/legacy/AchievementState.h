/*
 * Holds the state of achievements and missions. Event methods of `AchievementState` move its
 * counters, the `CheckAchievemnet_` wrappers pair a number with its goal, and `CheckAchievemnet`
 * sets the flag; `Save` and `Load` carry the flags and most of the counters between runs. A
 * `Quest` is set up by `Init`, advanced by `DoLogic` and read through `GetQuestInfo`. `Init` has
 * to come first, as it clears the completed flag and fetches the scene.
 */
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/Prelude.h"
#include "game/devtools/legacy/ByteRecord.h"

namespace Kestrune {

class GameScene;

// The values index `achieveList` and fix the order of the flags in a saved record, so renumbering
// would hand stored flags to other achievements. Adding one also lengthens the record, and `Load`
// would then find a 56-byte record too short.
enum class AchieveType {
  NewBattleAbility = 0,
  WeaponStore = 1,
  SawKillers = 2,
  TookAShoot = 3,
  BraveHeart = 4,
  Killer = 5,
  RichMan = 6,
  Survivior = 7,
  LastSurvivior = 8,
  NewAvatarGot = 9,
  AvatarMaster = 10,
  UpgradeMaster = 11,
  Upgrade = 12,
  WeaponMaster = 13,
  NeverGiveUp = 14,
  WeaponCollector = 15,
};

// `complete` is set when the number checked is at or above `upperlimit`; it does not record the
// number itself.
struct AchievementInfo {
  AchieveType type = AchieveType::NewBattleAbility;
  int upperlimit = 0;
  std::string desc;
  std::string title;
  bool submitting = false;
  bool complete = false;
};

struct ScoreInfo {
  std::string id = "com.brevantix.duskhollow.l1";
  int score = 0;
};

// The sixteen achievements of the older game, with their counters and a 56-byte save record.
class AchievementState {
 public:
  static constexpr int ACHIEVEMENT_COUNT = 16;
  // Six 4-byte integers make 24, and two one-byte flags for each of 16 achievements add 32, which
  // gives 56. It has to change together with `Save`.
  static constexpr size_t kRecordSize = 24 + 2 * ACHIEVEMENT_COUNT;

  AchievementState();

  int32_t score = 0;
  int32_t newWeaponsGot = 0;
  int32_t newAvatarGot = 0;
  int32_t enemyKills = 0;
  // Kept for the run only: the record has no room for it.
  int32_t sawKills = 0;
  int32_t loseTimes = 0;
  int32_t upgradeTimes = 0;
  std::array<AchievementInfo, ACHIEVEMENT_COUNT> acheivements;
  ScoreInfo scoreInfo;
  // By `AchieveType`.
  std::vector<AchievementInfo> achieveList;

  void GotNewWeapon();
  void GotNewAvatar();
  void UpgradeTenTimes();
  // `usingSaw`: the level player's gun is a saw.
  void KillEnemy(bool usingSaw);
  // Raises the count without a check; `CheckAchievemnet_NeverGiveUp` is the separate step that
  // compares it with the goal.
  void LoseGame() { ++loseTimes; }
  void AddScore(int scoreAdd) { score += scoreAdd; }
  // Replaces the score in `scoreInfo` and leaves the running total `score` alone.
  void SubmitScore(int newScore) { scoreInfo.score = newScore; }

  // `num` is a total, not an increment: it is compared with the limit as it stands and is not
  // stored.
  void CheckAchievemnet(AchieveType type, int num);
  void CheckAchievemnet_NewBattleAbility() { CheckAchievemnet(AchieveType::NewBattleAbility, newWeaponsGot); }
  void CheckAchievemnet_WeaponHouseware() { CheckAchievemnet(AchieveType::WeaponStore, newWeaponsGot); }
  void CheckAchievemnet_WeaponCollector() { CheckAchievemnet(AchieveType::WeaponCollector, newWeaponsGot); }
  void CheckAchievemnet_Avatar() { CheckAchievemnet(AchieveType::NewAvatarGot, newAvatarGot); }
  void CheckAchievemnet_AvatarMaster() { CheckAchievemnet(AchieveType::AvatarMaster, newAvatarGot); }
  // Passes a plain 1, which meets the limit of 1, so the call alone completes the goal.
  void CheckAchievemnet_Upgrade() { CheckAchievemnet(AchieveType::Upgrade, 1); }
  void CheckAchievemnet_UpgradeMaster() { CheckAchievemnet(AchieveType::UpgradeMaster, upgradeTimes); }
  void CheckAchievemnet_SawKillers() { CheckAchievemnet(AchieveType::SawKillers, sawKills); }
  void CheckAchievemnet_TookAShoot() { CheckAchievemnet(AchieveType::TookAShoot, enemyKills); }
  void CheckAchievemnet_Killer() { CheckAchievemnet(AchieveType::Killer, enemyKills); }
  void CheckAchievemnet_BraveHeart() { CheckAchievemnet(AchieveType::BraveHeart, 1); }
  // Judges the cash held at the time of the call: 99999 does nothing, 100000 completes the goal,
  // and spending it later does not take that back.
  void CheckAchievemnet_RichMan(int cash) { CheckAchievemnet(AchieveType::RichMan, cash); }
  // Compares the level number itself, so 10 or above completes this goal, and 30 or above the one
  // below.
  void CheckAchievemnet_Survivior(int level) { CheckAchievemnet(AchieveType::Survivior, level); }
  void CheckAchievemnet_LastSurvivior(int level) { CheckAchievemnet(AchieveType::LastSurvivior, level); }
  void CheckAchievemnet_WeaponMaster() { CheckAchievemnet(AchieveType::WeaponMaster, 1); }
  void CheckAchievemnet_NeverGiveUp() { CheckAchievemnet(AchieveType::NeverGiveUp, loseTimes); }

  int GetCurNumByAchieveType(AchieveType type) const;
  const std::vector<AchievementInfo>& GetAchievementInfoList() const { return achieveList; }
  void LoadAchievementConfig() {}
  void SubmitAllToGameCenter() {}

  void Save(ByteWriter& writer) const;
  // A record that ends early throws `ShortRecordError` and changes nothing.
  void Load(ByteReader& reader);
};

enum class QuestType { Bomb = 0, KillAll = 1, Survival = 2 };

// A mission of the older game; it only reports, it never ends a level.
class Quest {
 public:
  virtual ~Quest() = default;
  // Derived versions call this first and then set `questType`, which the base leaves untouched.
  virtual void Init();
  virtual void DoLogic() {}
  virtual std::string GetQuestInfo() const = 0;
  QuestType GetQuestType() const { return questType; }
  bool QuestCompleted() const { return questCompleted; }
  void SetQuestCompleted(bool completed) { questCompleted = completed; }

 protected:
  bool questCompleted = false;
  QuestType questType = QuestType::Bomb;
  // Not owned. It is null until `Init` fetches it, which is why `BombQuest::DoLogic` tests it
  // before use.
  GameScene* gameScene = nullptr;
};

// Formats `enemyLeft` but never changes it; completion arrives through `SetQuestCompleted`.
class KillAllQuest : public Quest {
 public:
  void Init() override;
  std::string GetQuestInfo() const override;
  int enemyLeft = 0;
};

// The text shows `timeSurvive`, in whole seconds; `startedTime` is the clock reading taken in
// `Init`.
class SurvivalQuest : public Quest {
 public:
  void Init() override;
  std::string GetQuestInfo() const override;
  int enemyKilled = 0;
  float survivalTime = 0;
  float startedTime = 0;
  int timeSurvive = 0;
};

// `bombTotal` must be set before `Init`, which copies it into `bombLeft`: a total of 3 starts the
// text at "3/3".
class BombQuest : public Quest {
 public:
  void Init() override;
  void DoLogic() override;
  std::string GetQuestInfo() const override;
  bool bombCompleted = false;
  Vec3 exitPosition{};
  Ref<Object> exitGlowRenderer;
  float radius = 2;
  int bombTotal = 0;
  int bombLeft = 0;
};

struct ModeUnlock {
  static constexpr int NORMAL_UNLOCK = 0;
  static constexpr int REWARD_UNLOCK = 3;
  static constexpr int DEFEND_UNLOCK = 5;
  static constexpr int ENDLESS_UNLOCK = 7;
};

}  // namespace Kestrune
