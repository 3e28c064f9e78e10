/*
 * Lists the log-on awards, one row per award, and pays each once plus a second time for watching
 * an advert. OnCreate builds the rows in the order of the award table, Refresh redraws them by
 * index, and a row's button calls GetAward with the award's ID. The state and ReceiveTimes of the
 * shared LogonAward records decide what a row shows and what a click does. Closing offers the
 * second helping too while it is still open, through a prompt. Both advert paths check the record
 * again when the advert returns, then go through GrantAgain.
 */
#include "game/ui/progression/LogonAwardPage.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/foundation/datacenter/LogonAwardSystem.h"
#include "game/foundation/datacenter/WeaponDataManager.h"
#include "game/publisher/Advertisement.h"
#include "game/ui/frontend/UiSound.h"
#include "game/ui/progression/RewardPictures.h"

REGISTER_COMPONENT(LogonAwardChild);
REGISTER_COMPONENT(LogonAwardPage);

using namespace DataCenter;

namespace {

constexpr int kWeapons = 2000, kLastWeapon = 2999, kGold = 1;

// Both ends count: 2000 and 2999 are weapons, 1999 and 3000 are not.
bool IsWeapon(int id) { return id >= kWeapons && id <= kLastWeapon; }

// Falls back to white when the color list is shorter than the index asked for, so an incomplete
// list does not read out of bounds.
Color Entry(const std::vector<Color>& colors, size_t i) {
  return i < colors.size() ? colors[i] : Color{1, 1, 1, 1};
}

// Grants the award a second time, counts it and lists it; the page is refreshed when it still stands.
void GrantAgain(LogonAward& award) {
  // Raised before anything is paid, from 1 to 2, so a later advert callback that checks for 1
  // finds the helping gone.
  ++award.ReceiveTimes;
  const auto [id, count] = LogonAwardPage::SecondHelping(award);
  ItemDataManager::CollectItem(id, count);
  if (UiManager* ui = UiManager::Instance()) {
    ui->RefreshTopBar();
    ui->ShowAward({id}, {count});
  }
}

}  // namespace

void LogonAwardChild::Reflect(Schema<LogonAwardChild>& schema) {
  schema.Field("Name", &LogonAwardChild::Name)
      .Field("Count", &LogonAwardChild::Count)
      .Field("Icon", &LogonAwardChild::Icon)
      .Field("ReceiveButton", &LogonAwardChild::ReceiveButton)
      .Field("NameRoot", &LogonAwardChild::NameRoot)
      .Field("VedioImage", &LogonAwardChild::VedioImage)
      .Field("ButtonName", &LogonAwardChild::ButtonName)
      .Field("TextColor", &LogonAwardChild::TextColor);
}

// Sets every state-dependent part in each branch, because the same row is drawn again after its
// award changes and would otherwise keep leftovers from the old state. TextColor is read by
// position: 0 for locked counts and the received caption, 1 for captions on a live button, 2 for
// counts that can be taken.
void LogonAwardChild::init(const LogonAward& data) {
  if (Name) Name->SetText(GlobalData::GetText(data.Name));
  if (Count) Count->SetText(fmt::format("X {}", data.AwardCount));
  if (Icon) {
    Icon->SetPicture(Asset<Texture>(RewardPicture(data.AwardItem)));
    const bool weapon = IsWeapon(data.AwardItem);
    // The else values matter too: they put the icon upright at normal size for anything that is
    // not a weapon.
    Icon->Owner().SetLocalEuler({0, 0, weapon ? -45.0f : 0.0f});
    Icon->Owner().SetLocalScale(Vec3(weapon ? 1.4f : 1.0f));
  }
  Object* button = ReceiveButton ? &ReceiveButton->Owner() : nullptr;
  auto caption = [this](std::string_view key, size_t color) {
    if (!ButtonName) return;
    ButtonName->SetText(GlobalData::GetText(key));
    ButtonName->SetColor(Entry(TextColor, color));
  };
  switch (data.State) {
    case LogonAward::Locked:
      SetActive(button, false);
      SetActive(NameRoot.Get(), false);
      SetActive(VedioImage.Get(), false);
      if (Count) {
        Count->Owner().SetActive(true);
        Count->SetColor(Entry(TextColor, 0));
      }
      break;
    case LogonAward::Receivable:
      SetActive(button, true);
      SetActive(NameRoot.Get(), true);
      SetActive(VedioImage.Get(), false);
      caption("RECEIVE", 1);
      if (Count) {
        Count->Owner().SetActive(true);
        Count->SetColor(Entry(TextColor, 2));
      }
      break;
    default:
      // Exactly one receipt leaves the advert offer open, so the button stays with "ONCE AGAIN".
      // After GrantAgain the count is 2 and the row falls to the plain "RECEIVED" look with no
      // button.
      if (data.ReceiveTimes == 1) {
        SetActive(NameRoot.Get(), true);
        SetActive(button, true);
        SetActive(VedioImage.Get(), true);
        caption("ONCE AGAIN", 1);
        if (Count) {
          Count->Owner().SetActive(true);
          Count->SetColor(Entry(TextColor, 2));
        }
      } else {
        SetActive(NameRoot.Get(), true);
        SetActive(button, false);
        SetActive(VedioImage.Get(), false);
        if (Count) Count->Owner().SetActive(false);
        caption("RECEIVED", 0);
      }
      break;
  }
  Owner().SetActive(true);
}

void LogonAwardPage::Reflect(Schema<LogonAwardPage>& schema) {
  schema.Base<GamePage>()
      .Field("Content", &LogonAwardPage::Content)
      .Field("ChildTemplate", &LogonAwardPage::ChildTemplate)
      .Field("AwardsRoot", &LogonAwardPage::AwardsRoot)
      .Field("TitleName", &LogonAwardPage::TitleName)
      .Field("DownTag", &LogonAwardPage::DownTag)
      .Field("TopTag", &LogonAwardPage::TopTag)
      .Field("FinalAwardName", &LogonAwardPage::FinalAwardName)
      .Field("FinalAwardDescribe", &LogonAwardPage::FinalAwardDescribe)
      .Field("FinalAwardPower", &LogonAwardPage::FinalAwardPower)
      .Field("FinalAwardIcon", &LogonAwardPage::FinalAwardIcon)
      .Handler("GetAward", &LogonAwardPage::GetAward)
      .Handler("ClickOnClose", &LogonAwardPage::ClickOnClose)
      .Handler("OnValueChange", &LogonAwardPage::OnValueChange);
}

// A weapon is not given twice; its second helping is kWeaponStandIn of item 1. Other awards repeat
// in full, so 50 of item 2 gives another 50.
std::pair<int, int> LogonAwardPage::SecondHelping(const LogonAward& award) {
  if (IsWeapon(award.AwardItem)) return {kGold, kWeaponStandIn};
  return {award.AwardItem, award.AwardCount};
}

void LogonAwardPage::OnCreate() {
  LogonParentIndex = std::clamp((LogonAwardSystem::GetLogonDays() - 1) / kPerLine, 0, 4);
  if (!AwardsRoot || !ChildTemplate) return;
  if (auto* rect = RectTransform::Of(*AwardsRoot)) rect->SetSize({760, 1210});
  for (const auto& award : LogonAwardSystem::LogonAwards()) {
    Object& made = Instantiate(*ChildTemplate, AwardsRoot.Get());
    made.SetName(fmt::format("Day{}", award->ID));
    made.SetLocalScale(Vec3(1));
    made.SetActive(true);
    auto& row = made.Require<LogonAwardChild>();
    if (row.ReceiveButton) {
      // The click passes the award's ID, not the row's position, since GetAward looks the award up
      // by it. The copy and the Ref keep the handler valid after this loop ends.
      const int id = award->ID;
      Ref<LogonAwardPage> page = this;
      row.ReceiveButton->clicked.Subscribe(*this, [page, id] {
        if (page) page->GetAward(id);
      });
    }
    LogonAwardChildren.emplace_back(&row);
  }
}

void LogonAwardPage::Show() {
  GamePage::Show();
  if (Content) {
    Content->SetAlpha(0);
    Tween::Fade(*Content, 1, kFadeSeconds).SetUnscaled();
  }
}

void LogonAwardPage::Refresh() {
  if (TitleName) TitleName->SetText(GlobalData::GetText("DAILY_LOGON_AWARD"));
  // Each refresh moves the list back to the line chosen in OnCreate, dropping any scrolling done
  // since.
  const float y = static_cast<float>(LogonParentIndex * kLineHeight + kFirstLine);
  if (AwardsRoot) AwardsRoot->SetLocalPosition({0, y, 0});
  ShowArrows(y);
  RefreshFinalAward();
  const auto& awards = LogonAwardSystem::LogonAwards();
  // Row i belongs to award i, which holds because OnCreate adds the rows in table order.
  for (size_t i = 0; i < LogonAwardChildren.size() && i < awards.size(); ++i) {
    if (LogonAwardChildren[i]) LogonAwardChildren[i]->init(*awards[i]);
  }
}

void LogonAwardPage::ShowArrows(float y) {
  SetActive(TopTag.Get(), y > kTopArrowFrom);
  SetActive(DownTag.Get(), y < kDownArrowTo);
}

void LogonAwardPage::OnValueChange() {
  if (AwardsRoot) ShowArrows(AwardsRoot->LocalPosition().y);
}

// Checks the position every frame, so the arrows follow the list even when no scroll event
// arrives.
void LogonAwardPage::OnFrame() { OnValueChange(); }

void LogonAwardPage::RefreshFinalAward() {
  const auto& awards = LogonAwardSystem::LogonAwards();
  // With too few awards, or a final award that is not a weapon, the panel keeps what it showed
  // before.
  if (static_cast<int>(awards.size()) <= kFinalAwardRow) return;
  const WeaponData* weapon = WeaponDataManager::GetWeaponData(awards[kFinalAwardRow]->AwardItem);
  if (!weapon) return;
  if (FinalAwardName)
    FinalAwardName->SetText(fmt::format("{}<size=24>({})</size>", GlobalData::GetText(weapon->Name),
                                        GlobalData::GetText(EnumName(weapon->Type))));
  if (FinalAwardDescribe) FinalAwardDescribe->SetText(GlobalData::GetText("LOGON_THIRTY_DAYS_AWARD"));
  if (FinalAwardPower)
    FinalAwardPower->SetText(fmt::format("{} : {}", GlobalData::GetText("POWER_MAX"),
                                         WeaponDataManager::GetMaxFightingStrength(weapon)));
  if (FinalAwardIcon) FinalAwardIcon->SetPicture(Asset<Texture>(RewardPicture(weapon->ID)));
}

void LogonAwardPage::GetAward(int index) {
  UiSound::Confirm();
  LogonAward* award = LogonAwardSystem::GetLogonAward(index);
  if (!award) return;
  UiManager* ui = UiManager::Instance();
  if (award->State == LogonAward::Receivable) {
    ItemDataManager::CollectItem(award->AwardItem, award->AwardCount);
    // Must come before Refresh, which draws the row from the award's new state.
    LogonAwardSystem::SetAwardReceived(award);
    if (ui) {
      ui->RefreshTopBar();
      ui->ShowAward({award->AwardItem}, {award->AwardCount});
    }
    Refresh();
  } else if (award->State == LogonAward::Received && award->ReceiveTimes == 1) {
    // The page may be gone when the advert ends, so it is held by Ref and tested. The award is a
    // plain pointer and must outlive the advert.
    Ref<LogonAwardPage> page = this;
    GlobalData::ShowAdvertisement(GAME_AD_POSITION::MAIN_PAGE,
                                  [page, award] {
                                    // Two adverts may be out at once; only the first to come back pays.
                                    if (award->State != LogonAward::Received || award->ReceiveTimes != 1)
                                      return;
                                    GrantAgain(*award);
                                    if (page) page->Refresh();
                                  },
                                  {});
  }
}

void LogonAwardPage::ClickOnClose() {
  UiSound::Cancel();
  UiManager* ui = UiManager::Instance();
  // Without a UI manager or an open second helping, the page closes at once; otherwise closing is
  // left to the prompt's callbacks.
  if (!ui || !LogonAwardSystem::CanReceiveAgain()) {
    Close();
    return;
  }
  Ref<LogonAwardPage> page = this;
  ui->ShowRemind(
      "RECEIVE_AGAIN", "WATCH",
      [page] {
        GlobalData::ShowAdvertisement(
            GAME_AD_POSITION::LOGON_PAGE,
            [page] {
              // Looked up again when the advert ends rather than captured earlier, so the checks
              // see the award as it stands then.
              LogonAward* today = LogonAwardSystem::GetCurrentLogonAward();
              if (!today || today->State != LogonAward::Received || today->ReceiveTimes != 1) return;
              // The log-on page closes by name, whatever stands over it by now.
              if (page && page->Owner().IsActiveSelf()) page->Close();
              GrantAgain(*today);
            },
            {});
      },
      [page] {
        if (page && page->Owner().IsActiveSelf()) page->Close();
      });
}

void LogonAwardPage::Close() {
  GamePage::Close();
  if (UiManager* ui = UiManager::Instance()) {
    // Runs after the base close, so the page that is current by then redraws with whatever was
    // just collected.
    if (GamePage* current = ui->CurrentPage.Get()) current->Refresh();
  }
}
