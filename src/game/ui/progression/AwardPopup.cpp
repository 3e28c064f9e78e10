/*
 * Lists rewards in a popup and plays their arrival in the top bar once it is dismissed.
 * UiManager::ShowAward passes id and count pairs to Add, which records them in two parallel lists
 * and has CreateChild show a row. OnClick, which the back key also reaches, hides the rows, totals
 * the currencies from those lists and empties them. Hidden rows stay in AwardChildren for the next
 * showing.
 */
#include "game/ui/progression/AwardPopup.h"

#include "engine/storage/Prefs.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/ui/frontend/UiSound.h"
#include "game/ui/progression/RewardPictures.h"

REGISTER_COMPONENT(RewardItem);
REGISTER_COMPONENT(AwardPopup);

using DataCenter::ItemDataManager;

void RewardItem::Reflect(Schema<RewardItem>& schema) {
  schema.Field("Num", &RewardItem::Num).Field("Icon", &RewardItem::Icon);
}

void RewardItem::Refresh(int id, int count) {
  if (Icon) Icon->SetPicture(Asset<Texture>(RewardPicture(id)));
  // An id without an item record still gets its count, with an empty name before it.
  const DataCenter::ItemData* item = ItemDataManager::GetItemData(id);
  if (Num) Num->SetText(fmt::format("{}  X {}", item ? GlobalData::GetText(item->Name) : "", count));
}

void AwardPopup::Reflect(Schema<AwardPopup>& schema) {
  schema.Base<GamePage>()
      .Field("RewardItemPos", &AwardPopup::RewardItemPos)
      .Field("DoUI", &AwardPopup::DoUI)
      .Field("TitleTxt", &AwardPopup::TitleTxt)
      .Field("BtnTxt", &AwardPopup::BtnTxt)
      .Handler("OnClick", &AwardPopup::OnClick);
}

void AwardPopup::Show() {
  if (UiManager* ui = UiManager::Instance()) {
    ui->SetTopEnable(false, false);
    // The top bar sleeps under the popup, but the device's back key takes the award as the button does.
    ui->CanBack = true;
  }
  GamePage::Show();
  if (DoUI) DoUI->Play();
}

void AwardPopup::Refresh() {
  if (BtnTxt) BtnTxt->SetText(GlobalData::GetText("CONFIRM"));
}

void AwardPopup::Add(int id, int count) {
  if (!ItemDataManager::GetItemData(id)) return;
  AwardID.push_back(id);
  AwardCount.push_back(count);
  CreateChild(id, count);
}

void AwardPopup::CreateChild(int id, int count) {
  // Rows hidden by ResetChildren are used again before a new one is made. MoveLast is needed
  // because a reused row would otherwise keep its old place among its siblings and break the order
  // of listing.
  for (const Ref<RewardItem>& row : AwardChildren) {
    if (row && !row->Owner().IsActiveSelf()) {
      row->Refresh(id, count);
      row->Owner().SetActive(true);
      row->Owner().MoveLast();
      return;
    }
  }
  if (!RewardItemPos) return;
  Object& made = Instantiate(LoadTemplate("UI/RewardItem"), RewardItemPos.Get());
  made.SetLocalScale(Vec3(1));
  made.SetLocalPosition(Vec3(0));
  auto& row = made.Require<RewardItem>();
  row.Refresh(id, count);
  made.SetActive(true);
  AwardChildren.emplace_back(&row);
}

void AwardPopup::ResetChildren() {
  for (const Ref<RewardItem>& row : AwardChildren) {
    if (row) row->Owner().SetActive(false);
  }
}

void AwardPopup::OnBack() { OnClick(); }

void AwardPopup::OnClick() {
  UiSound::Confirm();
  UiManager* ui = UiManager::Instance();
  if (ui) ui->SetTopEnable(true, true);
  ResetChildren();
  Close();
  int gold = 0, diamonds = 0, dna = 0;
  // Ids 1, 2 and 3 are summed per currency; other ids add nothing. Ids {1, 403, 1} with counts
  // {100, 3, 50} give 150 gold and no effect for 403.
  for (size_t i = 0; i < AwardID.size() && i < AwardCount.size(); ++i) {
    if (AwardID[i] == 1) gold += AwardCount[i];
    if (AwardID[i] == 2) diamonds += AwardCount[i];
    if (AwardID[i] == 3) dna += AwardCount[i];
  }
  // Emptied before the ShowAward call below, which fills these same lists again.
  AwardID.clear();
  AwardCount.clear();
  if (!ui) return;
  if (gold + diamonds + dna > 0) ui->ShowEarnMoneyEffect(gold, diamonds, dna);
  ui->RefreshTopBar();
  // Both keys default to "true", so this waits until FirstPay has been stored as "false".
  // FirstPayShow is written before the popup is shown again, so dismissing that one does not
  // announce the boxes twice.
  if (Prefs::GetString("FirstPayShow", "true") == "true" && Prefs::GetString("FirstPay", "true") == "false") {
    Prefs::SetString("FirstPayShow", "false");
    ui->ShowAward({kFirstPayBox}, {kFirstPayBoxes}, GlobalData::GetText("FIRSTPAY"));
  }
}

void UiManager::ShowAward(const std::vector<int>& id, const std::vector<int>& count, std::string title) {
  ShowPage<AwardPopup>(PageName::AwardPopup, [&](AwardPopup& popup) {
    // A popup already up keeps its rows; these come after them.
    if (!popup.Owner().IsActiveSelf()) {
      popup.ResetChildren();
      popup.AwardID.clear();
      popup.AwardCount.clear();
    }
    // Lists of unequal length are read up to the shorter one.
    for (size_t i = 0; i < id.size() && i < count.size(); ++i) popup.Add(id[i], count[i]);
    if (popup.TitleTxt) popup.TitleTxt->SetText(title.empty() ? GlobalData::GetText("GET_REWARD") : title);
  });
}
