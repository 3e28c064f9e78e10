#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/Prelude.h"

namespace DataCenter {

// Which content packages a chapter's levels need: one row of "AssetData".
struct AssetDownloadData {
  static void Reflect(Schema<AssetDownloadData>& schema);

  int ID = 0;
  // A text key.
  std::string Describe;
  int Chapter = 0;
  std::string Scene;
  // Package names joined by ",".
  std::string Path;
  // Not stored: a download for it is under way.
  bool Downloading = false;
};

// The chapters' packages, read on first use.
class AssetDownloadManager {
 public:
  static const std::vector<std::unique_ptr<AssetDownloadData>>& AssetDatas();
  // The first row of the chapter; none when it has none.
  static AssetDownloadData* GetDownloadData(int chapter);
  static std::vector<std::string> GetAssetPath(const AssetDownloadData& asset);
  // Marks every row that shares the chapter's scene.
  static void SetDownloadingState(int chapter, bool state);
};

}  // namespace DataCenter
