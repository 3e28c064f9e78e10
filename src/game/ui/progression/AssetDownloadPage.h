#pragma once

#include "game/foundation/GamePage.h"

namespace DataCenter {
struct AssetDownloadData;
}

// Offers to download the content packages of a chapter, from the first one not cached. Its looks and
// behaviour come with the page's own work; the opener fills these fields.
class AssetDownloadPage : public GamePage {
 public:
  int chapter = 0;
  DataCenter::AssetDownloadData* data = nullptr;
  // The package to start from.
  int index = 0;

  void Init(int _chapter, DataCenter::AssetDownloadData* row, int _index) {
    chapter = _chapter;
    data = row;
    index = _index;
  }
};
