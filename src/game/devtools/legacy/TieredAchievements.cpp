/*
 * Runs achievements that have several tiers: it loads them from configuration, judges progress,
 * announces tiers and pays out rewards. `AchievementInfoManager` holds one group per type,
 * `AchievementSystem` marks tiers complete and moves to the next after a claim, and
 * `AchievementUIItem` shows a group and handles the claim button. Progress is kept in `Prefs`
 * under keys built from the type, not in the group objects, so copies of a group see the same
 * state. A tier is first completed, then claimed; the claim clears both marks for the next tier,
 * or sets both for good after the last.
 */
#include "game/devtools/legacy/TieredAchievements.h"

#include "engine/platform/Device.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/battle/DynamicData.h"
#include "game/devtools/legacy/GameState.h"
#include "game/foundation/datacenter/XmlHelper.h"

REGISTER_COMPONENT(AchievementInfoManager);
REGISTER_COMPONENT(AchievementUIPop);
REGISTER_COMPONENT(AchievementUIItem);

namespace {

constexpr float kShowSeconds = 5;
constexpr float kDisabledAlpha = 0.5f;
// The order in which all kinds are judged.
constexpr AchievementType kJudgeOrder[] = {
    AchievementType::Achievement_GetCoin,       AchievementType::Achievement_GetDiamond,
    AchievementType::Achievement_HeadShotCount, AchievementType::Achievement_HighestLevel,
    AchievementType::Achievement_KillZombie,    AchievementType::Achievement_LoginCount,
    AchievementType::Achievement_OwnGuns,       AchievementType::Achievement_UpgradeGunCount,
};

// Holds the pop-up created last, so that code without a link to it can reach it through
// `instance`.
struct PopState {
  Ref<AchievementUIPop> last;
};

// Plain decimals, with no fraction for whole numbers.
std::string Plain(double value) { return fmt::format("{}", value); }

// "Coin_10,Diamond_5" becomes Coin, 10, Diamond, 5: names at even positions and amounts at odd
// ones. Both readers of the result depend on that layout.
std::vector<std::string> SplitReward(std::string_view reward) {
  std::vector<std::string> parts;
  for (std::string_view pair : Split(reward, ','))
    for (std::string_view part : Split(pair, '_')) parts.emplace_back(part);
  return parts;
}

}  // namespace

void AchievementItem::Reflect(Schema<AchievementItem>& schema) {
  schema.Field("Count", &AchievementItem::Count).Field("Rewards", &AchievementItem::Rewards);
}

void AchievementInfo::Reflect(Schema<AchievementInfo>& schema) {
  schema.Field("AchiveType", &AchievementInfo::AchiveType)
      .Field("Name", &AchievementInfo::Name)
      .Field("Desc", &AchievementInfo::Desc)
      .Field("AchiItems", &AchievementInfo::AchiItems);
}

void AchievementConfig::Reflect(Schema<AchievementConfig>& schema) {
  schema.Field("Achievements", &AchievementConfig::Achievements);
}

// These texts are part of the saved keys, so changing one would cut players off from their stored
// progress. A value outside the list is written as its number.
std::string AchievementGroup::KeyName(AchievementType type) {
  switch (type) {
    case AchievementType::Achievement_KillZombie: return "Achievement_KillZombie";
    case AchievementType::Achievement_GetCoin: return "Achievement_GetCoin";
    case AchievementType::Achievement_GetDiamond: return "Achievement_GetDiamond";
    case AchievementType::Achievement_HighestLevel: return "Achievement_HighestLevel";
    case AchievementType::Achievement_OwnGuns: return "Achievement_OwnGuns";
    case AchievementType::Achievement_LoginCount: return "Achievement_LoginCount";
    case AchievementType::Achievement_UpgradeGunCount: return "Achievement_UpgradeGunCount";
    case AchievementType::Achievement_HeadShotCount: return "Achievement_HeadShotCount";
  }
  return std::to_string(static_cast<int>(type));
}

// For the coin achievement the suffix "_isComplete" gives "Achievement_GetCoin_isComplete", and an
// empty suffix gives the key of the current tier.
std::string AchievementGroup::Key(std::string_view suffix) const {
  return KeyName(achievementInfo.AchiveType) + std::string(suffix);
}

// An index counted from 0 that is read from storage on each call. It can exceed the tiers now
// configured, so check it before indexing with it.
int AchievementGroup::currentIndex() const { return Prefs::GetInt(Key(""), 0); }
void AchievementGroup::SetCurrentIndex(int index) { Prefs::SetInt(Key(""), index); }
bool AchievementGroup::isComplete() const { return Prefs::GetInt(Key("_isComplete"), 0) == 1; }
void AchievementGroup::SetIsComplete(bool complete) { Prefs::SetInt(Key("_isComplete"), complete ? 1 : 0); }
bool AchievementGroup::isReceive() const {
  // The suffix here is the type's name again, so the coin key reads
  // "Achievement_GetCoinAchievement_GetCoin". Stored claims are found only under that exact text.
  return Prefs::GetInt(Key(KeyName(achievementInfo.AchiveType)), 0) == 1;
}
void AchievementGroup::SetIsReceive(bool receive) {
  Prefs::SetInt(Key(KeyName(achievementInfo.AchiveType)), receive ? 1 : 0);
}
// Counts the tiers already announced. It moves apart from `currentIndex`, as a tier may be
// announced well before its reward is claimed.
int AchievementGroup::showIndex() const { return Prefs::GetInt(Key("_isShow"), 0); }
void AchievementGroup::SetShowIndex(int index) { Prefs::SetInt(Key("_isShow"), index); }
int AchievementGroup::tempShowIndex() const { return Prefs::GetInt(Key("_tempShowIndex"), 0); }
void AchievementGroup::SetTempShowIndex(int index) { Prefs::SetInt(Key("_tempShowIndex"), index); }

// Progress kept from a configuration with more tiers reads as the last tier.
const AchievementItem* AchievementGroup::CurrentTier() const {
  const auto& tiers = achievementInfo.AchiItems;
  // With no tiers there is nothing to clamp to, so callers have to expect null. Otherwise a stored
  // index of 5 with three tiers reads as index 2.
  if (tiers.empty()) return nullptr;
  return &tiers[static_cast<size_t>(std::clamp(currentIndex(), 0, static_cast<int>(tiers.size()) - 1))];
}

// The order matters: loading fills the list, the second call makes a group for each type in it,
// and the third works out each group's last index and next tier.
void AchievementInfoManager::OnCreate() {
  LoadXML();
  AddAchieveDic();
  InitAchieveDic();
}

void AchievementInfoManager::Init() {
  if (isInit) return;
  isInit = true;
  LoadXML();
  AddAchieveDic();
  InitAchieveDic();
}

// Builds the groups from the list already in memory, without reading the file again.
void AchievementInfoManager::InitConfig() {
  AddAchieveDic();
  InitAchieveDic();
}

void AchievementInfoManager::LoadXML() {
  achievementInfoList = DataCenter::XmlHelper::ParseFileTextAsset<AchievementConfig>(configName).Achievements;
}

// The first entry of a type wins and existing groups are left alone, so loading twice neither
// duplicates nor replaces a group.
void AchievementInfoManager::AddAchieveDic() {
  for (const AchievementInfo& info : achievementInfoList)
    if (!achieveDic.contains(info.AchiveType)) achieveDic.emplace(info.AchiveType, AchievementGroup(info));
}

void AchievementInfoManager::InitAchieveDic() {
  for (auto& [type, group] : achieveDic) {
    // This is the index of the last tier, not a count: three tiers give 2 and none gives -1.
    group.totalProcess = static_cast<int>(group.achievementInfo.AchiItems.size()) - 1;
    // A stored index past the last tier, or a group without tiers, leaves `nextItem` untouched and
    // avoids reading outside the list.
    if (group.currentIndex() <= group.totalProcess && group.currentIndex() >= 0)
      group.nextItem = group.achievementInfo.AchiItems[static_cast<size_t>(group.currentIndex())];
  }
}

// True when some group has a reward waiting: completed but not yet claimed.
bool AchievementInfoManager::IsAchievementComplete() const {
  return std::ranges::any_of(
      achieveDic, [](const auto& entry) { return entry.second.isComplete() && !entry.second.isReceive(); });
}

void AchievementInfoManager::SetRedPointShow() {
  // The red dot belonged to a page that is gone; the answer is worked out and shown nowhere.
  if (AchievementInfoManager* manager = Instance()) static_cast<void>(manager->IsAchievementComplete());
}

// Points at the stored group itself, or is null when the configuration has no such type.
AchievementGroup* AchievementInfoManager::GetAchieveGroup(AchievementType type) {
  auto found = achieveDic.find(type);
  return found == achieveDic.end() ? nullptr : &found->second;
}

void AchievementInfoManager::JudgeAchievement() {
  for (AchievementType type : kJudgeOrder)
    AchievementSystem::Instance().CalculateAchievement(type, GetNumByAchieveType(type));
}

// Missing battle data or game state counts as 0 and is not an error.
int AchievementInfoManager::GetNumByAchieveType(AchievementType type) const {
  double value = 0;
  const DynamicData* data = DynamicData::FindInstance();
  switch (type) {
    case AchievementType::Achievement_KillZombie: value = data ? data->totalKillNum : 0; break;
    case AchievementType::Achievement_HeadShotCount: value = data ? data->totalHeadShotNum : 0; break;
    // No count is worked out for logins here, so the result is 0.
    case AchievementType::Achievement_LoginCount: break;
    default:
      // The remaining kinds all read from the game state. Upgrades add up four levels over all
      // weapons, so one weapon at 2, 1, 0 and 3 adds 6.
      if (!gameState) break;
      if (type == AchievementType::Achievement_GetCoin)
        value = gameState->Cash();
      else if (type == AchievementType::Achievement_GetDiamond)
        value = gameState->Diamond();
      else if (type == AchievementType::Achievement_HighestLevel)
        value = gameState->GetCompleteLevelNum();
      else if (type == AchievementType::Achievement_OwnGuns)
        value = gameState->GetOwnedWeaponNum();
      else if (type == AchievementType::Achievement_UpgradeGunCount)
        for (const auto& weapon : gameState->GetWeapons())
          value += weapon->DamageLevel + weapon->AccuracyLevel + weapon->ReloadLevel + weapon->ChargerLevel;
  }
  // The cast drops any fraction, so 99.9 still falls short of a tier at 100.
  return static_cast<int>(value);
}

void AchievementInfoManager::TestParseXML() const {
  AchievementConfig sample;
  sample.Achievements.emplace_back(AchievementType::Achievement_GetCoin, "name", "desc",
                                   std::vector<AchievementItem>{{100, "10_15"}});
  const std::filesystem::path folder = Device().saveFolder / "Resources" / "data";
  std::error_code ignored;
  // The error code overload keeps a failure to make the folder from throwing; the save is
  // attempted either way.
  std::filesystem::create_directories(folder, ignored);
  DataCenter::XmlHelper::SaveFile((folder / (configName + ".xml")).string(), &sample);
}

AchievementSystem& AchievementSystem::Instance() {
  static AchievementSystem instance;
  return instance;
}

// Only ever sets the mark. A completed group returns early, so a later, smaller number, such as
// coins after spending, cannot undo it. `OnReceive` is what clears it.
void AchievementSystem::CalculateAchievement(AchievementType type, double number) {
  AchievementInfoManager* manager = AchievementInfoManager::Instance();
  AchievementGroup* group = manager ? manager->GetAchieveGroup(type) : nullptr;
  if (!group || group->isComplete()) return;
  const AchievementItem* tier = group->CurrentTier();
  // Reaching the count exactly is enough: 100 completes a tier of 100.
  if (tier && number >= tier->Count) {
    group->SetIsComplete(true);
    isShow = true;
  }
}

void AchievementSystem::AchievementPopUI(AchievementType type, double number) {
  AchievementInfoManager* manager = AchievementInfoManager::Instance();
  AchievementGroup* group = manager ? manager->GetAchieveGroup(type) : nullptr;
  // Guards the index used just below. A group without tiers has a last index of -1, so it is
  // turned away here too.
  if (!group || group->showIndex() > group->totalProcess || group->showIndex() < 0) return;
  if (number < group->achievementInfo.AchiItems[static_cast<size_t>(group->showIndex())].Count) return;
  // With no pop-up to announce it, the tier waits to be announced.
  AchievementUIPop* pop = AchievementUIPop::instance();
  if (!pop) return;
  pop->AddItemToStack(*group);
  // Moved on only after the hand-over, so each tier is announced once. One call announces one
  // tier: with tiers at 100 and 200, a number of 500 takes two calls. Past the last tier the check
  // at the top ends it.
  group->SetShowIndex(group->showIndex() + 1);
}

// With three tiers the last index is 2. A claim at index 0 moves to 1 and clears both marks, so
// the second tier can be judged. A claim at index 2 reaches 3, is set back to 2 and leaves both
// marks on, which is how a finished achievement is recognised.
void AchievementSystem::OnReceive(AchievementGroup& group) {
  // Also stops a group without tiers, whose last index is -1.
  if (group.currentIndex() > group.totalProcess) return;
  group.SetCurrentIndex(group.currentIndex() + 1);
  const auto& tiers = group.achievementInfo.AchiItems;
  if (group.currentIndex() > group.totalProcess) {
    group.SetCurrentIndex(group.totalProcess);
    if (!tiers.empty()) group.nextItem = tiers.back();
    group.SetIsReceive(true);
    // Staying complete makes `CalculateAchievement` return early from now on.
    group.SetIsComplete(true);
  } else {
    group.nextItem = tiers[static_cast<size_t>(group.currentIndex())];
    group.SetIsReceive(false);
    group.SetIsComplete(false);
    isShow = false;
  }
}

// Null when no pop-up is there, which `AchievementPopUI` tests before it counts a tier as
// announced.
AchievementUIPop* AchievementUIPop::instance() { return RunState<PopState>().last.Get(); }

void AchievementUIPop::OnCreate() { RunState<PopState>().last = this; }

// Takes the top group off the pool and sets `showAchieve`, which starts the countdown in
// `OnFrame`. An empty pool changes nothing.
void AchievementUIPop::JudgeStackIsEmpty() {
  if (achieveUIPool.empty()) return;
  showAchieve = true;
  achieveItem = achieveUIPool.top();
  achieveUIPool.pop();
}

void AchievementUIPop::OnFrame() {
  if (!showAchieve) return;
  showDuration -= Time::Delta();
  if (showDuration <= 0) {
    // Refilled at the end of one showing, so that the next starts with its full five seconds.
    showDuration = kShowSeconds;
    showAchieve = false;
  }
}

void AchievementUIItem::Reflect(Schema<AchievementUIItem>& schema) {
  schema.Field("nameText", &AchievementUIItem::nameText)
      .Field("descText", &AchievementUIItem::descText)
      .Field("buttonText", &AchievementUIItem::buttonText)
      .Field("processText", &AchievementUIItem::processText)
      .Field("processBar", &AchievementUIItem::processBar)
      .Field("button", &AchievementUIItem::button)
      .Field("buttonImage", &AchievementUIItem::buttonImage)
      .Field("starArray", &AchievementUIItem::starArray)
      .Field("rewardParent", &AchievementUIItem::rewardParent)
      .Field("rewardMax", &AchievementUIItem::rewardMax)
      .Field("rewardImg", &AchievementUIItem::rewardImg)
      .Field("rewardText", &AchievementUIItem::rewardText)
      .Handler("OnReceiveClick", &AchievementUIItem::OnReceiveClick);
}

void AchievementUIItem::Init(AchievementGroup group, double num) {
  achieveGather = std::move(group);
  numValue = num;
  // Has to come before the marks are read below. It works on the manager's group, not on this
  // copy, but both read their marks from the same stored keys.
  AchievementSystem::Instance().CalculateAchievement(achieveGather.achievementInfo.AchiveType, num);
  const AchievementItem* tier = achieveGather.CurrentTier();
  const double count = tier ? tier->Count : 0;
  // Tiers count from 0 and are shown from 1 in Roman numerals, so index 0 reads "I". The minimum
  // keeps a stored index beyond the list at the last tier's numeral.
  if (nameText)
    nameText->SetText(
        achieveGather.achievementInfo.Name + " " +
        ArabitToRoman::Exchange(std::min(achieveGather.currentIndex(), achieveGather.totalProcess) + 1));
  if (processBar) processBar->SetMaxValue(static_cast<float>(count));
  // Progress is capped for display: 150 towards 100 shows "100/100" and a full bar.
  const bool over = num > count;
  if (processText)
    processText->SetText(over ? Plain(count) + "/" + Plain(count) : Plain(num) + "/" + Plain(count));
  if (processBar) processBar->SetValue(static_cast<float>(over ? count : num));
  if (descText) descText->SetText(FillPlaceholders(achieveGather.achievementInfo.Desc, {Plain(count)}));
  RefreshRewardParent();
  RefreshStar();
  // There are three states. The claimed mark survives only after the last tier, so "Completed"
  // stands for the whole achievement and not for one tier.
  if (!achieveGather.isComplete()) {
    if (buttonText) buttonText->SetText("UnDone");
    DisableButton();
  } else if (!achieveGather.isReceive()) {
    Log::Error("achievement achieved");
    if (buttonText) buttonText->SetText("UnReceive");
    RefreshButton();
  } else {
    // Blanks the progress text written a few lines above.
    if (processText) processText->SetText("");
    if (buttonText) buttonText->SetText("Completed");
    HideReward();
  }
}

void AchievementUIItem::RefreshStar() {
  const int index = achieveGather.currentIndex();
  // With no tier claimed yet the stars are left as they are, neither lit nor darkened.
  if (index == 0) return;
  // Index 2 lights the stars 0 and 1. After the last claim the index stays on the last tier, which
  // alone would leave its star dark, so a finished achievement lights them all.
  const bool finished = achieveGather.isReceive() && achieveGather.isComplete();
  for (int k = 0; k < static_cast<int>(starArray.size()); ++k)
    SetActive(starArray[static_cast<size_t>(k)].Get(), finished || k < index);
}

void AchievementUIItem::DisableButton() {
  if (button) button->SetInteractable(false);
  if (buttonImage) buttonImage->SetColor(Color{1, 1, 1, kDisabledAlpha});
}

void AchievementUIItem::RefreshButton() {
  if (button) button->SetInteractable(true);
  if (buttonImage) buttonImage->SetColor(Color{1, 1, 1, 1});
}

// Swaps the reward and button for the final badge. No other method here turns them back on, which
// suits a state that is not left.
void AchievementUIItem::HideReward() {
  if (button) button->Owner().SetActive(false);
  SetActive(rewardParent.Get(), false);
  SetActive(rewardMax.Get(), true);
}

void AchievementUIItem::RefreshRewardParent() {
  const AchievementItem* tier = achieveGather.CurrentTier();
  if (!tier) return;
  const std::vector<std::string> parts = SplitReward(tier->Rewards);
  // Amounts sit at the odd positions, hence the start at 1 and the step of 2.
  for (size_t at = 1; at < parts.size(); at += 2)
    if (rewardText) rewardText->SetText(parts[at]);
}

void AchievementUIItem::OnReceiveClick() {
  // Keeps one tier from being paid twice, because after a claim the group is either incomplete
  // again or marked as claimed.
  if (!achieveGather.isComplete() || achieveGather.isReceive()) return;
  // The reward must be read first: `OnReceive` moves the index, and the current tier would then be
  // the next one.
  if (const AchievementItem* tier = achieveGather.CurrentTier()) GetReward(tier->Rewards);
  AchievementSystem::Instance().OnReceive(achieveGather);
  // Judges the new tier at once with the same number. With tiers at 100 and 200 and a number of
  // 500, the first click pays the first tier and leaves the second ready to claim. `Init` takes
  // the group by value, so passing its own member is fine.
  Init(achieveGather, numValue);
}

void AchievementUIItem::GetReward(const std::string& reward) {
  GetAchieveReward(
      reward, [this](double num) { AddCoin(num); }, [this](double num) { AddDiamond(num); });
}

void AchievementUIItem::GetAchieveReward(const std::string& reward, const Grant& coinCallBack,
                                         const Grant& diamondCallBack) {
  // Pairs are counted over the flattened list, so every name before the last needs its amount. An
  // amount that does not parse is skipped along with its name.
  const std::vector<std::string> parts = SplitReward(reward);
  // Whole pairs only: a name with no amount grants nothing.
  for (size_t at = 0; at + 1 < parts.size(); at += 2)
    if (const std::optional<float> amount = ParseFloat(parts[at + 1]))
      CalculateReward(parts[at], *amount, coinCallBack, diamondCallBack);
}

// Names must match exactly; any other name, or an empty callback, grants nothing.
void AchievementUIItem::CalculateReward(std::string_view text, double num, const Grant& coinCallBack,
                                        const Grant& diamondCallBack) {
  if (text == "Coin" && coinCallBack)
    coinCallBack(num);
  else if (text == "Diamond" && diamondCallBack)
    diamondCallBack(num);
}

// The amount is cut to a whole number, so 10.9 pays 10. Without a game state nothing is credited,
// and the warning is the only trace.
void AchievementUIItem::AddCoin(double num) {
  if (gameState)
    gameState->Alert_cash(static_cast<int>(num));
  else
    Log::Warning("No game state takes the {} coins", num);
}

void AchievementUIItem::AddDiamond(double num) {
  if (gameState)
    gameState->Alert_diamond(static_cast<int>(num));
  else
    Log::Warning("No game state takes the {} diamonds", num);
}

void AchievementUIItem::RefreshAchievementItemShow(AchievementType type) {
  AchievementSystem::Instance().CalculateAchievement(type, 0);
}

// Covers 1 to 3999 and returns "-1" outside that. The largest value that still fits is taken each
// time: 1994 gives M, CM, XC and IV, so "MCMXCIV". The table must stay in falling order with pairs
// such as 900 and 4 in it, or 4 would come out as "IIII".
std::string ArabitToRoman::Exchange(int aNumber) {
  if (aNumber <= 0 || aNumber >= 4000) return "-1";
  static constexpr std::pair<int, const char*> kNumerals[] = {
      {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
      {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"},
  };
  std::string roman;
  for (const auto& [value, letters] : kNumerals)
    while (aNumber >= value) {
      roman += letters;
      aNumber -= value;
    }
  return roman;
}
