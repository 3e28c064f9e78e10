/*
 * Checks which paths the content store accepts and which copy of a file it gives when several
 * layers hold one. Paths are tested first on their own and then through the calls that read, look
 * up and list. The layer tests mount sets of files over the test content folder and watch the
 * answer change as layers are added, replaced and removed. The fixture ends the run state after
 * each test, so a test mounts what it needs itself.
 */
#include <gmock/gmock.h>

#include "ContentFixture.h"
#include "engine/content/Content.h"
#include "engine/content/Node.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using Testing::ErrorOf;

TEST(Content, RefusesEveryPathThatCouldLeaveTheFolder) {
  // Spaces and dots within a name are fine: '..x' and 'y..' contain two dots, but neither is the
  // parent folder.
  for (std::string_view path : {"UI/PausePage.xml", "a", "Data Config/x.y.z", "..x/y.."}) {
    EXPECT_TRUE(Content::IsSafePath(path)) << path;
  }
  // The last path is given its length, 6, because a plain literal would end at the zero character
  // and hide the 'y' after it.
  for (std::string_view path :
       std::vector<std::string_view>{"", "/etc/passwd", "../x", "UI/../../x", "UI/..", "./x", "UI/./x",
                                     "UI//x", "UI/", "UI\\x", "C:x", std::string_view("UI/x\0y", 6)}) {
    EXPECT_FALSE(Content::IsSafePath(path)) << path;
  }
}

using ContentFiles = Testing::ContentTest;

TEST_F(ContentFiles, EveryReadGoesThroughTheSafetyCheck) {
  EXPECT_THAT(ErrorOf<ValueError>([] { Content::Read("../CMakeLists.txt"); }),
              testing::HasSubstr("no path inside"));
  EXPECT_THROW(Content::Exists("/etc/passwd"), ValueError);
  EXPECT_THROW(Content::List(".."), ValueError);
  EXPECT_THAT(ErrorOf<ValueError>([] { Content::Read("Documents/Missing.xml"); }),
              testing::HasSubstr("no content file 'Documents/Missing.xml'"));
  // Content in its own right fails as broken content, naming the file.
  EXPECT_THAT(ErrorOf<ContentError>([] { Content::Require("Documents/Missing.xml"); }),
              testing::StartsWith("Documents/Missing.xml:"));
  // Require reports a forbidden path as a ContentError too, where Read above throws a ValueError.
  EXPECT_THROW(Content::Require("../CMakeLists.txt"), ContentError);
  EXPECT_THAT(Content::Require("Documents/Palette.xml"), testing::StartsWith("<Palette>"));
}

TEST_F(ContentFiles, NewestLayerWinsOverOlderOnesAndTheFolder) {
  EXPECT_THAT(Content::Read("Documents/Palette.xml"), testing::StartsWith("<Palette>"));
  Content::Mount("base", {{"Documents/Palette.xml", "base"}, {"Only/Base.txt", "base"}});
  Content::Mount("patch", {{"Documents/Palette.xml", "patch"}});
  // Both layers and the folder hold this file, and the layer mounted last answers.
  EXPECT_EQ(Content::Read("Documents/Palette.xml"), "patch");
  EXPECT_EQ(Content::Read("Only/Base.txt"), "base");

  // Mounting a layer again replaces it and makes it the newest.
  Content::Mount("base", {{"Documents/Palette.xml", "base again"}});
  EXPECT_EQ(Content::Read("Documents/Palette.xml"), "base again");
  // The new set of files replaces the old one as a whole and is not merged into it, so a file that
  // only the old set had is gone.
  EXPECT_FALSE(Content::Exists("Only/Base.txt"));

  Content::Unmount("base");
  // Taking a layer away uncovers the next one below, and after the last one the folder's own file.
  EXPECT_EQ(Content::Read("Documents/Palette.xml"), "patch");
  Content::Unmount("patch");
  EXPECT_THAT(Content::Read("Documents/Palette.xml"), testing::StartsWith("<Palette>"));
}

TEST_F(ContentFiles, ListsFilesOfFolderAndLayersBelowAFolderSorted) {
  // Palette.xml is in both the folder and the layer but is listed once, and DocumentsElse must not
  // count as Documents although its name begins the same way.
  Content::Mount("extra",
                 {{"Documents/Added.xml", ""}, {"Documents/Palette.xml", ""}, {"DocumentsElse/x", ""}});
  EXPECT_THAT(Content::List("Documents"),
              ElementsAre("Documents/Added.xml", "Documents/Palette.xml", "Documents/Sub/Note.txt"));
  EXPECT_THAT(Content::List("Documents/Sub"), ElementsAre("Documents/Sub/Note.txt"));
  // An unknown folder gives an empty list and no error, unlike a path that is refused.
  EXPECT_TRUE(Content::List("Nowhere").empty());
  const std::vector<std::string> all = Content::List("");
  EXPECT_TRUE(std::ranges::is_sorted(all));
  EXPECT_THAT(all, testing::Contains("DocumentsElse/x"));
}

}  // namespace
}  // namespace Engine
