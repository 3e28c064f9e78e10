/*
 * Draws a talent tree from the rows of TalentDataManager and lets the player put points into it or
 * reset it. OnCreate binds the cell buttons; OnEnable then picks the first talent, draws and
 * slides the parts in, and the end of the slide may open the teaching page. Selection, purchase
 * and reset follow one pattern: change the data or CurrentTalent first, then call RefreshInfo and
 * RefreshButtons, which read the data again. CurrentTalent is a borrowed pointer into the
 * manager's rows, and comparing it by address with a cell's row is what marks the selected cell.
 */
#include "game/ui/hangar/TalentPanel.h"

#include <fmt/core.h>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "game/foundation/GameAudioManager.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/foundation/datacenter/Rows.h"
#include "game/foundation/datacenter/TalentDataManager.h"
#include "game/publisher/GameLogManager.h"
#include "game/ui/Widgets.h"
#include "game/ui/frontend/UITeachPage.h"
#include "game/ui/frontend/UiSound.h"
#include "game/ui/hangar/CellStrip.h"
#include "game/ui/hangar/FunctionPage.h"
#include "game/ui/hangar/HangarJobs.h"

REGISTER_COMPONENT(TalentChild);
REGISTER_COMPONENT(TalentLayer);
REGISTER_COMPONENT(TalentPanel);

using namespace DataCenter;

namespace {

using Kestrune::Widgets::SetSprite;
using Kestrune::Widgets::SetText;

constexpr Color kOpen{1, 1, 1, 1}, kClosed{1, 0, 0, 1};

}  // namespace

void TalentChild::Reflect(Schema<TalentChild>& schema) {
  schema.Field("SelectImage", &TalentChild::SelectImage)
      .Field("Icon", &TalentChild::Icon)
      .Field("Name", &TalentChild::Name)
      .Field("Level", &TalentChild::Level)
      .Field("LockImage", &TalentChild::LockImage);
}

void TalentChild::Refresh(const TalentData* talent, bool select) {
  if (!talent) return;
  SetText(Name.Get(), GlobalData::GetText(talent->Name));
  SetSprite(Icon.Get(), talent->Icon);
  SetText(Level.Get(), fmt::format("{}/{}", talent->Level, talent->MaxLevel));
  // Fullness is tested before emptiness, so a talent whose MaxLevel is 0 shows gold rather than
  // grey. With MaxLevel 5, level 0 is grey, 3 is white and 5 is gold.
  const Color tint = talent->Level >= talent->MaxLevel ? kFull
                     : talent->Level == 0              ? kUnbought
                                                       : Color{1, 1, 1, 1};
  if (Icon) Icon->SetColor(tint);
  if (Name) Name->SetColor(tint);
  if (Level) Level->SetColor(tint);
  SetActive(SelectImage.Get(), select);
  SetActive(LockImage.Get(), !talent->Unlock);
}

void TalentLayer::Reflect(Schema<TalentLayer>& schema) {
  schema.Field("LayerName", &TalentLayer::LayerName)
      .Field("LayerInfo", &TalentLayer::LayerInfo)
      .Field("Skills", &TalentLayer::Skills);
}

void TalentPanel::Reflect(Schema<TalentPanel>& schema) {
  schema.Field("InfoRoot", &TalentPanel::InfoRoot)
      .Field("TanlentPart", &TalentPanel::TanlentPart)
      .Field("TalentName", &TalentPanel::TalentName)
      .Field("TalentDescribe", &TalentPanel::TalentDescribe)
      .Field("TalentLevel", &TalentPanel::TalentLevel)
      .Field("TanletIcon", &TalentPanel::TanletIcon)
      .Field("AttributeName", &TalentPanel::AttributeName)
      .Field("AttributeValue", &TalentPanel::AttributeValue)
      .Field("AttributeSlider", &TalentPanel::AttributeSlider)
      .Field("ResetButtonName", &TalentPanel::ResetButtonName)
      .Field("UpgradeCostObject", &TalentPanel::UpgradeCostObject)
      .Field("UpgrageCostValue", &TalentPanel::UpgrageCostValue)
      .Field("UpgradeButton", &TalentPanel::UpgradeButton)
      .Field("UpgradeName", &TalentPanel::UpgradeName)
      .Field("Layers", &TalentPanel::Layers)
      .Field("LayerName", &TalentPanel::LayerName)
      .Field("TalentTreeID", &TalentPanel::TalentTreeID)
      .Field("LeftAnchor", &TalentPanel::LeftAnchor)
      .Field("RightAnchor", &TalentPanel::RightAnchor)
      .Field("curEffect", &TalentPanel::curEffect)
      .Field("effectAni", &TalentPanel::effectAni)
      .Handler("ClickOnUpgrade", &TalentPanel::ClickOnUpgrade)
      .Handler("ClickOnReset", &TalentPanel::ClickOnReset);
}

std::string TalentPanel::Bonus(int value) { return fmt::format("+{}%", static_cast<float>(value) * 0.01f); }

// Cells are numbered from 1 for the data manager while the vectors count from 0, so
// Layers[0]->Skills[2] is bound to SelectTalent(1, 3). Empty references are skipped without
// shifting the numbers of the cells after them.
void TalentPanel::OnCreate() {
  for (size_t layer = 0; layer < Layers.size(); ++layer) {
    if (!Layers[layer]) continue;
    for (size_t cell = 0; cell < Layers[layer]->Skills.size(); ++cell) {
      TalentChild* child = Layers[layer]->Skills[cell].Get();
      if (auto* button = child ? child->Owner().Get<Button>() : nullptr)
        button->click = Binding(this, &TalentPanel::SelectTalent, static_cast<int>(layer) + 1,
                                static_cast<int>(cell) + 1);
    }
  }
}

// TalentTreeID and CurrentTalent have to be set before the two refreshes, which read them. A
// TalentTreeID loaded through the schema is replaced here by 1.
void TalentPanel::OnEnable() {
  CloseEffect();
  TalentTreeID = 1;
  CurrentTalent = TalentDataManager::GetTalentData(TalentTreeID, 1, 1);
  SetText(ResetButtonName.Get(), GlobalData::GetText("RESET"));
  RefreshButtons();
  RefreshInfo();
  CellStrip::SlideIn(TanlentPart.Get(), RightAnchor.Get(), kTreeFrom, kSlideSeconds);
  // SlideIn can give back no tween; OnSlideEnd then runs at once, so the guide check does not
  // depend on the animation.
  if (Tween* slide = CellStrip::SlideIn(InfoRoot.Get(), LeftAnchor.Get(), kInfoFrom, kSlideSeconds))
    slide->OnComplete(*this, [this] { OnSlideEnd(); });
  else
    OnSlideEnd();
}

void TalentPanel::CloseEffect() { SetActive(curEffect.Get(), false); }

void TalentPanel::RefreshButtons() {
  for (size_t layer = 0; layer < Layers.size(); ++layer) {
    TalentLayer* row = Layers[layer].Get();
    if (!row) continue;
    const int tier = static_cast<int>(layer) + 1;
    if (layer < LayerName.size()) SetText(row->LayerName.Get(), GlobalData::GetText(LayerName[layer]));
    if (TalentDataManager::isTierUnlocked(TalentTreeID, tier)) {
      SetText(row->LayerInfo.Get(),
              fmt::format("{}/{}", TalentDataManager::GetCurrentPoints(TalentTreeID, tier),
                          TalentDataManager::GetTotalPoints(TalentTreeID, tier)));
      if (row->LayerInfo) row->LayerInfo->SetColor(kOpen);
    } else {
      // Tiers count from 1, so the 0 passed here does not ask for this tier's own points. Its
      // result is set against the points the tier needs: 4 of 10 ends the line in (4/10).
      SetText(row->LayerInfo.Get(), fmt::format("{}({}/{})", GlobalData::GetText("NEED_TANLET_POINT"),
                                                TalentDataManager::GetCurrentPoints(TalentTreeID, 0),
                                                TalentDataManager::GetUnlockNeedPoints(TalentTreeID, tier)));
      if (row->LayerInfo) row->LayerInfo->SetColor(kClosed);
    }
    for (size_t cell = 0; cell < row->Skills.size(); ++cell) {
      const TalentData* talent =
          TalentDataManager::GetTalentData(TalentTreeID, tier, static_cast<int>(cell) + 1);
      if (row->Skills[cell]) row->Skills[cell]->Refresh(talent, talent && talent == CurrentTalent);
    }
  }
}

void TalentPanel::RefreshInfo() {
  const TalentData* talent = CurrentTalent;
  if (!talent) return;
  SetText(TalentName.Get(), GlobalData::GetText(talent->Name));
  SetText(TalentDescribe.Get(), GlobalData::GetText(talent->Describe));
  SetSprite(TanletIcon.Get(), talent->Icon);
  SetText(TalentLevel.Get(), GlobalData::GetText("LEVEL") + std::to_string(talent->Level));
  SetText(AttributeName.Get(), GlobalData::GetText(talent->Name));
  const int now = Rows::At(talent->Value, talent->Level);
  if (AttributeSlider) {
    // At least 1, so a talent whose top value is 0 does not give the slider an empty range.
    AttributeSlider->SetMaxValue(static_cast<float>(std::max(Rows::At(talent->Value, talent->MaxLevel), 1)));
    AttributeSlider->SetValueQuietly(static_cast<float>(now));
  }
  SetText(AttributeValue.Get(), Bonus(now));
  const bool full = talent->Level >= talent->MaxLevel;
  if (UpgradeButton) {
    UpgradeButton->Owner().SetActive(talent->Unlock);
    UpgradeButton->SetInteractable(!full);
  }
  SetActive(UpgradeCostObject.Get(), talent->Unlock && !full);
  if (!talent->Unlock) return;
  SetText(UpgradeName.Get(), GlobalData::GetText(full ? "LEVELMAX" : "UPGRADE"));
  if (!full) {
    SetText(UpgrageCostValue.Get(), std::to_string(TalentDataManager::GetUpgradeCost(TalentTreeID)));
    if (FunctionPage* hangar = FunctionPage::Instance()) hangar->CheckTip(3);
  }
}

// A lookup that finds nothing keeps the previous selection. RefreshButtons is needed as well as
// RefreshInfo because the selection mark has to move from the old cell to the new one.
void TalentPanel::SelectTalent(int tier, int index) {
  UiSound::Confirm();
  if (TalentData* talent = TalentDataManager::GetTalentData(TalentTreeID, tier, index))
    CurrentTalent = talent;
  RefreshInfo();
  RefreshButtons();
}

// Two ways lead to Upgrade. While the teaching page is active the point costs nothing: the page is
// taken down and no cost is logged. Otherwise the price is spent first, and a refusal from Spend
// ends the click before the effect, the logs and the level change.
void TalentPanel::ClickOnUpgrade() {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(audio->TalentUpClip);
  TalentData* talent = CurrentTalent;
  if (!talent) return;
  UITeachPage* guide = curTeachPage.Get();
  // SetFirstTalent(0) ends the pending state, so OnSlideEnd does not open the guide again on a
  // later visit.
  if (guide && guide->Owner().IsActive()) {
    // The guide's first point is free.
    if (GlobalData* global = GlobalData::Instance()) global->SetFirstTalent(0);
    if (guide->Button) {
      guide->Button->SetActive(false);
      guide->Button->Destroy();
      guide->Button = nullptr;
    }
    if (UiManager* ui = UiManager::Instance()) ui->SetTopEnable(true, true);
    guide->Close();
    curTeachPage = nullptr;
    // Tested after the page is closed, so the guide goes away even when the talent cannot take the
    // point.
    if (!talent->Unlock || talent->Level >= talent->MaxLevel) return;
  } else {
    const int cost = TalentDataManager::GetUpgradeCost(TalentTreeID);
    if (!talent->Unlock || talent->Level >= talent->MaxLevel) return;
    if (!HangarJobs::Spend(CommonDataType::DNA, cost)) return;
    if (curEffect) {
      curEffect->SetActive(true);
      if (effectAni) {
        effectAni->Play();
        effectAni->Restart("2");
      }
    }
    GameLogManager::SendCostLog(3, cost, 3, 2);
    GameLogManager::SendPageLog("TalentTree", "Upgrade");
  }
  // Both ways arrive here with a talent that is unlocked and below its maximum. The refreshes must
  // follow the upgrade, since they read the new level.
  TalentDataManager::Upgrade(talent->ID);
  if (UiManager* ui = UiManager::Instance()) ui->RefreshTopBar();
  RefreshInfo();
  RefreshButtons();
}

// The payment may finish after this panel is gone, so the callback holds a Ref and asks it again
// instead of capturing this. Without a live panel it resets tree 1 directly, the tree OnEnable
// selects, and has no panel to redraw. The log entry marks the popup being requested, not a
// payment.
void TalentPanel::ClickOnReset() {
  UiSound::Confirm();
  UiManager* ui = UiManager::Instance();
  if (!ui) return;
  Ref<TalentPanel> panel = this;
  ui->ShowPayPromot(CommonDataType::DIAMOND, kResetPrice, GlobalData::GetText("RESET"), [panel] {
    if (TalentPanel* live = panel.Get()) {
      live->SuccessReset();
    } else {
      TalentDataManager::Reset(1);
    }
  });
  GameLogManager::SendPageLog("FunctionPage", "PayPromptPopup");
}

void TalentPanel::SuccessReset() {
  TalentDataManager::Reset(TalentTreeID);
  if (UiManager* ui = UiManager::Instance()) ui->RefreshTopBar();
  CurrentTalent = TalentDataManager::GetTalentData(TalentTreeID, 1, 1);
  RefreshInfo();
  RefreshButtons();
}

// Opens the talent guide if it is due: firstTalent equal to 1 opens it, another value leaves the
// panel as it is. curTeachPage is cleared first, so ClickOnUpgrade does not take its free path
// because of a page from an earlier visit.
void TalentPanel::OnSlideEnd() {
  curTeachPage = nullptr;
  GlobalData* global = GlobalData::Instance();
  UiManager* ui = UiManager::Instance();
  if (!global || !ui || global->firstTalent != kGuidePending) return;
  auto& guide = ui->ShowPage<UITeachPage>(PageName::UITeachPage);
  curTeachPage = &guide;
  SetActive(guide.BootomPos.Get(), false);
  SetActive(guide.EffectObj.Get(), true);
  guide.type = TeachUIType::Talent;
  guide.RefreshPage();
  if (UpgradeButton) {
    Object& target = guide.ProduceGo(UpgradeButton->Owner());
    target.SetActive(false);
    guide.Button = &target;
  }
  TalentChild* first =
      !Layers.empty() && Layers[0] && !Layers[0]->Skills.empty() ? Layers[0]->Skills[0].Get() : nullptr;
  if (guide.BootomPos && first) {
    guide.BootomPos->SetActive(true);
    guide.BootomPos->SetPosition(first->Owner().Position());
  }
  SetActive(guide.EffectObj.Get(), false);
  // A cell may have been clicked during the slide, so the selection is put back on the first
  // talent: the free point goes to CurrentTalent.
  CurrentTalent = TalentDataManager::GetTalentData(TalentTreeID, 1, 1);
  if (auto* cell = dynamic_cast<TalentChild*>(guide.curTalent.Get())) cell->Refresh(CurrentTalent, true);
  RefreshButtons();
}
