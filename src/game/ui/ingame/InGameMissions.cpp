// The HUD's mission panel and arrow, its pick-up labels and run totals, and its tutorial hooks.

#include <algorithm>

#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/GameApp.h"
#include "game/battle/GameScene.h"
#include "game/battle/missions/Mission.h"
#include "game/battle/missions/MissionPath.h"
#include "game/battle/missions/SceneNPC.h"
#include "game/battle/plot/GamePlotManager.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/DebrisDataManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/foundation/datacenter/PropDataManager.h"
#include "game/foundation/datacenter/WeaponDataManager.h"
#include "game/player/Player.h"
#include "game/ui/ingame/HudWidgets.h"
#include "game/ui/ingame/InGamePage.h"
#include "game/ui/ingame/PickUpItem.h"
#include "game/ui/ingame/SnipeUI.h"
#include "game/ui/ingame/TeachPage.h"

using namespace DataCenter;

namespace Kestrune {

using namespace Hud;

namespace {

// Picture indices that ShowNextPickUp passes to a label.
constexpr int kGoldSprite = 0, kDnaSprite = 5, kHealthSprite = 8, kBulletSprite = 9;

void PlaceAt(const Ref<Object>& object, Vec3 position) {
  if (Object* live = object.Get()) live->SetPosition(position);
}

// Kill and wave missions have no spot to walk to, so MissionStart hides the guide and aims no
// arrow for them.
bool HasPlace(const Mission& mission) {
  return mission.mType != EMission::KILL_ENEMY && mission.mType != EMission::NONE &&
         mission.mType != EMission::KILL_WAVE;
}

// Every language other than Chinese gets the English text.
const std::string& Description(const Mission& mission) {
  return GlobalData::Instance()->CurrentLanguage == LanguageEnum::Chinese ? mission.description_ch
                                                                          : mission.description_en;
}

// The description with its placeholders filled; a malformed one is shown as it stands.
std::string Formatted(const std::string& text, const std::string& current, int target) {
  // The text is only known at run time, so fmt reports a bad placeholder by throwing. With "3" and
  // 10, "Kill {}/{}" becomes "Kill 3/10".
  try {
    return fmt::format(fmt::runtime(text), current, target);
  } catch (const fmt::format_error&) {
    return text;
  }
}

const ItemData* BuiltItem(const DebrisData& piece) { return ItemDataManager::GetItemData(piece.ItemID); }

// Gives 0 for an item that is neither weapon nor prop, or that has no entry in its table; check
// for 0 before dividing by it.
int RequiredDebris(const ItemData& item) {
  if (item.ItemTag == ItemType::Weapon) {
    if (const WeaponData* weapon = WeaponDataManager::GetWeaponData(item.ID)) return weapon->RequiredDebris;
  }
  if (item.ItemTag == ItemType::Prop) {
    if (const PropData* prop = PropDataManager::GetPropData(item.ID)) return prop->RequiredDebris;
  }
  return 0;
}

}  // namespace

// Mission panel.

// The escort's slider is the fill of a bar on the card, which shows and hides as a whole.
void InGamePage::ShowEscortBar(bool show) {
  if (!npcSlider) return;
  Object* bar = &npcSlider->Owner();
  while (bar->Parent() && bar->Parent() != curTaskGo.Get()) bar = bar->Parent();
  // Having no parent here means the climb reached the root without meeting the card, so only the
  // slider's own object is switched.
  if (!bar->Parent()) bar = &npcSlider->Owner();
  bar->SetActive(show);
  // The slider's object has its own active flag, which showing the bar above it would not set.
  if (show) npcSlider->Owner().SetActive(true);
}

// Sets the card up for a new mission: which parts show, where they sit, then the words and the
// size. The page keeps a pointer to the mission, not a copy, and later text and progress calls
// read its amounts through that pointer.
void InGamePage::MissionStart(Mission& _mission) {
  SetShown(curTaskGo, true);
  SetShown(ProcessGo, false);
  curMission = &_mission;
  ShowEscortBar(_mission.mType == EMission::PROTECT_NPC);
  if (NPCCreater* creator = _mission.npcCreater.Get()) {
    if (SceneNPC* npc = creator->npc.Get()) {
      UiManager* ui = UiManager::Instance();
      // The portrait is looked up by the name of the NPC's object, so renaming that object changes
      // which sprite is found.
      if (NpcIconImg && ui) NpcIconImg->SetPicture(Asset<Texture>(ui->GetSprite(npc->Owner().Name())));
    }
  }
  const bool place = HasPlace(_mission);
  SetShown(missionGuideObj, place);
  if (place) {
    GameScene* level = Level();
    // In cannon mode the path is not shown, but the arrow is still aimed.
    const bool cannon = level && level->PlayingMode() == GamePlayingMode::Cannon;
    if (!cannon && gameScene) {
      if (MissionPath* path = gameScene->GetMissionPath()) path->Show(_mission);
    }
    AimArrow();
  }

  // An index past the end of the collection keeps the picture that is already there.
  auto icon = [this](int index) {
    UiManager* ui = UiManager::Instance();
    if (!curTaskIcon || !ui || index >= static_cast<int>(spriteCollection.size())) return;
    curTaskIcon->SetPicture(Asset<Texture>(LoadAsset<Texture>(spriteCollection[index])));
  };
  // Kill and wave layouts move these objects, so the other layouts must put them back at their
  // recorded places.
  auto home = [this] {
    PlaceAt(PosMissionGuide, vectorTaskGuild);
    PlaceAt(curTaskDes, vectorTaskDes);
    PlaceAt(curTaskTarget, vectorTaskTarget);
  };
  Object* countText = currentNumTxt ? &currentNumTxt->Owner() : nullptr;
  // The layout follows `targetIcon`, while the guide, the escort bar and the progress handling
  // follow `mType`; a new kind of mission needs both considered.
  switch (_mission.targetIcon) {
    case EMissionIcon::KILL_ENEMY:
      // The description takes the guide's place and the count takes the description's.
      PlaceAt(curTaskDes, vectorTaskGuild);
      PlaceAt(curTaskTarget, vectorTaskDes);
      icon(0);
      SetShown(curTaskTarget, true);
      if (countText) countText->SetActive(true);
      SetShown(ProcessGo, false);
      break;
    case EMissionIcon::KILL_WAVE:
      PlaceAt(curTaskDes, vectorTaskGuild);
      SetShown(curTaskTarget, false);
      SetShown(curTaskDes, true);
      break;
    case EMissionIcon::REACH_POSITION:
    case EMissionIcon::NONE:
      home();
      if (_mission.targetIcon == EMissionIcon::REACH_POSITION) icon(1);
      SetShown(curTaskTarget, false);
      if (countText) countText->SetActive(false);
      break;
    case EMissionIcon::PROTECT_NPC:
    case EMissionIcon::TRANSPORT_ITEM:
    case EMissionIcon::PLACE_ITEM:
    case EMissionIcon::TIME_ACTION:
      home();
      icon(_mission.targetIcon == EMissionIcon::PROTECT_NPC      ? 5
           : _mission.targetIcon == EMissionIcon::TRANSPORT_ITEM ? 2
           : _mission.targetIcon == EMissionIcon::PLACE_ITEM     ? 1
                                                                 : 4);
      SetShown(curTaskTarget, true);
      // These missions show no number; MissionProgress brings up a bar for them once it is given a
      // target.
      if (countText) countText->SetActive(false);
      break;
    default:
      PlaceAt(PosMissionGuide, vectorTaskGuild);
      PlaceAt(curTaskDes, vectorTaskDes);
      icon(2);
      SetShown(curTaskTarget, false);
      PlaceAt(curTaskTarget, vectorTaskTarget);
      break;
  }
  // This must follow the layout above: it ends in FitMissionPanel, which reads the description's x
  // and checks which parts are active.
  WriteMissionTexts();
  mState = MissionStateUI::STARTED;
}

void InGamePage::WriteMissionTexts() {
  if (!curMission) return;
  const std::string& text = Description(*curMission);
  // One label takes the description as written, the other takes it with the amounts filled in.
  SetText(taskCotentTxt, text);
  SetText(taskCotent2Txt, Formatted(text, std::to_string(curMission->curAmount), curMission->targetAmount));
  // The number counts down: 3 done of 10 shows 7.
  SetText(currentNumTxt, std::to_string(curMission->targetAmount - curMission->curAmount));
  if (SnipeUI* sniper = Sniper()) {
    // The sniper view gets both languages and the bare amounts, not the finished text.
    sniper->SetMission(curMission->description_ch, curMission->description_en, curMission->curAmount,
                       curMission->targetAmount);
  }
  FitMissionPanel();
}

// The card grows with its description, one line or several, in either language; a kill mission's count
// keeps a column of its own at the right so that the words never run into it.
void InGamePage::FitMissionPanel() {
  // `kLongest` is a number of text lines; the other values are lengths in the card's own units.
  constexpr float kInset = 16, kIcon = 40, kCountRow = 52, kCountWidth = 64, kGap = 12, kBarRow = 20,
                  kLongest = 3, kNarrowest = 280, kWidest = 480;
  RectTransform* panel = curTaskGo ? RectTransform::Of(*curTaskGo) : nullptr;
  RectTransform* description = curTaskDes ? RectTransform::Of(*curTaskDes) : nullptr;
  Text* text = taskCotent2Txt.Get();
  if (!panel || !description || !text) return;
  // The layouts hide either the whole count row or just its number, so both must be on before a
  // column is reserved.
  const bool count = curTaskTarget && curTaskTarget->IsActiveSelf() && currentNumTxt &&
                     currentNumTxt->Owner().IsActiveSelf();
  const bool bar = ProcessGo && ProcessGo->IsActiveSelf();
  // Only x is taken from the current layout; y is overwritten below with the inset.
  const float left = description->AnchoredPosition().x;
  float countWidth = 0;
  if (count) {
    RectTransform& number = currentNumTxt->Owner().Require<RectTransform>();
    float needed = currentNumTxt->PreferredSize().x;
    if (const Object* caption = currentNumTxt->Owner().Find("Caption"); caption && caption->Get<Text>())
      needed = std::max(needed, caption->Get<Text>()->PreferredSize().x);
    // The column fits the wider of number and caption but is never narrower than 64, so it holds
    // still while a short number loses digits.
    number.SetWidth(std::max(needed, kCountWidth));
    countWidth = number.Size().x + kGap;
  }
  // As wide as one line of the words needs, between a narrowest and a widest card; past that they wrap.
  const float around = left + countWidth + kInset;
  // Measured without a width limit, this gives the length of the unwrapped text and the height of
  // one line.
  const Vec2 oneLine = text->PreferredSize();
  const float cardWidth = std::clamp(oneLine.x + around, kNarrowest, kWidest);
  const float width = cardWidth - around;
  const float height = std::max(
      {kIcon, count ? kCountRow : 0.f, std::min(text->PreferredSize(width).y, oneLine.y * kLongest)});
  panel->SetWidth(cardWidth);
  description->SetAnchoredPosition({left, -kInset});
  description->SetSize({width, height});
  if (RectTransform* target = curTaskTarget ? RectTransform::Of(*curTaskTarget) : nullptr) {
    // The count's box starts at the same x as the description and spans the words, the gap and the
    // number column, up to the right inset.
    target->SetAnchoredPosition({left, -kInset});
    target->SetSize({cardWidth - left - kInset, height});
  }
  // A count row of 52 gives 16 + 52 + 16 = 84, or 104 with the progress bar.
  panel->SetHeight(kInset + height + (bar ? kBarRow : 0) + kInset);
}

// A target of 0 means there is no fraction to show: the bar is hidden and the texts are rewritten
// from the mission. With a target, a kill mission updates its number and other missions show the
// bar.
void InGamePage::MissionProgress(float current, float target) {
  if (!curMission) return;
  if (target != 0) {
    if (curMission->mType != EMission::KILL_ENEMY) {
      SetShown(curTaskTarget, true);
      SetShown(ProcessGo, true);
    } else {
      SetText(currentNumTxt, fmt::format("{}", target - current));
    }
    if (taskProcess) taskProcess->SetFillAmount(current / target);
  } else {
    SetShown(ProcessGo, false);
    WriteMissionTexts();
  }
  if (curMission->mType == EMission::KILL_ENEMY) {
    // Kill missions show the amount passed in, even when WriteMissionTexts has just filled this
    // label from the mission's own amount.
    SetText(taskCotent2Txt,
            Formatted(Description(*curMission), fmt::format("{}", current), curMission->targetAmount));
  }
  if (SnipeUI* sniper = Sniper()) sniper->RefreshMission(curMission->curAmount, curMission->targetAmount);
  // The bar row may have appeared or gone and the texts may have changed length, so the card is
  // measured again.
  FitMissionPanel();
}

// `curMission` stays set, and the lesson checks read it as a sign that the level has already given
// a mission.
void InGamePage::MissionComplete() {
  SetShown(missionGuideObj, false);
  mState = MissionStateUI::NONE;
  SetShown(curTaskGo, false);
  if (gameScene) {
    if (MissionPath* path = gameScene->GetMissionPath()) path->Hide();
  }
}

// Points the arrow at the second point of the player's path. With a shorter path, or without a
// body, the last direction is kept, but the path drawer is still handed the path.
void InGamePage::AimArrow() {
  if (!gameScene) return;
  const std::vector<Vec3>* path = gameScene->GetPlayerMissionPath();
  if (!path) return;
  Player* hero = gameScene->GetPlayer();
  Object* body = hero ? hero->GetTransform() : nullptr;
  // The arrow is read against the picture, so it turns with the camera's heading; the body may face
  // elsewhere while it aims or is turned by a plot.
  GameScene* level = Level();
  Object* view = level && level->LevelCamera() ? level->LevelCamera() : body;
  if (path->size() >= 2 && body && view) {
    const Vec3 way = (*path)[1] - body->Position();
    Vec3 ahead = view->Forward(), right = view->Right();
    // Flattening keeps the camera's pitch out of the heading. A view straight up or down leaves
    // `ahead` with no length, and the check below then skips normalising it.
    ahead.y = right.y = 0;
    if (glm::length(ahead) > 0 && glm::length(right) > 0) {
      const float across = glm::dot(way, glm::normalize(right)), along = glm::dot(way, glm::normalize(ahead));
      // Straight ahead points up the screen; an interface object's positive turn is clockwise there.
      if (across != 0 || along != 0)
        missionTargetDir = Euler({0, 0, -glm::degrees(std::atan2(across, along))});
    }
  }
  if (MissionPath* drawer = gameScene->GetMissionPath()) drawer->Reset(path);
}

// Pick-ups and run totals.

const CheckpointData* InGamePage::GoldSource() const {
  // In a gold level the award comes from the current checkpoint's data instead of the page's own
  // `curData`.
  if (curData && curData->Type == CheckpointType::GOLD) return CheckpointDataManager::GetCurrentCheckpoint();
  return curData;
}

// The total grows at once, while the label waits its turn in the queue.
void InGamePage::CreditGold(int gold) {
  curGold += gold;
  QueuePickUp(PickUpKind::GOLD, gold);
}

// Turns a drop into run totals and a queued label, or, for a piece, into its own page. `num`
// counts drops, and each kind scales it to the amount shown.
void InGamePage::ShowPickup(int dropItemType, int num) {
  const auto kind = static_cast<PickUpKind>(dropItemType);
  switch (kind) {
    case PickUpKind::GOLD: {
      const CheckpointData* source = GoldSource();
      const int award = source && !source->AwardCount.empty() ? source->AwardCount.front() : 0;
      // The product is taken before the division, so a fraction is cut off only once, at the end.
      // Without an award the credit is 0.
      CreditGold(num * award / kGoldDivisor);
      break;
    }
    case PickUpKind::DNA:
      curDNA += num * GlobalData::PickDNA;
      QueuePickUp(kind, num * GlobalData::PickDNA);
      break;
    // Health and bullets only queue a label here; this method changes neither.
    case PickUpKind::BLOOD: QueuePickUp(kind, num * kHealthDrop); break;
    case PickUpKind::BULLET: QueuePickUp(kind, num * Bullets); break;
    case PickUpKind::DEBRIS: {
      DebrisData* piece = DebrisDataManager::CollectDropDebris();
      if (!piece) break;
      listDebris.push_back(piece);
      const ItemData* item = BuiltItem(*piece);
      if (item) {
        // Three pieces of 12 read "3/12" and fill a quarter of the slider; a requirement of 0
        // leaves the slider empty instead of dividing by zero.
        const int required = RequiredDebris(*item);
        SetText(NumDebris, fmt::format("{}/{}", piece->Count, required));
        if (DebrisSlider)
          DebrisSlider->SetFillAmount(required > 0 ? piece->Count / static_cast<float>(required) : 0);
        if (IconDebrisWeapon) {
          if (UiManager* ui = UiManager::Instance())
            IconDebrisWeapon->SetPicture(Asset<Texture>(ui->GetSprite(item->Icon)));
        }
      }
      GlobalData& global = *GlobalData::Instance();
      global.InGameCurItem = piece;
      // The state is recorded before the page is shown, so nothing the page does on opening can
      // alter the recorded value.
      global.InGameState = static_cast<int>(GetGameState());
      HandOverTotals();
      if (UiManager* ui = UiManager::Instance()) ui->ShowPage(PageName::PickInGamePage);
      break;
    }
    default: QueuePickUp(kind, 0); break;
  }
}

void InGamePage::QueuePickUp(PickUpKind type, int num) { listPickUpDataGO.push_back({type, num}); }

// Shows one queued pick-up per call, oldest first. The entry leaves the queue before a label is
// found, so one that gets no label is dropped and cannot hold up those behind it.
void InGamePage::ShowNextPickUp() {
  if (listPickUpDataGO.empty()) return;
  const PickUpData data = listPickUpDataGO.front();
  listPickUpDataGO.pop_front();
  PickUpItem* label = nullptr;
  for (const Ref<PickUpItem>& made : listPickGo) {
    // An inactive label is free for reuse, so the pool grows only when every label made so far is
    // showing.
    if (made && !made->Owner().IsActiveSelf()) {
      label = made.Get();
      break;
    }
  }
  if (!label) {
    if (!PickUpParent || !TemplateExists("UI/PickUpItem")) return;
    Object& made = Instantiate("UI/PickUpItem", PickUpParent.Get());
    // Puts the label at its parent's origin and at full size, whatever transform the template
    // carries.
    made.SetLocalScale(Vec3(1));
    made.SetLocalPosition(Vec3(0));
    label = made.Get<PickUpItem>();
    if (!label) return;
    listPickGo.emplace_back(label);
  }
  int sprite = -1;
  std::string text;
  switch (data.dropItemType) {
    case PickUpKind::GOLD: sprite = kGoldSprite, text = fmt::format("+{}", data.num); break;
    // The full-width plus keeps the DNA label apart from the gold one.
    case PickUpKind::DNA: sprite = kDnaSprite, text = fmt::format("＋{}", data.num); break;
    case PickUpKind::BLOOD: sprite = kHealthSprite, text = fmt::format("+{}", data.num); break;
    case PickUpKind::BULLET: sprite = kBulletSprite, text = fmt::format("+{}", data.num); break;
    default: break;
  }
  if (sprite >= 0) label->SetLabel(std::move(text), sprite);
  // Activated last, with its text already set; being active also marks the label as taken for the
  // search above.
  label->Owner().SetActive(true);
}

// Adds to the slot that already holds this prop. If neither does, the prop takes over the first
// slot, whatever was there.
void InGamePage::AddGrenade(int id, int num) {
  tempProp[id] += num;
  constexpr int kFirst = 0, kSecond = 1;
  if (slots[kFirst].prop && slots[kFirst].prop->ID == id) {
    slots[kFirst].usesLeft += num;
  } else if (slots[kSecond].prop && slots[kSecond].prop->ID == id) {
    slots[kSecond].usesLeft += num;
  } else if (PropData* grenade = PropDataManager::GetPropData(id)) {
    slots[kFirst].prop = grenade;
    // The picked-up amount comes on top of the carry limit: owning 8 with a limit of 5 and picking
    // up 2 gives 7 uses.
    slots[kFirst].usesLeft = num + std::min(grenade->Count, grenade->MaxCarryCount);
  }
  RefreshProps();
}

// Tutorial hooks.

void InGamePage::SetInputMovePlayer(bool isTeach) {
  Player* hero = gameScene ? gameScene->GetPlayer() : nullptr;
  // `isTeach` is the new state of the move input: false stops the player from walking, true allows
  // it again.
  if (InputController* input = hero ? hero->GetInputController() : nullptr) input->EnableMoveInput = isTeach;
}

bool InGamePage::CanTeachNow(TeachType type) const {
  // A tutorial that pauses the game ends only when its control is used, so it opens only when it can be.
  constexpr int kFirst = 0, kSecond = 1;
  switch (type) {
    case TeachType::MEDIC:
      // The prop must be present, have uses left and be off cooldown, and the player must not be
      // in the middle of a full-body action.
      return slots[kSecond].prop && slots[kSecond].usesLeft > 0 && slots[kSecond].coolDown <= 0 && player &&
             player->IsFullBodyActionOver();
    case TeachType::WEAPON:
      // Switching needs two weapons and a button that is really on screen.
      return curMainWeapon && curSecondWeapon && changeBtn && changeBtn->Owner().IsActive();
    case TeachType::SHOULEI: return slots[kFirst].prop && slots[kFirst].usesLeft > 0;
    default: return true;
  }
}

// Opens the lesson asked for if its first-time flag still allows it, or puts it off while the
// radio or a plot is running.
void InGamePage::CheckTeach(TeachType teachType) {
  // Only one lesson is open at a time; a request made meanwhile is dropped, not remembered.
  if (OpenTeachPage()) return;
  // Two voices at once lose the player: a lesson that does not pause waits until the opening plot and its
  // radio call are over and the level has given its first mission.
  UiManager* ui = UiManager::Instance();
  GamePage* radio = ui ? ui->GetPage(PageName::DialoguePage) : nullptr;
  const GameScene* level = GameApp::GetInstance().GetGameScene();
  const GamePlotManager* plots = level ? level->gamePlotManager() : nullptr;
  const bool busy = (radio && radio->Owner().IsActive()) || (plots && plots->isPlot()) || !curMission;
  // These two pause the game, so they skip the wait and may open during a radio call.
  const bool pauses = teachType == TeachType::MEDIC || teachType == TeachType::WEAPON;
  if (!pauses && busy) {
    // There is room for one postponed lesson, so a later request replaces an earlier one.
    lessonAfterRadio = teachType;
    return;
  }
  // Cleared before the flags are checked, so a postponed lesson whose flag is used up does not
  // stay pending.
  lessonAfterRadio.reset();
  GlobalData& global = *GlobalData::Instance();
  bool pause = false;
  switch (teachType) {
    case TeachType::MOVE:
      if (global.firstMove <= 0) return;
      break;
    case TeachType::SHOOT:
      if (global.firstShoot <= 0) return;
      break;
    // This request only clears the flag; the page for this lesson is opened by the other
    // CheckTeach, in level 3.
    case TeachType::SHOULEI: global.SetFirstShouLei(0); return;
    case TeachType::MEDIC:
      // If the second slot holds something other than the medkit, the flag is set to 0, which
      // closes this lesson.
      if (!slots[1].prop || slots[1].prop->ID != kMedkit || global.firstMedic <= 0) {
        global.SetFirstMedic(0);
        return;
      }
      // With no medkit to use now the flag stays, for a later hit.
      if (!CanTeachNow(TeachType::MEDIC)) return;
      pause = true;
      break;
    case TeachType::PAOTAI:
      if (global.firstPaoTai <= 0) return;
      break;
    case TeachType::WEAPON:
      if (global.firstWeapon != 1 || !CanTeachNow(TeachType::WEAPON)) return;
      pause = true;
      break;
    default: return;
  }
  // Each lesson that gets this far gives one grenade if the first slot holds them. The stored
  // stock, the slot's uses and the cooldown change together with the button and its cover, so the
  // grenade can be thrown at once.
  if (slots[0].prop && slots[0].prop->ID == kGrenade) {
    PropDataManager::CollectProp(kGrenade, 1);
    ++slots[0].usesLeft;
    slots[0].coolDown = 0;
    if (!propBtn.empty() && propBtn[0]) propBtn[0]->SetInteractable(true);
    if (!propcdImg.empty() && propcdImg[0]) propcdImg[0]->SetFillAmount(0);
    RefreshProps();
  }
  ShowTeachPage(teachType, pause);
}

// Picks a lesson from the level and its current mission, for levels 1, 3 and 4 of the first
// chapter only; debug runs get none.
void InGamePage::CheckTeach() {
  GlobalData& global = *GlobalData::Instance();
  if (!curMission || global.isDebug || !curData || curData->Chapters != ChapterEnum::CHAPTERNAME_01) return;
  switch (curData->Index) {
    case 1:
      // The two lessons of level 1 hang on different mission types, so one call opens at most one
      // of them.
      if (global.firstMove > 0 && curMission->mType == EMission::REACH_POSITION) {
        ShowTeachPage(TeachType::MOVE, false);
      } else if (global.firstShoot > 0 && curMission->mType == EMission::KILL_WAVE) {
        ShowTeachPage(TeachType::SHOOT, false);
      }
      break;
    case 3:
      if (global.firstShouLei == 1 && curMission->mType == EMission::PROTECT_NPC &&
          CanTeachNow(TeachType::SHOULEI))
        ShowTeachPage(TeachType::SHOULEI, true);
      break;
    case 4:
      // This lesson pauses the game, so it waits until the weapon can really be changed; the flag
      // is left alone for a later call.
      if (global.firstWeapon == 1 && CanTeachNow(TeachType::WEAPON)) ShowTeachPage(TeachType::WEAPON, true);
      break;
    default: break;
  }
}

void InGamePage::ShowTeachPage(TeachType type, bool pauseGame) {
  if (pauseGame) SetGameState(PlayingState::GamePause);
  UiManager* ui = UiManager::Instance();
  if (!ui) return;
  TeachPage& teach = ui->ShowPage<TeachPage>(PageName::TeachPage, [&](TeachPage& page) {
    page.teach = type;
    page.Bind(*this);
  });
  teach.Refresh();
  // The lesson page follows the HUD's own visibility, so it does not show while the HUD is hidden.
  teach.Owner().SetActive(Owner().IsActive());
  // The shooting lesson holds the player in place; walking stays off until SetInputMovePlayer is
  // called with true.
  if (type == TeachType::SHOOT) SetInputMovePlayer(false);
}

}  // namespace Kestrune
