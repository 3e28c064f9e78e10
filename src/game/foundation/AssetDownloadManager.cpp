/*
 * Reads the "AssetData" table once and answers from its rows which packages a chapter needs and
 * whether a download for them is marked as running. Lookups and marking share the same row
 * objects, so a flag set here shows up through the pointers handed out.
 */
#include "game/foundation/AssetDownloadManager.h"

#include "game/foundation/datacenter/DataManager.h"

namespace DataCenter {

namespace {

struct AssetDownloadState {
  std::vector<std::unique_ptr<AssetDownloadData>> rows;
  bool read = false;
};

}  // namespace

void AssetDownloadData::Reflect(Schema<AssetDownloadData>& schema) {
  schema.Field("ID", &AssetDownloadData::ID)
      .Field("Describe", &AssetDownloadData::Describe)
      .Field("Chapter", &AssetDownloadData::Chapter)
      .Field("Scene", &AssetDownloadData::Scene)
      .Field("Path", &AssetDownloadData::Path);
}

const std::vector<std::unique_ptr<AssetDownloadData>>& AssetDownloadManager::AssetDatas() {
  AssetDownloadState& state = RunState<AssetDownloadState>();
  // A separate flag, rather than a test for empty rows, keeps an empty table from being read again
  // on each call.
  if (!state.read) {
    state.rows = DataManager::ParseXmlData<AssetDownloadData>("AssetData", "AssetDatas", "AssetData");
    state.read = true;
  }
  return state.rows;
}

// The row stays owned by the shared list; callers must not delete it.
AssetDownloadData* AssetDownloadManager::GetDownloadData(int chapter) {
  for (const auto& row : AssetDatas()) {
    if (row->Chapter == chapter) return row.get();
  }
  return nullptr;
}

std::vector<std::string> AssetDownloadManager::GetAssetPath(const AssetDownloadData& asset) {
  std::vector<std::string> names;
  // Trimming lets a path such as "a, b" yield "a" and "b".
  for (std::string_view name : Split(asset.Path, ',')) names.emplace_back(Trim(name));
  return names;
}

void AssetDownloadManager::SetDownloadingState(int chapter, bool state) {
  const AssetDownloadData* chapterRow = GetDownloadData(chapter);
  // An unknown chapter changes nothing.
  if (!chapterRow) return;
  const std::string scene = chapterRow->Scene;
  for (const auto& row : AssetDatas()) {
    if (row->Scene == scene) row->Downloading = state;
  }
}

}  // namespace DataCenter
