/*
 * Opens the day-task popup by its page name and writes the message into its title, when a title
 * label is bound.
 */
#include "game/ui/progression/DayTaskPopup.h"

#include "engine/ui/Text.h"
#include "game/foundation/UiManager.h"

REGISTER_COMPONENT(DayTaskPopup);

void DayTaskPopup::Reflect(Schema<DayTaskPopup>& schema) {
  schema.Base<GamePage>().Field("TitleTxt", &DayTaskPopup::TitleTxt);
}

void UiManager::ShowDayTaskMessage(std::string mes) {
  ShowPage<DayTaskPopup>(PageName::DayTaskPopup, [&](DayTaskPopup& popup) {
    if (popup.TitleTxt) popup.TitleTxt->SetText(mes);
  });
}
