#pragma once

#include <map>
#include <vector>

#include "game/publisher/SdkTypes.h"

// The pay configuration, placed in the first scene ahead of `GlobalData`: every charge point the game sells,
// with its store codes and prices. It lives for the run.
class Qv3DPayConfig : public Component {
 public:
  static void Reflect(Schema<Qv3DPayConfig>& schema);

  // None when the charge point is not configured.
  static PayItem* GetPayItem(int cId);
  static Qv3DPayConfig* Instance();
  static std::map<int, PayItem>& payIndexMaps();

  std::vector<PayItem> GPPayItems;
  // Sell through the alternative channel's codes and prices.
  bool isMIPay = false;
  // With no items of its own, it sells every row of the charge point table under the row's name and price,
  // so that what the pages show and what the store charges come from one place; these ids are subscriptions.
  std::vector<int> MonthlyPoints;

 private:
  void OnCreate() override;
};
