/*
 * Checks how an XML document is expanded: parameters, expressions, conditions, variables, repeats,
 * macros and includes are worked out, and the tree that results holds plain elements only. The
 * tests write a document in place, expand it through LoadDocument and look at the names,
 * attributes and locations of what is left. The error tests compare the file and line as well, so
 * the line breaks inside the test documents matter. Documents share one path, Tests/Doc.xml, and
 * each expansion replaces the text that was there before.
 */
#include <gmock/gmock.h>

#include "ContentFixture.h"
#include "engine/content/Document.h"
#include "engine/core/Strings.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using Testing::ErrorOf;
using testing::StartsWith;

class DocumentTest : public Testing::ContentTest {
 protected:
  // The expanded root of a file written in place.
  Node Expand(std::string xml, const std::vector<Attribute>& arguments = {}) {
    // Replaces the text of an earlier call, so one test can expand several documents in turn. The
    // path is loaded without its extension, which the loader adds.
    AddFile("Tests/Doc.xml", std::move(xml));
    return LoadDocument("Tests/Doc", arguments);
  }

  // Accepts a ContentError only; a document that expands without one is recorded as a failure, and
  // the message is then empty.
  std::string ErrorIn(std::string xml) {
    return ErrorOf<ContentError>([&] { Expand(std::move(xml)); });
  }

  // What one expression gives, written as the value of an attribute.
  std::string Evaluate(std::string_view expression) {
    const Node root = Expand(fmt::format(R"(<A>
      <Let n="4" half="0.5" size="3 4" one="2" word="big" yes="true" />
      <B v="{}" /></A>)",
                                         expression));
    // The <Let> is gone after expansion, so the first child is <B>. The text is copied because
    // root ends with this function.
    return std::string(root.children.at(0).Text("v"));
  }
};

// Gives the children in order, by their name attribute or, without one, by the element's own name.
std::vector<std::string> Names(const Node& node) {
  std::vector<std::string> names;
  for (const Node& child : node.children) names.emplace_back(child.Text("name", child.name));
  return names;
}

TEST_F(DocumentTest, ParametersTakeArgumentsOrDefaults) {
  // The root's name uses 'posts' although its <Param> stands further down, and the default of
  // 'wide' is computed from the value that 'posts' has in the end.
  const std::string fence = R"(<Object name="Fence$posts">
  <Param name="posts" default="4" />
  <Param name="label" />
  <Param name="wide" default="${posts * 2}" />
  <Sign text="$label, $wide, $$5" />
</Object>)";
  const Node root = Expand(fence, {{"label", "Keep out", {}}});
  EXPECT_EQ(root.Text("name"), "Fence4");
  ASSERT_EQ(root.children.size(), 1u);  // The parameters are gone.
  // With the default of 4 posts, 'wide' is 4 * 2 = 8, and $$ gives a single dollar sign.
  EXPECT_EQ(root.children[0].Text("text"), "Keep out, 8, $5");
  // Elements keep the line they were written on, although the parameters above this one were
  // removed.
  EXPECT_EQ(root.children[0].location.line, 5);

  // Here 'wide' follows the argument: 2 * 2 = 4. An empty label still counts as given, so there is
  // no error about a missing value.
  EXPECT_EQ(Expand(fence, {{"posts", "2", {}}, {"label", "", {}}}).children[0].Text("text"), ", 4, $5");
  EXPECT_EQ(ErrorOf<ContentError>([&] { Expand(fence); }),
            "Tests/Doc.xml:3: parameter 'label' has no default, and no value was given");
  const auto caller = std::make_shared<const std::string>("Tests/Caller.xml");
  EXPECT_EQ(ErrorOf<ContentError>([&] {
              Expand(fence, {{"label", "", {}}, {"colour", "red", {caller, 7}}});
            }),
            "Tests/Caller.xml:7: Tests/Doc has no <Param name=\"colour\">");
}

TEST_F(DocumentTest, ExpressionsFollowTheLanguage) {
  // With n = 4, -n + 10 % 3 is -4 + 1 = -3. A chained choice groups to the right: 0 ? 1 : (2 ? 3 :
  // 4) gives 3. A single number such as 'one' answers for any component, so one.z is 2. Halves
  // round away from zero, angles are in degrees, and the text '4' equals the number 4. The closing
  // brace inside quotes does not end the expression.
  const std::vector<std::pair<std::string_view, std::string_view>> cases{
      {"${1 + 2 * 3}", "7"},
      {"${(1 + 2) * 3}", "9"},
      {"${-n + 10 % 3}", "-3"},
      {"${n / 8}", "0.5"},
      {"${half * 0.2}", "0.1"},
      {"${size.x} ${size.y} ${one.z}", "3 4 2"},
      {"${n == 4} ${n != 4} ${word == 'big'} ${'4' == n}", "true false true true"},
      {"${n lt 5} ${n le 4} ${n gt 4} ${n ge 5}", "true true false false"},
      {"${yes and n gt 3} ${not yes or 0} ${not (n == 4)}", "true false false"},
      {"${n gt 3 ? 'many' : 'few'} ${0 ? 1 : 2 ? 3 : 4}", "many 3"},
      {"${min(3, n, 1.5)} ${max(n)} ${abs(-2)} ${floor(-1.5)} ${round(2.5)} ${round(-2.5)}",
       "1.5 4 2 -2 3 -3"},
      {"${sqrt(16)} ${pow(2, 10)} ${sin(90)} ${cos(0)} ${round(sin(30) * 100)}", "4 1024 1 1 50"},
      {"${'a}b'}", "a}b"},
      // A branch that is not taken is not evaluated.
      {"${yes ? 1 : missing / 0} ${yes or missing} ${0 and 1 / 0}", "1 true false"},
  };
  for (const auto& [expression, expected] : cases) EXPECT_EQ(Evaluate(expression), expected) << expression;
}

TEST_F(DocumentTest, NoiseIsAFixedNumberForItsArguments) {
  // The values must be the same in a second expansion, and -0 must count as 0. The order of the
  // arguments matters, so noise(1, 2) and noise(2, 1) differ.
  const std::string once = Evaluate("${noise(1)} ${noise(1, 2)} ${noise(2, 1)} ${noise(0)}");
  EXPECT_EQ(Evaluate("${noise(1)} ${noise(1, 2)} ${noise(2, 1)} ${noise(-0)}"), once);
  const std::vector<std::string_view> values = Words(once);
  ASSERT_EQ(values.size(), 4u);
  EXPECT_NE(values[1], values[2]);
  for (int i = 0; i < 200; ++i) {
    // The doubled braces are the formatter's way to write single ones: for i = 0 the expression is
    // ${noise(0, 7)}.
    const float value = *ParseFloat(Evaluate(fmt::format("${{noise({}, 7)}}", i)));
    EXPECT_GE(value, 0);
    EXPECT_LT(value, 1);
  }
}

TEST_F(DocumentTest, BadExpressionsNameFileLineAndAttribute) {
  const std::vector<std::pair<std::string_view, std::string_view>> cases{
      {"$missing", "v: 'missing' is not defined"},
      {"${missing + 1}", "v: in ${missing + 1}: 'missing' is not defined"},
      {"${word + 1}", "v: in ${word + 1}: 'big' is no number"},
      {"${n / 0}", "in ${n / 0}: division by zero"},
      {"${sqrt(-1)}", "the result is not a finite number"},
      {"${1 +}", "the expression ends too soon"},
      {"${(1}", "')' is missing"},
      {"${1 2}", "'2' is not understood here"},
      {"${size.q}", "a component is x, y, z or w"},
      {"${size.z}", "'3 4' has no .z"},
      {"${tan(1)}", "there is no function 'tan'"},
      {"${pow(1)}", "pow takes 2 arguments"},
      {"${1", "is not closed with }"},
      {"$ 1", "write $$ for the sign itself"},
  };
  for (const auto& [expression, message] : cases) {
    const std::string error = ErrorOf<ContentError>([&] { Evaluate(expression); });
    // The place and the reason are checked apart, because most cases above give only a part of the
    // message.
    EXPECT_THAT(error, StartsWith("Tests/Doc.xml:3: ")) << expression;
    EXPECT_THAT(error, testing::HasSubstr(message)) << expression;
  }
}

TEST_F(DocumentTest, ConditionsDropElementsAndGroups) {
  // Empty text, 0 and false count as no. A <Group> that stays is replaced by its children, and a
  // <Let> inside it still holds after the group, so the last <B> is named 'yes'. What stands in a
  // dropped group does not appear at all.
  const Node root = Expand(R"(<A>
  <Param name="sign" default="" />
  <Let big="${2 gt 1}" />
  <B name="kept" if="$big" />
  <B name="empty" if="$sign" />
  <B name="zero" if="0" />
  <B name="false" if="${not big}" />
  <Group if="$big">
    <B name="grouped" />
    <Let inside="yes" />
  </Group>
  <Group if="0"><B name="hidden" /></Group>
  <B name="$inside" />
</A>)");
  EXPECT_THAT(Names(root), ElementsAre("kept", "grouped", "yes"));
  // The condition is used up by the expansion and does not reach the code that reads the tree.
  EXPECT_EQ(root.children[0].Find("if"), nullptr);
}

TEST_F(DocumentTest, LetsCountFromWhereTheyStandAndInsideTheirElement) {
  // The first <B> takes its name from the outer x, 1, before its own <Let> counts. Inside it x is
  // 2 and y is 2 + 1 = 3, which makes '23', and after it x is 1 again.
  const Node root = Expand(R"(<A>
  <Let x="1" />
  <B name="$x"><Let x="2" y="${x + 1}" /><C name="$x$y" /></B>
  <B name="$x" />
</A>)");
  EXPECT_THAT(Names(root), ElementsAre("1", "1"));
  EXPECT_EQ(root.children[0].children.at(0).Text("name"), "23");
  EXPECT_THAT(ErrorIn("<A><B name=\"$x\" /><Let x=\"1\" /></A>"),
              StartsWith("Tests/Doc.xml:1: name: 'x' is not defined"));
}

TEST_F(DocumentTest, RepeatsByCountAndByList) {
  // The index starts at 0, so three posts stand at 0, 1.5 and 3. List items are split at the
  // commas and lose the space around them. A count of 0 leaves nothing behind.
  const Node root = Expand(R"(<A>
  <Let gap="1.5" />
  <Repeat count="${1 + 2}" index="i"><Post name="Post$i" at="${i * gap}" /></Repeat>
  <Repeat each="-1, 1" as="side" index="i"><Side name="S$i" at="$side" /></Repeat>
  <Repeat count="0"><None /></Repeat>
  <Repeat each="" as="x"><None /></Repeat>
</A>)");
  EXPECT_THAT(Names(root), ElementsAre("Post0", "Post1", "Post2", "S0", "S1"));
  EXPECT_EQ(root.children[2].Text("at"), "3");
  EXPECT_EQ(root.children[3].Text("at"), "-1");

  EXPECT_THAT(ErrorIn("<A>\n<Repeat count=\"-1\" />\n</A>"),
              StartsWith("Tests/Doc.xml:2: count: '-1' is no count"));
  EXPECT_THAT(ErrorIn("<A>\n<Repeat count=\"2\" each=\"1\" />\n</A>"),
              StartsWith("Tests/Doc.xml:2: a <Repeat> has either"));
  EXPECT_THAT(ErrorIn("<A>\n<Repeat each=\"1\" />\n</A>"),
              StartsWith("Tests/Doc.xml:2: <Repeat> needs 'as'"));
  EXPECT_THAT(ErrorIn("<A>\n<Repeat count=\"1\"\n times=\"2\" />\n</A>"),
              StartsWith("Tests/Doc.xml:3: <Repeat> takes no 'times'"));
}

TEST_F(DocumentTest, MacrosTakeParametersWithDefaults) {
  // The arguments of a <Use> are worked out where it stands: base / 2 is 5, and the body adds 10
  // to make 15. In the last use the height is the default 1 and base is still 10, so the body
  // gives 11 although <B> sets base to 0.
  const Node root = Expand(R"(<A>
  <Let base="10" />
  <Define name="Rail" height="1" label="rail">
    <Object name="$label" position="0 ${height + base} 0" />
  </Define>
  <Use macro="Rail" />
  <Use macro="Rail" height="${base / 2}" label="low" />
  <B><Let base="0" /><Use macro="Rail" /></B>
</A>)");
  EXPECT_THAT(Names(root), ElementsAre("rail", "low", "B"));
  EXPECT_EQ(root.children[1].Text("position"), "0 15 0");
  EXPECT_EQ(root.children[1].location.line, 4);  // Where the body was written.
  // The body sees where the macro was defined, not where it is used.
  EXPECT_EQ(root.children[2].children.at(0).Text("position"), "0 11 0");

  EXPECT_THAT(ErrorIn("<A>\n<Use macro=\"Nothing\" />\n</A>"),
              StartsWith("Tests/Doc.xml:2: macro: there is no <Define"));
  EXPECT_THAT(ErrorIn("<A><Define name=\"M\" /><Use macro=\"M\"\n colour=\"red\" /></A>"),
              StartsWith("Tests/Doc.xml:2: macro 'M' has no parameter 'colour'"));
  // The place is the inner <Use>, which closes the circle, and not the outer one that began it.
  EXPECT_THAT(ErrorIn("<A><Define name=\"M\">\n<Use macro=\"M\" /></Define><Use macro=\"M\" /></A>"),
              StartsWith("Tests/Doc.xml:2: macro 'M' uses itself"));
}

TEST_F(DocumentTest, IncludesPassParametersAndShareLetsAndDefines) {
  AddFile("Tests/Lamps.xml", R"(<Lamps>
  <Param name="count" />
  <Let lampColour="#ffcc00" />
  <Repeat count="$count" index="i"><Object name="Lamp$i" colour="$lampColour" /></Repeat>
</Lamps>)");
  // The count is worked out in this file before it is passed on, giving two lamps. The includes
  // leave behind the variables and macros of their files, which the <Use> and the <Lit> after them
  // need.
  const Node root = Expand(R"(<A>
  <Let n="2" />
  <Include path="Tests/Lamps" count="$n" />
  <Include path="Documents/Palette" />
  <Use macro="Swatch" />
  <Lit colour="$lampColour" paper="$paper" />
</A>)");
  EXPECT_THAT(Names(root), ElementsAre("Lamp0", "Lamp1", "Swatch", "Lit"));
  // Included elements keep the file they were written in, so later errors about them point there.
  EXPECT_EQ(*root.children[0].location.file, "Tests/Lamps.xml");
  EXPECT_EQ(root.children[2].Text("colour"), "#203040");
  EXPECT_EQ(root.children[3].Text("colour"), "#ffcc00");
  EXPECT_EQ(root.children[3].Text("paper"), "0.9 0.9 0.8");
  // One file included twice expands each time with the arguments of that include.
  EXPECT_THAT(
      Names(Expand(
          R"(<A><Include path="Tests/Lamps" count="1" /><Include path="Tests/Lamps" count="2" /></A>)")),
      ElementsAre("Lamp0", "Lamp0", "Lamp1"));

  // A missing argument is reported at the <Param> in the included file, while a path that cannot
  // be loaded is reported at the <Include>.
  EXPECT_THAT(ErrorIn("<A>\n<Include path=\"Tests/Lamps\" />\n</A>"),
              StartsWith("Tests/Lamps.xml:2: parameter 'count' has no default"));
  EXPECT_THAT(ErrorIn("<A>\n<Include path=\"Tests/Nowhere\" />\n</A>"),
              StartsWith("Tests/Doc.xml:2: path: there is no content file 'Tests/Nowhere.xml'"));
  EXPECT_THAT(ErrorIn("<A>\n<Include path=\"../Secret\" />\n</A>"),
              StartsWith("Tests/Doc.xml:2: path: '../Secret.xml' is no path"));
}

TEST_F(DocumentTest, AFileThatIncludesItselfIsAnErrorAtTheInclude) {
  EXPECT_EQ(ErrorIn("<A>\n  <Include path=\"Tests/Doc\" />\n</A>"),
            "Tests/Doc.xml:2: Tests/Doc includes itself: Tests/Doc -> Tests/Doc");
  AddFile("Tests/B.xml", "<B>\n\n<Include path=\"Tests/Doc\" />\n</B>");
  // Through a second file the error stands at the include that returns to an open document, and
  // the chain lists the files in the order they were entered.
  EXPECT_EQ(ErrorIn("<A>\n  <Include path=\"Tests/B\" />\n</A>"),
            "Tests/B.xml:3: Tests/Doc includes itself: Tests/Doc -> Tests/B -> Tests/Doc");
  // Including one file twice, side by side, is no cycle.
  AddFile("Tests/Leaf.xml", "<Leaf><L /></Leaf>");
  EXPECT_EQ(Expand("<A><Include path=\"Tests/Leaf\" /><Include path=\"Tests/Leaf\" /></A>").children.size(),
            2u);
}

TEST_F(DocumentTest, MisplacedElementsAreErrors) {
  EXPECT_THAT(ErrorIn("<A><B>\n<Param name=\"x\" /></B></A>"),
              StartsWith("Tests/Doc.xml:2: a <Param> belongs directly under the root"));
  EXPECT_THAT(ErrorIn("<A>\n<Let x=\"1\"><B /></Let></A>"),
              StartsWith("Tests/Doc.xml:2: <Let> holds nothing"));
  // The root cannot be dropped, so a condition on it is refused, at the line of the attribute.
  EXPECT_THAT(ErrorIn("<A\n if=\"1\" />"), StartsWith("Tests/Doc.xml:2: the root is always there"));
  EXPECT_THAT(ErrorIn("<A><Param name=\"x\" default=\"1\" />\n<Param name=\"x\" /></A>"),
              StartsWith("Tests/Doc.xml:2: parameter 'x' is declared twice"));
  // No <Include> asked for this file, so the error begins with the missing file itself and has no
  // line.
  EXPECT_THAT(ErrorOf<ContentError>([] { LoadDocument("Tests/Missing"); }),
              "Tests/Missing.xml: there is no content file 'Tests/Missing.xml'");
}

TEST_F(DocumentTest, HasParameterLooksAtTheFilesOwnParams) {
  // 'posts' has no default and no value is given here, yet asking about it raises no error, unlike
  // loading the file.
  AddFile("Tests/P.xml", "<A><Param name=\"posts\" /><B><Let name=\"x\" /></B></A>");
  EXPECT_TRUE(HasParameter("Tests/P", "posts"));
  EXPECT_FALSE(HasParameter("Tests/P", "x"));
  // 'name' is the attribute that declares a parameter, and also a variable set by the <Let>, but
  // no parameter of the file.
  EXPECT_FALSE(HasParameter("Tests/P", "name"));
}

}  // namespace
}  // namespace Engine
