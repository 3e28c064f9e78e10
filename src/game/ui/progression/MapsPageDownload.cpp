/*
 * Fetches the packages in AssetPaths one after another for the chapter on show and switches the
 * page between its download panel and its normal parts. AssetIndex drives it all: in range it
 * names the package to fetch, out of range it means there is nothing to do. DownLoad requests one
 * package, and its success callback moves the index on and calls DownLoad again until the list
 * runs out. The chapter's download record says whether a fetch is under way, so it has to be
 * written before RefreshDownloadPart reads it.
 */
#include <fmt/core.h>

#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "game/foundation/AssetBundleManager.h"
#include "game/foundation/AssetDownloadManager.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/LevelPassGiftSystem.h"
#include "game/publisher/GameLogManager.h"
#include "game/ui/progression/MapButtons.h"
#include "game/ui/progression/MapsPage.h"

using DataCenter::AssetDownloadData;
using DataCenter::AssetDownloadManager;

namespace {

constexpr float kMessageSeconds = 0.5f;

}  // namespace

// Counts from 1 for the player: with AssetIndex 0 and three packages the text starts with "(1/3)".
std::string MapsPage::DownloadCount() const {
  return fmt::format("({}/{}){}", AssetIndex + 1, AssetPaths.size(), GlobalData::GetText("DOWNLOAD_TIP"));
}

void MapsPage::RefreshDownloadPart() {
  // Download records are keyed by chapter number from 1, while PageIndex counts from 0.
  const AssetDownloadData* record = AssetDownloadManager::GetDownloadData(PageIndex + 1);
  MapChapter* chapter =
      PageIndex < static_cast<int>(MapChapters.size()) ? MapChapters[PageIndex].Get() : nullptr;
  if (AssetIndex < 0 || AssetIndex >= static_cast<int>(AssetPaths.size())) {
    SetActive(DownloadPart.Get(), false);
    if (chapter && !chapter->Owner().IsActiveSelf()) chapter->Owner().SetActive(true);
    if (InfoPart && !InfoPart->IsActiveSelf()) InfoPart->SetActive(true);
    // The gift button comes back only while there is a current gift; the chapter and the info
    // panel return unconditionally.
    if (LevelPassGiftButton && !LevelPassGiftButton->IsActiveSelf() &&
        DataCenter::LevelPassGiftSystem::GetCurrentData())
      LevelPassGiftButton->SetActive(true);
    return;
  }
  SetActive(DownloadPart.Get(), true);
  HideSpecialCheckpoints();
  if (chapter) chapter->Owner().SetActive(false);
  SetActive(InfoPart.Get(), false);
  SetActive(LevelPassGiftButton.Get(), false);
  // A chapter without a record counts as not downloading, so the panel offers to start.
  const bool downloading = record && record->Downloading;
  SetActive(ConfirmDownloadButton.Get(), !downloading);
  SetActive(CancelDownloadButton.Get(), downloading);
  if (DownloadSlider) DownloadSlider->Owner().SetActive(downloading);
  if (DownProgress) DownProgress->Owner().SetActive(downloading);
  if (DownTitle) DownTitle->SetText(GlobalData::GetText("DOWNLOAD_TITLE"));
  if (ConfirmDownloadText) ConfirmDownloadText->SetText(GlobalData::GetText("DOWNLOAD"));
  if (DownProgress) DownProgress->SetText(DownloadCount());
}

void MapsPage::ClickOnDownload() {
  if (IsAction) return;
  GameLogManager::SendPageLog("StartDownload", "null");
  // DownLoad marks the record first; refreshing before it would still show the confirm button.
  DownLoad();
  RefreshDownloadPart();
}

void MapsPage::DownLoad() {
  AssetBundleManager* bundles = AssetBundleManager::Instance();
  if (!bundles || AssetIndex < 0 || AssetIndex >= static_cast<int>(AssetPaths.size())) return;
  // The chapter's record says a fetch is under way until it ends, so the panel offers to cancel it.
  AssetDownloadManager::SetDownloadingState(PageIndex + 1, true);
  // Held by value, so the callbacks clear the record of this chapter even if PageIndex has changed
  // by then.
  const int chapter = PageIndex + 1;
  Ref<MapsPage> page = this;
  bundles->DownLoadAssetBundle(
      AssetPaths[AssetIndex],
      [page](float progress) {
        if (page && page->DownloadSlider) page->DownloadSlider->SetValue(progress);
      },
      [page, chapter] {
        if (!page) return;
        MapsPage& map = *page;
        UiManager* ui = UiManager::Instance();
        // With three packages, the one at index 2 is the last: the index becomes 3, out of range,
        // and RefreshPage then finds nothing left to fetch.
        if (map.AssetIndex >= static_cast<int>(map.AssetPaths.size()) - 1) {
          map.AssetIndex = static_cast<int>(map.AssetPaths.size());
          AssetDownloadManager::SetDownloadingState(chapter, false);
          GameLogManager::SendPageLog("DownloadComplete", "null");
          if (ui) ui->ShowMessage(GlobalData::GetText("DOWNLOAD_COMPLETE"), kMessageSeconds);
          map.RefreshPage();
          return;
        }
        ++map.AssetIndex;
        if (map.DownProgress) map.DownProgress->SetText(map.DownloadCount());
        map.DownLoad();
      },
      [page, chapter] {
        // Cleared before the page is tested, so a failure ends the record even when the page is
        // gone. AssetIndex stays put, and another start asks for the same package.
        AssetDownloadManager::SetDownloadingState(chapter, false);
        if (!page) return;
        if (UiManager* ui = UiManager::Instance())
          ui->ShowMessage(GlobalData::GetText("DOWNLOAD_FAILD"), kMessageSeconds);
        GameLogManager::SendPageLog("DownloadComplete", std::to_string(page->AssetIndex + 1));
        page->RefreshDownloadPart();
      });
}

void MapsPage::ClickOnCancelDownload() {
  if (IsAction) return;
  UiManager* ui = UiManager::Instance();
  if (!ui) return;
  Ref<MapsPage> page = this;
  // Nothing stops until the player confirms. The fetch is cancelled before the record is cleared,
  // and AssetIndex is left alone here.
  ui->ShowRemind("CANCEL_DOWNLOAD_TIP", "CONFIRM",
                 [page] {
                   if (AssetBundleManager* bundles = AssetBundleManager::Instance())
                     bundles->CancleDownLoad();
                   if (!page) return;
                   AssetDownloadManager::SetDownloadingState(page->PageIndex + 1, false);
                   page->RefreshDownloadPart();
                 },
                 {});
}
