/*
 * Lists the achievements as cells in a sideways scroller and pays out their awards. The page makes
 * one cell for each entry of AchievementDataManager when it is created, and Refresh later feeds
 * the entries to the cells by index, so both must keep the same order. A cell shows its entry as
 * completed, ready to collect or in progress, and its button leads to GetAward. Ordinary awards
 * are collected on the spot and the page refreshes; box awards close the page and open the box
 * page.
 */
#include "game/ui/progression/AchievementPage.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/AchievementDataManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/ui/frontend/UiSound.h"
#include "game/ui/progression/RewardPictures.h"

REGISTER_COMPONENT(AchievementChild);
REGISTER_COMPONENT(AchievementPage);

using namespace DataCenter;

namespace {

// Both ends are included: awards 401, 402 and 403 take the box route in GetAward.
constexpr int kFirstBox = 401, kLastBox = 403;
constexpr float kFadeSeconds = 0.4f;

void Show(Component* part, bool shown) {
  if (part) part->Owner().SetActive(shown);
}

}  // namespace

void AchievementChild::Reflect(Schema<AchievementChild>& schema) {
  schema.Field("CurrentPage", &AchievementChild::CurrentPage)
      .Field("AchievementName", &AchievementChild::AchievementName)
      .Field("AchievementIcon", &AchievementChild::AchievementIcon)
      .Field("Describe", &AchievementChild::Describe)
      .Field("ProgressText", &AchievementChild::ProgressText)
      .Field("ProgressSlider", &AchievementChild::ProgressSlider)
      .Field("AwardButton", &AchievementChild::AwardButton)
      .Field("AwardIcon", &AchievementChild::AwardIcon)
      .Field("AwardName", &AchievementChild::AwardName)
      .Field("Compeleted", &AchievementChild::Compeleted)
      .Field("AwardCount", &AchievementChild::AwardCount);
}

// Fills the cell for one of three states, and may be called again on the same cell at any time.
// Each state therefore sets parts both visible and hidden, so that nothing of the former state
// stays behind.
void AchievementChild::init(AchievementData* data) {
  if (!data) return;
  // A level counts only if it has a target, an award and an amount, so the shortest list decides.
  // With none the cell is left alone, which also keeps the clamp below from getting an upper bound
  // of -1.
  const int levels =
      static_cast<int>(std::min({data->TargetValue.size(), data->AwardItem.size(), data->AwardCount.size()}));
  if (levels == 0) return;
  // A completed entry shows the level before data->Level. With three levels, Level 3 and Completed
  // set, that is index 2, the last one. The clamp keeps other values inside the lists.
  const int level = std::clamp(data->Completed ? data->Level - 1 : data->Level, 0, levels - 1);
  if (AchievementName) AchievementName->SetText(GlobalData::GetText(data->Name));
  if (Describe) Describe->SetText(AchievementDataManager::GetDescribe(data));
  if (AchievementIcon) AchievementIcon->SetPicture(Asset<Texture>(RewardPicture(data->AwardItem[level])));
  Object* button = AwardButton ? &AwardButton->Owner() : nullptr;
  if (data->Completed) {
    Show(ProgressText.Get(), false);
    Show(ProgressSlider.Get(), false);
    Show(Compeleted.Get(), true);
    if (Compeleted) Compeleted->SetText(GlobalData::GetText("COMPELETED"));
    if (AwardButton) AwardButton->SetInteractable(false);
    SetActive(button, false);
    if (AwardName) AwardName->SetText(GlobalData::GetText("GET_REWARD"));
    Show(AchievementName.Get(), true);
    Show(Describe.Get(), true);
    Show(AwardCount.Get(), false);
  } else {
    if (AwardCount) AwardCount->SetText(fmt::format("X{}", data->AwardCount[level]));
    Show(AwardCount.Get(), true);
    Show(Compeleted.Get(), false);
    // The goal is met but the award not yet taken: the progress and the description make way for
    // the button.
    if (data->Reached) {
      Show(ProgressText.Get(), false);
      Show(ProgressSlider.Get(), false);
      if (AwardButton) AwardButton->SetInteractable(true);
      SetActive(button, true);
      if (AwardIcon) AwardIcon->SetPicture(Asset<Texture>(RewardPicture(data->AwardItem[level])));
      if (AwardName) AwardName->SetText(GlobalData::GetText("GET_REWARD"));
      Show(Describe.Get(), false);
    } else {
      if (ProgressText)
        ProgressText->SetText(fmt::format("{}/{}", data->CurrentValue, data->TargetValue[level]));
      Show(ProgressText.Get(), true);
      if (ProgressSlider) {
        // The maximum goes in before the value, so the value is placed on this level's scale and
        // not on that of the level shown before.
        ProgressSlider->SetMaxValue(static_cast<float>(data->TargetValue[level]));
        ProgressSlider->SetValueQuietly(static_cast<float>(data->CurrentValue));
        Show(ProgressSlider.Get(), true);
      }
      SetActive(button, false);
      Show(AchievementName.Get(), true);
      Show(Describe.Get(), true);
    }
  }
  if (AwardButton) {
    // init runs on each page refresh, so the old handler must go first; otherwise one tap would
    // call GetAward once for each refresh so far. The handler keeps the raw data pointer, which
    // relies on the manager holding on to its entry.
    AwardButton->clicked.Clear();
    Ref<AchievementChild> self = this;
    AwardButton->clicked.Subscribe(*this, [self, data] {
      if (self) self->GetAward(data);
    });
  }
}

void AchievementChild::GetAward(AchievementData* data) {
  UiSound::Confirm();
  // Taken once: the level's goal must be met and its award not yet taken.
  if (!data || data->Completed || !data->Reached) return;
  // Here the level is used as it stands, without the clamp of init, so it is checked against all
  // three lists before any of them is read.
  const int level = data->Level;
  if (level < 0 || level >= static_cast<int>(data->TargetValue.size()) ||
      level >= static_cast<int>(data->AwardItem.size()) || level >= static_cast<int>(data->AwardCount.size()))
    return;
  if (data->CurrentValue < data->TargetValue[level]) return;
  // The award and its amount are read before EarnAward, which gets the same entry and may change
  // it.
  const int id = data->AwardItem[level], count = data->AwardCount[level];
  UiManager* ui = UiManager::Instance();
  AchievementDataManager::EarnAward(data);
  if (id < kFirstBox || id > kLastBox) {
    ItemDataManager::CollectItem(id, count);
    if (ui) {
      ui->ShowAward({id}, {count});
      ui->RefreshTopBar();
    }
    // Refreshing the page runs init again, so this cell moves on to its next state.
    if (CurrentPage) CurrentPage->Refresh();
    return;
  }
  ItemDataManager::SetCurrency(static_cast<CommonDataType>(id), count);
  if (CurrentPage) CurrentPage->Close();
  if (ui) {
    // CurrentPage is read after Close, so it is the page that is current once this one has gone.
    // That page is hidden before the box page opens.
    if (GamePage* current = ui->CurrentPage.Get()) current->Hide();
    ui->ShowPage(PageName::BoxPage);
  }
}

void AchievementPage::Reflect(Schema<AchievementPage>& schema) {
  schema.Base<GamePage>()
      .Field("TitleText", &AchievementPage::TitleText)
      .Field("scro", &AchievementPage::scro)
      .Field("AchievementRoot", &AchievementPage::AchievementRoot)
      .Field("ChildTemplate", &AchievementPage::ChildTemplate)
      .Field("ImageLeft", &AchievementPage::ImageLeft)
      .Field("ImageRight", &AchievementPage::ImageRight)
      .Field("canvasGroup", &AchievementPage::canvasGroup)
      .Handler("ClosePage", &AchievementPage::ClosePage)
      .Handler("OnValueChange", &AchievementPage::OnValueChange);
}

// Cells are added in the order of the data list, which Refresh relies on. Without a grid or a
// template the page stays empty and the scroll handler is not set either.
void AchievementPage::OnCreate() {
  if (!AchievementRoot || !ChildTemplate) return;
  Object& root = AchievementRoot->Owner();
  ToggleGroup* group = root.Get<ToggleGroup>();
  for (const auto& data : AchievementDataManager::Achievements()) {
    Object& made = Instantiate(*ChildTemplate, &root);
    made.SetName(fmt::format("#{:03}", data->ID));
    made.SetLocalPosition({0, 0, 0});
    made.SetLocalScale(Vec3(1));
    made.SetActive(true);
    auto& cell = made.Require<AchievementChild>();
    cell.CurrentPage = this;
    if (auto* toggle = made.Get<Toggle>(); toggle && group) toggle->SetGroup(group);
    AchievementChildren.emplace_back(&cell);
  }
  // The cells must exist and be active by now, because the grid is sized from its active children.
  InitScrollView(*AchievementRoot, true);
  if (scro) {
    Ref<AchievementPage> page = this;
    scro->changed.Subscribe(*this, [page](Vec2) {
      if (page) page->OnValueChange();
    });
  }
}

// Only the scrolling axis is resized. Seven active cells give 7 / 2 + 7 % 2 = 4 lines with 3 gaps;
// at a cell width of 200 and a spacing of 10 that is 830 plus the padding. With no cells the gap
// count stops at zero and only the padding remains.
void AchievementPage::InitScrollView(GridLayout& grid, bool isHorizontal) {
  auto* rect = RectTransform::Of(grid.Owner());
  if (!rect) return;
  int count = 0;
  for (const Object* child : grid.Owner().Children()) count += child->IsActiveSelf() ? 1 : 0;
  const int lines = count / 2 + count % 2;
  const int gaps = std::max(lines - 1, 0);
  Vec2 size = rect->LocalRect().Size();
  if (isHorizontal) {
    size.x = grid.cellSize.x * static_cast<float>(lines) + grid.cellSpacing.x * static_cast<float>(gaps) +
             grid.padding.x;
  } else {
    size.y = grid.cellSize.y * static_cast<float>(lines) + grid.cellSpacing.y * static_cast<float>(gaps) +
             grid.padding.w;
  }
  rect->SetSize(size);
}

int AchievementPage::GetUnitNum(const GridLayout& grid, bool isHorizontal) {
  const auto* rect = RectTransform::Of(grid.Owner());
  if (!rect) return 1;
  const Vec2 size = rect->LocalRect().Size();
  const float across = isHorizontal ? size.y : size.x;
  const float cell = isHorizontal ? grid.cellSize.y : grid.cellSize.x;
  const float spacing = isHorizontal ? grid.cellSpacing.y : grid.cellSpacing.x;
  if (cell <= 0) return 1;
  // The first guess ignores the spacing, then the loop takes cells off until the gaps fit too. For
  // 500 across, cells of 100 and a spacing of 10, five cells need 540 and four need 430, so the
  // answer is 4. It never goes below 1.
  int n = static_cast<int>(across / cell);
  while (n >= 2 && across < spacing * static_cast<float>(n - 1) + cell * static_cast<float>(n)) --n;
  return std::max(n, 1);
}

void AchievementPage::OnActivate() {
  if (canvasGroup) {
    canvasGroup->SetAlpha(0);
    // The fade runs on unscaled time, so it also plays while game time stands still.
    Tween::Fade(*canvasGroup, 1, kFadeSeconds).SetUnscaled();
  }
  if (scro) scro->SetHorizontalPosition(0);
  // The arrows are set here to match the start of the list, without waiting for a scroll event.
  SetActive(ImageLeft.Get(), false);
  SetActive(ImageRight.Get(), true);
  Refresh();
}

void AchievementPage::Refresh() {
  GamePage::Refresh();
  if (TitleText) TitleText->SetText(GlobalData::GetText("ACHIEVEMENT"));
  const auto& achievements = AchievementDataManager::Achievements();
  // Stops at the shorter of the two lists, so an entry without a cell or a cell without an entry
  // is passed over.
  for (size_t i = 0; i < AchievementChildren.size() && i < achievements.size(); ++i) {
    if (AchievementChildren[i]) AchievementChildren[i]->init(achievements[i].get());
  }
}

void AchievementPage::OnValueChange() {
  if (!scro) return;
  const float position = scro->HorizontalPosition();
  // The small margins make a position such as 0.0005 count as the very start, so an arrow does not
  // linger at an end. In between, both arrows show.
  SetActive(ImageLeft.Get(), position > 0.001f);
  SetActive(ImageRight.Get(), position < 0.999f);
}

// The page that is current after closing is refreshed, so it can show what was collected here.
void AchievementPage::Close() {
  GamePage::Close();
  if (UiManager* ui = UiManager::Instance()) {
    if (GamePage* current = ui->CurrentPage.Get()) current->Refresh();
  }
}

// The close button's way out, with a sound. GetAward calls Close itself, since its own tap has
// already sounded.
void AchievementPage::ClosePage() {
  UiSound::Confirm();
  Close();
}
