/*
 * Downloads asset packages from a local HTTP server through AssetBundleManager and checks both
 * what the caller is told and what stays in the cache. The fixture builds one package in memory;
 * the tests put it, whole or spoiled, under the path the manager will ask for, and Start gathers
 * the callbacks in an Outcome. WaitFor then steps the game while the transfer runs beside it. The
 * cache is read back through IsAssetBundleExist and GetCacheVersion, and the server's request
 * count tells whether the network was used at all.
 */
#include <filesystem>
#include <thread>

#include "engine/content/Content.h"
#include "engine/net/Download.h"
#include "engine/net/Package.h"
#include "engine/storage/Prefs.h"
#include "game/foundation/AssetBundleManager.h"
#include "support/LoopbackServer.h"
#include "support/RunTest.h"

namespace {

using Testing::LoopbackServer;
using Testing::RunTest;

// Has to match the path the manager requests for a bundle, or the server has no answer for it:
// "annex" becomes "/100056/v2/annex".
std::string PathOf(std::string_view bundle) { return fmt::format("/100056/v2/{}", bundle); }

class PackageDownloadTest : public RunTest {
 protected:
  PackageDownloadTest() {
    AssetBundleManager::SetResourceServer(server.Address() + "/");
    Content::Files files;
    files["Scenes/Annex.xml"] = "<Scene><Object name=\"Annex\" /></Scene>";
    // Large enough to arrive in many pieces.
    std::string picture(200'000, ' ');
    // The padding comes first, so the file is 200,006 bytes long with its only element at the very
    // end.
    picture.append("<svg/>");
    files["UI/Pictures/Annex.svg"] = std::move(picture);
    package = Net::WritePackage(files);
  }
  // The address is static state and would outlive this fixture. This body runs before the server
  // member is destroyed, so the manager is never left pointing at a closed server.
  ~PackageDownloadTest() override { AssetBundleManager::SetResourceServer({}); }

  // What one download told its caller. The endings are counted, not flagged, so a callback that
  // came twice would show as 2.
  struct Outcome {
    std::vector<float> progress;
    int completed = 0, failed = 0;
  };

  // The callbacks refer to the caller's outcome and may run long after Start has returned, so the
  // Outcome must live until the download has settled or been cancelled.
  void Start(const std::string& bundle, Outcome& outcome) {
    AssetBundleManager::Instance()->DownLoadAssetBundle(
        bundle, [&](float progress) { outcome.progress.push_back(progress); }, [&] { ++outcome.completed; },
        [&] { ++outcome.failed; });
  }

  bool Settled(const Outcome& outcome) { return outcome.completed + outcome.failed > 0; }

  // Transfers run in real time, beside the stepped game.
  [[nodiscard]] bool WaitFor(const std::function<bool()>& done) {
    // The limit is in real time, as game time says nothing about how far a transfer has come.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < giveUp) {
      // Asked before stepping, so a condition that already holds costs no frame.
      if (done()) return true;
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }

  LoopbackServer server;
  std::string package;
};

TEST_F(PackageDownloadTest, DownloadReportsProgressThenTheCacheAnswers) {
  // Forty pieces give the progress callback a chance to report values strictly between 0 and 1,
  // which is checked below.
  server.Put(PathOf("annex"), {.body = package, .pieces = 40});
  AssetBundleManager& bundles = *AssetBundleManager::Instance();
  EXPECT_FALSE(bundles.IsAssetBundleExist("annex"));
  Outcome first;
  Start("annex", first);
  EXPECT_NE(FindObject("AssetBundleDownloadProgress"), nullptr);
  ASSERT_TRUE(WaitFor([&] { return Settled(first); }));
  EXPECT_EQ(first.completed, 1);
  EXPECT_TRUE(
      std::any_of(first.progress.begin(), first.progress.end(), [](float p) { return p > 0 && p < 1; }));
  EXPECT_TRUE(std::is_sorted(first.progress.begin(), first.progress.end()));
  EXPECT_FLOAT_EQ(first.progress.back(), 1);
  EXPECT_TRUE(bundles.IsAssetBundleExist("annex"));
  // The progress object may outlive the completion callback by a frame, hence one step before
  // looking for it.
  Step();
  EXPECT_EQ(FindObject("AssetBundleDownloadProgress"), nullptr);

  Outcome second;
  Start("annex", second);
  ASSERT_TRUE(WaitFor([&] { return Settled(second); }));
  EXPECT_EQ(second.completed, 1);
  // Still the one request of the first download: the second was answered from the cache.
  EXPECT_EQ(server.Requests(), 1);

  // Loading the cached package lays its files over the content until the level is left.
  bool loaded = false;
  bundles.LoadABFromCatch("annex", [&] { loaded = true; });
  ASSERT_TRUE(WaitFor([&] { return loaded; }));
  EXPECT_EQ(bundles.sceneBundle, "annex");
  EXPECT_TRUE(Content::Exists("Scenes/Annex.xml"));
  bundles.UnloadRetainedAB();
  EXPECT_FALSE(Content::Exists("Scenes/Annex.xml"));
  EXPECT_EQ(server.Requests(), 1);
}

TEST_F(PackageDownloadTest, FailuresAreReportedAndNeverCached) {
  std::string damaged = package;
  // Changes a single byte and keeps the length, so only a check of the content can tell this
  // package from the good one.
  damaged[damaged.size() / 3] ^= 0x5a;
  struct Case {
    std::string name;
    LoopbackServer::Answer answer;
  };
  const std::vector<Case> cases = {
      {"missing", {.status = 404, .body = "gone"}},
      {"cut", {.body = package, .cutAfter = package.size() / 2}},
      {"damaged", {.body = damaged}},
      {"escaping", {.body = Net::WritePackage({{"../Outside.xml", "<x/>"}})}},
      {"program", {.body = Net::WritePackage({{"Scenes/run.sh", "echo"}})}},
  };
  AssetBundleManager& bundles = *AssetBundleManager::Instance();
  for (const Case& c : cases) {
    server.Put(PathOf(c.name), c.answer);
    Outcome outcome;
    Start(c.name, outcome);
    ASSERT_TRUE(WaitFor([&] { return Settled(outcome); })) << c.name;
    EXPECT_EQ(outcome.failed, 1) << c.name;
    EXPECT_EQ(outcome.completed, 0) << c.name;
    EXPECT_FALSE(bundles.IsAssetBundleExist(c.name)) << c.name;
    // The next attempt asks for a fresh copy.
    EXPECT_EQ(AssetBundleManager::GetCacheVersion(c.name), 1) << c.name;
  }
  // Followed from the save folder, "../Outside.xml" would land in that folder's parent.
  EXPECT_FALSE(std::filesystem::exists(saveFolder.Path().parent_path() / "Outside.xml"));
  TakeErrors();
}

TEST_F(PackageDownloadTest, CancelStopsOnlyARunningDownload) {
  server.Put(PathOf("slow"), {.body = package, .pieces = 8, .stall = true});
  AssetBundleManager& bundles = *AssetBundleManager::Instance();
  Outcome outcome;
  Start("slow", outcome);
  // Waits until some of the package has arrived, so that the cancel hits a transfer under way; the
  // server is released only afterwards.
  ASSERT_TRUE(WaitFor([&] { return !outcome.progress.empty() && outcome.progress.back() > 0; }));
  bundles.CancleDownLoad();
  server.Release();
  // Fifty frames of at least 5 ms leave a quarter of a second for a late callback to show itself.
  // A cancelled download must report neither completion nor failure.
  for (int frame = 0; frame < 50; ++frame) {
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(outcome.completed + outcome.failed, 0);
  EXPECT_FALSE(bundles.IsAssetBundleExist("slow"));
  EXPECT_EQ(AssetBundleManager::GetCacheVersion("slow"), 1);
  EXPECT_EQ(FindObject("AssetBundleDownloadProgress"), nullptr);

  // Once a download has finished, cancelling keeps the good package.
  server.Put(PathOf("quick"), {.body = package});
  Outcome quick;
  Start("quick", quick);
  ASSERT_TRUE(WaitFor([&] { return Settled(quick); }));
  bundles.CancleDownLoad();
  // 0 here against 1 after the cancelled download: the finished package is kept and no fresh copy
  // is asked for.
  EXPECT_EQ(AssetBundleManager::GetCacheVersion("quick"), 0);
  EXPECT_TRUE(bundles.IsAssetBundleExist("quick"));
}

TEST_F(PackageDownloadTest, OnlySafeAddressesAndNamesAreFetched) {
  for (const char* url : {"http://example.com/x", "ftp://127.0.0.1/x", "file:///etc/passwd",
                          "https://user:pw@example.com/x", "nonsense"}) {
    EXPECT_FALSE(Net::IsAllowedAddress(url)) << url;
  }
  for (const char* url : {"https://example.com/x", "http://127.0.0.1:8080/x", "http://localhost/x"}) {
    EXPECT_TRUE(Net::IsAllowedAddress(url)) << url;
  }
  Outcome outcome;
  Start("../up", outcome);
  ASSERT_TRUE(WaitFor([&] { return Settled(outcome); }));
  EXPECT_EQ(outcome.failed, 1);
  // A name that climbs out of its folder fails before any request is sent, yet still through the
  // failure callback.
  EXPECT_EQ(server.Requests(), 0);
  TakeErrors();
}

}  // namespace
