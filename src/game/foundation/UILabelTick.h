#pragma once

#include <string>

#include "engine/ui/Text.h"
#include "game/Prelude.h"

// The clock a count-down label shows.
enum class tickKind {
  zhizaoji = 1,
  choujiang = 2,
  libaotuisong = 3,
  video_mian = 4,
  video_box = 5,
  wuqizhizao = 6,
  wuqizhizaoUp = 7,
  npczhizao = 8,
  roleup = 9,
  shoptimegift = 10,
  shopcountgift = 11,
  wuping = 12,
  goldLevel = 13,
  LimtTimeLevel = 14,
  BoosLevel = 15,
};

// A label that shows one of `UITick`'s count-downs followed by `strLastPart`, or `strFree` once it has run
// out, refreshed once a second while enabled (an item's every frame). A role-upgrade label also finishes the
// upgrade when its time is up.
class UILabelTick : public Component {
 public:
  static void Reflect(Schema<UILabelTick>& schema);

  std::string strFree;
  std::string strLastPart;
  Ref<Text> freeLabel;
  tickKind labelTickKind = tickKind::zhizaoji;
  float perSec = 0;
  int id = 0;
  int time = 0;
  int LevelId = 0;

  // Writes the label now.
  void Refresh();

 private:
  void OnEnable() override { perSec = 1; }
  void OnFrame() override;

  void Show(const std::string& remaining);
  void RefreshRoleUpgrade();
};
