/*
 * Drives the page openings of UiManager and the rules behind them: when the social group
 * invitation appears, which store pack answers a shortage, what title an award gets, when packages
 * are offered for download and what the loading screen recommends. The fixture adds bare versions
 * of some of the pages, so the tests can read the fields of the opened component directly. Remote
 * settings come from RemoteSettings, which has to be installed in JavaBridge before VantorSDK is
 * initialised.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scenes.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/devtools/pages/UnreachedPages.h"
#include "game/foundation/AssetBundleManager.h"
#include "game/foundation/AssetDownloadManager.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/LoadingPage.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/StoreDataManager.h"
#include "game/publisher/JavaBridge.h"
#include "game/publisher/VantorSDK.h"
#include "game/ui/frontend/FacebookNoticePage.h"
#include "game/ui/progression/AwardPopup.h"
#include "support/RunTest.h"

namespace {

using Testing::RunTest;

// The publisher's side as a phone would answer it: the social app is installed and the remote settings hold
// what the test gives.
class RemoteSettings : public JavaBridge {
 public:
  explicit RemoteSettings(std::map<std::string, std::string> values) : values_(std::move(values)) {}

  bool FindClass(std::string_view) override { return true; }
  // For getRemoteStringParam the first argument is the key and the second the default, which comes
  // back when the test gave no value for that key; both must be strings. Methods other than the
  // two named here get an empty JavaValue.
  JavaValue CallStatic(std::string_view, std::string_view method, std::vector<JavaValue> arguments) override {
    if (method == "isInstallFB") return true;
    if (method != "getRemoteStringParam") return {};
    const auto found = values_.find(std::get<std::string>(arguments[0]));
    return found != values_.end() ? found->second : std::get<std::string>(arguments[1]);
  }

 private:
  std::map<std::string, std::string> values_;
};

class PageOperationsTest : public RunTest {
 protected:
  PageOperationsTest() {
    AddFile(
        "UI/FaceBookNotice.xml",
        R"(<Object name="FaceBookNotice"><RectTransform /><FacebookNoticePage Name="FaceBookNotice" Type="Popup" /></Object>)");
    AddFile("UI/AwardPopup.xml", R"(<Object name="AwardPopup"><RectTransform />
  <AwardPopup Name="AwardPopup" Type="Popup" TitleTxt="@Title" />
  <Object name="Title"><RectTransform /><Text /></Object>
</Object>)");
    AddFile(
        "UI/AssetDownloadPage.xml",
        R"(<Object name="AssetDownloadPage"><RectTransform /><AssetDownloadPage Name="AssetDownloadPage" Type="Popup" /></Object>)");
  }

  UiManager& Ui() { return *UiManager::Instance(); }

  // Opens the invitation from page 8 with these remote settings; the page shown, if any.
  FacebookNoticePage* InviteFromPage8(std::string address, std::string pages) {
    // The bridge must be in place before Init. Both are repeated on every call, so each invitation
    // is judged by its own settings and not by those of the call before.
    JavaBridge::Install(std::make_unique<RemoteSettings>(std::map<std::string, std::string>{
        {"group_address", std::move(address)}, {"group_display_page", std::move(pages)}}));
    VantorSDK::user().Init();
    Ui().ShowFacebookGroupPage(8);
    GamePage* page = Ui().GetPage(PageName::FaceBookNotice);
    // A closed page can still exist, merely inactive, so existence alone does not mean that it is
    // shown.
    return page && page->Owner().IsActive() ? page->Owner().Get<FacebookNoticePage>() : nullptr;
  }
};

TEST_F(PageOperationsTest, OnlyAWebAddressIsTakenForTheSocialGroup) {
  struct Case {
    const char* address;
    bool accepted;
  };
  // The scheme may be in capitals, and a port, path and query are allowed. Among the refused are
  // other schemes, a missing host, a host that begins with a hyphen, a colon with no port after
  // it, a user name before the host, and addresses with a space, quote, backtick or line break.
  for (const Case& c :
       {Case{"https://social.example/groups/kestrune", true}, Case{"HTTP://example.org:8080/g?id=4", true},
        Case{"https://example.org", true}, Case{"ftp://example.org/g", false},
        Case{"file:///etc/passwd", false}, Case{"https://", false}, Case{"https://exa mple.org", false},
        Case{"https://example.org/\"; rm -rf ~", false}, Case{"https://example.org/`id`", false},
        Case{"https://user@evil.example/", false}, Case{"https://example.org:/x", false},
        Case{"javascript:alert(1)", false}, Case{"https://-bad.example", false},
        Case{"https://example.org/\n", false}}) {
    EXPECT_EQ(UiManager::IsWebAddress(c.address), c.accepted) << c.address;
  }
}

TEST_F(PageOperationsTest, TheSocialGroupInvitationShowsOnTheListedPagesOnly) {
  // The count of invitations left. The three refused calls must not use one up, so it is still 3
  // after them and drops to 2 only when the page is really shown.
  GlobalData::SetFacebookNoticeCounts(3);
  // Page numbers are compared as whole entries: "2_18" lists pages 2 and 18, and the 8 inside 18
  // does not count as page 8.
  EXPECT_EQ(InviteFromPage8("https://social.example/g/kestrune", "2_18"), nullptr);
  EXPECT_EQ(InviteFromPage8("", "2_8_15"), nullptr);
  // The setting has to be an address from its first character; one with words in front is refused,
  // not searched for a link.
  EXPECT_EQ(InviteFromPage8("open https://social.example/g", "2_8_15"), nullptr);
  EXPECT_EQ(GlobalData::FacebookNoticeCounts(), 3);
  FacebookNoticePage* page = InviteFromPage8("https://social.example/g/kestrune", "2_8_15");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->url, "https://social.example/g/kestrune");
  EXPECT_EQ(GlobalData::FacebookNoticeCounts(), 2);
}

TEST_F(PageOperationsTest, TheLackingCurrencyOffersTheFirstPackThatCoversIt) {
  for (int type : {1, 2, 3}) {
    SCOPED_TRACE(type);
    const std::vector<DataCenter::StoreData*> packs = DataCenter::StoreDataManager::GetStoreList(type);
    // packs[1] is read below, so a list with a single pack must stop the test here.
    ASSERT_GE(packs.size(), 2u);
    EXPECT_EQ(UiManager::GetLackCurrency(type, 0), packs.front()->ChargePoint);
    // A lack equal to the first pack's content already moves on to the second pack. If the first
    // held 100, a lack of 99 would still get it and a lack of 100 would not.
    EXPECT_EQ(UiManager::GetLackCurrency(type, packs.front()->ItemCount[0]), packs[1]->ChargePoint);
    // A lack of 1 << 30, over a thousand million, ends at the last pack, so the player is still
    // offered something; the next check rules out 0 as the answer.
    EXPECT_EQ(UiManager::GetLackCurrency(type, 1 << 30), packs.back()->ChargePoint);
    EXPECT_NE(UiManager::GetLackCurrency(type, 1 << 30), 0);
  }
}

TEST_F(PageOperationsTest, AnAwardWithoutATitleSaysGetReward) {
  GlobalData::Instance();
  // The two lists run in parallel: 500 of award 1 and 10 of award 2.
  Ui().ShowAward({1, 2}, {500, 10});
  auto* popup = Ui().GetPage(PageName::AwardPopup)->Owner().Get<AwardPopup>();
  EXPECT_EQ(popup->AwardID, (std::vector<int>{1, 2}));
  EXPECT_EQ(popup->AwardCount, (std::vector<int>{500, 10}));
  EXPECT_EQ(popup->TitleTxt->GetText(), GlobalData::GetText("GET_REWARD"));
  // Without this the check above would also pass if the lookup merely handed back its key.
  EXPECT_NE(popup->TitleTxt->GetText(), "GET_REWARD");
  Ui().ShowAward({3}, {5}, "Boss down");
  // Read through the pointer taken at the first showing: the second call must refill the same
  // popup, replacing the default title.
  EXPECT_EQ(popup->TitleTxt->GetText(), "Boss down");
}

TEST_F(PageOperationsTest, TheDownloadPromptStartsAtTheFirstPackageNotCached) {
  // The argument is a chapter and not a row ID; in the table below, asking for 4 finds the row
  // with ID 2.
  const DataCenter::AssetDownloadData* hospital = DataCenter::AssetDownloadManager::GetDownloadData(1);
  ASSERT_NE(hospital, nullptr);
  EXPECT_EQ(DataCenter::AssetDownloadManager::GetAssetPath(*hospital).front(), "main");
  EXPECT_EQ(DataCenter::AssetDownloadManager::GetDownloadData(9), nullptr);
  // The game ships whole: with no resource server there is nothing to fetch.
  Ui().ShowAssetDownloadPage(1);
  EXPECT_EQ(Ui().GetPage(PageName::AssetDownloadPage), nullptr);

  AddFile("DataConfig/AssetData.xml", R"(<AssetDatas>
  <AssetData ID="1" Describe="D" Chapter="1" Scene="Ward" Path="main" />
  <AssetData ID="2" Describe="D" Chapter="4" Scene="Ward" Path="main, common" />
  <AssetData ID="3" Describe="D" Chapter="5" Scene="Roof" Path="roof" />
</AssetDatas>)");
  // The table is replaced while the game runs, so the game is restarted to have it read again.
  Restart();
  DataCenter::AssetDownloadManager::SetDownloadingState(4, true);
  std::vector<bool> marked;
  for (const auto& row : DataCenter::AssetDownloadManager::AssetDatas()) marked.push_back(row->Downloading);
  // Setting the state for chapter 4 also marks the row of chapter 1, but leaves that of chapter 5
  // alone.
  EXPECT_EQ(marked, (std::vector<bool>{true, true, false}));
  // "main, common" is split at the comma and the space after it is dropped.
  EXPECT_EQ(
      DataCenter::AssetDownloadManager::GetAssetPath(*DataCenter::AssetDownloadManager::GetDownloadData(4)),
      (std::vector<std::string>{"main", "common"}));
}

TEST_F(PageOperationsTest, TheLoadingScreenSometimesRecommendsTheNextLogOnAward) {
  Ui().ShowLoadingPage("UI", PageName::MainPage);
  LoadingPage& loading = Ui().GetPage(PageName::LoadingPage)->Owner().Require<LoadingPage>();
  int recommended = 0;
  for (int load = 0; load < 40; ++load) {
    // Switching the page off and on makes it choose its tip anew, which stands for another load
    // without changing the scene 40 times.
    loading.Owner().SetActive(false);
    loading.Owner().SetActive(true);
    if (!loading.RecommendPart->IsActiveSelf()) {
      // An ordinary tip must come out as text; "TIP_" in it would mean that its key was shown
      // instead.
      EXPECT_THAT(loading.Tips->GetText(), testing::Not(testing::HasSubstr("TIP_")));
      continue;
    }
    ++recommended;
    // A new player's next advertised award is that of day 2.
    EXPECT_THAT(loading.RecommendTip->GetText(), testing::HasSubstr("2"));
    EXPECT_THAT(loading.RecommendTip->GetText(), testing::Not(testing::HasSubstr("#")));
    EXPECT_EQ(loading.Tips->GetText(), GlobalData::GetText("TIP_01"));
  }
  // About one load in four.
  EXPECT_GE(recommended, 3);
  EXPECT_LE(recommended, 20);
}

}  // namespace
