/*
 * Loads the player's settings, flags, membership and language when the object is created, and
 * writes later changes to the preference store as they are made. Values with a field are read from
 * memory afterwards, while the remaining counters go to the store on each call. Energy is held as
 * seconds owed plus the time of saving, and methods that need the current debt recompute it
 * through `SetEnergyTimer` first. Texts are one map for the current language, replaced whole on a
 * switch.
 */
#include "game/foundation/GlobalData.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Device.h"
#include "engine/storage/Prefs.h"
#include "game/foundation/GameTimeManager.h"
#include "game/foundation/GlobalMessage.h"
#include "game/foundation/UITick.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/DataManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/foundation/datacenter/StoreDataManager.h"
#include "game/publisher/VantorSDK.h"

REGISTER_COMPONENT(GlobalData);

using DataCenter::CheckpointDataManager;
using DataCenter::CommonDataType;
using DataCenter::ItemDataManager;

namespace {

// These strings name values already saved on players' devices. Renaming one leaves the old value
// behind, and its getter falls back to the default.
constexpr std::string_view kGameVersionKey = "GameVersion";
constexpr std::string_view kLogonTimesKey = "GAME_LOGON_TIMES";
constexpr std::string_view kDebrisDropKey = "DEBRIS_DROP_COUNT";
constexpr std::string_view kFinishPageAdKey = "FINISH_PAGE_AD";
constexpr std::string_view kStorePageAdKey = "STORE_PAGE_AD";
constexpr std::string_view kReviveAdKey = "GAME_REVIVE_AD";
constexpr std::string_view kPushAdKey = "PUSH_PAGE_AD";
constexpr std::string_view kFacebookNoticeKey = "FACEBOOK_NOTICE_COUNT";
constexpr std::string_view kMemberDaysKey = "BECOME_MEMBER_DAYS";
constexpr std::string_view kMemberRemindKey = "DAILY_MEMBER_REMIND";
constexpr std::string_view kRacingTimesKey = "RACING_TIMES";
constexpr std::string_view kVipRewardKey = "SAVE_KEY_VIPGIFTREWARD";
constexpr std::string_view kCompensateKey = "UpdateCompensate";

// Store entry of the VIP item, whose purchase lapses after its period.
constexpr int kVipStoreEntry = 9010;
constexpr int kMaxMemberTier = 3;
// The plans' charge points are consecutive, and the tier is worked out from that: 45, 46 and 47
// become 1, 2 and 3.
constexpr int kWeeklyPlan = 45, kYearlyPlan = 47;

// Writes the flag's memory copy and the store together.
void SetFlag(int& field, std::string_view key, int value) {
  field = value;
  Prefs::SetInt(key, value);
}

// A count of 2 answers no, just as 0 does.
bool OwnsExactlyOne(CommonDataType item) { return ItemDataManager::GetCurrency(item) == 1; }

// The tier of the highest plan the store holds paid up, so that a plan that lapsed while the game was closed
// counts for nothing. The tier last saved stands when the store cannot be asked.
int RestoredMemberTier(std::string_view savedKey) {
  const auto plans = VantorSDK::ActiveSubscriptions();
  // No list means the store gave no answer; an empty list is an answer and leads to tier 0.
  if (!plans) return Prefs::GetInt(savedKey, 0);
  int tier = 0;
  for (const int point : *plans) {
    // Other purchases in the list are passed over. With 45 and 47 both active, the tiers are 1 and
    // 3, and 3 wins.
    if (point >= kWeeklyPlan && point <= kYearlyPlan) tier = std::max(tier, point - kWeeklyPlan + 1);
  }
  return tier;
}

}  // namespace

GlobalData::GlobalData() = default;
GlobalData::~GlobalData() = default;

Vec2 GlobalData::ScreenSize() { return Device().screenSize; }

void GlobalData::OnCreate() {
  // This comes first because `initData` asks the publisher service for the active subscriptions.
  VantorSDK::Init(new SdkCallbackManager);
  Owner().KeepAcrossScenes();
  // The saved version is overwritten at each start, so it cannot tell an update apart;
  // `CheckUpdateCompensate` goes by a marker under its own key.
  SetGameVersion(VersionText);
  CheckUpdateCompensate();
  initData();
  initLanguage();
  // The callback captures nothing, so it does not depend on this object's lifetime.
  UITick::ResetVipTime([] { DataCenter::StoreDataManager::ResetFunctionGift(kVipStoreEntry); });
}

void GlobalData::OnFirstFrame() { Run(NewDayAfterStart()); }

// Decides once per `CompensateVersion` whether the player qualifies. The marker is written before
// the checkpoint is looked at, so a player who does not qualify now is not considered again at a
// later start.
void GlobalData::CheckUpdateCompensate() {
  if (Prefs::GetString(kCompensateKey, "null") == CompensateVersion) {
    UpdateCompensate = false;
    return;
  }
  Prefs::SetString(kCompensateKey, CompensateVersion);
  const auto* current = CheckpointDataManager::GetCurrentCheckpoint();
  // Checkpoint 11 is the first that qualifies; a player without a current checkpoint gets nothing.
  UpdateCompensate = current && current->ID > 10;
}

// The defaults given here count for a player with nothing saved and replace the fields' initial
// values, as with `todayVIPReward`, which starts at 1 and becomes 0. A new saved flag needs its
// load here under the same key that its setter writes.
void GlobalData::initData() {
  SetGameLogonTimes(GameLogonTimes() + 1);
  sensitivity = Prefs::GetInt(SensitivitySaveKey, 15);
  shooting_mode = Prefs::GetInt(ShootingModeSaveKey, 0);
  todayVIPReward = Prefs::GetInt(kVipRewardKey, 0);
  firstMove = Prefs::GetInt(FirstMoveSaveKey, 1);
  firstShoot = Prefs::GetInt(FirstShootSaveKey, 1);
  firstPaoTai = Prefs::GetInt(FirstPaoTaiSaveKey, 1);
  firstMedic = Prefs::GetInt(FirstMedicSaveKey, 2);
  firstShouLei = Prefs::GetInt(FirstShouLeiSaveKey, 2);
  firstWeapon = Prefs::GetInt(FirstWeaponSaveKey, 2);
  firstEquipMent = Prefs::GetInt(FirstEquipMentSaveKey, 3);
  firstTalent = Prefs::GetInt(FirstTalentSaveKey, 1);
  firstBox = Prefs::GetInt(FirstBoxSaveKey, 1);
  firstBoxGuide = Prefs::GetInt(FirstBoxGuideSaveKey, 1);
  firAdvice = Prefs::GetInt(FirstAdviceSaveKey, 1);
  firstSpecial = Prefs::GetInt(FirstSpecialSaveKey, 1);
  // Going through the setter also saves the tier, which makes it the fallback for a later start at
  // which the store cannot be asked.
  SetMemberIndex(RestoredMemberTier(MemberIndexSaveKey));
}

// Out-of-range tiers are pulled in rather than refused: 5 becomes 3 and -1 becomes 0. Memory and
// store get the same bounded value.
void GlobalData::SetMemberIndex(int tier) {
  memberIndex_ = std::clamp(tier, 0, kMaxMemberTier);
  Prefs::SetInt(MemberIndexSaveKey, memberIndex_);
}

// Texts.

std::string GlobalData::GetText(std::string_view str) {
  const GlobalData* global = FindInstance();
  if (!global) return std::string(str);
  // The map's `std::less<>` lets it be searched with a `string_view` without building a string for
  // each lookup.
  const auto found = global->Language.find(str);
  return found == global->Language.end() ? std::string(str) : found->second;
}

void GlobalData::initLanguage() {
  // -1 marks a player with no saved language. The device language counts only then, because
  // `SetGameLanguage` saves the outcome; changing the device language later has no effect here.
  const int saved = Prefs::GetInt(LanguageSaveKey, -1);
  LanguageEnum language = LanguageEnum::English;
  if (saved == -1) {
    if (GetSystemLanguage().starts_with("zh")) language = LanguageEnum::Chinese;
  } else {
    // The number is not checked against the enum. One that names no language gives an empty map,
    // and `GetText` then shows the keys themselves.
    language = static_cast<LanguageEnum>(saved);
  }
  SetGameLanguage(language);
}

// The new texts are in place before the message goes out, so a listener that calls `GetText` in
// response already gets the new language. Without a `GlobalMessage` the switch still happens,
// unannounced.
void GlobalData::SetGameLanguage(LanguageEnum lan) {
  CurrentLanguage = lan;
  Language = FilterLanguage(lan);
  Prefs::SetInt(LanguageSaveKey, static_cast<int>(lan));
  if (auto* messages = GlobalMessage::Instance())
    messages->SendGlobalMessage(Kestrune::MessageType::LanguageChanged);
}

std::string GlobalData::GetSystemLanguage() { return Device().language; }

// Reads the whole table again on each call, so it belongs at a language switch and not in a
// per-frame path. Keys and texts are copied into the map, which therefore does not depend on the
// rows.
std::map<std::string, std::string, std::less<>> GlobalData::FilterLanguage(LanguageEnum lan) {
  std::map<std::string, std::string, std::less<>> texts;
  const auto rows =
      DataCenter::DataManager::ParseXmlData<LanguageData>("LanguageData", "LanguageDatas", "LanguageData");
  for (const auto& row : rows) {
    const std::string* text = row->Text(lan);
    // A missing column is missing for all rows, so the first row already settles it.
    if (!text) return {};
    // The first row of a key holds; a second one is a slip in the table.
    if (!texts.emplace(row->Keyword, *text).second) {
      Log::Warning("The text key {} is in the language table twice; the first one is used", row->Keyword);
    }
  }
  return texts;
}

// The pointer leads into this row and is good only as long as the row lives.
const std::string* LanguageData::Text(LanguageEnum language) const {
  switch (language) {
    case LanguageEnum::English: return &English;
    case LanguageEnum::Chinese: return &Chinese;
    case LanguageEnum::Japanese: return &Japanese;
    case LanguageEnum::Korean: return &Korean;
    case LanguageEnum::Spanish: return &Spanish;
    case LanguageEnum::Arabic: return &Arabic;
  }
  return nullptr;
}

// Energy.

int GlobalData::GetMaxEnergy() const {
  // Any membership tier adds the same 2 points, and the VIP item adds 8, so the pool ranges from 8
  // to 18.
  int energy = BaseEnergy;
  if (memberIndex_ != 0) energy += 2;
  if (OwnsExactlyOne(CommonDataType::VIP)) energy += 8;
  return energy;
}

// Works out the present debt from the saved debt and its stamp: 2000 seconds saved 500 seconds ago
// leave 1500. It saves nothing, so calling it repeatedly does not count the elapsed time twice.
// The lower bound stands for a full pool. The upper one holds the debt at an empty pool when the
// clock was set back or the maximum has shrunk.
void GlobalData::SetEnergyTimer() {
  const float most = static_cast<float>(GetMaxEnergy() * EnergyRecoveryTime);
  const double debt =
      Prefs::GetFloat(EnergySaveKey, 0) - DataCenter::GameTimeManager::CalculateTimeToNow(EnergyStampName);
  EnergyTimer = std::clamp(static_cast<float>(debt), 0.f, most);
}

int GlobalData::GetEnergy() {
  SetEnergyTimer();
  if (EnergyTimer <= 0) return GetMaxEnergy();
  // A point counts only once it has come back whole, hence the rounding up: with a maximum of 8
  // and 1000 seconds owed, 1000 / 900 rounds up to 2 and 6 points are left.
  return GetMaxEnergy() - static_cast<int>(std::ceil(EnergyTimer / EnergyRecoveryTime));
}

// The debt must be brought up to date first, because saving sets a new stamp and the time since
// the old one would be lost. Spending 1 point at 1000 seconds gives 1900, so progress toward the
// next point is kept. Points beyond a full pool are dropped, and spending more than there is just
// empties it, so callers check `GetEnergy` beforehand.
void GlobalData::SetEnergy(int value) {
  SetEnergyTimer();
  const float most = static_cast<float>(GetMaxEnergy() * EnergyRecoveryTime);
  EnergyTimer = std::clamp(EnergyTimer - static_cast<float>(value) * EnergyRecoveryTime, 0.f, most);
  SaveEnergy();
}

void GlobalData::EnergyBackToFull() {
  EnergyTimer = 0;
  SaveEnergy();
}

void GlobalData::RefreshTopBar() {
  if (UiManager* ui = UiManager::Instance()) ui->RefreshTopBar();
}

// Stamp and debt belong together: the debt is true only for the moment of the stamp. `EnergyTimer`
// must be current on entry. The top bar comes last, so that whatever it reads is already saved.
void GlobalData::SaveEnergy() {
  DataCenter::GameTimeManager::RecordTime(EnergyStampName);
  Prefs::SetFloat(EnergySaveKey, EnergyTimer);
  RefreshTopBar();
}

float GlobalData::GetEnergyRecoveryTime() {
  SetEnergyTimer();
  // Whole points owed drop out of the remainder: 1000 seconds leave 100 until the next point.
  return std::fmod(EnergyTimer, static_cast<float>(EnergyRecoveryTime));
}

// The price grows more slowly than the time, with an exponent of about 0.77 on the whole minutes
// plus one. Under a minute costs 10 diamonds, the least possible; 3600 seconds give 61 to that
// power, about 23.6, so 236.
int GlobalData::GetSkipDiamond(int sec) {
  // An overdue job has nothing left to skip; a negative count would make the power meaningless.
  const int minutes = std::max(sec, 0) / 60;
  const float exponent = 1 / 1.3f;
  return static_cast<int>(TimeToDiamond *
                          std::pow(static_cast<double>(minutes + 1), static_cast<double>(exponent)));
}

float GlobalData::RewardRatio() {
  float ratio = OwnsExactlyOne(CommonDataType::DOUBLE) ? 2.f : 1.f;
  // The VIP bonus is added and not multiplied, so both items together give 2.1.
  if (OwnsExactlyOne(CommonDataType::VIP)) ratio += 0.1f;
  return ratio;
}

// Settings and counters.

std::string GlobalData::GameVersion() { return Prefs::GetString(kGameVersionKey, VersionText); }
void GlobalData::SetGameVersion(std::string_view version) { Prefs::SetString(kGameVersionKey, version); }
int GlobalData::GameLogonTimes() { return Prefs::GetInt(kLogonTimesKey, 0); }
void GlobalData::SetGameLogonTimes(int value) { Prefs::SetInt(kLogonTimesKey, std::max(value, 0)); }
// This setter and the others built on `SetFlag` serve values whose getters read the field. Writing
// the key directly would leave the getter on the old value until the next start.
void GlobalData::SetSensitivity(int value) { SetFlag(sensitivity, SensitivitySaveKey, value); }
void GlobalData::SetShootingMode(int value) { SetFlag(shooting_mode, ShootingModeSaveKey, value); }
// From here on most getters read the store directly, and the default in each is what a player has
// before the first write. Setters store the number as given, so a caller that counts down must
// stop at zero itself.
int GlobalData::DebrisDropCount() { return Prefs::GetInt(kDebrisDropKey, 0); }
void GlobalData::SetDebrisDropCount(int value) { Prefs::SetInt(kDebrisDropKey, value); }
int GlobalData::FreeLotteryTimes() { return Prefs::GetInt(FreeLotterySaveKey, 1); }
void GlobalData::SetFreeLotteryTimes(int value) { Prefs::SetInt(FreeLotterySaveKey, value); }
int GlobalData::AdvertisementLotteryTimes() { return Prefs::GetInt(AdvertisementLotterySaveKey, 1); }
void GlobalData::SetAdvertisementLotteryTimes(int value) {
  Prefs::SetInt(AdvertisementLotterySaveKey, value);
}
int GlobalData::FinishPageAdvertisement() { return Prefs::GetInt(kFinishPageAdKey, 3); }
void GlobalData::SetFinishPageAdvertisement(int value) { Prefs::SetInt(kFinishPageAdKey, value); }
int GlobalData::MainPageAdvertisementCount() { return Prefs::GetInt(DayMainSaveKey, 3); }
void GlobalData::SetMainPageAdvertisementCount(int value) { Prefs::SetInt(DayMainSaveKey, value); }
int GlobalData::SpeedUpAdvertisementCount() { return Prefs::GetInt(DayAdSkipSaveKey, 3); }
void GlobalData::SetSpeedUpAdvertisementCount(int value) { Prefs::SetInt(DayAdSkipSaveKey, value); }
int GlobalData::StorePageAdvertisement() { return Prefs::GetInt(kStorePageAdKey, 1); }
void GlobalData::SetStorePageAdvertisement(int value) { Prefs::SetInt(kStorePageAdKey, value); }
int GlobalData::SliverBoxAdvertisement() { return Prefs::GetInt(AdSilverBoxSaveKey, 1); }
void GlobalData::SetSliverBoxAdvertisement(int value) { Prefs::SetInt(AdSilverBoxSaveKey, value); }
int GlobalData::AdvertisementReviveTimes() { return Prefs::GetInt(kReviveAdKey, 1); }
void GlobalData::SetAdvertisementReviveTimes(int value) { Prefs::SetInt(kReviveAdKey, value); }
int GlobalData::PushAdevertisementCounts() { return Prefs::GetInt(kPushAdKey, 1); }
void GlobalData::SetPushAdevertisementCounts(int value) { Prefs::SetInt(kPushAdKey, value); }
int GlobalData::FreeCopperChestCount() { return Prefs::GetInt(FreeCopperChestSaveKey, 3); }
void GlobalData::SetFreeCopperChestCount(int value) { Prefs::SetInt(FreeCopperChestSaveKey, value); }
int GlobalData::FacebookNoticeCounts() { return Prefs::GetInt(kFacebookNoticeKey, 3); }
void GlobalData::SetFacebookNoticeCounts(int value) { Prefs::SetInt(kFacebookNoticeKey, value); }
int GlobalData::BecomeMemberDays() { return Prefs::GetInt(kMemberDaysKey, 0); }
void GlobalData::SetBecomeMemberDays(int value) { Prefs::SetInt(kMemberDaysKey, value); }
// Stored as a number; anything other than 1 reads as false.
bool GlobalData::DailyMemberRemind() { return Prefs::GetInt(kMemberRemindKey, 0) == 1; }
void GlobalData::SetDailyMemberRemind(bool value) { Prefs::SetInt(kMemberRemindKey, value ? 1 : 0); }
int GlobalData::RacingTimes() { return Prefs::GetInt(kRacingTimesKey, 0); }
void GlobalData::SetRacingTimes(int value) { Prefs::SetInt(kRacingTimesKey, value); }
// Unlike its neighbours this one has a field, which `TodayVIPReward` reads, so both copies must be
// written.
void GlobalData::SetTodayVIPReward(int value) { SetFlag(todayVIPReward, kVipRewardKey, value); }

// The flags below are loaded by `initData` and read from their fields, and each setter must use
// the key its load uses.
void GlobalData::SetFirstMove(int value) { SetFlag(firstMove, FirstMoveSaveKey, value); }
void GlobalData::SetFirstShoot(int value) { SetFlag(firstShoot, FirstShootSaveKey, value); }
void GlobalData::SetFirstPaoTai(int value) { SetFlag(firstPaoTai, FirstPaoTaiSaveKey, value); }
void GlobalData::SetFirstMedic(int value) { SetFlag(firstMedic, FirstMedicSaveKey, value); }
void GlobalData::SetFirstShouLei(int value) { SetFlag(firstShouLei, FirstShouLeiSaveKey, value); }
void GlobalData::SetFirstWeapon(int value) { SetFlag(firstWeapon, FirstWeaponSaveKey, value); }
void GlobalData::SetFirstEquipMent(int value) { SetFlag(firstEquipMent, FirstEquipMentSaveKey, value); }
void GlobalData::SetFirstTalent(int value) { SetFlag(firstTalent, FirstTalentSaveKey, value); }
void GlobalData::SetFirstBox(int value) { SetFlag(firstBox, FirstBoxSaveKey, value); }
void GlobalData::SetFirstBoxGuide(int value) { SetFlag(firstBoxGuide, FirstBoxGuideSaveKey, value); }
// The field and the key are spelled differently here: `firAdvice` is saved under
// `FirstAdviceSaveKey`.
void GlobalData::SetFirAdvice(int value) { SetFlag(firAdvice, FirstAdviceSaveKey, value); }
void GlobalData::SetFirstSpecial(int value) { SetFlag(firstSpecial, FirstSpecialSaveKey, value); }
