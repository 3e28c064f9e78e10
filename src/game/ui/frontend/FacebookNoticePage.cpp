#include "game/ui/frontend/FacebookNoticePage.h"

#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/publisher/GameLogManager.h"
#include "game/publisher/VantorSDK.h"

REGISTER_COMPONENT(FacebookNoticePage);

void FacebookNoticePage::Reflect(Schema<FacebookNoticePage>& schema) {
  schema.Base<GamePage>()
      .Field("NoticeDescribe", &FacebookNoticePage::NoticeDescribe)
      .Field("JoinButtonName", &FacebookNoticePage::JoinButtonName)
      .Handler("OnJoinPressed", &FacebookNoticePage::OnJoinPressed)
      .Handler("OnCancelPressed", &FacebookNoticePage::OnCancelPressed);
}

void FacebookNoticePage::Init(std::string _url) {
  url = std::move(_url);
  isGroup = url.find("groups") != std::string::npos;
}

void FacebookNoticePage::Show() {
  GamePage::Show();
  VantorSDK::sendJoinGroupPageShowLog();
}

void FacebookNoticePage::Refresh() {
  if (NoticeDescribe) {
    NoticeDescribe->SetText(GlobalData::GetText(isGroup ? "FACEBOOK_NOTICE_GROUP" : "FACEBOOK_NOTICE_PAGE"));
  }
  if (JoinButtonName) {
    JoinButtonName->SetText(GlobalData::GetText(isGroup ? "JOIN_FACEBOOK_GROUP" : "JOIN_FACEBOOK_PAGE"));
  }
}

void FacebookNoticePage::OnJoinPressed() {
  VantorSDK::jumpToFBPage(url);
  Prefs::SetString(kResultKey, "SUCCESS");
  DataCenter::ItemDataManager::CollectItem(static_cast<int>(DataCenter::CommonDataType::DIAMOND),
                                           kJoinDiamonds);
  if (UiManager* ui = UiManager::Instance()) ui->RefreshTopBar();
  Close();
}

void FacebookNoticePage::OnCancelPressed() { Close(); }

void UiManager::ShowFacebookGroupPage(int _id) {
  if (!VantorSDK::isInstallFB()) return;
  const std::string address = VantorSDK::getRemoteStringParam(URL_KEY, "");
  if (address.empty()) return;
  const std::string pages = VantorSDK::getRemoteStringParam(PAGE_KEY, "");
  if (pages.empty()) return;
  bool listed = false;
  for (std::string_view part : Split(pages, '_')) listed = listed || part == std::to_string(_id);
  if (!listed) return;
  ShowPage<FacebookNoticePage>(PageName::FaceBookNotice, [&](FacebookNoticePage& page) {
    GameLogManager::SendPageLog("FaceBookNotice", "null");
    GlobalData::SetFacebookNoticeCounts(GlobalData::FacebookNoticeCounts() - 1);
    page.Init(address);
  });
}
