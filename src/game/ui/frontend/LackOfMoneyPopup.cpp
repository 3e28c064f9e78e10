#include "game/ui/frontend/LackOfMoneyPopup.h"

#include "game/foundation/UiManager.h"

REGISTER_COMPONENT(LackOfMoneyPopup);

void LackOfMoneyPopup::Reflect(Schema<LackOfMoneyPopup>& schema) {
  schema.Base<GamePage>()
      .Field("currencyType", &LackOfMoneyPopup::currencyType)
      .Field("ChargePointID", &LackOfMoneyPopup::ChargePointID);
}

// The popup offers what its template names; what is missing is not passed on.
void UiManager::ShowLackOfMoney(int /*type*/, int /*num*/) {
  ShowPage<LackOfMoneyPopup>(PageName::LackOfMoneyPopup, [](LackOfMoneyPopup&) {});
}
