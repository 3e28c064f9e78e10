/*
 * Drives the hangar's equipment panel: a strip of cells, the chosen piece's details, and the
 * buttons that buy, make, speed up, wear and upgrade it. SelectIndex is a row of
 * EquipmentDataManager::Equipments, and EquipmentChildren keeps the same row order. Click handlers
 * change a piece through the data managers, then RefreshInfo and RefreshChildren redraw from the
 * result. RefreshInfo ends in SetButtonState, which starts CountDown for a running job, and
 * OnFrame ticks it. FinishPiece ends a job both when the clock runs out and when the player speeds
 * it up.
 */
#include "game/ui/hangar/EquipmentPanel.h"

#include <fmt/core.h>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/foundation/GameAudioManager.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UITick.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/EquipmentDataManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/foundation/datacenter/PlayerDataManager.h"
#include "game/foundation/datacenter/Rows.h"
#include "game/foundation/datacenter/StoreDataManager.h"
#include "game/publisher/GameLogManager.h"
#include "game/ui/Widgets.h"
#include "game/ui/frontend/LackOfMeterialPopup.h"
#include "game/ui/frontend/UiSound.h"
#include "game/ui/hangar/CellStrip.h"
#include "game/ui/hangar/FunctionPage.h"

REGISTER_COMPONENT(EquipmentChild);
REGISTER_COMPONENT(EquipmentPanel);

using namespace DataCenter;

namespace {

using Kestrune::Widgets::SetSprite;
using Kestrune::Widgets::SetText;

constexpr Color kWorn{1, 0.92156863f, 0.015686275f, 1};
// Black on the dark panels could not be read; the quiet text colour says "not yet" as plainly.
constexpr Color kNotOwned{0.576f, 0.631f, 0.678f, 1};
constexpr Color kSetOn{1, 1, 1, 1}, kSetOff{1, 0, 0, 1};
constexpr std::string_view kPartKeys[] = {"HEAD", "CHEST", "FOOT"};
// Negative, so the frame is stretched 3 units outwards past the slot button's edges instead of
// inwards.
constexpr float kChosenInset = -3;
// Indexes into UiManager::CommonSprites; reordering that list would put the wrong currency icon
// beside a price.
constexpr int kGoldSprite = 0, kDiamondSprite = 1, kDnaSprite = 5, kMoneySprite = 10;

// Parts count from 1, so part 2 reads kPartKeys[1], "CHEST". The range check keeps any other
// number from reading outside the array.
std::string_view PartKey(int part) { return part >= 1 && part <= 3 ? kPartKeys[part - 1] : ""; }

void RefreshTopBar() {
  if (UiManager* ui = UiManager::Instance()) ui->RefreshTopBar();
}

// Ends a piece's build or upgrade that still runs, and says whether it did; a built piece is owned at once.
bool FinishPiece(int id) {
  EquipmentData* piece = EquipmentDataManager::GetEquipmentData(id);
  if (!piece) return false;
  if (piece->State == EquipmentState::升级中) {
    // The 0 is the counterpart of the 1 that the click handlers pass for the same id when a job
    // starts.
    UITick::setItemSec(id, 0);
    EquipmentDataManager::FinishUpgrade(id);
    if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(audio->WeaponUpClip);
    if (FunctionPage* hangar = FunctionPage::Instance()) hangar->ShowUpgradeEffect();
    return true;
  }
  if (piece->State == EquipmentState::制作中) {
    UITick::setItemSec(id, 0);
    EquipmentDataManager::FinishFabricate(id);
    // Collecting right after finishing spares the player a separate claiming step.
    EquipmentDataManager::Collect(id);
    return true;
  }
  // Neither making nor upgrading, so there was no job to end. Once the state has moved on, a
  // second call for the same job lands here and changes nothing.
  return false;
}

}  // namespace

void EquipmentChild::Reflect(Schema<EquipmentChild>& schema) {
  schema.Field("Name", &EquipmentChild::Name)
      .Field("EquipTagTxt", &EquipmentChild::EquipTagTxt)
      .Field("StateInfo", &EquipmentChild::StateInfo)
      .Field("SelectImage", &EquipmentChild::SelectImage)
      .Field("Icon", &EquipmentChild::Icon)
      .Field("NewTag", &EquipmentChild::NewTag)
      .Field("EquipTag", &EquipmentChild::EquipTag)
      .Field("LockImage", &EquipmentChild::LockImage)
      .Field("Stars", &EquipmentChild::Stars);
}

void EquipmentChild::SetQuality(int quality) {
  // A quality of 3 lights stars 0, 1 and 2 and puts out the rest; a quality above the number of
  // stars lights them all, and 0 lights none.
  for (size_t star = 0; star < Stars.size(); ++star)
    SetActive(Stars[star].Get(), static_cast<int>(star) < quality);
}

void EquipmentChild::init(EquipmentData* piece, bool selected) {
  if (!piece) return;
  SetActive(SelectImage.Get(), selected);
  SetText(Name.Get(), GlobalData::GetText(piece->Name));
  const bool locked = piece->State == EquipmentState::未解锁;
  if (Icon) {
    SetSprite(Icon.Get(), piece->Icon);
    // Written for unlocked pieces too, because the same cell is drawn again after its piece is
    // unlocked and must get its full opacity back.
    Icon->SetColor({1, 1, 1, locked ? EquipmentPanel::kLockedAlpha : 1.f});
  }
  SetQuality(piece->Quality);
  SetActive(LockImage.Get(), locked);
  // These four read the same in every language.
  std::string_view state;
  switch (piece->State) {
    case EquipmentState::待制作: state = "可制作"; break;
    case EquipmentState::制作中: state = "制作中"; break;
    case EquipmentState::待领取: state = "可领取"; break;
    case EquipmentState::升级中: state = "升级中"; break;
    default: break;
  }
  if (StateInfo) {
    // Any state outside the four cases above leaves the text empty, and the label is hidden rather
    // than shown blank.
    StateInfo->Owner().SetActive(!state.empty());
    StateInfo->SetText(std::string(state));
  }
  const bool worn = EquipmentDataManager::isEquip(piece->ID);
  // Wearing a piece counts as having seen it. The tag is removed before NewTag reads isNew below,
  // and before RefreshChildren counts the new pieces.
  if (worn && piece->isNew) EquipmentDataManager::RemoveNewTag(piece->ID);
  SetActive(EquipTag.Get(), worn);
  SetText(EquipTagTxt.Get(), GlobalData::GetText("HAVEEQUIP"));
  SetActive(NewTag.Get(), piece->isNew);
}

void EquipmentPanel::Reflect(Schema<EquipmentPanel>& schema) {
  schema.Field("InfoLayer", &EquipmentPanel::InfoLayer)
      .Field("EquipmentLayer", &EquipmentPanel::EquipmentLayer)
      .Field("EquipmentIcon", &EquipmentPanel::EquipmentIcon)
      .Field("EquipmentIcon1", &EquipmentPanel::EquipmentIcon1)
      .Field("EquipmentPower", &EquipmentPanel::EquipmentPower)
      .Field("EquipmentName", &EquipmentPanel::EquipmentName)
      .Field("EquipmentPart", &EquipmentPanel::EquipmentPart)
      .Field("BasicAttributeTitle", &EquipmentPanel::BasicAttributeTitle)
      .Field("BasicAttributeValue", &EquipmentPanel::BasicAttributeValue)
      .Field("SetAttributeTitle", &EquipmentPanel::SetAttributeTitle)
      .Field("SetAttributeValue", &EquipmentPanel::SetAttributeValue)
      .Field("SetTitle", &EquipmentPanel::SetTitle)
      .Field("SetCapName", &EquipmentPanel::SetCapName)
      .Field("SetCoatName", &EquipmentPanel::SetCoatName)
      .Field("SetShoesName", &EquipmentPanel::SetShoesName)
      .Field("TimeRoot", &EquipmentPanel::TimeRoot)
      .Field("TimeValue", &EquipmentPanel::TimeValue)
      .Field("CostRoot", &EquipmentPanel::CostRoot)
      .Field("CostValue", &EquipmentPanel::CostValue)
      .Field("ShuoMingTxt", &EquipmentPanel::ShuoMingTxt)
      .Field("EquipButton", &EquipmentPanel::EquipButton)
      .Field("EquipButtonName", &EquipmentPanel::EquipButtonName)
      .Field("EquipButtonCost", &EquipmentPanel::EquipButtonCost)
      .Field("EquipButtonCostValue", &EquipmentPanel::EquipButtonCostValue)
      .Field("UpgradeButton", &EquipmentPanel::UpgradeButton)
      .Field("UpgradeButtonName", &EquipmentPanel::UpgradeButtonName)
      .Field("UpgradeButtonCost", &EquipmentPanel::UpgradeButtonCost)
      .Field("UpgradeButtonCostValue", &EquipmentPanel::UpgradeButtonCostValue)
      .Field("curEffect", &EquipmentPanel::curEffect)
      .Field("effectAni", &EquipmentPanel::effectAni)
      .Field("EquipmentRoot", &EquipmentPanel::EquipmentRoot)
      .Field("SelectImage", &EquipmentPanel::SelectImage)
      .Field("LeftMark", &EquipmentPanel::LeftMark)
      .Field("RightMark", &EquipmentPanel::RightMark)
      .Field("CenterTimeAndCost", &EquipmentPanel::CenterTimeAndCost)
      .Field("PlayerHeadIcon", &EquipmentPanel::PlayerHeadIcon)
      .Field("PlayerHeadPart", &EquipmentPanel::PlayerHeadPart)
      .Field("PlayerBagIcon", &EquipmentPanel::PlayerBagIcon)
      .Field("PlayerBagPart", &EquipmentPanel::PlayerBagPart)
      .Field("PlayerHandsIcon", &EquipmentPanel::PlayerHandsIcon)
      .Field("PlayerHandsPart", &EquipmentPanel::PlayerHandsPart)
      .Field("RightAnchor", &EquipmentPanel::RightAnchor)
      .Field("DownAnchor", &EquipmentPanel::DownAnchor)
      .Field("Buttons", &EquipmentPanel::Buttons)
      .Field("ShowAllTxt", &EquipmentPanel::ShowAllTxt)
      .Field("Buybtn", &EquipmentPanel::Buybtn)
      .Field("BuyBtnName", &EquipmentPanel::BuyBtnName)
      .Field("CostTypeImg", &EquipmentPanel::CostTypeImg)
      .Field("CostNumTxt", &EquipmentPanel::CostNumTxt)
      .Field("cellTemplate", &EquipmentPanel::cellTemplate)
      .Field("RootWidth", &EquipmentPanel::RootWidth)
      .Field("AddSprite", &EquipmentPanel::AddSprite)
      .Field("ChooseGo", &EquipmentPanel::ChooseGo)
      .Field("ChooseImage", &EquipmentPanel::ChooseImage)
      .Handler("SelectEquipment", &EquipmentPanel::SelectEquipment)
      .Handler("ClickOnPlayerEquipment", &EquipmentPanel::ClickOnPlayerEquipment)
      .Handler("OnclickBuy", &EquipmentPanel::OnclickBuy)
      .Handler("ClickOnEquipButton", &EquipmentPanel::ClickOnEquipButton)
      .Handler("ClickOnUpgradeButton", &EquipmentPanel::ClickOnUpgradeButton)
      .Handler("OnLayerMove", &EquipmentPanel::OnLayerMove);
}

EquipmentData* EquipmentPanel::Selected() const {
  const auto& pieces = EquipmentDataManager::Equipments();
  // With no equipment at all even the starting index 0 is out of range, so callers have to test
  // for null. The pointer is borrowed: the list keeps ownership.
  if (SelectIndex < 0 || SelectIndex >= static_cast<int>(pieces.size())) return nullptr;
  return pieces[static_cast<size_t>(SelectIndex)].get();
}

float EquipmentPanel::SecondsLeft(const EquipmentData& piece) {
  // Entry 0 of the table is the time to make the piece, and entry n the upgrade from level n: a
  // level 2 piece being upgraded reads entry 2. The prices are laid out the same way.
  const int entry = piece.State == EquipmentState::制作中 ? 0 : piece.Level;
  return static_cast<float>(UITick::getItemRemainderSec(piece.ID, Rows::At(piece.RequiredTime, entry)));
}

std::string EquipmentPanel::SetBonus(float value) {
  // A set's value is a percentage for every kind, which is how it is applied.
  return fmt::format(" +{}%", value);
}

void EquipmentPanel::OnCreate() {
  // The two resting places are read before SetButtonState moves the labels. Afterwards pos01
  // serves the upgrade and pos02 the making of a piece, for the cost and the time label alike;
  // read later, pos01 could be wherever the last piece had left the cost.
  if (CostRoot) pos01 = CostRoot->LocalPosition();
  if (CenterTimeAndCost) pos02 = CenterTimeAndCost->LocalPosition();
  if (EquipmentLayer) {
    if (auto* scroll = EquipmentLayer->Get<ScrollRect>())
      scroll->changed.Subscribe(*this, [this](Vec2) { OnLayerMove(); });
  }
  // Cells are built once and only filled again later. Each tap is bound to a row number, so the
  // order of the equipment list must not change while the panel lives.
  CellStrip::Build(*this, &EquipmentPanel::SelectEquipment, EquipmentRoot.Get(), cellTemplate,
                   EquipmentDataManager::Equipments().size(), EquipmentChildren);
}

void EquipmentPanel::OnEnable() {
  CloseEffect();
  SelectIndex = 0;
  ChooseIndex = 1;
  // Closing the panel in the middle of a glide could leave this set, and every later tap on a cell
  // or button would then be refused.
  IsAction = false;
  if (SelectImage) SelectImage->SetActive(false);
  RefreshChildren();
  RefreshInfo();
  RefreshPlayerEquipment();
  CellStrip::SlideIn(InfoLayer.Get(), RightAnchor.Get(), kInfoFrom, kSlideSeconds);
  CellStrip::SlideIn(EquipmentLayer.Get(), DownAnchor.Get(), kStripFrom, kSlideSeconds);
}

// Only the display clock stops. The job itself stays with the piece and UITick, and the
// RefreshInfo in OnEnable starts the clock again from the seconds that are left then.
void EquipmentPanel::OnDisable() { CountDown.Stop(); }

void EquipmentPanel::RefreshChildren() {
  const auto& pieces = EquipmentDataManager::Equipments();
  count = 0;
  // The cells were counted when the panel was created, so both lengths are checked in case the
  // list has a different size by now.
  for (size_t row = 0; row < EquipmentChildren.size() && row < pieces.size(); ++row) {
    if (EquipmentChildren[row])
      EquipmentChildren[row]->init(pieces[row].get(), static_cast<int>(row) == SelectIndex);
    // Counted after init, which may just have taken the tag off a worn piece. The total decides
    // whether the hangar's equipment tab shows its tip.
    if (pieces[row]->isNew) ++count;
  }
  if (FunctionPage* hangar = FunctionPage::Instance()) hangar->SetTip(FunctionPageTag::Equipment, count > 0);
}

void EquipmentPanel::RefreshPlayerEquipment() {
  const PlayerData& player = PlayerDataManager::Player();
  const struct {
    int id;
    Image* icon;
    Text* caption;
    std::string_view key;
  } slots[] = {{player.Cap, PlayerHeadIcon.Get(), PlayerHeadPart.Get(), "HEAD"},
               {player.Coat, PlayerBagIcon.Get(), PlayerBagPart.Get(), "CHEST"},
               {player.Shoes, PlayerHandsIcon.Get(), PlayerHandsPart.Get(), "FOOT"}};
  for (const auto& slot : slots) {
    // An id of 0 is an empty slot. An id that has no item data is treated the same way and gets
    // the add picture.
    const ItemData* piece = slot.id != 0 ? ItemDataManager::GetItemData(slot.id) : nullptr;
    if (slot.icon) {
      if (piece) {
        SetSprite(slot.icon, piece->Icon);
      } else {
        slot.icon->SetPicture(AddSprite);
      }
    }
    SetText(slot.caption, GlobalData::GetText(slot.key));
  }
}

void EquipmentPanel::ClickOnPlayerEquipment(int part) {
  // Part 0 shows the whole strip and puts the frame on the first slot; part 2 leaves only the
  // chest pieces. SelectIndex is untouched, so the details stay on the same piece even when the
  // filter hides its cell.
  ChooseIndex = part == 0 ? 1 : part;
  const auto& pieces = EquipmentDataManager::Equipments();
  for (size_t row = 0; row < EquipmentChildren.size() && row < pieces.size(); ++row) {
    if (EquipmentChildren[row])
      EquipmentChildren[row]->Owner().SetActive(part == 0 || pieces[row]->Part == part);
  }
  RefreshInfo();
}

void EquipmentPanel::RefreshSetsInfo(Text* text, const EquipmentData* piece) {
  if (!text || !piece) return;
  std::string status;
  Color color = kSetOn;
  // Relies on the order in which EquipmentState is declared: whatever stands before this value
  // counts as not owned, so a new state has to be inserted on the right side of it.
  if (piece->State < EquipmentState::待升级) {
    status = GlobalData::GetText("NOHAVE");
    color = kNotOwned;
  } else if (EquipmentDataManager::isEquip(piece->ID)) {
    status = GlobalData::GetText("HAVEEQUIPMENT");
    color = kWorn;
  } else {
    status = GlobalData::GetText("HAVEGOT");
  }
  text->SetText(GlobalData::GetText(piece->Name) + "  " + status);
  text->SetColor(color);
}

void EquipmentPanel::RefreshInfo() {
  EquipmentData* piece = Selected();
  if (!piece) return;
  // ChooseIndex counts from 1 and ChooseGo from 0. An index of 0 would wrap round to a huge
  // number, which the size test below turns away.
  const size_t chosen = static_cast<size_t>(ChooseIndex - 1);
  if (ChooseImage && chosen < ChooseGo.size() && ChooseGo[chosen]) {
    ChooseImage->SetParent(ChooseGo[chosen].Get(), Keep::LocalPose);
    // Around the slot button, just outside its edge.
    if (RectTransform* rect = RectTransform::Of(*ChooseImage)) rect->Stretch(kChosenInset);
    // First among the slot's children, so the frame is drawn beneath the slot's own picture and
    // caption.
    ChooseImage->MoveFirst();
  }
  SetText(ShuoMingTxt.Get(), GlobalData::GetText("ChOOSE_POS"));
  SetText(EquipmentName.Get(), GlobalData::GetText(piece->Name));
  SetText(ShowAllTxt.Get(), GlobalData::GetText("SHOWALL"));
  SetText(EquipmentPart.Get(), GlobalData::GetText(PartKey(piece->Part)));
  SetSprite(EquipmentIcon.Get(), piece->Icon);
  SetSprite(EquipmentIcon1.Get(), piece->Icon);
  // Both ratings are multiplied by ten for display only: a result of 12 from GetFighting reads as
  // 120.
  SetText(EquipmentPower.Get(), fmt::format("{} {}/{}", GlobalData::GetText("TENACITY"),
                                            10 * EquipmentDataManager::GetFighting(piece->ID, false),
                                            10 * EquipmentDataManager::GetFighting(piece->ID, true)));
  SetText(BasicAttributeTitle.Get(), GlobalData::GetText("EQUIP_PROPERTY"));
  SetText(BasicAttributeValue.Get(),
          fmt::format("{} +{}", GlobalData::GetText(EnumName(piece->AttributeType)),
                      Rows::At(piece->AttributeValue, piece->Level)));
  const EquipmentSetData* set = EquipmentDataManager::GetSetData(piece->SetID);
  // A count in spite of the name: it is printed in front of kSetSize as the pieces worn, and the
  // bonus stays red until it reaches that size.
  const int worn = EquipmentDataManager::isSetsActivated(piece->SetID);
  SetText(SetAttributeTitle.Get(), GlobalData::GetText("BONUS_STATS"));
  if (set) {
    SetText(SetAttributeValue.Get(), GlobalData::GetText(EnumName(set->Type)) + SetBonus(set->Value));
    if (SetAttributeValue) SetAttributeValue->SetColor(worn >= kSetSize ? kSetOn : kSetOff);
    SetText(SetTitle.Get(), fmt::format("{}({}/{})", GlobalData::GetText(set->Name), worn, kSetSize));
  }
  const auto members = EquipmentDataManager::GetSets(piece->SetID);
  Text* names[] = {SetCapName.Get(), SetCoatName.Get(), SetShoesName.Get()};
  for (size_t index = 0; index < std::size(names); ++index) {
    // A set with fewer pieces than labels hides the spare ones: with two members the third label
    // goes, instead of keeping a name from the piece chosen before.
    if (names[index]) names[index]->Owner().SetActive(index < members.size());
    if (index < members.size()) RefreshSetsInfo(names[index], members[index]);
  }
  SetButtonState(piece);
}

namespace {

void Place(Object* label, Vec3 at) {
  if (!label) return;
  label->SetLocalPosition(at);
  label->SetActive(true);
}

}  // namespace

void EquipmentPanel::SetButtonState(EquipmentData* piece) {
  // Comes before the switch so that the cases below act on the state Collect leaves behind.
  if (piece->State == EquipmentState::待领取) {
    // Made and paid for before a restart: it is owned now, at its first level.
    EquipmentDataManager::Collect(piece->ID);
  }
  const HangarJobs::JobButton buy{Buybtn.Get(), BuyBtnName.Get()};
  const HangarJobs::JobButton equip{EquipButton.Get(), EquipButtonName.Get(), EquipButtonCost.Get()};
  const HangarJobs::JobButton upgrade{UpgradeButton.Get(), UpgradeButtonName.Get(), UpgradeButtonCost.Get()};
  // Everything that only some states use is hidden and the clock stopped first, or the controls of
  // the piece chosen before would linger. The equip button is not hidden, because every path below
  // sets it.
  buy.Hide();
  upgrade.Hide();
  SetActive(EquipButtonCost.Get(), false);
  SetActive(CostRoot.Get(), false);
  SetActive(TimeRoot.Get(), false);
  CountDown.Stop();
  const auto timer = [&](Vec3 at) {
    Place(TimeRoot.Get(), at);
    // CountDown outlives this call, so its finisher carries the id and FinishPiece looks the piece
    // up again, rather than holding the pointer.
    CountDown.Start(SecondsLeft(*piece), [id = piece->ID] { return FinishPiece(id); }, TimeValue.Get(),
                    {EquipButtonCostValue.Get(), UpgradeButtonCostValue.Get()});
  };
  const bool worn = EquipmentDataManager::isEquip(piece->ID);
  switch (piece->State) {
    case EquipmentState::未解锁: {
      // Stays -1 for a piece that cannot be bought, which keeps the buy button hidden and leaves
      // only the equip button, labelled "GAIN".
      int sprite = -1;
      switch (piece->UnlockType) {
        case ItemUnlockType::RMB: sprite = kMoneySprite; break;
        case ItemUnlockType::GOLD: sprite = kGoldSprite; break;
        case ItemUnlockType::DIAMOND: sprite = kDiamondSprite; break;
        case ItemUnlockType::DNA: sprite = kDnaSprite; break;
        case ItemUnlockType::NONE: break;
      }
      if (sprite >= 0 && Buybtn) {
        buy.Show("BUY");
        UiManager* ui = UiManager::Instance();
        if (CostTypeImg && ui && sprite < static_cast<int>(ui->CommonSprites.size()))
          CostTypeImg->SetPicture(ui->CommonSprites[static_cast<size_t>(sprite)]);
        // For real money UnlockPrice is the key of a charge point, and that point's own price is
        // shown with two decimals, such as 4.99. In the other currencies, or when no point is
        // found, UnlockPrice itself is printed, such as 300.
        const ChargePoint* point = piece->UnlockType == ItemUnlockType::RMB
                                       ? StoreDataManager::GetChargePoint(piece->UnlockPrice)
                                       : nullptr;
        SetText(CostNumTxt.Get(),
                point ? fmt::format("{:.2f}", point->Price) : std::to_string(piece->UnlockPrice));
      }
      equip.Show("GAIN");
      return;
    }
    case EquipmentState::待制作:
      equip.Show("PRODUCE");
      // There is no upgrade button in this state, so the cost goes to pos02, and entry 0 of the
      // prices is the cost of making.
      Place(CostRoot.Get(), pos02);
      SetText(CostValue.Get(), std::to_string(Rows::At(piece->RequiredPrice, 0)));
      return;
    case EquipmentState::制作中:
      equip.ShowSpeedUp(false);
      timer(pos02);
      return;
    default: break;
  }
  // Locked, unmade and half-made pieces have returned by now. The rest are owned and can be worn
  // even while an upgrade runs, which is why the upgrade button gets a switch of its own below.
  equip.Show(worn ? "HAVEEQUIP" : "EQUIP", !worn);
  switch (piece->State) {
    case EquipmentState::升级中:
      upgrade.ShowSpeedUp(false);
      timer(pos01);
      break;
    case EquipmentState::已满级: upgrade.Show("LEVELMAX", false); break;
    default:
      upgrade.Show("UPGRADE");
      Place(CostRoot.Get(), pos01);
      SetText(CostValue.Get(), std::to_string(Rows::At(piece->RequiredPrice, piece->Level)));
      break;
  }
}

void EquipmentPanel::SelectEquipment(int index) {
  UiSound::Confirm();
  // Tapping the chosen cell again, or any cell during a glide, only makes the sound. A second
  // glide would move the same highlight while the first is still under way.
  if (index == SelectIndex || IsAction) return;
  const auto& pieces = EquipmentDataManager::Equipments();
  if (index < 0 || index >= static_cast<int>(pieces.size())) return;
  const int from = SelectIndex;
  // Set before Slide, which may land at once when there is nothing to glide between; the landing
  // code reads the new choice through Selected.
  SelectIndex = index;
  CellStrip::Slide(*this, EquipmentChildren, from, index, SelectImage.Get(), kSelectSeconds, &IsAction,
                   [this] {
                     EquipmentData* piece = Selected();
                     if (piece && piece->isNew) {
                       EquipmentDataManager::RemoveNewTag(piece->ID);
                       // The count from the last RefreshChildren is adjusted instead of drawing
                       // the whole strip again. Seeing the last new piece brings it to 0 and
                       // clears the tip.
                       --count;
                       if (FunctionPage* hangar = FunctionPage::Instance())
                         hangar->SetTip(FunctionPageTag::Equipment, count > 0);
                     }
                     // Slide has taken the mark off the old cell; this puts it on the new one and
                     // redraws the cell without its new tag.
                     if (EquipmentChild* cell = CellStrip::At(EquipmentChildren, SelectIndex))
                       cell->init(piece, true);
                     RefreshInfo();
                   });
}

void EquipmentPanel::OnclickBuy() {
  UiSound::Confirm();
  EquipmentData* piece = Selected();
  if (IsAction || !piece || piece->State != EquipmentState::未解锁) return;
  switch (piece->UnlockType) {
    case ItemUnlockType::RMB: {
      const int id = piece->ID;
      // The charge may be answered after the panel is gone, so the callback holds an id and a Ref.
      // The piece is handed over in either case, and only a panel that is alive and showing is
      // redrawn.
      Ref<EquipmentPanel> panel = this;
      GlobalData::DoCharge(piece->UnlockPrice, [id, panel] {
        EquipmentDataManager::Collect(id);
        RefreshTopBar();
        if (EquipmentPanel* live = panel.Get(); live && live->Owner().IsActive()) {
          live->RefreshInfo();
          live->RefreshChildren();
        }
      });
      break;
    }
    case ItemUnlockType::GOLD: CostByType(CommonDataType::GOLD, piece); break;
    case ItemUnlockType::DIAMOND: CostByType(CommonDataType::DIAMOND, piece); break;
    case ItemUnlockType::DNA: CostByType(CommonDataType::DNA, piece); break;
    case ItemUnlockType::NONE: break;
  }
  // These also run right after a real-money charge has been requested, when its answer may still
  // be due; the callback then redraws once more.
  RefreshTopBar();
  RefreshInfo();
  RefreshChildren();
}

void EquipmentPanel::CostByType(CommonDataType currency, EquipmentData* piece) {
  // The piece is handed over only once Spend has taken the price; if it refuses, the piece stays
  // locked.
  if (HangarJobs::Spend(currency, piece->UnlockPrice)) EquipmentDataManager::Collect(piece->ID);
}

bool EquipmentPanel::CheckGold(EquipmentData& piece) {
  // More than a check: on true the gold is already spent. Call it last, when nothing else can stop
  // the job, and only once for each job.
  if (!HangarJobs::Spend(CommonDataType::GOLD, Rows::At(piece.RequiredPrice, piece.Level))) return false;
  RefreshTopBar();
  return true;
}

void EquipmentPanel::SpeedUp(EquipmentData& piece) {
  // Takes the same finisher as the clock, so a job that is sped up ends exactly like one that has
  // run its time.
  HangarJobs::SpeedUp(
      *this, piece.ID, SecondsLeft(piece), false, [id = piece.ID] { return FinishPiece(id); },
      [this] { CloseEffect(); });
}

void EquipmentPanel::SetEffectOnclick(Object* target) {
  if (!curEffect || !target) return;
  // One effect object serves both buttons and moves to whichever was pressed; the local position
  // is then zeroed so that no offset from its last parent remains.
  curEffect->SetParent(target, Keep::LocalPose);
  curEffect->SetLocalPosition(Vec3(0));
  curEffect->SetActive(true);
  if (effectAni) {
    effectAni->Play();
    effectAni->Restart("2");
  }
}

void EquipmentPanel::CloseEffect() { SetActive(curEffect.Get(), false); }

void EquipmentPanel::ClickOnEquipButton() {
  EquipmentData* piece = Selected();
  if (IsAction || !piece) return;
  // Read before the job starts, so the log gets the price as it stood when CheckGold charged it,
  // even if starting the job changes the piece.
  const int price = Rows::At(piece->RequiredPrice, piece->Level);
  switch (piece->State) {
    case EquipmentState::未解锁: {
      UiSound::Confirm();
      GlobalData* global = GlobalData::Instance();
      if (global && global->isDebug) {
        EquipmentDataManager::Unlock(piece->ID);
        break;
      }
      const std::vector<int> drops = piece->DropID;
      if (UiManager* ui = UiManager::Instance()) {
        // The lambda holds the list by reference, so it has to run before this block ends; the
        // popup gets a copy of its own.
        ui->ShowPage<LackOfMeterialPopup>(PageName::LackOfMeterialPopup,
                                          [&drops](LackOfMeterialPopup& popup) { popup.DropWay = drops; });
      }
      break;
    }
    case EquipmentState::待制作:
      UiSound::Confirm();
      // A refused payment leaves the switch without starting a job, and the panel is still redrawn
      // below.
      if (!CheckGold(*piece)) break;
      // The effect hangs on the button's label object, and without a label there is none to show.
      SetEffectOnclick(EquipButtonName ? &EquipButtonName->Owner() : nullptr);
      UITick::setItemSec(piece->ID, 1);
      EquipmentDataManager::StartFabricate(piece->ID);
      GameLogManager::SendCostLog(1, price, piece->ID, 1);
      GameLogManager::SendPageLog(piece->Name, "Produce");
      break;
    case EquipmentState::制作中:
      UiSound::Confirm();
      SpeedUp(*piece);
      break;
    case EquipmentState::待领取:
      UiSound::Confirm();
      EquipmentDataManager::Collect(piece->ID);
      break;
    default: {
      if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(audio->EquipMentEquipClip);
      const EquipmentPosition slots[] = {EquipmentPosition::Cap, EquipmentPosition::Coat,
                                         EquipmentPosition::Shoes};
      // Parts count from 1 here as well, so part 3 takes slots[2], the shoes. A piece with any
      // other part is not worn.
      if (piece->Part >= 1 && piece->Part <= 3) PlayerDataManager::Equip(slots[piece->Part - 1], piece->ID);
      RefreshPlayerEquipment();
      break;
    }
  }
  RefreshInfo();
  RefreshChildren();
}

void EquipmentPanel::ClickOnUpgradeButton() {
  UiSound::Confirm();
  EquipmentData* piece = Selected();
  if (IsAction || !piece) return;
  if (piece->State == EquipmentState::待升级) {
    const int price = Rows::At(piece->RequiredPrice, piece->Level);
    if (CheckGold(*piece)) {
      SetEffectOnclick(UpgradeButtonName ? &UpgradeButtonName->Owner() : nullptr);
      UITick::setItemSec(piece->ID, 1);
      EquipmentDataManager::StartUpgrade(piece->ID);
      GameLogManager::SendCostLog(1, price, piece->ID, 2);
      GameLogManager::SendPageLog(piece->Name, "Upgrade");
    }
  } else if (piece->State == EquipmentState::升级中) {
    SpeedUp(*piece);
  } else {
    // In any other state the press changes nothing, so the redraw below is skipped.
    return;
  }
  RefreshInfo();
  RefreshChildren();
}

void EquipmentPanel::OnFrame() {
  // A true result means there is something new to draw: the details get the buttons for the
  // piece's next state, and the strip loses its running label.
  if (!CountDown.Tick(Time::Delta())) return;
  RefreshInfo();
  RefreshChildren();
}

void EquipmentPanel::OnLayerMove() {
  // Runs on every scroll change, so the marks follow the strip while it is being dragged.
  CellStrip::ShowEndMarks(EquipmentRoot.Get(), RootWidth, LeftMark.Get(), RightMark.Get());
}
