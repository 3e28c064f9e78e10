#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stack>
#include <string>
#include <vector>

#include "game/Prelude.h"
#include "game/foundation/Singleton.h"

namespace Engine {
class Button;
class Image;
class Slider;
class Text;
}  // namespace Engine

namespace Kestrune {
class GameState;
}

// The tiered achievements of an earlier front end. Progress is kept in the preference store by kind.
enum class AchievementType {
  Achievement_KillZombie = 1,
  Achievement_GetCoin = 2,
  Achievement_GetDiamond = 3,
  Achievement_HighestLevel = 4,
  Achievement_OwnGuns = 5,
  Achievement_LoginCount = 6,
  Achievement_UpgradeGunCount = 7,
  Achievement_HeadShotCount = 8,
};

// One tier: the value that reaches it and what it pays, "Coin_100,Diamond_5".
struct AchievementItem {
  static void Reflect(Schema<AchievementItem>& schema);
  AchievementItem() = default;
  AchievementItem(float count, std::string reward) : Count(count), Rewards(std::move(reward)) {}
  // A real of the content format; tier targets are whole numbers well within its range.
  float Count = 0;
  std::string Rewards;
};

struct AchievementInfo {
  static void Reflect(Schema<AchievementInfo>& schema);
  AchievementInfo() = default;
  AchievementInfo(AchievementType type, std::string name, std::string desc,
                  std::vector<AchievementItem> items)
      : AchiveType(type), Name(std::move(name)), Desc(std::move(desc)), AchiItems(std::move(items)) {}
  AchievementType AchiveType = AchievementType::Achievement_KillZombie;
  std::string Name;
  // "{0}" takes the current tier's count.
  std::string Desc;
  std::vector<AchievementItem> AchiItems;
};

// The configuration file: the achievements in order.
struct AchievementConfig {
  static void Reflect(Schema<AchievementConfig>& schema);
  std::vector<AchievementInfo> Achievements;
};

// The progress of one kind. It holds none itself: every property reads and writes the store at once.
class AchievementGroup {
 public:
  AchievementGroup() = default;
  explicit AchievementGroup(AchievementInfo info) : achievementInfo(std::move(info)) {}

  // The kind's member name, as the keys use it.
  static std::string KeyName(AchievementType type);

  int totalProcess = 0;
  AchievementItem nextItem;
  AchievementInfo achievementInfo;

  int currentIndex() const;
  void SetCurrentIndex(int index);
  bool isComplete() const;
  void SetIsComplete(bool complete);
  // Its key is the member name written twice, as stored progress has it.
  bool isReceive() const;
  void SetIsReceive(bool receive);
  int showIndex() const;
  void SetShowIndex(int index);
  int tempShowIndex() const;
  void SetTempShowIndex(int index);
  // The tier at the current index, kept within the tiers.
  const AchievementItem* CurrentTier() const;

 private:
  std::string Key(std::string_view suffix) const;
};

class AchievementInfoManager : public Singleton<AchievementInfoManager> {
 public:
  static void Reflect(Schema<AchievementInfoManager>&) {}

  std::map<AchievementType, AchievementGroup> achieveDic;
  std::vector<AchievementInfo> achievementInfoList;
  std::string configName = "AchievementConfig";
  bool isInit = false;
  // The older game state the counts come from; none counts 0.
  Kestrune::GameState* gameState = nullptr;

  void Init() override;
  void InitConfig();
  // Throws `ContentError` for a missing or broken configuration.
  void LoadXML();
  void AddAchieveDic();
  void InitAchieveDic();
  void SetRedPointShow();
  bool IsAchievementComplete() const;
  AchievementGroup* GetAchieveGroup(AchievementType type);
  std::map<AchievementType, AchievementGroup>& GetAchieveGatherDic() { return achieveDic; }
  void JudgeAchievement();
  int GetNumByAchieveType(AchievementType type) const;
  // Writes a sample configuration beside the game's data, for starting a new one.
  void TestParseXML() const;

 private:
  void OnCreate() override;
};

class AchievementSystem {
 public:
  static AchievementSystem& Instance();
  // A tier was completed since the last claim.
  bool isShow = false;

  void CalculateAchievement(AchievementType type, double number);
  void AchievementPopUI(AchievementType type, double number);
  void OnReceive(AchievementGroup& group);
};

// Announces completed tiers one at a time.
class AchievementUIPop : public Component {
 public:
  static void Reflect(Schema<AchievementUIPop>&) {}
  // The last one created.
  static AchievementUIPop* instance();

  std::stack<AchievementGroup> achieveUIPool;
  bool showAchieve = false;
  float showDuration = 5;
  AchievementGroup achieveItem;

  void AddItemToStack(AchievementGroup group) { achieveUIPool.push(std::move(group)); }
  void PopStack() {}
  bool IsStackEmpty() const { return achieveUIPool.empty(); }
  void JudgeStackIsEmpty();

 private:
  void OnCreate() override;
  void OnFrame() override;
};

// One row of an achievement list.
class AchievementUIItem : public Component {
 public:
  static void Reflect(Schema<AchievementUIItem>& schema);
  using Grant = std::function<void(double)>;

  Ref<Text> nameText, descText, buttonText, processText;
  Ref<Slider> processBar;
  Ref<Button> button;
  Ref<Image> buttonImage;
  std::vector<Ref<Object>> starArray;
  Ref<Object> rewardParent, rewardMax;
  AchievementGroup achieveGather;
  std::string prefabPath = "Prefabs/UIPrefabs/AchieveReward";
  Kestrune::GameState* gameState = nullptr;
  Ref<Image> rewardImg;
  Ref<Text> rewardText;
  double numValue = 0;

  void Init(AchievementGroup group, double num);
  void OnReceiveClick();
  void ShowReward() { RefreshRewardParent(); }
  void RefreshStar();
  void DisableButton();
  void RefreshButton();
  void HideReward();
  void GetReward(const std::string& reward);
  static void GetAchieveReward(const std::string& reward, const Grant& coinCallBack,
                               const Grant& diamondCallBack);
  static void CalculateReward(std::string_view text, double num, const Grant& coinCallBack,
                              const Grant& diamondCallBack);
  void AddCoin(double num);
  void AddDiamond(double num);
  void RefreshRewardParent();
  void RefreshAchievementItemShow(AchievementType type);
};

struct ArabitToRoman {
  // "-1" for 0 or less and for 4000 or more.
  static std::string Exchange(int aNumber);
};
