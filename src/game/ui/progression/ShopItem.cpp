/*
 * Fills a store card from its StoreData entry and carries a purchase from the tap to the award.
 * Init reads the entry through KindOf and TagOf and switches on the parts that kind needs, then
 * shows the price or a sold-out caption. OnclickBuy starts the charge; its callback goes through
 * OnclickBuySucess while the card still shows the same entry, and straight to Sell otherwise. Sell
 * does the booking and must not rely on a card. The tag ties the currency bonus together: it picks
 * the bonus item, the caption and the UITick slot, which is the tag minus one.
 */
#include "game/ui/progression/ShopItem.h"

#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UITick.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/foundation/datacenter/StoreDataManager.h"
#include "game/ui/frontend/UiSound.h"
#include "game/ui/progression/RewardPictures.h"
#include "game/ui/progression/StorePage.h"

REGISTER_COMPONENT(ShopItem);

using namespace DataCenter;

namespace {

constexpr int kCountLimited = 2, kTimed = 1, kMembershipTag = 1, kMembership = 9010;

// The bonus item of each currency, by the currency's tag (1 gold, 2 diamonds, 3 DNA); false for no currency.
bool BonusOf(int tag, CommonDataType& bonus) {
  switch (tag) {
    case 1: bonus = CommonDataType::ADDITIONAL_GOLD; return true;
    case 2: bonus = CommonDataType::ADDITIONAL_DIAMOND; return true;
    case 3: bonus = CommonDataType::ADDITIONAL_DNA; return true;
    default: return false;
  }
}

// The default stands for DNA, tag 3; Init asks only after HoldsBonus has ruled out tags that are
// no currency.
std::string_view BonusKey(int tag) {
  switch (tag) {
    case 1: return "ADDITIONAL_GOLD";
    case 2: return "ADDITIONAL_DIAMOND";
    default: return "ADDITIONAL_DNA";
  }
}

// One bonus item in hand is enough; a tag that is no currency gives false without asking for a
// balance.
bool HoldsBonus(int tag) {
  CommonDataType bonus{};
  return BonusOf(tag, bonus) && ItemDataManager::GetCurrency(bonus) > 0;
}

void Show(const Ref<Text>& text, bool shown) {
  if (text) text->Owner().SetActive(shown);
}

}  // namespace

void ShopItem::Reflect(Schema<ShopItem>& schema) {
  schema.Field("BtnSprites", &ShopItem::BtnSprites)
      .Field("TxtColors", &ShopItem::TxtColors)
      .Field("NameTxt", &ShopItem::NameTxt)
      .Field("TimeGiftTxt", &ShopItem::TimeGiftTxt)
      .Field("BtnTimeTxt", &ShopItem::BtnTimeTxt)
      .Field("DesTxt", &ShopItem::DesTxt)
      .Field("NumDesTxt", &ShopItem::NumDesTxt)
      .Field("NumTxt", &ShopItem::NumTxt)
      .Field("BtnTxt", &ShopItem::BtnTxt)
      .Field("NumCountTxt", &ShopItem::NumCountTxt)
      .Field("AddNumTxt", &ShopItem::AddNumTxt)
      .Field("DiscountTxt", &ShopItem::DiscountTxt)
      .Field("IconType", &ShopItem::IconType)
      .Field("Icon", &ShopItem::Icon)
      .Field("BuyBtn", &ShopItem::BuyBtn)
      .Field("TimeGift", &ShopItem::TimeGift)
      .Field("NumGift", &ShopItem::NumGift)
      .Field("NumGo", &ShopItem::NumGo)
      .Field("DiscountGo", &ShopItem::DiscountGo)
      .Field("ShowBtn", &ShopItem::ShowBtn)
      .Field("DesShowTxt", &ShopItem::DesShowTxt)
      .Handler("OnclickShow", &ShopItem::OnclickShow)
      .Handler("OnclickBuy", &ShopItem::OnclickBuy);
}

StoreType ShopItem::KindOf(const StoreData& entry) {
  if (entry.Type >= 1 && entry.Type <= 3) return StoreType::Currency;
  // Has to come before the next line, which takes the remaining one-time packs as gifts.
  if (entry.Type == StoreData::OneTimePack && entry.Tag == 1) return StoreType::Function;
  if (entry.Type == StoreData::OneTimePack || entry.Type == StoreData::LimitedGift) return StoreType::Gift;
  return StoreType::None;
}

// The meaning of the result depends on the kind. A type 2 pack gives 2 for diamonds, while a
// limited gift with tag 1 also gives 2, there meaning count-limited, so read it together with
// KindOf.
int ShopItem::TagOf(const StoreData& entry) {
  switch (KindOf(entry)) {
    case StoreType::Currency: return entry.Type;
    case StoreType::Function: return entry.ID == kMembership ? kMembershipTag : 0;
    case StoreType::Gift: return entry.Type == StoreData::LimitedGift && entry.Tag == 1 ? kCountLimited : 0;
    default: return entry.Tag;
  }
}

// Picture, text colour and interactable change together, so a card with the used look also takes
// no taps. A list too short for the wanted look leaves that part as it was.
void ShopItem::SetLook(bool active) {
  const size_t look = active ? 0 : 1;
  if (BuyBtn) {
    BuyBtn->SetInteractable(active);
    if (auto* image = BuyBtn->Owner().Get<Image>(); image && look < BtnSprites.size())
      image->SetPicture(BtnSprites[look]);
  }
  if (BtnTxt && look < TxtColors.size()) BtnTxt->SetColor(TxtColors[look]);
}

void ShopItem::ShowPrice() {
  // Undoes the state of a used-up gift, for which Init shows BtnTimeTxt.
  Show(BtnTimeTxt, false);
  Show(BtnTxt, true);
  if (BtnTxt) BtnTxt->SetText(PriceText(Data->ChargePoint));
}

void ShopItem::SoldOut(const char* caption) {
  SetLook(false);
  if (BtnTxt) BtnTxt->SetText(GlobalData::GetText(caption));
}

void ShopItem::Init() {
  if (!Data) return;
  if (NameTxt) NameTxt->SetText(GlobalData::GetText(Data->Name));
  if (DesShowTxt) DesShowTxt->SetText(GlobalData::GetText("LOOK_GOODS"));
  // The common parts are switched on for every kind first; the currency branch below turns ShowBtn
  // off again, and DesTxt too when no bonus is held.
  SetActive(ShowBtn.Get(), true);
  Show(DesTxt, true);
  if (DesTxt) DesTxt->SetText(DescriptionText(Data->Describe));
  if (DiscountTxt) DiscountTxt->SetText(fmt::format("-{}%", Data->Discount));
  SetActive(DiscountGo.Get(), Data->Discount != 0);
  if (Icon) Icon->SetPicture(Asset<Texture>(StorePicture(*Data)));

  const int tag = TagOf(*Data);
  switch (KindOf(*Data)) {
    case StoreType::Function:
      SetActive(TimeGift.Get(), false);
      SetActive(NumGift.Get(), false);
      SetActive(NumGo.Get(), false);
      // A purchased function stays in view with a disabled button, unlike a plain gift, which
      // hides its whole card below.
      if (Data->Purchased) return SoldOut("ALREADY_BUY");
      SetLook(true);
      return ShowPrice();
    case StoreType::Gift:
      SetActive(NumGo.Get(), false);
      if (tag == kCountLimited) {
        SetActive(TimeGift.Get(), false);
        SetActive(NumGift.Get(), true);
        // With a limit of 3 and 1 bought, the card shows 2 left; at 3 the count texts give way to
        // the refresh caption.
        if (Data->Count >= Data->LimitCount) {
          Show(NumDesTxt, false);
          Show(NumTxt, false);
          Show(BtnTimeTxt, true);
          return SoldOut("NEXT_REFRESH");
        }
        Show(NumDesTxt, true);
        Show(NumTxt, true);
        if (NumDesTxt) NumDesTxt->SetText(GlobalData::GetText("NUMDESGIFT"));
        if (NumTxt) NumTxt->SetText(std::to_string(Data->LimitCount - Data->Count));
      } else if (tag == kTimed) {
        SetActive(NumGift.Get(), false);
        SetActive(TimeGift.Get(), true);
        if (Data->LimitCount < Data->Count) return SoldOut("ALREADY_BUY");
      } else {
        SetActive(NumGift.Get(), false);
        SetActive(TimeGift.Get(), false);
        if (Data->Purchased) return Owner().SetActive(false);
      }
      SetLook(true);
      return ShowPrice();
    case StoreType::Currency: {
      SetActive(ShowBtn.Get(), false);
      const bool bonus = HoldsBonus(tag);
      Show(DesTxt, bonus);
      Show(AddNumTxt, bonus);
      // The 30 is written out here while Sell works from kBonusShare, so the two have to change
      // together.
      if (bonus && AddNumTxt) AddNumTxt->SetText("+30%" + GlobalData::GetText(BonusKey(tag)));
      if (IconType && !Data->ItemID.empty())
        IconType->SetPicture(Asset<Texture>(RewardPicture(Data->ItemID.front())));
      if (NumCountTxt)
        NumCountTxt->SetText(std::to_string(Data->ItemCount.empty() ? 0 : Data->ItemCount.front()));
      SetActive(NumGo.Get(), true);
      SetActive(TimeGift.Get(), false);
      SetActive(NumGift.Get(), false);
      SetLook(true);
      return ShowPrice();
    }
    // An entry of no known kind gets just the common parts set above.
    default: return;
  }
}

void ShopItem::OnFrame() {
  if (!Data || KindOf(*Data) != StoreType::Currency) return;
  // UITick counts its slots from 0, so gold, tag 1, is slot 0. This only switches the texts on;
  // Init is what hides them.
  if (UITick::getADDITIONALRemainderSec(TagOf(*Data) - 1) <= 0) return;
  Show(DesTxt, true);
  Show(AddNumTxt, true);
}

void ShopItem::OnclickShow() {
  UiSound::Confirm();
  StoreData* entry = Data;
  if (UiManager* ui = UiManager::Instance())
    ui->ShowPage<ShopItemPage>(PageName::ShopItemPage, [entry](ShopItemPage& page) { page.sd = entry; });
}

void ShopItem::OnclickBuy() {
  UiSound::Confirm();
  if (!Data || (KindOf(*Data) == StoreType::Function && Data->Purchased)) return;
  // The order may be answered after the card is gone or has been given another entry. The callback
  // therefore holds the entry by pointer, which must outlive the order, and the card by Ref, to be
  // tested before use.
  StoreData* entry = Data;
  Ref<ShopItem> card = this;
  GlobalData::DoCharge(entry->ChargePoint, [entry, card] {
    if (card && card->Data == entry) {
      card->OnclickBuySucess();
    } else {
      Sell(*entry);
    }
  });
}

void ShopItem::OnclickBuySucess() {
  if (!Data) return;
  // Sell comes first, so that Init draws the entry and the bonus balance as they stand after the
  // sale.
  Sell(*Data);
  if (KindOf(*Data) == StoreType::Function) {
    SoldOut("ALREADY_BUY");
  } else {
    Init();
  }
}

void ShopItem::Sell(StoreData& entry) {
  // A one-time function answered twice is booked once.
  if (KindOf(entry) == StoreType::Function && entry.Purchased) return;
  StoreDataManager::Buy(entry.ID);
  // A copy, so that the bonus added for the award display does not raise the count stored in the
  // entry.
  std::vector<int> counts = entry.ItemCount;
  const int tag = TagOf(entry);
  if (KindOf(entry) == StoreType::Function && tag == kMembershipTag) UITick::SetVipTime();
  if (KindOf(entry) == StoreType::Currency && HoldsBonus(tag) && !counts.empty()) {
    // The fraction is cut off: 55 gives 16.5, so 16 are added and the award shows 71.
    const int bonus = static_cast<int>(static_cast<float>(counts.front()) * kBonusShare);
    // A currency's tag is also its CommonDataType value, hence the cast. This line adds just the
    // extra share, not the pack's own amount.
    ItemDataManager::SetCurrency(static_cast<CommonDataType>(tag), bonus);
    CommonDataType item{};
    BonusOf(tag, item);
    // One bonus item is used up per sale. HoldsBonus has confirmed a currency tag, so BonusOf has
    // set the item.
    ItemDataManager::SetCurrency(item, -1);
    counts.front() += bonus;
    UITick::setADDITIONALSec(tag - 1, 1);
  }
  if (UiManager* ui = UiManager::Instance()) {
    ui->RefreshTopBar();
    ui->ShowAward(entry.ItemID, counts);
  }
}
