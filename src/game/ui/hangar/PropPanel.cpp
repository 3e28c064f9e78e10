/*
 * Runs the hangar's strip of props and the details of the selected one: making batches, speeding
 * them up and putting props into two slots. The strip's cells follow the order of
 * PropDataManager::Props(), so SelectIndex addresses both lists. Actions change the shared data
 * first and then redraw from it through RefreshInfo and the cell refreshes; RefreshInfo ends in
 * SetButtonState, which also starts or stops the count-down. While the selection marker slides,
 * IsAction holds off selecting, equipping and making.
 */
#include "game/ui/hangar/PropPanel.h"

#include <fmt/core.h>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Controls.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UITick.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/DebrisDataManager.h"
#include "game/foundation/datacenter/PlayerDataManager.h"
#include "game/foundation/datacenter/PropDataManager.h"
#include "game/publisher/GameLogManager.h"
#include "game/ui/Widgets.h"
#include "game/ui/frontend/LackOfMeterialPopup.h"
#include "game/ui/frontend/UiSound.h"
#include "game/ui/hangar/CellStrip.h"
#include "game/ui/hangar/FunctionPage.h"

REGISTER_COMPONENT(PropInfoChild);
REGISTER_COMPONENT(PropPanel);

using namespace DataCenter;

namespace {

using Kestrune::Widgets::SetSprite;
using Kestrune::Widgets::SetText;

// Debris without a record counts as none owned.
int DebrisOwned(const PropData& prop) {
  const DebrisData* debris = DebrisDataManager::GetDebrisData(prop.DebrisID);
  return debris ? debris->Count : 0;
}

bool InSlot(const PropData& prop) {
  const PlayerData& player = PlayerDataManager::Player();
  return prop.ID == player.Prop1 || prop.ID == player.Prop2;
}

void RefreshTopBar() {
  if (UiManager* ui = UiManager::Instance()) ui->RefreshTopBar();
}

// Ends a batch that is still being made and puts it in stock; a late advert or a second finish does nothing.
bool FinishBatch(int id) {
  PropData* prop = PropDataManager::GetPropData(id);
  // The state is the guard that makes this safe to call from both the clock and a late advert:
  // whichever comes first ends the batch, and the other gets false, so the stock grows once.
  if (!prop || prop->State != PropState::制作中) return false;
  UITick::setItemSec(id, 0);
  PropDataManager::FinishFabricate(id);
  PropDataManager::CollectProp(id, prop->FabricateNumber);
  return true;
}

}  // namespace

void PropInfoChild::Reflect(Schema<PropInfoChild>& schema) {
  schema.Field("SelectImage", &PropInfoChild::SelectImage)
      .Field("Background", &PropInfoChild::Background)
      .Field("Icon", &PropInfoChild::Icon)
      .Field("NewTag", &PropInfoChild::NewTag)
      .Field("EquipTag", &PropInfoChild::EquipTag)
      .Field("EquipIndex", &PropInfoChild::EquipIndex)
      .Field("LockImage", &PropInfoChild::LockImage)
      .Field("Name", &PropInfoChild::Name)
      .Field("Count", &PropInfoChild::Count)
      .Field("Debris", &PropInfoChild::Debris);
}

// Draws one cell from its prop. A locked prop shows its debris, such as "3/10", in place of its
// name. The call also writes to the data, since it clears the new mark of a prop that sits in a
// slot.
void PropInfoChild::init(PropData* data, bool selected) {
  if (!data) return;
  const bool locked = data->State == PropState::未解锁;
  if (Name) Name->Owner().SetActive(!locked);
  if (Debris) Debris->Owner().SetActive(locked);
  SetActive(LockImage.Get(), locked);
  if (locked) {
    SetText(Debris.Get(), fmt::format("{}/{}", DebrisOwned(*data), data->RequiredDebris));
  } else {
    SetText(Name.Get(), GlobalData::GetText(data->Name));
  }
  SetText(Count.Get(), fmt::format("{} {}", GlobalData::GetText("AMOUNT"), data->Count));
  if (Icon) {
    SetSprite(Icon.Get(), data->Icon);
    // A prop with none in stock has its icon dimmed but stays in the strip.
    Icon->SetColor({1, 1, 1, data->Count != 0 ? 1.f : PropPanel::kEmptyAlpha});
  }
  SetActive(SelectImage.Get(), selected);
  if (InSlot(*data)) {
    // Cleared before the new tag is drawn below, so an equipped prop never shows both tags.
    data->isNew = false;
    SetText(EquipIndex.Get(), GlobalData::GetText("HAVEEQUIP"));
    SetActive(EquipTag.Get(), true);
  } else {
    SetActive(EquipTag.Get(), false);
  }
  SetActive(NewTag.Get(), data->isNew);
}

void PropPanel::Reflect(Schema<PropPanel>& schema) {
  schema.Field("InfoLayer", &PropPanel::InfoLayer)
      .Field("PropLayer", &PropPanel::PropLayer)
      .Field("PropIcon", &PropPanel::PropIcon)
      .Field("PropIcon1", &PropPanel::PropIcon1)
      .Field("ChooseImgs", &PropPanel::ChooseImgs)
      .Field("PropCount", &PropPanel::PropCount)
      .Field("PropName", &PropPanel::PropName)
      .Field("PropDescribe", &PropPanel::PropDescribe)
      .Field("EffectName", &PropPanel::EffectName)
      .Field("EffectValue", &PropPanel::EffectValue)
      .Field("TimeRoot", &PropPanel::TimeRoot)
      .Field("TimeValue", &PropPanel::TimeValue)
      .Field("CostRoot", &PropPanel::CostRoot)
      .Field("CostValue", &PropPanel::CostValue)
      .Field("EquipButton", &PropPanel::EquipButton)
      .Field("EquipButtonName", &PropPanel::EquipButtonName)
      .Field("FabricateButton", &PropPanel::FabricateButton)
      .Field("FabricateButtonName", &PropPanel::FabricateButtonName)
      .Field("FabricateButtonCost", &PropPanel::FabricateButtonCost)
      .Field("FabricateButtonCostValue", &PropPanel::FabricateButtonCostValue)
      .Field("ProduceADImageGo", &PropPanel::ProduceADImageGo)
      .Field("SelectPositionPart", &PropPanel::SelectPositionPart)
      .Field("PropButton1", &PropPanel::PropButton1)
      .Field("PropButton2", &PropPanel::PropButton2)
      .Field("PropButtonIcon1", &PropPanel::PropButtonIcon1)
      .Field("PropButtonIcon2", &PropPanel::PropButtonIcon2)
      .Field("PropButtonNumber1", &PropPanel::PropButtonNumber1)
      .Field("PropButtonNumber2", &PropPanel::PropButtonNumber2)
      .Field("PropRoot", &PropPanel::PropRoot)
      .Field("SelectImage", &PropPanel::SelectImage)
      .Field("LeftMark", &PropPanel::LeftMark)
      .Field("RightMark", &PropPanel::RightMark)
      .Field("RightAnchor", &PropPanel::RightAnchor)
      .Field("DownAnchor", &PropPanel::DownAnchor)
      .Field("Buttons", &PropPanel::Buttons)
      .Field("curEffect", &PropPanel::curEffect)
      .Field("effectAni", &PropPanel::effectAni)
      .Field("PosChooseEquipTxt", &PropPanel::PosChooseEquipTxt)
      .Field("DebrisSliderRoot", &PropPanel::DebrisSliderRoot)
      .Field("DebrisSlider", &PropPanel::DebrisSlider)
      .Field("DebrisTxt", &PropPanel::DebrisTxt)
      .Field("DebrisNameTxt", &PropPanel::DebrisNameTxt)
      .Field("cellTemplate", &PropPanel::cellTemplate)
      .Field("RootWidth", &PropPanel::RootWidth)
      .Handler("SelectProp", &PropPanel::SelectProp)
      .Handler("ClickOnEquipButton", &PropPanel::ClickOnEquipButton)
      .Handler("ClickOnFabricateButton", &PropPanel::ClickOnFabricateButton)
      .Handler("SelectEquipPosition", &PropPanel::SelectEquipPosition)
      .Handler("OnLayerMove", &PropPanel::OnLayerMove)
      .Handler("OnclickBootom", &PropPanel::OnclickBootom);
}

// Gives null when the index lies outside the list, which includes an empty list, so callers check
// before using the prop.
PropData* PropPanel::Selected() const {
  const auto& props = PropDataManager::Props();
  if (SelectIndex < 0 || SelectIndex >= static_cast<int>(props.size())) return nullptr;
  return props[static_cast<size_t>(SelectIndex)].get();
}

// Worked out from the prop's timer in UITick and its making time, not from CountDown, so it holds
// for a batch whose clock isn't on show.
float PropPanel::SecondsLeft(const PropData& prop) {
  return static_cast<float>(UITick::getItemRemainderSec(prop.ID, prop.FabricateTime));
}

void PropPanel::OnCreate() {
  if (PropLayer) {
    if (auto* scroll = PropLayer->Get<ScrollRect>())
      scroll->changed.Subscribe(*this, [this](Vec2) { OnLayerMove(); });
  }
  // One cell is built for each prop known at this moment; later refreshes reuse these cells and
  // stop at the shorter of the two lists.
  CellStrip::Build(*this, &PropPanel::SelectProp, PropRoot.Get(), cellTemplate,
                   PropDataManager::Props().size(), PropChildren);
}

// Sets up each showing afresh. The selection has to be settled before the cells and the details
// are drawn, as both read SelectIndex, and the two layers slide in last.
void PropPanel::OnEnable() {
  UiManager* ui = UiManager::Instance();
  // The top bar is locked for the length of the entry slide; `landed` unlocks it.
  if (ui) ui->SetTopEnable(false, false);
  CloseEffect();
  // The first row is the fallback that CheckPosAndIndex replaces when it finds the prop of the
  // chosen slot.
  SelectIndex = 0;
  IsAction = false;
  GlobalData* global = GlobalData::Instance();
  // The slot chosen last is kept in GlobalData: 0 for the first, 1 for the second. It therefore
  // survives closing the panel.
  chooseIndex = global ? global->selectProp : 0;
  SetActive(SelectImage.Get(), false);
  CheckPosAndIndex();
  RefreshChidren();
  RefreshInfo();
  CellStrip::SlideIn(InfoLayer.Get(), RightAnchor.Get(), kInfoFrom, kSlideSeconds);
  const auto landed = [] {
    if (UiManager* bar = UiManager::Instance()) bar->SetTopEnable(true, true);
  };
  // When there is no slide to wait for, `landed` runs at once; otherwise the bar would stay
  // locked.
  if (Tween* slide = CellStrip::SlideIn(PropLayer.Get(), DownAnchor.Get(), kStripFrom, kSlideSeconds))
    slide->OnComplete(*this, landed);
  else
    landed();
}

void PropPanel::OnDisable() {
  // Only the display stops. The batch goes on by its own timer, and the next showing starts the
  // clock again with the time that is then left.
  CountDown.Stop();
  // Leaving during the entry slide must not leave the top bar locked.
  if (UiManager* ui = UiManager::Instance()) ui->SetTopEnable(true, true);
}

void PropPanel::CheckPosAndIndex() {
  const PlayerData& player = PlayerDataManager::Player();
  if (player.Prop2 == 0) return;
  GlobalData* global = GlobalData::Instance();
  // With props 3 and 5 in the slots, selectProp 0 looks for the row of prop 3 and selectProp 1 for
  // the row of prop 5.
  const int id = global && global->selectProp != 0 ? player.Prop2 : player.Prop1;
  const auto& props = PropDataManager::Props();
  for (size_t row = 0; row < props.size(); ++row) {
    // An empty slot names no row and keeps the first one selected.
    if (props[row]->ID == id) SelectIndex = static_cast<int>(row);
  }
}

// Redraws all cells and counts the new props from scratch; that count decides the tab's red dot.
void PropPanel::RefreshChidren() {
  count = 0;
  const auto& props = PropDataManager::Props();
  for (size_t row = 0; row < PropChildren.size() && row < props.size(); ++row) {
    if (PropChildren[row]) PropChildren[row]->init(props[row].get(), static_cast<int>(row) == SelectIndex);
    // Read after init, which clears the mark of props in a slot, so those no longer count towards
    // the red dot.
    if (props[row]->isNew) ++count;
  }
  if (FunctionPage* hangar = FunctionPage::Instance()) hangar->SetTip(FunctionPageTag::Prop, count > 0);
}

void PropPanel::RefreshSelectChlid() {
  // A negative index turns into a huge unsigned one and fails the same bounds test.
  if (static_cast<size_t>(SelectIndex) < PropChildren.size() && PropChildren[SelectIndex])
    PropChildren[SelectIndex]->init(Selected(), true);
}

void PropPanel::ChooseImage() {
  for (size_t index = 0; index < ChooseImgs.size(); ++index)
    SetActive(ChooseImgs[index].Get(), static_cast<int>(index) == chooseIndex);
}

// Redraws the details of the selected prop from its current data. It is called after every action,
// and because it ends in SetButtonState it can also collect a waiting batch and restart the clock.
void PropPanel::RefreshInfo() {
  PropData* prop = Selected();
  if (!prop) return;
  SetText(PosChooseEquipTxt.Get(), GlobalData::GetText("ChOOSE_POS"));
  ChooseImage();
  SetSprite(PropIcon.Get(), prop->Icon);
  SetSprite(PropIcon1.Get(), prop->Icon);
  SetText(PropName.Get(), GlobalData::GetText(prop->Name));
  SetText(PropCount.Get(), fmt::format("{} {}", GlobalData::GetText("AMOUNT"), prop->Count));
  SetText(PropDescribe.Get(), GlobalData::GetText(prop->Describe));
  const bool locked = prop->State == PropState::未解锁;
  SetActive(DebrisSliderRoot.Get(), locked);
  if (locked) {
    const int owned = DebrisOwned(*prop);
    if (DebrisSlider) {
      // The maximum is kept at 1 or more, so a prop that requires no debris doesn't give the
      // slider an empty range.
      DebrisSlider->SetMaxValue(static_cast<float>(std::max(prop->RequiredDebris, 1)));
      DebrisSlider->SetValueQuietly(static_cast<float>(owned));
    }
    SetText(DebrisTxt.Get(), fmt::format("{}/{}", owned, prop->RequiredDebris));
    SetText(DebrisNameTxt.Get(), GlobalData::GetText("DRAWING"));
  }
  // The kind of prop decides which figure describes it: healing and damage show Value, while props
  // that last for a time show Duration in seconds, such as "8s".
  switch (prop->Type) {
    case PropType::MEDKIT:
      SetText(EffectValue.Get(), std::to_string(prop->Value));
      SetText(EffectName.Get(), GlobalData::GetText("REP_LIFE"));
      break;
    case PropType::LANDMINE:
    case PropType::GRENADE:
      SetText(EffectValue.Get(), std::to_string(prop->Value));
      SetText(EffectName.Get(), GlobalData::GetText("CREATE") + GlobalData::GetText("DAMAGEES"));
      break;
    case PropType::ADRENALINE:
    case PropType::TURRET:
    case PropType::SNEER_BOMB:
      SetText(EffectValue.Get(), fmt::format("{}s", prop->Duration));
      SetText(EffectName.Get(), GlobalData::GetText("Duration"));
      break;
    default: break;
  }
  SetActive(ProduceADImageGo.Get(), false);
  SetButtonState(prop);
}

// Sets both action buttons, the price, the time and the slots to match the prop's state.
// Everything optional is hidden first, so each case below turns on just what it needs.
void PropPanel::SetButtonState(PropData* prop) {
  if (prop->State == PropState::待领取) {
    // A batch that was made before a restart goes into stock rather than being lost.
    PropDataManager::CollectProp(prop->ID, prop->FabricateNumber);
  }
  const bool bullets = prop->Type == PropType::EXPLOSION_BULLET;
  // This button never carries a price or an advert mark, so those two members stay null.
  const HangarJobs::JobButton equip{EquipButton.Get(), EquipButtonName.Get()};
  const HangarJobs::JobButton fabricate{FabricateButton.Get(), FabricateButtonName.Get(),
                                        FabricateButtonCost.Get(), ProduceADImageGo.Get()};
  // Explosive bullets are loaded as they are made, not slotted.
  const auto showEquip = [&](std::string_view key, bool shown) {
    if (shown) {
      equip.Show(key);
    } else {
      equip.Hide();
    }
  };
  SetActive(CostRoot.Get(), false);
  SetActive(TimeRoot.Get(), false);
  SetActive(FabricateButtonCost.Get(), false);
  SetActive(ProduceADImageGo.Get(), false);
  // The clock may still belong to the prop selected before. It is stopped for every state, and
  // only a batch in the making starts it again.
  CountDown.Stop();
  switch (prop->State) {
    case PropState::未解锁:
      // A locked prop can still be in stock. With none the button leads to where its parts are
      // found; with some it equips as usual.
      if (prop->Count == 0) {
        showEquip("GOTOGAIN", true);
      } else {
        showEquip("EQUIP", !bullets);
      }
      fabricate.Hide();
      break;
    case PropState::制作中:
      showEquip("EQUIP", !bullets);
      fabricate.ShowSpeedUp(true);
      SetActive(TimeRoot.Get(), true);
      // The callback holds the prop's ID rather than the selection, so the right batch ends even
      // if another row is selected by then. A batch that ran out while out of sight starts with no
      // time left, and the next frame's Tick finishes it.
      CountDown.Start(SecondsLeft(*prop), [id = prop->ID] { return FinishBatch(id); }, TimeValue.Get(),
                      {FabricateButtonCostValue.Get()});
      break;
    default: {
      showEquip("EQUIP", !bullets);
      // At a limit of 10, a stock of 9 still allows a batch, while 10 disables the button and
      // changes its caption.
      const bool room = prop->Count < prop->LimitCount;
      fabricate.Show("PRODUCE", room);
      // Has to follow Show, which has just written the plain caption; this adds the batch size, as
      // in "X3", or says that the stock is full.
      SetText(FabricateButtonName.Get(),
              room ? fmt::format("{} X{}", GlobalData::GetText("PRODUCE"), prop->FabricateNumber)
                   : GlobalData::GetText("NUM_FULL"));
      SetActive(CostRoot.Get(), true);
      SetText(CostValue.Get(), std::to_string(prop->FabricatePrice));
      break;
    }
  }
  // Drawn last so that the slots show the stock including a batch collected at the top.
  ShowSelectPositionPart(true);
}

// Shows the two slots with the icon and stock of the prop in each; with `show` false it hides the
// part and leaves its contents alone.
void PropPanel::ShowSelectPositionPart(bool show) {
  SetActive(SelectPositionPart.Get(), show);
  if (!show) return;
  const PlayerData& player = PlayerDataManager::Player();
  const struct {
    int id;
    Button* button;
    Image* icon;
    Text* number;
  } slots[] = {{player.Prop1, PropButton1.Get(), PropButtonIcon1.Get(), PropButtonNumber1.Get()},
               {player.Prop2, PropButton2.Get(), PropButtonIcon2.Get(), PropButtonNumber2.Get()}};
  for (const auto& slot : slots) {
    // An ID that matches no prop means an empty slot: its icon is hidden and its number blanked.
    const PropData* prop = PropDataManager::GetPropData(slot.id);
    if (slot.icon) slot.icon->Owner().SetActive(prop != nullptr);
    if (prop) {
      SetSprite(slot.icon, prop->Icon);
      SetText(slot.number, std::to_string(prop->Count));
    } else {
      // An empty slot must remain clickable, or it could not be chosen as the place for a prop.
      if (slot.button) slot.button->SetInteractable(true);
      SetText(slot.number, "");
    }
  }
}

// Moves the selection to another row. The index changes at once, but the details and the new cell
// are redrawn only when the marker has arrived. Clicks on the current row, outside the list or
// during a slide do nothing beyond the sound.
void PropPanel::SelectProp(int index) {
  UiSound::Confirm();
  const auto& props = PropDataManager::Props();
  if (index == SelectIndex || IsAction || index < 0 || index >= static_cast<int>(props.size())) return;
  const int from = SelectIndex;
  SelectIndex = index;
  // Slide is given the address of IsAction so that the flag can follow the animation, which
  // outlasts this call.
  CellStrip::Slide(*this, PropChildren, from, index, SelectImage.Get(), kSelectSeconds, &IsAction, [this] {
    PropData* prop = Selected();
    if (prop && prop->isNew) {
      PropDataManager::RemoveNewTag(prop->ID);
      // Keeps the count in step without a full redraw: with two new props, viewing one leaves 1
      // and the red dot stays, and viewing the other gives 0 and removes it.
      --count;
      if (FunctionPage* hangar = FunctionPage::Instance()) hangar->SetTip(FunctionPageTag::Prop, count > 0);
    }
    RefreshSelectChlid();
    RefreshInfo();
  });
}

// Chooses the slot that the equip button will fill; it equips nothing itself. Positions count from
// 1 while chooseIndex counts from 0, so position 2 becomes 1. A locked prop with no stock can't
// choose a slot.
void PropPanel::SelectEquipPosition(int pos) {
  UiSound::Confirm();
  const PropData* prop = Selected();
  if (!prop || (prop->State == PropState::未解锁 && prop->Count == 0)) return;
  if (pos == 1) chooseIndex = 0;
  if (pos == 2) chooseIndex = 1;
  // Stored outside the panel so that OnEnable can restore the choice.
  if (GlobalData* global = GlobalData::Instance()) global->selectProp = chooseIndex;
  RefreshInfo();
  RefreshChidren();
  ShowSelectPositionPart(true);
}

// Puts the selected prop into the chosen slot, swapping the two slots if it already sits in the
// other one. For a locked prop with no stock it opens the popup with the places to find it
// instead, or unlocks it outright in debug mode.
void PropPanel::ClickOnEquipButton() {
  UiSound::Confirm();
  PropData* prop = Selected();
  if (IsAction || !prop) return;
  if (prop->State != PropState::未解锁 || prop->Count > 0) {
    const PlayerData& player = PlayerDataManager::Player();
    if (chooseIndex == 1) {
      // The old occupant and the test for a swap are read before Equip, since `player` refers to
      // the live data that Equip changes.
      const int old = player.Prop2;
      const bool wasFirst = prop->ID == player.Prop1;
      SelectEquipPosition(2);
      PlayerDataManager::Equip(EquipmentPosition::Prop2, prop->ID);
      if (wasFirst) PlayerDataManager::Equip(EquipmentPosition::Prop1, old);
    } else {
      const int old = player.Prop1;
      const bool wasSecond = prop->ID == player.Prop2;
      PlayerDataManager::Equip(EquipmentPosition::Prop1, prop->ID);
      // With props 3 and 5 in the slots, equipping 5 in the first gives 5 and 3. Without this step
      // prop 5 would fill both. If the first slot was empty, the second becomes empty.
      if (wasSecond) PlayerDataManager::Equip(EquipmentPosition::Prop2, old);
      SelectEquipPosition(1);
    }
    ShowSelectPositionPart(true);
  } else {
    GlobalData* global = GlobalData::Instance();
    if (global && global->isDebug) {
      PropDataManager::Unlock(prop->ID);
    } else if (UiManager* ui = UiManager::Instance()) {
      const std::vector<int> drops = prop->DropID;
      ui->ShowPage<LackOfMeterialPopup>(PageName::LackOfMeterialPopup,
                                        [&drops](LackOfMeterialPopup& popup) { popup.DropWay = drops; });
      GameLogManager::SendPageLog("FunctionPage", "LackOfMeterialPopup");
    }
  }
  RefreshInfo();
  RefreshSelectChlid();
}

// Starts a batch, speeds up a running one or collects a finished one, depending on the prop's
// state. Cases that end in break still redraw, so a refused start leaves the panel showing current
// data.
void PropPanel::ClickOnFabricateButton() {
  UiSound::Confirm();
  PropData* prop = Selected();
  if (IsAction || !prop) return;
  switch (prop->State) {
    case PropState::未解锁: return;
    case PropState::待制作:
      // The button refuses a full stock; the batch itself may take the stock past the limit.
      if (prop->Count >= prop->LimitCount) break;
      // Gold is taken only if the whole price is there, and before the batch starts, so a refusal
      // leaves both the stock and the timer untouched.
      if (!HangarJobs::Spend(CommonDataType::GOLD, prop->FabricatePrice)) break;
      RefreshTopBar();
      PropDataManager::StartFabricate(prop->ID);
      // Sets the prop's timer going; FinishBatch sets the same entry back to 0.
      UITick::setItemSec(prop->ID, 1);
      GameLogManager::SendCostLog(1, prop->FabricatePrice, prop->ID, 1);
      GameLogManager::SendPageLog(prop->Name, "Produce");
      SetEffectOnclick(FabricateButtonName ? &FabricateButtonName->Owner() : nullptr);
      break;
    case PropState::制作中:
      // Paid with diamonds, the refresh callback runs before this call returns. With an advert it
      // runs later, and by then SpeedUp has made sure that the panel is still there and active.
      HangarJobs::SpeedUp(
          *this, prop->ID, SecondsLeft(*prop), true, [id = prop->ID] { return FinishBatch(id); },
          [this] {
            CloseEffect();
            RefreshInfo();
            RefreshSelectChlid();
          });
      break;
    case PropState::待领取: PropDataManager::CollectProp(prop->ID, prop->FabricateNumber); break;
  }
  RefreshInfo();
  RefreshSelectChlid();
}

// Moves the single shared effect under the given object and plays it there, so a new target takes
// it away from the one before.
void PropPanel::SetEffectOnclick(Object* target) {
  if (!curEffect || !target) return;
  curEffect->SetParent(target, Keep::LocalPose);
  // Reparenting keeps the local pose, and with it the offset from the former parent; zeroing it
  // puts the effect at the target's origin.
  curEffect->SetLocalPosition(Vec3(0));
  curEffect->SetActive(true);
  if (effectAni) {
    effectAni->Play();
    effectAni->Restart("2");
  }
}

// The effect is only hidden and stays attached to its last target until SetEffectOnclick moves it.
void PropPanel::CloseEffect() { SetActive(curEffect.Get(), false); }

void PropPanel::OnFrame() {
  // True comes only on the frame in which the time ran out. The batch has been through FinishBatch
  // by then, so the redraw picks up the new state and stock.
  if (!CountDown.Tick(Time::Delta())) return;
  RefreshInfo();
  RefreshSelectChlid();
}

// Brings the marks at both ends of the strip up to date whenever the strip is scrolled.
void PropPanel::OnLayerMove() {
  CellStrip::ShowEndMarks(PropRoot.Get(), RootWidth, LeftMark.Get(), RightMark.Get());
}
