/*
 * Opens the download page for a chapter, but only when at least one of the chapter's packages does
 * not exist yet.
 */
#include "game/ui/progression/AssetDownloadPage.h"

REGISTER_COMPONENT(AssetDownloadPage);

#include "game/foundation/AssetBundleManager.h"
#include "game/foundation/AssetDownloadManager.h"
#include "game/foundation/UiManager.h"
#include "game/publisher/GameLogManager.h"

void UiManager::ShowAssetDownloadPage(int chapter) {
  DataCenter::AssetDownloadData* row = DataCenter::AssetDownloadManager::GetDownloadData(chapter);
  const AssetBundleManager* bundles = AssetBundleManager::Instance();
  if (!row || !bundles) return;
  const std::vector<std::string> names = DataCenter::AssetDownloadManager::GetAssetPath(*row);
  int index = -1;
  // The index < 0 test ends the search at the first gap: with packages 0 and 1 present and 2
  // absent, index becomes 2 and later ones go unchecked. If it stays -1, no page opens.
  for (int i = 0; i < static_cast<int>(names.size()) && index < 0; ++i) {
    if (!bundles->IsAssetBundleExist(names[i])) index = i;
  }
  if (index < 0) return;
  ShowPage<AssetDownloadPage>(PageName::AssetDownloadPage, [&](AssetDownloadPage& page) {
    GameLogManager::SendPageLog("AssetDownloadPage", "null");
    page.Init(chapter, row, index);
  });
}
