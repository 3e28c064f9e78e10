/*
 * Checks that parsed XML keeps the file and line of its elements and attributes, and that the
 * helpers of Node use them in their errors. Most documents here are spread over several lines on
 * purpose, so that the line of an attribute can differ from that of its element. Moving a line
 * break in one of them changes the numbers expected below it.
 */
#include <gmock/gmock.h>

#include "ContentFixture.h"
#include "engine/content/Node.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using Testing::ErrorOf;

TEST(ParseXml, GivesEveryElementAndAttributeTheLineItIsWrittenOn) {
  const Node root = ParseXml(
      "<?xml version=\"1.0\"?>\n"
      "<Object name=\"Gate\"\n"
      "        tag=\"Door\">\n"
      "  <!-- a leaf -->\n"
      "  <Gate leaf=\"@Leaf\" text=\"a &amp; b\">\n"
      "    <stops><Stop angle=\"45\" /></stops>\n"
      "  </Gate>text<![CDATA[<raw>]]>\n"
      "</Object>\n",
      "Props/Gate.xml");

  EXPECT_EQ(root.name, "Object");
  EXPECT_EQ(*root.location.file, "Props/Gate.xml");
  EXPECT_EQ(root.location.line, 2);
  EXPECT_EQ(root.Require("tag").location.line, 3);
  ASSERT_EQ(root.children.size(), 1u);  // The comment is skipped.
  const Node& gate = root.children[0];
  EXPECT_EQ(gate.location.line, 5);
  EXPECT_EQ(gate.Text("text"), "a & b");
  EXPECT_EQ(gate.Child("stops")->children.at(0).Require("angle").location.line, 6);
  // Plain text and CDATA are joined, and the markup inside CDATA stays text. The line breaks and
  // indentation between the elements are left out.
  EXPECT_EQ(root.text, "text<raw>");
}

TEST(ParseXml, KeepsCommentsWhenAsked) {
  const Node root =
      ParseXml("<Rows>\n<Row />\n<!-- note -->\n</Rows>", "DataConfig/Rows.xml", Comments::Keep);
  // A kept comment becomes a child in its place among the elements, with its inner spaces intact.
  ASSERT_EQ(root.children.size(), 2u);
  EXPECT_EQ(root.children[1].name, kCommentNode);
  EXPECT_EQ(root.children[1].text, " note ");
  EXPECT_EQ(root.children[1].location.line, 3);
}

TEST(ParseXml, NamesFileAndLineOfBrokenXml) {
  // The line is that of the offending part: the wrong closing tag, the second 'x' or the second
  // root.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"<A>\n<B>\n</A>", "Bad.xml:3: this is not well-formed XML"},
      {"<A x=\"1\"\n   x=\"2\" />", "Bad.xml:2: 'x' is written twice"},
      {"<A />\n<B />", "Bad.xml:2: a file holds one root element"},
      {"<!-- nothing -->", "Bad.xml:1: this is not well-formed XML"},
  };
  for (const auto& [xml, message] : cases) {
    EXPECT_THAT(ErrorOf<ContentError>([&] { ParseXml(xml, "Bad.xml"); }), testing::StartsWith(message))
        << xml;
  }
}

TEST(Node, HelpersFindSetAndRefuseAttributes) {
  Node node = ParseXml("<Gate\n leaf=\"@Leaf\" />", "Gate.xml");
  EXPECT_EQ(node.Text("missing", "fallback"), "fallback");
  EXPECT_EQ(node.Child("none"), nullptr);

  // Set replaces an attribute of the same name and otherwise adds one, so two calls on a node with
  // one attribute leave two.
  node.Set({"leaf", "@Other", {}});
  node.Set({"open", "3", {}});
  ASSERT_EQ(node.attributes.size(), 2u);
  EXPECT_EQ(node.Text("leaf"), "@Other");

  // A missing attribute has no line of its own, so the error gives the element's.
  EXPECT_EQ(ErrorOf<ContentError>([&] { node.Require("shut"); }), "Gate.xml:1: <Gate> needs 'shut'");
  const Node written = ParseXml("<Gate\n leaf=\"@Leaf\" />", "Gate.xml");
  EXPECT_EQ(ErrorOf<ContentError>([&] { written.AllowOnly({"open"}); }),
            "Gate.xml:2: <Gate> takes no 'leaf'");
  // The list says what may appear and not what must: 'open' is absent and that is no error.
  EXPECT_NO_THROW(written.AllowOnly({"open", "leaf"}));
}

}  // namespace
}  // namespace Engine
