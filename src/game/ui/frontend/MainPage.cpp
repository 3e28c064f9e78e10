/*
 * Runs the lobby screen: buttons and gift badges, station plates laid over a 3D room, tutorial
 * steps, and pop-ups offered on entry. OnActivate drives it, first refreshing labels and buttons,
 * then deciding whether a tutorial step applies, and pushing rewards and offers only when none
 * does. Taps on a station go through OpenStation, which hides the page, shuts off pointer input,
 * opens the target page and flies the lobby camera to the station, with a callback giving input
 * back on arrival. Tutorial progress lives in GlobalData flags and in the current checkpoint,
 * while curTeachPage and isTeaching tell the click and back handlers that a step is running.
 */
#include "game/ui/frontend/MainPage.h"

#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Events.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/GameAudioManager.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/PresentationScripts.h"
#include "game/foundation/UITick.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/AchievementDataManager.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/DailyMissionSystem.h"
#include "game/foundation/datacenter/DebrisDataManager.h"
#include "game/foundation/datacenter/EachLevelGiftSystem.h"
#include "game/foundation/datacenter/EquipmentDataManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/foundation/datacenter/LogonAwardSystem.h"
#include "game/foundation/datacenter/PlayerDataManager.h"
#include "game/foundation/datacenter/PropDataManager.h"
#include "game/foundation/datacenter/RoleDataManager.h"
#include "game/foundation/datacenter/StoreDataManager.h"
#include "game/foundation/datacenter/WeaponDataManager.h"
#include "game/publisher/GameLogManager.h"
#include "game/ui/frontend/ItemPopup.h"
#include "game/ui/frontend/NpcScenceControl.h"
#include "game/ui/frontend/UiSound.h"
#include "game/ui/hangar/FunctionPage.h"
#include "game/ui/hangar/RolePage.h"

REGISTER_COMPONENT(CommonGiftButton);
REGISTER_COMPONENT(MainPage);

using namespace DataCenter;

namespace {

// Holds the page that instance() returns. OnCreate fills it and OnDestroy empties it, so
// instance() can give null and callers must check.
struct MainPageState {
  Ref<MainPage> instance;
};

// The values are indices into NpcBtn, NpcTrans and GuideTrans, and are also passed to the lobby's
// StationPoint, EntryPoint, Character and CameraPoint. Reordering them means reordering those
// lists too.
enum Station { kTech = 0, kMedic = 1, kWeapon = 2, kProp = 3 };

// Both guide numbers are compared with a checkpoint's ID, which is a different field from the
// Index that many other tests here use together with the chapter.
constexpr int kEquipmentGuideID = 10;
constexpr int kTalentGuideID = 8;
constexpr std::array kGuideEquipment{3001, 3002, 3003};
constexpr int kMp5Gift = 9040, kChristmasGift = 9042, kTrialPushGift = 9030;
constexpr int kTrialPushWeapon = 2005;
constexpr std::array kChristmasWeapons{2012, 2102};
// The delay applies to weapon debris only; prop debris starts filling the slider at once.
constexpr float kDebrisDelay = 1.2f, kDebrisSeconds = 0.5f;

UiManager* Manager() { return UiManager::Instance(); }
GlobalData* Global() { return GlobalData::Instance(); }

// Null gives false, so a true result also proves the pointer can be dereferenced. A negated call
// does not prove that and needs its own null check, as in OnActivate.
bool InChapterOne(const CheckpointData* c) { return c && c->Chapters == ChapterEnum::CHAPTERNAME_01; }

void SetLabel(const Ref<Text>& text, std::string_view key) {
  if (text) text->SetText(GlobalData::GetText(key));
}

}  // namespace

void CommonGiftButton::Reflect(Schema<CommonGiftButton>& schema) {
  schema.Field("Icon", &CommonGiftButton::Icon)
      .Field("Name", &CommonGiftButton::Name)
      .Field("Tip", &CommonGiftButton::Tip);
}

// The label is set even when the button is being hidden. Leaving out the dot argument keeps Tip in
// whatever state it had, which differs from passing false; the lottery button relies on this.
void CommonGiftButton::Set(bool shown, std::string_view key, std::optional<bool> dot) {
  Owner().SetActive(shown);
  if (Name) Name->SetText(GlobalData::GetText(key));
  if (dot && Tip) Tip->SetActive(*dot);
}

void MainPage::Reflect(Schema<MainPage>& schema) {
  // The names are plain strings kept apart from the C++ identifiers, so renaming a member does not
  // rename its entry here. A new field or handler needs its own line.
  schema.Base<GamePage>()
      .Field("WordBtnTran", &MainPage::WordBtnTran)
      .Field("EquipBtnTran", &MainPage::EquipBtnTran)
      .Field("mainmenuBtn", &MainPage::mainmenuBtn)
      .Field("OpenBoxGo", &MainPage::OpenBoxGo)
      .Field("equipTxt", &MainPage::equipTxt)
      .Field("worldTxt", &MainPage::worldTxt)
      .Field("openBoxTxt", &MainPage::openBoxTxt)
      .Field("propNpcTxt", &MainPage::propNpcTxt)
      .Field("weaponNpcTxt", &MainPage::weaponNpcTxt)
      .Field("NpcBtn", &MainPage::NpcBtn)
      .Field("NpcTrans", &MainPage::NpcTrans)
      .Field("GuideTrans", &MainPage::GuideTrans)
      .Field("canvasGroup", &MainPage::canvasGroup)
      .Field("speed", &MainPage::speed)
      .Field("PushBtn", &MainPage::PushBtn)
      .Field("OpenBoxBtnTxt", &MainPage::OpenBoxBtnTxt)
      .Field("DebrisGo", &MainPage::DebrisGo)
      .Field("NumDebris", &MainPage::NumDebris)
      .Field("DebrisSlider", &MainPage::DebrisSlider)
      .Field("DebrisItemIcon", &MainPage::DebrisItemIcon)
      .Field("DebrisTween", &MainPage::DebrisTween)
      .Field("AchievementButton", &MainPage::AchievementButton)
      .Field("DailyMissionButton", &MainPage::DailyMissionButton)
      .Field("LogonAwardButton", &MainPage::LogonAwardButton)
      .Field("DailyLimitButton", &MainPage::DailyLimitButton)
      .Field("LevelAwardButton", &MainPage::LevelAwardButton)
      .Field("LotteryButton", &MainPage::LotteryButton)
      .Field("AdButton", &MainPage::AdButton)
      .Field("AdButtonName", &MainPage::AdButtonName)
      .Field("GreatDealsButton", &MainPage::GreatDealsButton)
      .Field("GreatDealsName", &MainPage::GreatDealsName)
      .Field("GiftMp5Button", &MainPage::GiftMp5Button)
      .Field("GiftMp5Name", &MainPage::GiftMp5Name)
      .Field("HallowmasGiftButton", &MainPage::HallowmasGiftButton)
      .Field("HallowmasGiftName", &MainPage::HallowmasGiftName)
      .Field("ChristmasGiftButton", &MainPage::ChristmasGiftButton)
      .Field("ChristmasGiftName", &MainPage::ChristmasGiftName)
      .Field("MemberButton", &MainPage::MemberButton)
      .Field("MemberName", &MainPage::MemberName)
      .Handler("OnclickMapWorld", &MainPage::OnclickMapWorld)
      .Handler("OnclickEquip", &MainPage::OnclickEquip)
      .Handler("OnclickWeapon", &MainPage::OnclickWeapon)
      .Handler("OnclickEngineer", &MainPage::OnclickEngineer)
      .Handler("OnclickMedic", &MainPage::OnclickMedic)
      .Handler("OnclickBox", &MainPage::OnclickBox)
      .Handler("OnclickTalent", &MainPage::OnclickTalent)
      .Handler("ShowRole01", &MainPage::ShowRole01)
      .Handler("ShowRole02", &MainPage::ShowRole02)
      .Handler("ShowRole03", &MainPage::ShowRole03)
      .Handler("onclickCharacterSelect", &MainPage::onclickCharacterSelect)
      .Handler("goBackCharacterSelection", &MainPage::goBackCharacterSelection)
      .Handler("OnclickTeach", &MainPage::OnclickTeach)
      .Handler("OnclickPushGift", &MainPage::OnclickPushGift)
      .Handler("ClickOnPushGift", &MainPage::ClickOnPushGift)
      .Handler("ClickOnGreatDeals", &MainPage::ClickOnGreatDeals)
      .Handler("ClickOnAchievement", &MainPage::ClickOnAchievement)
      .Handler("ClickOnLogonAward", &MainPage::ClickOnLogonAward)
      .Handler("ClickOnDailyLimit", &MainPage::ClickOnDailyLimit)
      .Handler("ClickOnDailyMission", &MainPage::ClickOnDailyMission)
      .Handler("ClickOnLevelAward", &MainPage::ClickOnLevelAward)
      .Handler("ClickOnLottery", &MainPage::ClickOnLottery)
      .Handler("ClickOnHallowmasGift", &MainPage::ClickOnHallowmasGift)
      .Handler("ClickOnChristmasGift", &MainPage::ClickOnChristmasGift)
      .Handler("ClickOnSubscription", &MainPage::ClickOnSubscription)
      .Handler("OnclickPause", &MainPage::OnclickPause)
      .Handler("OnclickMore", &MainPage::OnclickMore)
      .Handler("OnclickAddExp", &MainPage::OnclickAddExp)
      .Handler("CheckNpcAndTeach", &MainPage::CheckNpcAndTeach)
      .Handler("ShowAllNpc", &MainPage::ShowAllNpc)
      .Handler("testScene", &MainPage::testScene);
}

MainPage* MainPage::instance() { return RunState<MainPageState>().instance.Get(); }

void MainPage::OnCreate() {
  RunState<MainPageState>().instance = this;
  // The plates stay off until InitBtnPos turns them on during a refresh, so they do not show at
  // positions that have not been worked out yet.
  for (const Ref<Object>& button : NpcBtn) SetActive(button.Get(), false);
}

void MainPage::OnDestroy() {
  // The check keeps a page that registered itself later from being wiped when an earlier one is
  // destroyed.
  if (RunState<MainPageState>().instance == this) RunState<MainPageState>().instance = nullptr;
}

// The order matters. The lobby is reset before RefleshPage projects its points to the screen,
// CheckTeach settles curTeachPage before it is read for the guiding flag, and that flag decides
// whether AllPush and the lottery may open anything.
void MainPage::OnActivate() {
  if (canvasGroup) {
    canvasGroup->SetAlpha(0);
    Tween::Fade(*canvasGroup, 1, kFadeSeconds);
  }
  if (GameAudioManager* audio = GameAudioManager::Instance()) {
    const AudioSource* music = audio->MusicSource.Get();
    // The track is switched only if something else is playing. When UIBgm is already the current
    // clip it carries on without a restart, and silence is left alone.
    if (music && music->IsPlaying() && audio->music && music->clip != audio->UIBgm) {
      audio->PauseSoundInGame();
      audio->PlayMusic(audio->UIBgm);
    }
  }
  if (ScenceControl* scene = ScenceControl::instance()) scene->ShowUI();
  const CheckpointData* current = CheckpointDataManager::GetCurrentCheckpoint();
  // With CharacterSelection on, the box entry keeps its present state. Otherwise it shows from
  // checkpoint ID 4 upwards and is hidden when there is no current checkpoint.
  if (!CharacterSelection) SetActive(OpenBoxGo.Get(), current && current->ID > 3);
  GlobalData* global = Global();
  // A player who has already opened a box no longer needs the box guide. Clearing the flag has to
  // happen before CheckTeach, which gives up early while firstBoxGuide is 1 at the start of
  // chapter two.
  if (global && global->firstBoxGuide > 0) {
    const AchievementData* boxes = AchievementDataManager::GetAchievementData(AchievementType::OPEN_BOXES);
    if (boxes && boxes->CurrentValue > 0) global->SetFirstBoxGuide(0);
  }
  if (NpcScenceControl* lobby = NpcScenceControl::instance()) {
    lobby->ResetPos();
    lobby->CanShow = false;
    // Turns the room back on after HideRoom, which the box and talent stations call once their
    // camera flight is over.
    SetActive(lobby->RoomGo.Get(), true);
  }
  RefleshPage();
  CheckTeach();
  ShowDebris();
  UiManager* ui = Manager();
  const GamePage* overlay = ui ? ui->GetPage(PageName::UITeachPage) : nullptr;
  // Either CheckTeach has just bound an overlay, or a teach page is still active from another
  // step, such as the map step set in OnclickMapWorld. Both must hold back pop-ups that would
  // cover the tutorial.
  const bool guiding = curTeachPage || (overlay && overlay->Owner().IsActive());
  if (!guiding) AllPush();
  if (ui) {
    ui->SetTopEnable(true, true);
    ui->RefreshTopBar();
  }
  if (!firstShowingDone_) {
    // The flag is set whether or not the lottery opens, so the lottery gets a single chance, on
    // this page object's first activation.
    firstShowingDone_ = true;
    // In chapter one the lottery is due from index 6: index 5 fails and index 6 passes. In other
    // chapters any index passes.
    const bool lotteryDue = current && (!InChapterOne(current) || current->Index > 5);
    if (!guiding && ui && GlobalData::GameLogonTimes() > 1 && lotteryDue &&
        GlobalData::AdvertisementLotteryTimes() > 0) {
      ui->ShowPage(PageName::AdvertisementLotteryPage);
    }
  }
}

void MainPage::OnDeactivate() {
  if (NpcScenceControl* lobby = NpcScenceControl::instance()) lobby->CanShow = false;
}

void MainPage::OnFrame() {
  // An empty remaining-time string means no push gift is running. The button is hidden and the
  // stored gift reset to id 0, so the button disappears without waiting for a refresh.
  if (UITick::getPushGiftNeedSec().empty()) {
    SetActive(PushBtn.Get(), false);
    UITick::setPushGiftSec(0, 0);
  }
}

void MainPage::Close() {
  GamePage::Close();
  if (UiManager* ui = Manager()) {
    ui->ShowPage(PageName::CoverPage);
    ui->ShowTopBar(false);
  }
}

void MainPage::OnBack() {
  // Back is swallowed during a tutorial step, so the player cannot leave the page halfway through
  // it.
  if (!isTeaching) GamePage::OnBack();
}

void MainPage::Refresh() {
  GamePage::Refresh();
  RefleshPage();
}

// Opens the teach overlay for one step and gives it a copy of the hangar button, placed where the
// real one is. Binding curTeachPage is what later makes OnclickEquip follow the tutorial route
// instead of the normal one.
void MainPage::StartHangarGuide(TeachUIType step) {
  UiManager* ui = Manager();
  if (!ui) return;
  auto& overlay = ui->ShowPage<UITeachPage>(PageName::UITeachPage);
  curTeachPage = &overlay;
  overlay.type = step;
  if (EquipBtnTran) {
    Object& copy = Instantiate(*EquipBtnTran, overlay.Pos01 ? overlay.Pos01.Get() : &overlay.Owner());
    copy.SetLocalScale(Vec3(1));
    // The copy has a different parent from the original, so the position is assigned after
    // instantiation to make the two line up.
    copy.SetPosition(EquipBtnTran->Position());
    copy.SetActive(true);
    overlay.TakeButton(&copy);
  }
  // Must come last: the overlay refreshes with its step type and button already in place.
  overlay.RefreshPage();
}

// Picks at most one hangar guide for the current checkpoint, the first match winning. Each path
// that starts none sets curTeachPage to null, so a binding from an earlier visit cannot steer
// OnclickEquip.
void MainPage::CheckTeach() {
  const CheckpointData* current = CheckpointDataManager::GetCurrentCheckpoint();
  GlobalData* global = Global();
  if (!current || !global) {
    curTeachPage = nullptr;
    return;
  }
  const bool chapterOne = InChapterOne(current);
  if (global->firstBoxGuide == 1 && current->Chapters == ChapterEnum::CHAPTERNAME_02 && current->Index == 1) {
    // The box guide waits for the box page. An overlay left from another guide line must not stay bound here,
    // or the hangar button would hide the page and open nothing.
    curTeachPage = nullptr;
    return;
  }
  if (global->firstWeapon == 2 && chapterOne && current->Index == 4) {
    StartHangarGuide(TeachUIType::MainWeapon);
  } else if (global->firstTalent == 1 && current->ID == kTalentGuideID) {
    StartHangarGuide(TeachUIType::MainTalent);
  } else if (global->firstEquipMent > 0 && current->ID == kEquipmentGuideID) {
    // Grants the guide's equipment so there is something to equip. Only pieces still in the locked
    // state are collected, so coming back before the guide is finished does not collect them
    // again.
    for (int id : kGuideEquipment) {
      const EquipmentData* piece = EquipmentDataManager::GetEquipmentData(id);
      if (piece && piece->State == EquipmentState::未解锁) EquipmentDataManager::Collect(id);
    }
    StartHangarGuide(TeachUIType::MainEquipMent);
  } else {
    curTeachPage = nullptr;
  }
}

// Shows the debris gained in the last level, once. InGameCurItem is the hand-over slot and is
// cleared after use, so the next activation finds null and hides the panel. With 12 pieces of a
// required 30, the text reads "12/30" and the slider runs from 0 to 12 on a scale of 30 in half a
// second.
void MainPage::ShowDebris() {
  if (DebrisSlider) DebrisSlider->SetValue(0);
  GlobalData* global = Global();
  DebrisData* debris = global ? global->InGameCurItem : nullptr;
  if (!debris) {
    SetActive(DebrisGo.Get(), false);
    return;
  }
  SetActive(DebrisGo.Get(), true);
  if (DebrisTween) DebrisTween->Play();
  ItemData* target = ItemDataManager::GetItemData(debris->ItemID);
  int required = 0;
  float delay = 0;
  // The object's real class and its ItemTag must agree. A null target fails both casts, and the
  // short circuit keeps ItemTag from being read through it, so an unknown item ends in the last
  // branch.
  if (auto* weapon = dynamic_cast<WeaponData*>(target); weapon && target->ItemTag == ItemType::Weapon) {
    required = weapon->RequiredDebris;
    delay = kDebrisDelay;
  } else if (auto* prop = dynamic_cast<PropData*>(target); prop && target->ItemTag == ItemType::Prop) {
    required = prop->RequiredDebris;
  } else {
    global->InGameCurItem = nullptr;
    return;
  }
  if (NumDebris) NumDebris->SetText(std::to_string(debris->Count) + "/" + std::to_string(required));
  if (DebrisSlider) {
    // The scale is set before the value starts moving, because the tween's end value is a raw
    // count and not a fraction.
    DebrisSlider->SetMaxValue(static_cast<float>(required));
    Tween::Field(*DebrisSlider, "value", static_cast<float>(debris->Count), kDebrisSeconds).SetDelay(delay);
  }
  if (DebrisItemIcon && Manager()) DebrisItemIcon->SetPicture(Manager()->GetSprite(target->Icon));
  global->InGameCurItem = nullptr;
}

void MainPage::ShowUpReward() {
  // The upgrade is applied before the award is asked for, so the amounts are read in the state
  // after the upgrade. The same two amounts then go to the currency calls and to the award pop-up.
  PlayerDataManager::Upgrade();
  const auto [gold, diamonds] = PlayerDataManager::GetUpgradeAward();
  ItemDataManager::SetCurrency(CommonDataType::GOLD, gold);
  ItemDataManager::SetCurrency(CommonDataType::DIAMOND, diamonds);
  if (UiManager* ui = Manager()) {
    ui->RefreshTopBar();
    ui->ShowAward({static_cast<int>(CommonDataType::GOLD), static_cast<int>(CommonDataType::DIAMOND)},
                  {gold, diamonds}, GlobalData::GetText("UPGRDE_REWARD"));
  }
}

// Runs the checks made on entering the lobby while no guide is active. They are independent of one
// another, so a single call can open several pages. The level check is an if and not a loop, so
// one upgrade is handled per call.
void MainPage::AllPush() {
  UiManager* ui = Manager();
  GlobalData* global = Global();
  if (!ui || !global) return;
  if (PlayerDataManager::CanUpgrade()) {
    global->EnergyBackToFull();
    ShowUpReward();
  }
  const CheckpointData* current = CheckpointDataManager::GetCurrentCheckpoint();
  if (LogonAwardSystem::CanReceive() && current && current->ID > 4) ui->ShowPage(PageName::LogonAwardPage);
  const ItemData* vip = ItemDataManager::GetCommonItem(CommonDataType::VIP);
  if (global->todayVIPReward > 0 && vip && vip->Count > 0) ui->ShowPage(PageName::VipDayRewardPopup);
  ShowLevelCompletePush();
  const auto& roles = RoleDataManager::Roles();
  const CheckpointData* lastOfTwo = CheckpointDataManager::GetCheckpointData(ChapterEnum::CHAPTERNAME_02, 10);
  // The second role opens once level 10 of chapter two is passed. The size test guards the index,
  // and the Enable test avoids unlocking a role that is already enabled.
  if (roles.size() > 1 && !roles[1]->Enable && lastOfTwo && lastOfTwo->Passed) {
    RoleDataManager::Unlcok(roles[1]->ID);
  }
}

// Turns the result of the last level into at most one offer, chosen by the type of the selected
// checkpoint. GameSuccess works like a message: the branch that handles it puts it back to 0, so
// returning to the lobby later does not repeat the offer.
void MainPage::ShowLevelCompletePush() {
  UiManager* ui = Manager();
  const CheckpointData* selected = CheckpointDataManager::SelectCheckpoint();
  if (!ui || !selected) return;
  if (selected->Type == CheckpointType::WEAPON) {
    if (ui->GameSuccess != 1) return;
    // Cleared before the weapon is examined, so the result is used up even when the trial weapon
    // is missing or already unlocked.
    ui->GameSuccess = 0;
    const WeaponData* trial = WeaponDataManager::GetTryWeapon();
    if (!trial || trial->State != WeaponState::未解锁) return;
    // This one weapon is offered through a store gift with a running clock; any other trial weapon
    // goes to the weapon push page under its own ID.
    if (trial->ID == kTrialPushWeapon) {
      OfferPushGift(kTrialPushGift);
    } else {
      ui->ShowWeaponPush(trial->ID);
    }
    return;
  }
  if (selected->Type == CheckpointType::GOLD) {
    if (ui->GameSuccess != 1) return;
    ui->GameSuccess = 0;
    if (Prefs::GetString("FACEBOOK_NOTICE_RESULT") != "SUCCESS" && GlobalData::FacebookNoticeCounts() >= 1) {
      ui->ShowFacebookGroupPage(2);
    }
    return;
  }
  // The comparison is strict, so a count equal to kMostPushGifts still lets one more gift through.
  // Past that point the method leaves GameSuccess untouched.
  if (PushGiftCounts > kMostPushGifts) return;
  const CheckpointData* current = CheckpointDataManager::GetCurrentCheckpoint();
  const GlobalData* global = Global();
  // The first gift needs a second or later logon, exactly one finished checkpoint and no gift
  // counted so far. It does not depend on GameSuccess.
  const bool firstGiftDue = GlobalData::GameLogonTimes() >= 2 && global &&
                            global->CheckpointFinishTimes == 1 && PushGiftCounts == 0;
  if (firstGiftDue || ui->GameSuccess == -1) {
    ui->GameSuccess = 0;
    PushGift();
  } else if (ui->GameSuccess == 1) {
    ui->GameSuccess = 0;
    // Only a first pass of the newest level counts. Selected 7 with current 8 qualifies, while
    // replaying 3 with current 8 does not. The level must also be listed in PushCheckpoints.
    const bool justPassed = current && selected->ID == current->ID - 1;
    if (justPassed && std::ranges::find(PushCheckpoints, selected->ID) != PushCheckpoints.end()) PushGift();
  }
}

void MainPage::PushGift() {
  // The attempt is counted even if the store has no gift to offer. Trial weapon gifts call
  // OfferPushGift directly and so do not use up this count.
  ++PushGiftCounts;
  if (const StoreData* entry = StoreDataManager::GetPushGift()) OfferPushGift(entry->ID);
}

void MainPage::OfferPushGift(int id) {
  UiManager* ui = Manager();
  if (!ui) return;
  ui->ShowPushGift(id);
  // A gift that was pushed stays on the push button while its clock runs.
  UITick::setPushGiftSec(id, 1);
  SetActive(PushBtn.Get(), true);
}

// Rebuilds whatever depends on game data: plate positions, texts, button visibility and dots. It
// runs on activation, on Refresh and after an advert reward, so it must stay harmless when
// repeated.
void MainPage::RefleshPage() {
  if (NpcScenceControl* lobby = NpcScenceControl::instance()) {
    for (int station = 0; station < kStations; ++station) {
      InitBtnPos(lobby->StationPoint(station), lobby->EntryPoint(station), station);
    }
  }
  SetLabel(equipTxt, "EQUIPMENT");
  SetLabel(worldTxt, "WORLD");
  SetLabel(openBoxTxt, "RO_NAME_01");
  SetLabel(propNpcTxt, "RO_NAME_02");
  SetLabel(weaponNpcTxt, "RO_NAME_03");
  SetLabel(OpenBoxBtnTxt, "OPENBOX");
  SetActive(AdButton.Get(), GlobalData::MainPageAdvertisementCount() > 0);
  SetLabel(AdButtonName, "FREE");
  const CheckpointData* current = CheckpointDataManager::GetCurrentCheckpoint();
  // Without a current checkpoint the ID counts as 0, which hides the buttons that have a
  // threshold. At ID 5 the logon award is visible but the daily mission is not; that one starts at
  // 6.
  const int currentID = current ? current->ID : 0;
  if (AchievementButton)
    AchievementButton->Set(true, "ACHIEVEMENT", AchievementDataManager::CheckAchievement());
  if (DailyLimitButton) {
    DailyLimitButton->Set(true, "DAILY_LIMITED_TITLE", !StoreDataManager::IsAllLimitGiftsBought());
  }
  if (DailyMissionButton) {
    DailyMissionButton->Set(currentID > 5, "DAILY_MISSION", DailyMissionSystem::HasMissionCompleted());
  }
  if (LogonAwardButton)
    LogonAwardButton->Set(currentID > 4, "DAILY_LOGON_AWARD", LogonAwardSystem::CanReceive());
  // The receive state is brought up to date before the next lines ask whether everything has been
  // received and whether something can be claimed.
  EachLevelGiftSystem::SetReceiveState();
  if (LevelAwardButton) {
    LevelAwardButton->Set(!EachLevelGiftSystem::isAllReceived(), "STORE_NAME_43",
                          EachLevelGiftSystem::CanReceive());
  }
  if (LotteryButton) LotteryButton->Set(GlobalData::AdvertisementLotteryTimes() > 0, "LOTTERY");
  // Kept in a member so that ClickOnGreatDeals opens the gift that decided the button's
  // visibility.
  pushData = StoreDataManager::GetPushGift();
  SetActive(GreatDealsButton.Get(), pushData != nullptr);
  SetLabel(GreatDealsName, "GREAT_DEALS");
  const StoreData* pushed = StoreDataManager::GetStoreData(UITick::getPushGiftType());
  // The button needs a known, unpurchased gift and a clock that is still running. The clock test
  // is the same one OnFrame makes, so the two do not work against each other.
  SetActive(PushBtn.Get(), pushed && !pushed->Purchased && !UITick::getPushGiftNeedSec().empty());
  const StoreData* mp5 = StoreDataManager::GetStoreData(kMp5Gift);
  SetActive(GiftMp5Button.Get(), mp5 && !mp5->Purchased);
  if (GiftMp5Name) GiftMp5Name->SetText("MP5");
  SetActive(HallowmasGiftButton.Get(), false);
  if (const StoreData* christmas = StoreDataManager::GetStoreData(kChristmasGift); !christmas) {
    SetActive(ChristmasGiftButton.Get(), false);
  } else if (christmas->Purchased) {
    SetActive(ChristmasGiftButton.Get(), true);
  } else {
    bool anyLocked = false;
    for (int id : kChristmasWeapons) {
      const WeaponData* weapon = WeaponDataManager::GetWeaponData(id);
      // An unbought gift stays on show while at least one of its weapons is locked: with 2012
      // owned and 2102 locked it remains. A weapon without data does not count as locked.
      anyLocked = anyLocked || (weapon && weapon->State == WeaponState::未解锁);
    }
    SetActive(ChristmasGiftButton.Get(), anyLocked);
    if (anyLocked) SetLabel(ChristmasGiftName, christmas->Name);
  }
  SetActive(MemberButton.Get(), true);
  SetLabel(MemberName, "MEMBER");
}

// Places one station's plate and marker over points of the 3D room. All plates are switched on
// before the id is checked, so even a call with an id out of range makes them visible. Without a
// main camera nothing is moved.
void MainPage::InitBtnPos(const Object* trans, const Object* transBtn, int id) {
  for (const Ref<Object>& button : NpcBtn) SetActive(button.Get(), true);
  if (id < 0 || id >= static_cast<int>(NpcBtn.size())) return;
  Camera* camera = Camera::Main();
  if (!camera) return;
  // Projects the world point to the screen and takes only x and y from it, since the projected z
  // is not a position in the interface. The local z is then set to 0 to keep the element on its
  // parent's plane.
  auto place = [camera](Object* what, const Object* at) {
    if (!what || !at) return;
    const Vec3 screen = camera->WorldToScreen(at->Position());
    what->SetPosition({screen.x, screen.y, what->Position().z});
    const Vec3 local = what->LocalPosition();
    what->SetLocalPosition({local.x, local.y, 0});
  };
  Object* plate = NpcBtn[id].Get();
  place(plate, transBtn);
  // On a narrow screen a station near the edge would take its plate out of reach: the plate stays inside.
  if (const auto* rect = plate ? RectTransform::Of(*plate) : nullptr) {
    const Rect box = rect->ScreenRect();
    const float width = Device().screenSize.x;
    // The rectangle is measured after placing, so the shift is the exact overhang. A left edge at
    // -30 gives +30. On a 1080 wide screen, a plate at 1000 with width 120 gives min(0, -40) =
    // -40. A plate fully inside gives 0.
    const float shift = box.x < 0 ? -box.x : std::min(0.f, width - box.x - box.width);
    if (shift != 0) plate->SetPosition(plate->Position() + Vec3(shift, 0, 0));
  }
  // The marker goes to the station point itself and is not pushed back inside the screen as the
  // plate is.
  if (id < static_cast<int>(NpcTrans.size())) place(NpcTrans[id].Get(), trans);
}

void MainPage::ShowItemPopup(std::string name, const Object& initPos) {
  Object& made = Instantiate("UI/ItemPopup", &Owner());
  // The icon name is handed over before the pop-up is activated at the end, so it is already there
  // when the pop-up becomes active.
  if (auto* popup = made.Get<ItemPopup>()) popup->iconName = std::move(name);
  made.SetPosition(initPos.Position());
  made.SetLocalScale(Vec3(1));
  made.SetActive(true);
}

// Stations named in neither list keep their state. Without a lobby the method returns early, and
// the hangar button is then left unchanged as well.
void MainPage::ShowCharacters(std::initializer_list<int> shown, std::initializer_list<int> hidden,
                              bool hangar) {
  NpcScenceControl* lobby = NpcScenceControl::instance();
  if (!lobby) return;
  for (int station : shown) {
    if (Object* character = lobby->Character(station)) character->SetActive(true);
  }
  for (int station : hidden) {
    if (Object* character = lobby->Character(station)) character->SetActive(false);
  }
  SetActive(EquipBtnTran.Get(), hangar);
}

// Chooses which stations are present for the current progress. The guide cases come first because
// the plain cases below match the same indices: at index 4, firstWeapon equal to 2 gives the
// tutorial, any other value the ordinary view. isTeaching has to be set before each ShowGuide
// call, which reads it.
void MainPage::CheckNpcAndTeach() {
  const CheckpointData* current = CheckpointDataManager::GetCurrentCheckpoint();
  const GlobalData* global = Global();
  if (!current || !global) return;
  const bool one = InChapterOne(current);
  const int index = current->Index;
  if (global->firstShouLei == 2 && one && index == 3) {
    ShowCharacters({kProp}, {kTech, kWeapon, kMedic}, false);
    isTeaching = true;
    ShowGuide({kProp});
  } else if (global->firstWeapon == 2 && one && index == 4) {
    ShowCharacters({kProp, kWeapon}, {kTech, kMedic}, true);
    isTeaching = true;
    ShowGuide({kProp, kWeapon});
  } else if (global->firstTalent == 1 && one && index == 8) {
    ShowCharacters({kProp, kTech, kWeapon}, {kMedic}, true);
    isTeaching = true;
    ShowGuide({kProp, kWeapon, kTech});
  } else if (global->firstEquipMent > 0 && current->ID == kEquipmentGuideID) {
    ShowCharacters({kProp, kTech, kWeapon}, {kMedic}, true);
    isTeaching = true;
    ShowGuide({kProp, kWeapon, kMedic, kTech});
  } else if (one && index == 3) {
    ShowCharacters({kProp}, {kTech, kWeapon, kMedic}, false);
    isTeaching = false;
    ShowGuide({kProp});
  } else if (one && index >= 4 && index <= 7) {
    ShowCharacters({kProp, kWeapon}, {kTech, kMedic}, true);
    isTeaching = false;
    ShowGuide({kProp, kWeapon});
  } else if (one && (index == 8 || index == 9)) {
    ShowCharacters({kProp, kTech, kWeapon}, {kMedic}, true);
    isTeaching = false;
    ShowGuide({kProp, kWeapon, kTech});
  } else if (one && index < 3) {
    isTeaching = false;
    ShowGuide({});
  } else {
    // Reached by chapter one from index 10 on, unless the equipment guide is running, and by the
    // other chapters: all four stations are open.
    ShowCharacters({kProp, kTech, kWeapon, kMedic}, {}, true);
    isTeaching = false;
    ShowGuide({kProp, kWeapon, kMedic, kTech});
  }
}

// The list holds the stations that stay usable; the rest lose their button response and their
// marker. An empty list skips that part and changes only the top bar and the hands.
void MainPage::ShowGuide(const std::vector<int>& num) {
  UiManager* ui = Manager();
  if (ui) ui->ShowTopBar(true);
  for (const Ref<Object>& hand : GuideTrans) SetActive(hand.Get(), false);
  if (isTeaching) {
    if (ui) ui->SetTopEnable(false, false);
    const CheckpointData* current = CheckpointDataManager::GetCurrentCheckpoint();
    const GlobalData* global = Global();
    const int index = current ? current->Index : 0;
    // Stays -1 when no guide flag matches, and then no hand is shown. All hands were hidden above,
    // so at most one can be visible.
    int hand = -1;
    if (global && global->firstShouLei == 2 && index == 3) {
      hand = kProp;
    } else if (global && global->firstWeapon == 2 && index == 4) {
      hand = kWeapon;
    } else if (global && global->firstTalent == 1 && index == 8) {
      hand = kTech;
    } else if (global && global->firstEquipMent > 0 && index == 10) {
      hand = kMedic;
      if (NpcScenceControl* lobby = NpcScenceControl::instance()) SetActive(lobby->curMedicGO.Get(), true);
    }
    if (hand >= 0 && hand < static_cast<int>(GuideTrans.size())) SetActive(GuideTrans[hand].Get(), true);
  } else if (ui) {
    ui->SetTopEnable(true, true);
  }
  if (num.empty()) return;
  for (int station = 0; station < kStations; ++station) {
    const bool enabled = std::ranges::find(num, station) != num.end();
    if (station < static_cast<int>(NpcBtn.size()) && NpcBtn[station]) {
      if (auto* button = NpcBtn[station]->Get<Engine::Button>()) button->SetInteractable(enabled);
    }
    if (station < static_cast<int>(NpcTrans.size())) SetActive(NpcTrans[station].Get(), enabled);
  }
}

// Shows everything at once without looking at progress. It does not reset isTeaching or the
// buttons' interactable state, so limits set by ShowGuide remain.
void MainPage::ShowAllNpc() {
  ShowCharacters({kProp, kTech, kWeapon, kMedic}, {}, true);
  for (const Ref<Object>& button : NpcBtn) SetActive(button.Get(), true);
  for (const Ref<Object>& marker : NpcTrans) SetActive(marker.Get(), true);
  for (const Ref<Object>& hand : GuideTrans) SetActive(hand.Get(), false);
}

// Common path for the station and role handlers. Pointer input is off from the moment the camera
// starts until open.done runs, so that callback has to call ReturnInput; after a flight nothing
// else here turns input back on.
void MainPage::OpenStation(const StationOpen& open) {
  UiSound::Confirm();
  GameLogManager::SendPageLog("MainPage", EnumName(open.page));
  NpcScenceControl* lobby = NpcScenceControl::instance();
  UiManager* ui = Manager();
  if (open.station < static_cast<int>(NpcBtn.size())) SetActive(NpcBtn[open.station].Get(), false);
  if (lobby) lobby->CanShow = false;
  Hide();
  if (lobby) lobby->openBlur = true;
  if (ui && open.lockBack) ui->CanBack = false;
  Object* character = lobby ? lobby->Character(open.station) : nullptr;
  if (character) {
    NpcScenceControl::SetLayer(*character, NpcScenceControl::kStationLayer);
    lobby->LookNpc(*character, true, true);
  }
  // Blocks taps while the camera is moving, which could otherwise open a second page in the middle
  // of the flight.
  Pointers::SetEnabled(false);
  if (lobby) lobby->ChangeView(1);
  if (ui) ui->ShowPage(open.page, open.option);
  Object* point = lobby ? lobby->CameraPoint(open.station) : nullptr;
  // With no lobby, camera or camera point there is no flight whose end could restore input, so it
  // is restored here and the callback runs at once.
  if (!lobby || !lobby->curCamer || !point) {
    Pointers::SetEnabled(true);
    if (open.done) open.done();
    return;
  }
  if (open.rotate) Tween::Rotate(*lobby->curCamer, point->LocalEuler(), speed, Space::Local);
  // Copied because open refers to the caller's temporary, which is gone by the time the move ends.
  // The completion hangs on the move alone; the rotation gets the same speed value.
  auto done = open.done;
  Tween::Move(*lobby->curCamer, point->LocalPosition(), speed, Space::Local).OnComplete(*lobby, [done] {
    if (done) done();
  });
}

namespace {

// Counterpart to the locking in OpenStation. A false argument means leave as it is, not switch
// off: back = false does not forbid going back, and topBar = false does not hide the bar.
void ReturnInput(bool back, bool topBar) {
  Pointers::SetEnabled(true);
  UiManager* ui = UiManager::Instance();
  if (!ui) return;
  if (back) ui->CanBack = true;
  if (topBar) ui->ShowTopBar(true);
}

void PlayShow(int station) {
  NpcScenceControl* lobby = NpcScenceControl::instance();
  Object* character = lobby ? lobby->Character(station) : nullptr;
  if (auto* role = character ? character->Get<NpcRoleControll>() : nullptr) role->SetAni(1);
}

// Returns a function that ShowPage receives as its option, to choose the tab. The tag is captured
// by value, so the function can outlive this call, and a page without a FunctionPage component is
// left alone.
std::function<void(GamePage&)> HangarTab(FunctionPageTag tag) {
  return [tag](GamePage& page) {
    if (auto* hangar = page.Owner().Get<FunctionPage>()) hangar->CurrentTag = tag;
  };
}

std::function<void(GamePage&)> RoleIndex(int index) {
  return [index](GamePage& page) {
    if (auto* role = page.Owner().Get<RolePage>()) role->selectIndex = index;
  };
}

void HideRoom() {
  if (NpcScenceControl* lobby = NpcScenceControl::instance()) SetActive(lobby->RoomGo.Get(), false);
}

}  // namespace

void MainPage::OnclickWeapon() {
  OpenStation({kWeapon, true, false, PageName::FunctionPage, HangarTab(FunctionPageTag::Weapon), [] {
                 ReturnInput(true, false);
                 PlayShow(kWeapon);
               }});
  // The bar is shown right away instead of on arrival, which is why the callback passes false for
  // it. The engineer and medic stations wait for the camera.
  if (UiManager* ui = Manager()) ui->ShowTopBar(true);
}

void MainPage::OnclickEngineer() {
  OpenStation({kProp, true, false, PageName::FunctionPage, HangarTab(FunctionPageTag::Prop),
               [] { ReturnInput(true, true); }});
}

void MainPage::OnclickMedic() {
  OpenStation({kMedic, true, false, PageName::FunctionPage, HangarTab(FunctionPageTag::Equipment),
               [] { ReturnInput(true, true); }});
}

void MainPage::OnclickBox() {
  OpenStation({kTech, true, false, PageName::BoxPage, {}, [] {
                 // The room is hidden on arrival and not earlier, so it stays visible during the
                 // flight. OnActivate shows it again.
                 HideRoom();
                 ReturnInput(false, true);
               }});
}

// Shares the tech station, and so its character and camera point, with OnclickBox; only the page
// and its options differ.
void MainPage::OnclickTalent() {
  OpenStation({kTech, false, false, PageName::FunctionPage, HangarTab(FunctionPageTag::Talent), [] {
                 HideRoom();
                 ReturnInput(false, true);
               }});
}

void MainPage::ShowRole01() {
  OpenStation({kTech, true, true, PageName::RolePage, RoleIndex(0), [] {
                 PlayShow(kTech);
                 ReturnInput(true, false);
               }});
}

void MainPage::ShowRole02() {
  // Role index and station number are separate: the weapon station shows role 2, the prop station
  // role 1 and the tech station role 0.
  OpenStation({kWeapon, true, true, PageName::RolePage, RoleIndex(2), [] {
                 ReturnInput(true, false);
                 PlayShow(kWeapon);
               }});
}

void MainPage::ShowRole03() {
  OpenStation({kProp, true, true, PageName::RolePage, RoleIndex(1), [] {
                 ReturnInput(true, false);
                 PlayShow(kProp);
               }});
}

// Opens the hangar directly on a tab, without the camera flight or input lock of OpenStation. The
// tab must be a valid FunctionPageTag value, since it is cast without a check.
void MainPage::OpenHangar(int tab) {
  if (UiManager* ui = Manager())
    ui->ShowPage(PageName::FunctionPage, HangarTab(static_cast<FunctionPageTag>(tab)));
}

void MainPage::OnclickEquip() {
  UiSound::Confirm();
  GameLogManager::SendPageLog("MainPage", "FunctionPage");
  Hide();
  if (UITeachPage* overlay = curTeachPage.Get()) {
    // The step is stored before the overlay handles the click, so the switch works with the step
    // that was showing when the player tapped.
    curType = overlay->type;
    overlay->OnclickMainType();
    switch (curType) {
      case TeachUIType::MainEquipMent:
        // Clearing the flag ends the equipment guide; otherwise CheckTeach would start it again on
        // the next visit at the same checkpoint.
        if (GlobalData* global = Global()) global->SetFirstEquipMent(0);
        overlay->Close();
        OpenHangar(static_cast<int>(FunctionPageTag::Equipment));
        break;
      case TeachUIType::MainProp: OpenHangar(static_cast<int>(FunctionPageTag::Prop)); break;
      case TeachUIType::MainTalent: OpenHangar(static_cast<int>(FunctionPageTag::Talent)); break;
      case TeachUIType::MainWeapon: OpenHangar(static_cast<int>(FunctionPageTag::Weapon)); break;
      default: break;
    }
    return;
  }
  const CheckpointData* current = CheckpointDataManager::GetCurrentCheckpoint();
  // Chapter one at index 3 or lower opens props, and index 4 opens weapons. Without a checkpoint
  // InChapterOne is false, so Index is not read and the weapon tab is used.
  const bool early = InChapterOne(current) && current->Index < 4;
  OpenHangar(static_cast<int>(early ? FunctionPageTag::Prop : FunctionPageTag::Weapon));
}

void MainPage::OnclickMapWorld() {
  UiSound::Confirm();
  GameLogManager::SendPageLog("MainPage", "MapsPage");
  Hide();
  UiManager* ui = Manager();
  if (!ui) return;
  ui->ShowPage(PageName::MapsPage);
  if (auto* page = ui->GetPage(PageName::UITeachPage)) {
    auto& overlay = page->Owner().Require<UITeachPage>();
    // Only the opening step moves on to the map step. A teach page at any other step is left as it
    // is.
    if (overlay.type == TeachUIType::Main) {
      SetActive(overlay.Button.Get(), false);
      overlay.type = TeachUIType::Map;
      overlay.RefreshPage();
    }
  }
}

void MainPage::onclickCharacterSelect() {
  for (size_t i = 0; i < mainmenuBtn.size(); ++i) {
    // Leaves a single menu entry visible. The flag set below also stops OnActivate from changing
    // the box entry until goBackCharacterSelection clears it.
    SetActive(mainmenuBtn[i].Get(), i == kCharacterSelectEntry);
  }
  if (UiManager* ui = Manager()) ui->ShowTopBar(false);
  CharacterSelection = true;
}

void MainPage::goBackCharacterSelection() {
  for (const Ref<Object>& button : mainmenuBtn) SetActive(button.Get(), true);
  if (UiManager* ui = Manager()) ui->ShowTopBar(true);
  CharacterSelection = false;
}

namespace {

// Opens a page without calling Hide, unlike the map and hangar buttons. Page logging is off unless
// asked for; the lottery and the two holiday gifts ask for it.
void Open(PageName page, bool log = false) {
  UiSound::Confirm();
  if (log) GameLogManager::SendPageLog("MainPage", EnumName(page));
  if (UiManager* ui = UiManager::Instance()) ui->ShowPage(page);
}

}  // namespace

void MainPage::OnclickTeach() { Open(PageName::UITeachPage); }

void MainPage::OnclickPushGift() {
  UiSound::Confirm();
  // The gift is read at the time of the tap, so it is the one OfferPushGift stored last.
  if (UiManager* ui = Manager()) ui->ShowPushGift(UITick::getPushGiftType());
}

void MainPage::ClickOnPushGift(int id) {
  UiSound::Confirm();
  if (UiManager* ui = Manager()) ui->ShowPushGift(id);
}

void MainPage::ClickOnGreatDeals() {
  UiSound::Confirm();
  // Uses the entry cached by the last RefleshPage. With none cached, the tap only plays the sound.
  if (UiManager* ui = Manager(); ui && pushData) ui->ShowPushGift(pushData->ID);
}

void MainPage::ClickOnAchievement() { Open(PageName::AchievementPage); }
void MainPage::ClickOnLogonAward() { Open(PageName::LogonAwardPage); }
void MainPage::ClickOnDailyLimit() { Open(PageName::DailyLimitedPage); }
void MainPage::ClickOnDailyMission() { Open(PageName::DailyMissionPage); }
void MainPage::ClickOnLevelAward() { Open(PageName::EachLevelGiftPage); }
void MainPage::ClickOnLottery() { Open(PageName::AdvertisementLotteryPage, true); }
void MainPage::ClickOnHallowmasGift() { Open(PageName::HallowmasGiftPage, true); }
void MainPage::ClickOnChristmasGift() { Open(PageName::ChristmasGiftPage, true); }
void MainPage::ClickOnSubscription() { Open(PageName::SubscriptionMemberPage); }
void MainPage::OnclickPause() { Open(PageName::PausePage); }

void MainPage::OnclickMore() {
  UiSound::Confirm();
  // The advert finishes later, when the page may already be gone. The callback therefore holds a
  // Ref and tests it before use, instead of capturing this.
  Ref<MainPage> self = this;
  GlobalData::ShowAdvertisement(-1,
                                [self] {
                                  if (self) self->OnclickMoreSuccess();
                                },
                                {});
}

void MainPage::OnclickMoreSuccess() {
  const int left = GlobalData::MainPageAdvertisementCount();
  // The allowance is checked again when the advert ends, so a late callback with nothing left
  // grants no diamonds.
  if (left <= 0) return;
  GlobalData::SetMainPageAdvertisementCount(left - 1);
  ItemDataManager::SetCurrency(CommonDataType::DIAMOND, kAdvertDiamonds);
  UiManager* ui = Manager();
  if (ui) ui->ShowEarnMoneyEffect(0, kAdvertDiamonds, 0);
  // Must follow the decrement: going from 1 to 0 hides the advert button in this same refresh.
  RefleshPage();
  if (ui) ui->RefreshTopBar();
}

void MainPage::OnclickAddExp() {
  // Adds experience without checking for a level-up. That check is in AllPush, which runs on a
  // lobby activation with no guide active.
  PlayerDataManager::AddExperience(10);
  if (UiManager* ui = Manager()) ui->RefreshTopBar();
}

void MainPage::testScene() { Scenes::Load("New Scene"); }
