#include "game/ui/progression/AwardPopup.h"

#include "engine/ui/Text.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"

REGISTER_COMPONENT(AwardPopup);

void AwardPopup::Reflect(Schema<AwardPopup>& schema) {
  schema.Base<GamePage>().Field("Title", &AwardPopup::Title);
}

void UiManager::ShowAward(std::vector<int> id, std::vector<int> count, std::string title) {
  ShowPage<AwardPopup>(PageName::AwardPopup, [&](AwardPopup& popup) {
    popup.AwardID = id;
    popup.AwardCount = count;
    if (!popup.Title) return;
    popup.Title->SetText(title.empty() ? GlobalData::GetText("GET_REWARD") : title);
  });
}
