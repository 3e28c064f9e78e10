/*
 * Opens each publisher sheet (purchase, advert, share) in English and in Chinese, keeps a picture
 * of it, and checks its wording and layout. The fixture sets up a 1280 by 720 run with the local
 * publisher and the case's language. The test then asks for the sheet through GlobalData, finds it
 * on the stage, and draws it before it examines the texts. The language has to be set before the
 * sheet is asked for.
 */
#include <algorithm>

#include <gmock/gmock.h>

#include "app/publisher/LocalPublisher.h"
#include "app/publisher/PublisherSheet.h"
#include "engine/platform/Device.h"
#include "engine/platform/Window.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/GlobalData.h"
#include "support/RunTest.h"
#include "support/Screens.h"

using namespace Engine;

namespace {

enum class Ask { Purchase, Advert, Share };

struct Look {
  Ask ask;
  LanguageEnum language;
  // Used three ways: in failure messages, in the picture's file name and, without its hyphen, in
  // the test's name, so it must differ between cases.
  const char* name;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const Look& look, std::ostream* out) { *out << look.name; }

// The offline store's sheets drawn for real on the offscreen driver, in each of the game's languages.
class SheetLookTest : public Testing::RunTest, public testing::WithParamInterface<Look> {
 protected:
  SheetLookTest() {
    // Written before Restart, so that the new run begins with the same size as the window opened
    // below.
    settings.device.screenSize = {1280, 720};
    Restart();
    window = Window::Open({.size = {1280, 720}, .resizable = false});
    JavaBridge::Install(std::make_unique<App::LocalPublisher>(settings.saveFolder));
    Instantiate("Qv3DPayConfig");
    GlobalData::Instance()->SetGameLanguage(GetParam().language);
    Step();
  }

  void Draw() {
    // A fatal assertion here leaves Draw alone; the test body still goes on to its text checks.
    ASSERT_TRUE(::Testing::DrawAndKeep(saveFolder.Path(), fmt::format("sheet-{}", GetParam().name)));
  }

  std::unique_ptr<Window> window;
};

TEST_P(SheetLookTest, EveryTextFitsOnTheScreenInTheGamesLanguage) {
  switch (GetParam().ask) {
    case Ask::Purchase: GlobalData::DoCharge(46, [] {}); break;
    case Ask::Advert: GlobalData::ShowAdvertisement(-4, {}, {}); break;
    case Ask::Share: GlobalData::FacebookShare([] {}); break;
  }
  Step();
  App::PublisherSheet* sheet = Stage().GetInChildren<App::PublisherSheet>();
  ASSERT_NE(sheet, nullptr);
  Draw();
  const bool chinese = GetParam().language == LanguageEnum::Chinese;
  for (const Text* text : {sheet->Title.Get(), sheet->Note.Get(), sheet->CancelLabel.Get()}) {
    const std::string& said = text->GetText();
    // UTF-8 sets the high bit in every byte of a non-ASCII character, so one Chinese character
    // makes this false, and so would one curly quote in an English text.
    const bool ascii = std::all_of(said.begin(), said.end(), [](char c) { return (c & 0x80) == 0; });
    EXPECT_EQ(ascii, !chinese) << said;
  }
  // The advert card shows no internal numbers: only the seconds left follow its line of detail.
  if (GetParam().ask == Ask::Advert) {
    const std::string detail = sheet->Detail->GetText();
    // Without a line break find gives npos, and the whole detail counts as the line.
    const std::string line = detail.substr(0, detail.find('\n'));
    EXPECT_FALSE(line.empty());
    EXPECT_TRUE(std::none_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; })) << line;
  }
  const Vec2 screen = Device().screenSize;
  for (Text* text : sheet->Owner().GetAllInChildren<Text>()) {
    if (!text->Owner().IsActive()) continue;
    EXPECT_TRUE(text->Layout().fits) << text->Owner().Path() << ": " << text->GetText();
    // The edges are inclusive: a text that ends exactly at x = 1280 still passes.
    const Rect on = text->Rect().ScreenRect();
    EXPECT_TRUE(on.x >= 0 && on.y >= 0 && on.Max().x <= screen.x && on.Max().y <= screen.y)
        << text->Owner().Path();
  }
}

INSTANTIATE_TEST_SUITE_P(Sheets, SheetLookTest,
                         testing::Values(Look{Ask::Purchase, LanguageEnum::English, "purchase-en"},
                                         Look{Ask::Purchase, LanguageEnum::Chinese, "purchase-zh"},
                                         Look{Ask::Advert, LanguageEnum::English, "advert-en"},
                                         Look{Ask::Advert, LanguageEnum::Chinese, "advert-zh"},
                                         Look{Ask::Share, LanguageEnum::English, "share-en"},
                                         Look{Ask::Share, LanguageEnum::Chinese, "share-zh"}),
                         [](const auto& info) {
                           // GoogleTest takes no hyphen in a parameter name, so "purchase-en"
                           // becomes "purchaseen".
                           std::string name = info.param.name;
                           std::erase(name, '-');
                           return name;
                         });

}  // namespace
