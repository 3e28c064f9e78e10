#pragma once

#include <string>
#include <string_view>

#include "game/Prelude.h"

// Turns a purchase that the platform's store has finished (and so already paid) into the grant of what was
// bought, at once and without charging again. The product ids are set on the template; which id means what
// is fixed here.
class IAPMAnagers : public Component {
 public:
  static void Reflect(Schema<IAPMAnagers>& schema);

  // The first listener that was enabled.
  static IAPMAnagers* _instance();

  std::string pack1, pack2, pack3, pack4, pack5, pack6, pack7, pack8, pack9, pack10, pack11, pack12, pack13,
      pack14, pack15, pack16, pack17, pack18, pack19, pack20, pack21, pack22, pack23, pack24, pack25, pack26,
      pack27, pack28, pack29, pack30, pack31, pack32, pack33, pack34, pack35, pack36, pack37, pack38, pack39,
      pack40, pack41, pack42, pack43, pack44, pack45, pack46, pack47, pack48, pack49, pack50;

  void OnProductPurchaseSuccess(std::string product);
  void OnProductPurchaseFailed(const std::string& product, std::string_view failReason);

 private:
  void OnEnable() override;
};
