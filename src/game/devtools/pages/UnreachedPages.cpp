/*
 * Implements a group of menu pages, popups and small widgets, together with the UiManager and
 * GameApp functions that open some of them. A typical page binds its fields and button handlers by
 * name in Reflect, fills its texts when it is activated or refreshed, and acts on clicks until it
 * closes. The download page carries the most state: it walks a list of packages one fetch at a
 * time, each completion starting the next. The money popup derives its offer from a charge point
 * id and hands the purchase to GlobalData::DoCharge. Callbacks that can outlast a page hold a Ref
 * to it, or plain values, and check the Ref before use.
 */
#include "game/devtools/pages/UnreachedPages.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/GameApp.h"
#include "game/foundation/AssetBundleManager.h"
#include "game/foundation/AssetDownloadManager.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/foundation/datacenter/StoreDataManager.h"
#include "game/publisher/GameLogManager.h"
#include "game/ui/Widgets.h"
#include "game/ui/frontend/MainPage.h"
#include "game/ui/frontend/UiSound.h"

REGISTER_COMPONENT(AssetDownloadPage);
REGISTER_COMPONENT(LackOfMoneyPopup);
REGISTER_COMPONENT(ObtainItemPopup);
REGISTER_COMPONENT(EndlessScoreRewardChild);
REGISTER_COMPONENT(EndlessPage);
REGISTER_COMPONENT(SignPage);
REGISTER_COMPONENT(FlagText);
REGISTER_COMPONENT(ArenaReward);
REGISTER_COMPONENT(PlaySound);
REGISTER_COMPONENT(SideTipPanel);
REGISTER_COMPONENT(ItemInfos);
REGISTER_COMPONENT(ItemObject);

using DataCenter::CommonDataType;

namespace {

// For a Ref<Object> this overload and the template below match equally well, and the plain
// function wins. The template would not fit, since it asks for the Owner() of a component.
void SetShown(const Ref<Object>& object, bool shown) { SetActive(object.Get(), shown); }

// Switches the whole object that carries the component, so everything else on that object appears
// or disappears with it. An empty reference is skipped.
template <class T>
void SetShown(const Ref<T>& component, bool shown) {
  if (T* live = component.Get()) live->Owner().SetActive(shown);
}

using Kestrune::Widgets::SetText;

// Gives the text key for a currency, which wait() passes to GlobalData::GetText; it is not text to
// show as it stands. A type outside these four gives an empty key.
std::string_view CurrencyName(CommonDataType type) {
  switch (type) {
    case CommonDataType::GOLD: return "GOLD";
    case CommonDataType::DIAMOND: return "DIAMOND";
    case CommonDataType::DNA: return "DNA";
    case CommonDataType::REVIVE_COIN: return "REVIVE_COIN";
    default: return "";
  }
}

// Remembers the popup activated last. OnActivate writes it and lackofmoney() reads it; being a
// Ref, it yields null once that popup is gone, so callers of lackofmoney() have to check.
struct LastLackOfMoney {
  Ref<LackOfMoneyPopup> popup;
};

}  // namespace

// Opens the page only when there is something to fetch. With three packages of which just the
// first is cached, index becomes 1 and the page starts there; with all three cached it stays -1
// and no page opens.
void UiManager::ShowAssetDownloadPage(int chapter) {
  DataCenter::AssetDownloadData* row = DataCenter::AssetDownloadManager::GetDownloadData(chapter);
  const AssetBundleManager* bundles = AssetBundleManager::Instance();
  if (!row || !bundles) return;
  const std::vector<std::string> names = DataCenter::AssetDownloadManager::GetAssetPath(*row);
  int index = -1;
  for (int i = 0; i < static_cast<int>(names.size()) && index < 0; ++i)
    if (!bundles->IsAssetBundleExist(names[i])) index = i;
  if (index < 0) return;
  ShowPage<AssetDownloadPage>(PageName::AssetDownloadPage, [&](AssetDownloadPage& page) {
    GameLogManager::SendPageLog("AssetDownloadPage", "null");
    page.Init(chapter, row, index);
  });
}

void AssetDownloadPage::Reflect(Schema<AssetDownloadPage>& schema) {
  schema.Base<GamePage>()
      .Field("DownTitle", &AssetDownloadPage::DownTitle)
      .Field("ConfirmDownloadText", &AssetDownloadPage::ConfirmDownloadText)
      .Field("DownProgress", &AssetDownloadPage::DownProgress)
      .Field("DownloadSlider", &AssetDownloadPage::DownloadSlider)
      .Field("ConfirmDownloadButton", &AssetDownloadPage::ConfirmDownloadButton)
      .Field("CancelDownloadButton", &AssetDownloadPage::CancelDownloadButton)
      .Handler("ClickOnDownload", &AssetDownloadPage::ClickOnDownload)
      .Handler("ClickOnCancelDownload", &AssetDownloadPage::ClickOnCancelDownload);
}

// A null row leaves the package list empty, and DownLoad then refuses to start because no index is
// in range.
void AssetDownloadPage::Init(int _chapter, DataCenter::AssetDownloadData* row, int index) {
  chapter = _chapter;
  // Kept as a pointer because the Downloading flag lives on the record and not on the page. A page
  // opened again on the same record therefore still shows the fetch as running.
  asset = row;
  AssetIndex = index;
  paths = row ? DataCenter::AssetDownloadManager::GetAssetPath(*row) : std::vector<std::string>{};
}

// AssetIndex counts from zero, so index 1 of three packages reads "(2/3)" before the tip. Packages
// that were cached before the start are part of both numbers.
std::string AssetDownloadPage::ProgressText() const {
  return fmt::format("({}/{}){}", AssetIndex + 1, paths.size(), GlobalData::GetText("DOWNLOAD_TIP"));
}

// The record's flag decides the layout: the confirm button gives way to the cancel button, slider
// and progress text while a fetch runs. Call this after changing the flag, as SetDownloading does
// not redraw.
void AssetDownloadPage::Refresh() {
  const bool downloading = asset && asset->Downloading;
  SetShown(ConfirmDownloadButton, !downloading);
  SetShown(CancelDownloadButton, downloading);
  SetShown(DownloadSlider, downloading);
  SetShown(DownProgress, downloading);
  SetText(DownTitle, GlobalData::GetText("DOWNLOAD_TITLE"));
  SetText(ConfirmDownloadText, GlobalData::GetText("DOWNLOAD"));
  SetText(DownProgress, ProgressText());
}

void AssetDownloadPage::SetDownloading(bool downloading) {
  if (asset) asset->Downloading = downloading;
}

void AssetDownloadPage::ClickOnDownload() {
  // One fetch at a time: a second tap while one runs starts nothing.
  if (asset && asset->Downloading) return;
  GameLogManager::SendPageLog("StartDownload", "null");
  DownLoad();
  // Has to follow DownLoad, which raises the flag that Refresh reads. If DownLoad refused to
  // start, the flag is still down and the confirm button stays.
  Refresh();
}

// Fetches just the package at AssetIndex. The list is walked through the callbacks: OnComplete
// moves the index on and calls this again, while OnFail stops the chain.
void AssetDownloadPage::DownLoad() {
  AssetBundleManager* bundles = AssetBundleManager::Instance();
  if (!bundles || AssetIndex < 0 || AssetIndex >= static_cast<int>(paths.size())) return;
  // Raised before the fetch is requested: should a callback run inside that call and clear the
  // flag, raising it afterwards would undo the clearing and block further taps.
  SetDownloading(true);
  // The callbacks may come after the page is destroyed, so they look it up through this Ref each
  // time. Once the page is gone nothing calls OnComplete, and no further package is requested.
  Ref<AssetDownloadPage> self = this;
  bundles->DownLoadAssetBundle(
      paths[static_cast<size_t>(AssetIndex)],
      [self](float fraction) {
        if (AssetDownloadPage* page = self.Get(); page && page->DownloadSlider)
          page->DownloadSlider->SetValue(fraction);
      },
      [self] {
        if (AssetDownloadPage* page = self.Get()) page->OnComplete();
      },
      [self] {
        if (AssetDownloadPage* page = self.Get()) page->OnFail();
      });
}

// With three packages, completing index 1 moves on to index 2 and fetches again; completing index
// 2 meets the test 2 >= 2 and ends the run. The flag stays up between packages, so the cancel
// button remains.
void AssetDownloadPage::OnComplete() {
  if (AssetIndex >= static_cast<int>(paths.size()) - 1) {
    SetDownloading(false);
    Log::Info("DownloadComplete");
    GameLogManager::SendPageLog("DownloadComplete", "null");
    if (UiManager* ui = UiManager::Instance())
      ui->ShowMessage(GlobalData::GetText("DOWNLOAD_COMPLETE"), kMessageSeconds);
    // The fetch does not depend on the page being shown, so the last package can arrive when the
    // page is already inactive; then there is nothing to close.
    if (Owner().IsActive()) Close();
    return;
  }
  ++AssetIndex;
  SetText(DownProgress, ProgressText());
  DownLoad();
}

// Logged under the same name as a completion; the number says which package failed.
void AssetDownloadPage::OnFail() {
  // AssetIndex is left alone, so the next tap on the download button tries the failed package
  // again instead of starting the list over.
  SetDownloading(false);
  Log::Info("DownloadFailed");
  if (UiManager* ui = UiManager::Instance())
    ui->ShowMessage(GlobalData::GetText("DOWNLOAD_FAILD"), kMessageSeconds);
  GameLogManager::SendPageLog("DownloadComplete", std::to_string(AssetIndex + 1));
  Refresh();
}

// Only asks the question; the fetch is left running until the player confirms. It may therefore
// finish while the question is open, which is why the confirm step tests again whether the page
// exists and is active.
void AssetDownloadPage::ClickOnCancelDownload() {
  UiManager* ui = UiManager::Instance();
  if (!ui) return;
  Ref<AssetDownloadPage> self = this;
  ui->ShowRemind(GlobalData::GetText("CANCEL_DOWNLOAD_TIP"), GlobalData::GetText("CONFIRM"),
                 [self] {
                   AssetDownloadPage* page = self.Get();
                   if (!page) return;
                   if (AssetBundleManager* bundles = AssetBundleManager::Instance())
                     bundles->CancleDownLoad();
                   page->SetDownloading(false);
                   page->Refresh();
                   if (page->Owner().IsActive()) page->Close();
                 },
                 {});
}

// Binding currencyType and ChargePointID lets the template choose the offer: wait() and the click
// handlers read both, and nothing in the code below assigns them.
void LackOfMoneyPopup::Reflect(Schema<LackOfMoneyPopup>& schema) {
  schema.Base<GamePage>()
      .Field("canvasGroup", &LackOfMoneyPopup::canvasGroup)
      .Field("DoubleGo", &LackOfMoneyPopup::DoubleGo)
      .Field("ShopGo", &LackOfMoneyPopup::ShopGo)
      .Field("Describe", &LackOfMoneyPopup::Describe)
      .Field("ShopName", &LackOfMoneyPopup::ShopName)
      .Field("BuyPrice", &LackOfMoneyPopup::BuyPrice)
      .Field("DoubleTxt", &LackOfMoneyPopup::DoubleTxt)
      .Field("currencyType", &LackOfMoneyPopup::currencyType)
      .Field("ChargePointID", &LackOfMoneyPopup::ChargePointID)
      .Field("buybtn", &LackOfMoneyPopup::buybtn)
      .Handler("OnShopClick", &LackOfMoneyPopup::OnShopClick)
      .Handler("OnBuyClick", &LackOfMoneyPopup::OnBuyClick)
      .Handler("OnclickDouble", &LackOfMoneyPopup::OnclickDouble)
      .Handler("OnCloseClick", &LackOfMoneyPopup::OnCloseClick);
}

// The popup offers what its template names.
void UiManager::ShowLackOfMoney(int /*type*/, int /*num*/) {
  ShowPage<LackOfMoneyPopup>(PageName::LackOfMoneyPopup, [](LackOfMoneyPopup&) {});
}

LackOfMoneyPopup* LackOfMoneyPopup::lackofmoney() { return RunState<LastLackOfMoney>().popup.Get(); }

void LackOfMoneyPopup::OnActivate() {
  RunState<LastLackOfMoney>().popup = this;
  // The popup can be closed or destroyed within the delay, so the late call checks for both before
  // it fills anything in.
  Delay(kWaitSeconds, [self = Ref<LackOfMoneyPopup>(this)] {
    if (LackOfMoneyPopup* popup = self.Get(); popup && popup->Owner().IsActive()) popup->wait();
  });
}

// Fills the popup in: fades it in from transparent, resolves the offer, then picks which buttons
// fit the currency. It is the delayed half of OnActivate, so the texts are not yet set when
// activation returns.
void LackOfMoneyPopup::wait() {
  if (canvasGroup) {
    canvasGroup->SetAlpha(0);
    Tween::Fade(*canvasGroup, 1, kFadeSeconds);
  }
  // Two lookups in a row, from the id to its charge point and from there to the store entry. A
  // failure of either leaves entry null and ends in the branch that hides the offers.
  const DataCenter::ChargePoint* charge = DataCenter::StoreDataManager::GetChargePoint(ChargePointID);
  const DataCenter::StoreData* entry = charge ? DataCenter::StoreDataManager::GetStoreData(charge) : nullptr;
  if (!entry) {
    // A template that names no pack on sale has nothing to offer.
    Log::Warning("Charge point {} sells nothing; the popup offers nothing", ChargePointID);
    SetShown(ShopGo, false);
    SetShown(DoubleGo, false);
    SetShown(buybtn, false);
    return;
  }
  Log::Info("Store data ID= {}", entry->ID);
  Log::Info("Store data Name= {}", entry->Name);
  Log::Info("Store data Chargepoint= {}", entry->ChargePoint);
  // charge needs no test of its own here: entry can only be set when charge was found.
  SetText(BuyPrice, "$" + FormatFloat(charge->Price));
  // Gold offers the shop and, unless it is already owned, the double reward; diamonds and DNA
  // offer just the shop; revive coins offer neither. Any other type leaves both objects as the
  // template has them.
  switch (currencyType) {
    case CommonDataType::GOLD: {
      SetShown(ShopGo, true);
      // Ownership of the double reward is kept like a currency balance, so any amount other than
      // zero counts as owned.
      const bool ownsDouble = DataCenter::ItemDataManager::GetCurrency(CommonDataType::DOUBLE) != 0;
      SetShown(DoubleGo, !ownsDouble);
      if (!ownsDouble) SetText(DoubleTxt, GlobalData::GetText("DOUBLE"));
      break;
    }
    case CommonDataType::REVIVE_COIN:
      SetShown(ShopGo, false);
      SetShown(DoubleGo, false);
      break;
    case CommonDataType::DIAMOND:
    case CommonDataType::DNA:
      SetShown(ShopGo, true);
      SetShown(DoubleGo, false);
      break;
    default: break;
  }
  const std::string currency = GlobalData::GetText(CurrencyName(currencyType));
  // Only the first count of the entry is shown. An entry whose counts are {500, 20} announces 500,
  // and one without counts announces 0.
  const int amount = entry->ItemCount.empty() ? 0 : entry->ItemCount.front();
  SetText(Describe, GlobalData::GetText("NO_ENOUGH") + currency + "\n" + GlobalData::GetText("WILL_BUY") +
                        std::to_string(amount) + " " + currency);
}

void LackOfMoneyPopup::OnShopClick() {
  UiSound::Confirm();
  UiManager* ui = UiManager::Instance();
  if (!ui) return;
  ui->ShowTopBar(true);
  if (!ui->PageStack.empty())
    if (GamePage* top = ui->PageStack.back().Get()) top->Hide();
  Close();
  // Gold opens tab 1, diamonds tab 2 and DNA tab 3; every other currency, revive coins included,
  // falls back to tab 0.
  int tab = 0;
  if (currencyType == CommonDataType::DNA)
    tab = 3;
  else if (currencyType == CommonDataType::DIAMOND)
    tab = 2;
  else if (currencyType == CommonDataType::GOLD)
    tab = 1;
  ui->ShowStorePage(tab);
}

void LackOfMoneyPopup::CloseIfOpen() {
  if (Owner().IsActive()) Close();
}

void LackOfMoneyPopup::OnBuyClick() {
  UiSound::Confirm();
  // Copied so that the charge's callback needs nothing from the popup, which is closed at the end
  // of this method whether or not the charge has been answered.
  const int chargePoint = ChargePointID;
  GlobalData::DoCharge(chargePoint, [chargePoint] {
    // The purchase is booked before the award is shown. The entry is looked up by id inside the
    // callback, so no store pointer has to stay valid while the charge is pending.
    DataCenter::StoreDataManager::BuyChargePoint(chargePoint);
    const DataCenter::ChargePoint* charge = DataCenter::StoreDataManager::GetChargePoint(chargePoint);
    const DataCenter::StoreData* entry =
        charge ? DataCenter::StoreDataManager::GetStoreData(charge) : nullptr;
    if (UiManager* ui = UiManager::Instance(); ui && entry) ui->ShowAward(entry->ItemID, entry->ItemCount);
  });
  if (UiManager* ui = UiManager::Instance()) ui->RefreshTopBar();
  CloseIfOpen();
}

// Sells the fixed entry kDoubleRewardEntry, whatever ChargePointID the template names. Unlike
// OnBuyClick it closes the popup from the callback, so the popup stays open until the charge is
// answered.
void LackOfMoneyPopup::OnclickDouble() {
  UiSound::Confirm();
  const DataCenter::StoreData* entry = DataCenter::StoreDataManager::GetStoreData(kDoubleRewardEntry);
  if (!entry) {
    Log::Warning("No store entry {} sells the double reward", kDoubleRewardEntry);
    return;
  }
  Ref<LackOfMoneyPopup> self = this;
  GlobalData::DoCharge(entry->ChargePoint, [self] {
    DataCenter::StoreDataManager::Buy(kDoubleRewardEntry);
    const DataCenter::StoreData* bought = DataCenter::StoreDataManager::GetStoreData(kDoubleRewardEntry);
    if (UiManager* ui = UiManager::Instance(); ui && bought) ui->ShowAward(bought->ItemID, bought->ItemCount);
    if (LackOfMoneyPopup* popup = self.Get()) popup->CloseIfOpen();
  });
}

// The shop, buy, double and close buttons all come through this override, so a FailedNoticePage
// that is showing is refreshed whichever way the popup goes.
void LackOfMoneyPopup::Close() {
  if (UiManager* ui = UiManager::Instance())
    if (GamePage* revive = ui->GetPage(PageName::FailedNoticePage); revive && revive->Owner().IsActive())
      revive->Refresh();
  GamePage::Close();
}

void LackOfMoneyPopup::OnCloseClick() {
  UiSound::Confirm();
  Close();
}

void UiManager::ShowObtainItem(DataCenter::ItemData* item) {
  // The popup keeps the pointer and no copy, so the item record has to stay alive for as long as
  // Refresh can run.
  ShowPage<ObtainItemPopup>(PageName::ObtainItemPopup, [&](ObtainItemPopup& popup) { popup.item = item; });
}

void ObtainItemPopup::Reflect(Schema<ObtainItemPopup>& schema) {
  schema.Base<GamePage>()
      .Field("Title", &ObtainItemPopup::Title)
      .Field("ConfirmText", &ObtainItemPopup::ConfirmText)
      .Field("ItemIcon", &ObtainItemPopup::ItemIcon)
      .Handler("Close", &ObtainItemPopup::Close);
}

// Without an item the title is the general text alone and the icon is left as it was. With one,
// the item's Name serves as a text key and is appended to the title.
void ObtainItemPopup::Refresh() {
  GamePage::Refresh();
  SetText(ConfirmText, GlobalData::GetText("CONFIRM"));
  if (!item) {
    SetText(Title, GlobalData::GetText("OBTAIN_ITEM"));
    return;
  }
  SetText(Title, GlobalData::GetText("OBTAIN_ITEM") + " " + GlobalData::GetText(item->Name));
  Image* icon = ItemIcon.Get();
  UiManager* ui = UiManager::Instance();
  if (!icon || !ui) return;
  icon->SetPicture(ui->GetSprite(item->Icon));
  RectTransform* rect = RectTransform::Of(icon->Owner());
  if (!rect) return;
  // Equipment and props get a 256 by 256 icon and weapons one of 512 by 256; any other tag keeps
  // the size the rectangle already has.
  if (item->ItemTag == DataCenter::ItemType::Equipment || item->ItemTag == DataCenter::ItemType::Prop)
    rect->SetSize(kSquareIcon);
  else if (item->ItemTag == DataCenter::ItemType::Weapon)
    rect->SetSize(kWideIcon);
}

// Reflect binds the button straight to this override, so a caller that closes the popup from code
// plays the confirm sound too.
void ObtainItemPopup::Close() {
  UiSound::Confirm();
  GamePage::Close();
}

void EndlessPage::Reflect(Schema<EndlessPage>& schema) {
  schema.Base<GamePage>()
      .Field("titleNameTxt", &EndlessPage::titleNameTxt)
      .Field("scoreRewardTxt", &EndlessPage::scoreRewardTxt)
      .Field("introduceTxt", &EndlessPage::introduceTxt)
      .Field("bestScoreTxt", &EndlessPage::bestScoreTxt)
      .Field("endTimeTxt", &EndlessPage::endTimeTxt)
      .Field("startTxt", &EndlessPage::startTxt)
      .Field("Childs", &EndlessPage::Childs)
      .Field("canvasGroup", &EndlessPage::canvasGroup)
      .Handler("OnclickClose", &EndlessPage::OnclickClose);
}

void EndlessPage::OnCreate() {
  for ([[maybe_unused]] const Ref<EndlessScoreRewardChild>& child : Childs) {
  }
}

void EndlessPage::OnActivate() {
  if (canvasGroup) {
    // Reset on every activation; without it a page shown before would already be opaque and the
    // one-second fade would not be seen.
    canvasGroup->SetAlpha(0);
    Tween::Fade(*canvasGroup, 1, kFadeSeconds);
  }
  SetText(titleNameTxt, GlobalData::GetText("ENDLESS"));
  SetText(scoreRewardTxt, GlobalData::GetText("SCORE_REWARD"));
  SetText(introduceTxt, GlobalData::GetText("INTRODUCE"));
  SetText(bestScoreTxt, GlobalData::GetText("BEST_SCORE"));
  SetText(endTimeTxt, GlobalData::GetText("ENDTIME"));
  SetText(startTxt, GlobalData::GetText("START"));
}

// Closes through the manager by page type and not through the page's own Close, so without a
// UiManager the click does nothing but play the sound.
void EndlessPage::OnclickClose() {
  UiSound::Confirm();
  if (UiManager* ui = UiManager::Instance()) ui->ClosePage(PageType::Popup);
}

void SignPage::Reflect(Schema<SignPage>& schema) {
  schema.Base<GamePage>()
      .Field("btnclose", &SignPage::btnclose)
      .Handler("OnclickClose", &SignPage::OnclickClose)
      .Handler("OnClickGet", &SignPage::OnClickGet);
}

// Both OnclickClose and OnClickGet end here. The page closes first, and then the main page, if
// there is one, is refreshed.
void SignPage::Close() {
  GamePage::Close();
  if (MainPage* main = MainPage::instance()) main->RefleshPage();
}

void SignPage::OnclickClose() {
  UiSound::Confirm();
  Close();
}

void FlagText::Reflect(Schema<FlagText>& schema) {
  schema.Field("content", &FlagText::content).Field("canvasGroup", &FlagText::canvasGroup);
}

void FlagText::SetString(const std::string& s) { SetText(content, s); }

// Deactivating first takes the tip off the screen at once, whenever the destruction itself takes
// effect.
void FlagText::OnMoveComplete() {
  Owner().SetActive(false);
  Owner().Destroy();
}

void Kestrune::GameApp::ShowTip(std::string content) {
  constexpr float kOverAll = -1000;
  Object* tip = ShowUI(std::string(FlagText::kTemplate), kOverAll);
  // ShowUI may return null, and the template may lack a FlagText; in either case no text is set
  // and the caller is not told.
  if (auto* flag = tip ? tip->Get<FlagText>() : nullptr) flag->SetString(content);
}

void ArenaReward::Reflect(Schema<ArenaReward>& schema) {
  schema.Field("lv", &ArenaReward::lv)
      .Field("cash", &ArenaReward::cash)
      .Field("dia", &ArenaReward::dia)
      .Field("gunName", &ArenaReward::gunName)
      .Field("gunSprite", &ArenaReward::gunSprite)
      .Field("bg", &ArenaReward::bg)
      .Field("cover", &ArenaReward::cover);
}

// Fills a row for cash and diamonds and hides the gun's name and picture. It does not switch the
// cash and dia texts on, so it relies on the template having them shown.
void ArenaReward::Init(int level, int cashNum, int diaNum, std::shared_ptr<const Texture> background,
                       bool isCover) {
  SetText(lv, std::to_string(level));
  SetText(cash, std::to_string(cashNum));
  SetText(dia, std::to_string(diaNum));
  if (bg) bg->SetPicture(std::move(background));
  SetShown(gunName, false);
  SetShown(gunSprite, false);
  SetShown(cover, isCover);
}

void ArenaReward::Init(int level, const std::string& name, std::shared_ptr<const Texture> gunSp,
                       std::shared_ptr<const Texture> background, bool isCover) {
  SetText(lv, std::to_string(level));
  SetText(gunName, name);
  if (gunSprite) gunSprite->SetPicture(std::move(gunSp));
  if (bg) bg->SetPicture(std::move(background));
  // Hides the parent of each text and not just the text's own object, so whatever else sits under
  // that parent goes with it.
  for (const Ref<Text>& text : {cash, dia})
    if (Text* live = text.Get()) SetActive(live->Owner().Parent(), false);
  SetShown(cover, isCover);
}

void PlaySound::OnCreate() {
  // An object without a Button gets no subscription, and the component then stays idle.
  if (auto* button = Owner().Get<Button>()) button->clicked.Subscribe(*this, [this] { OnBtnPressed(); });
}

void SideTipPanel::Reflect(Schema<SideTipPanel>& schema) { schema.Field("content", &SideTipPanel::content); }

// The struct is neither a component nor registered; this describes the elements of the AllItems
// list that ItemInfos binds.
void ItemObjectInfo::Reflect(Schema<ItemObjectInfo>& schema) {
  schema.Field("id", &ItemObjectInfo::id)
      .Field("type", &ItemObjectInfo::type)
      .Field("title", &ItemObjectInfo::title)
      .Field("desc", &ItemObjectInfo::desc)
      .Field("weight", &ItemObjectInfo::weight)
      .Field("exchangeFood", &ItemObjectInfo::exchangeFood)
      .Field("exchangeWater", &ItemObjectInfo::exchangeWater)
      .Field("parts", &ItemObjectInfo::parts)
      .Field("icon", &ItemObjectInfo::icon);
}

void ItemInfos::Reflect(Schema<ItemInfos>& schema) { schema.Field("AllItems", &ItemInfos::AllItems); }
