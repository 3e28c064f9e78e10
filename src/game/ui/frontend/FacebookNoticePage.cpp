/*
 * Offers a visit to a social page in return for diamonds, and decides whether that offer appears
 * at all. UiManager::ShowFacebookGroupPage reads the address and the list of allowed ids from
 * remote settings, checks both, and opens the page through Init. Init stores the address and works
 * out whether it is a group, which Refresh uses to pick the texts. Joining opens the address,
 * records the result, pays the diamonds and closes; cancelling only closes.
 */
#include "game/ui/frontend/FacebookNoticePage.h"

#include <cctype>

#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/publisher/GameLogManager.h"
#include "game/publisher/VantorSDK.h"

REGISTER_COMPONENT(FacebookNoticePage);

namespace {

// Only `text` is lowered, so `start` must already be in lower case. The cast is needed because
// std::tolower is undefined for negative char values.
bool StartsWithNoCase(std::string_view text, std::string_view start) {
  if (text.size() < start.size()) return false;
  for (size_t i = 0; i < start.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != start[i]) return false;
  }
  return true;
}

}  // namespace

bool UiManager::IsWebAddress(std::string_view address) {
  std::string_view rest;
  for (std::string_view scheme : {"https://", "http://"}) {
    if (StartsWithNoCase(address, scheme)) rest = address.substr(scheme.size());
  }
  // Empty both when neither scheme matched and when nothing follows the scheme.
  if (rest.empty()) return false;
  for (const char c : address) {
    const auto code = static_cast<unsigned char>(c);
    // Leaves only visible ASCII: control characters, spaces and all bytes from 0x7F up are
    // refused.
    if (code <= 0x20 || code >= 0x7F) return false;
    if (std::string_view("\"'<>\\`{}|^").find(c) != std::string_view::npos) return false;
  }
  // The authority ends at the first slash, question mark or hash, or at the end of the text. From
  // "a.b:443/x" it is "a.b:443", which splits into host "a.b" and port "443". An '@' is refused in
  // either half, as neither character check lets it through.
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  const std::string_view host = authority.substr(0, authority.find(':'));
  if (host.empty() || host.front() == '.' || host.front() == '-') return false;
  for (const char c : host) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return false;
  }
  // The host is shorter than the authority only if a colon was found. A port must then follow, of
  // one to five digits.
  if (host.size() < authority.size()) {
    const std::string_view port = authority.substr(host.size() + 1);
    if (port.empty() || port.size() > 5) return false;
    for (const char c : port) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
  }
  return true;
}

void FacebookNoticePage::Reflect(Schema<FacebookNoticePage>& schema) {
  schema.Base<GamePage>()
      .Field("NoticeDescribe", &FacebookNoticePage::NoticeDescribe)
      .Field("JoinButtonName", &FacebookNoticePage::JoinButtonName)
      .Handler("OnJoinPressed", &FacebookNoticePage::OnJoinPressed)
      .Handler("OnCancelPressed", &FacebookNoticePage::OnCancelPressed);
}

void FacebookNoticePage::Init(std::string _url) {
  url = std::move(_url);
  // The match is case-sensitive and may be anywhere in the address.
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
  // The diamonds are added before the top bar is refreshed, so that its counter includes them.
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
  // The address comes from outside the game: only a web address is ever handed on.
  if (!IsWebAddress(address)) {
    Log::Warning("the social group's address is no web address: {}", address);
    return;
  }
  const std::string pages = VantorSDK::getRemoteStringParam(PAGE_KEY, "");
  if (pages.empty()) return;
  bool listed = false;
  // Whole parts are compared, not substrings: with "3_12", id 12 is listed but id 1 is not.
  for (std::string_view part : Split(pages, '_')) listed = listed || part == std::to_string(_id);
  if (!listed) return;
  ShowPage<FacebookNoticePage>(PageName::FaceBookNotice, [&](FacebookNoticePage& page) {
    GameLogManager::SendPageLog("FaceBookNotice", "null");
    // The count drops only on the way to showing the page; the early returns above leave it as it
    // was.
    GlobalData::SetFacebookNoticeCounts(GlobalData::FacebookNoticeCounts() - 1);
    page.Init(address);
  });
}
