/*
 * Writes templates as XML, loads them and checks the objects, components, references and handlers
 * that come out. A template is loaded once and kept as an inactive object; Instantiate makes live
 * copies of it, and a template with a base starts from a copy of that base and changes parts of
 * it. Small components declare their fields and handlers in Reflect, which is how XML attributes
 * and calls by name reach them. Copies must point to their own parts where a reference stays
 * inside the copied tree, and to the original target where it leaves it. Tests/Door is a template
 * these tests use without writing it.
 */
#include <string>
#include <vector>

#include "engine/scene/Binding.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reference.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Templates.h"
#include "support/RunTest.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Filled by Panel's handlers and emptied for each test. The owner's path in each line tells a
// copy's panel from the original's.
std::vector<std::string> calls;

class Hinge : public Component {
 public:
  static void Reflect(Schema<Hinge>& schema) {
    schema.Field("leaf", &Hinge::leaf)
        .Field("openSeconds", &Hinge::openSeconds)
        .Field("partner", &Hinge::partner);
  }

  // For a reference such as "@Frame" this takes the object itself, while `partner` needs a Hinge
  // on the object found and fails without one.
  Ref<Object> leaf;
  float openSeconds = 1;
  Ref<Hinge> partner;
};
REGISTER_COMPONENT(Hinge);

class Caption : public Component {
 public:
  // The XML name "caption" differs from the member's name. Shorthand lets it be written as an
  // attribute of the <Object> itself, without a <Caption> element.
  static void Reflect(Schema<Caption>& schema) { schema.Field("caption", &Caption::text).Shorthand(); }

  std::string text;
};
REGISTER_COMPONENT(Caption);

// Inherits the caption's shorthand without claiming it: a plain `caption` still makes a `Caption`.
class Banner : public Caption {
 public:
  static void Reflect(Schema<Banner>& schema) { schema.Base<Caption>().Field("width", &Banner::width); }

  float width = 1;
};
REGISTER_COMPONENT(Banner);

class Panel : public Component {
 public:
  static void Reflect(Schema<Panel>& schema) {
    // The names given here are what "Panel.Open(2)" in XML and Send("Open", "5") look up; the
    // argument arrives as text and is converted to the handler's int.
    schema.Handler("Open", &Panel::Open).Handler("Close", &Panel::Close);
  }

  void Open(int tab) { calls.push_back(fmt::format("{} opens {}", Owner().Path(), tab)); }
  void Close() { calls.push_back(fmt::format("{} closes", Owner().Path())); }
};
REGISTER_COMPONENT(Panel);

class Press : public Component {
 public:
  static void Reflect(Schema<Press>& schema) { schema.Field("press", &Press::click).Shorthand(); }

  Binding click;
};
REGISTER_COMPONENT(Press);

class TemplateTest : public Testing::RunTest {
 protected:
  TemplateTest() { calls.clear(); }

  // The message of the content error that loading `text` as a template gives, with the file's name as
  // "Broken". Each goes in a file of its own, since a template is read once.
  std::string ErrorOf(std::string_view text) {
    // Text that says "Broken" gets the real path, so a template can name itself as its base. The
    // answer is changed back: "Tests/Broken4.xml:2" reads as "Broken.xml:2", whatever the counter
    // stands at.
    const std::string path = fmt::format("Tests/Broken{}", ++broken_);
    AddFile(path + ".xml", ReplaceAll(text, "Broken", path));
    try {
      LoadTemplate(path);
    } catch (const ContentError& error) {
      return ReplaceAll(error.what(), path, "Broken");
    }
    // Fails the caller's substring check when the text loads after all.
    return "no error";
  }

 private:
  int broken_ = 0;
};

TEST_F(TemplateTest, ReadsObjectsComponentsAndShorthandsAndIsNeverActive) {
  AddFile("Tests/Sign.xml", R"xml(
<Object name="Sign" position="1 2 3" rotation="0 90 0" scale="2" layer="5" tag="Info" active="true" caption="Keep out">
  <Object name="Post" active="false" />
</Object>)xml");
  Object& sign = LoadTemplate("Tests/Sign");
  // Both calls give the same object, so changing a loaded template would change it for every later
  // user.
  EXPECT_EQ(&LoadTemplate("Tests/Sign"), &sign);
  // The template's own flag says active, yet it does not count as active, its components do not
  // run and FindObject passes it by.
  EXPECT_FALSE(sign.IsActive());
  EXPECT_TRUE(sign.IsActiveSelf());
  EXPECT_EQ(sign.Require<Caption>().text, "Keep out");
  EXPECT_FALSE(sign.Require<Caption>().IsRunning());
  EXPECT_EQ(FindObject("Sign"), nullptr);

  Object& copy = Instantiate("Tests/Sign");
  EXPECT_TRUE(copy.IsActive());
  EXPECT_TRUE(copy.Require<Caption>().IsRunning());
  EXPECT_EQ(copy.LocalPosition(), Vec3(1, 2, 3));
  EXPECT_NEAR(copy.LocalEuler().y, 90, 1e-3f);
  EXPECT_EQ(copy.LocalScale(), Vec3(2));
  EXPECT_EQ(copy.Layer(), 5);
  EXPECT_TRUE(copy.HasTag("Info"));
  // An inactive flag on a child is part of the template and is carried into the copy.
  EXPECT_FALSE(copy.Find("Post")->IsActiveSelf());
}

TEST_F(TemplateTest, AShorthandGoesToTheComponentAlreadyThereElseToItsOwnClass) {
  // The attribute stands before the <Banner> element, but still finds it: a Banner is a Caption
  // and can take the text.
  Object& banner = Make(R"xml(<Object name="Flag" caption="Rest stop"><Banner width="3" /></Object>)xml");
  EXPECT_EQ(banner.Require<Banner>().text, "Rest stop");
  EXPECT_EQ(banner.GetAll<Caption>().size(), 1u) << "the shorthand added a second caption";

  Object& plain = Make(R"xml(<Object name="Plate" caption="Exit" />)xml");
  EXPECT_EQ(plain.Require<Caption>().text, "Exit");
  EXPECT_EQ(plain.Get<Banner>(), nullptr);
}

TEST_F(TemplateTest, ABaseIsCopiedAndOverriddenFieldByFieldChildByChild) {
  // An element that matches something in the base changes it. The first <Hinge> edits the existing
  // one, and add="true" asks for a second. A child's name may be a path, as in "Leaf/Handle", and
  // a name the base does not have, such as "Step", creates a new child.
  AddFile("Tests/SideDoor.xml", R"xml(
<Object name="SideDoor" base="Tests/Door" position="6 0 0">
  <Hinge openSeconds="1" />
  <Hinge add="true" openSeconds="9" />
  <Caption caption="side" />
  <Object name="Leaf" scale="0.5 1 1" />
  <Object name="Leaf/Handle" tag="Grip" />
  <Object name="Frame" remove="true" />
  <Object name="Step" />
</Object>)xml");
  Object& door = LoadTemplate("Tests/SideDoor");
  EXPECT_EQ(door.Name(), "SideDoor");
  // Not set in SideDoor, so this layer comes from the base.
  EXPECT_EQ(door.Layer(), 11);
  EXPECT_EQ(door.LocalPosition(), Vec3(6, 0, 0));
  const std::vector<Hinge*> hinges = door.GetAll<Hinge>();
  ASSERT_EQ(hinges.size(), 2u);
  EXPECT_EQ(hinges[0]->openSeconds, 1);
  EXPECT_EQ(hinges[0]->leaf.Get(), door.Find("Leaf"));  // The base's reference leads into the copy.
  EXPECT_EQ(hinges[1]->openSeconds, 9);
  EXPECT_EQ(door.Find("Leaf")->LocalScale(), Vec3(0.5f, 1, 1));
  // The override gave just a scale; the leaf keeps the position it had in the base.
  EXPECT_EQ(door.Find("Leaf")->LocalPosition(), Vec3(0.5f, 0, 0));
  EXPECT_TRUE(door.Find("Leaf/Handle")->HasTag("Grip"));
  EXPECT_EQ(door.Find("Frame"), nullptr);
  EXPECT_NE(door.Find("Step"), nullptr);
  // The base itself is untouched.
  EXPECT_NE(LoadTemplate("Tests/Door").Find("Frame"), nullptr);
  EXPECT_EQ(LoadTemplate("Tests/Door").Require<Hinge>().openSeconds, 3);
}

TEST_F(TemplateTest, AComponentOrChildCanBeRemovedAndAPlacedBaseReplacesAChild) {
  AddFile("Tests/Knob.xml", R"xml(<Object name="Knob" caption="knob" />)xml");
  // Naming a base for a child that exists puts the new object in its place instead of merging the
  // two. The leaf's child count of 1 shows that the old handle is gone.
  AddFile("Tests/BareDoor.xml", R"xml(
<Object name="BareDoor" base="Tests/Door">
  <Hinge remove="true" />
  <Object name="Leaf/Handle" base="Tests/Knob" />
</Object>)xml");
  Object& door = LoadTemplate("Tests/BareDoor");
  EXPECT_EQ(door.Get<Hinge>(), nullptr);
  Object* handle = door.Find("Leaf/Handle");
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(handle->Require<Caption>().text, "knob");
  EXPECT_EQ(door.Find("Leaf")->ChildCount(), 1);
}

TEST_F(TemplateTest, ASubclassReplacesItsBaseClassComponentKeepingItsFields) {
  AddFile("Tests/Sign.xml", R"xml(<Object name="Sign"><Caption caption="exit" /></Object>)xml");
  // The banner takes over "exit" from the caption it replaces and adds its own width.
  AddFile("Tests/WideSign.xml", R"xml(
<Object name="WideSign" base="Tests/Sign">
  <Banner replace="true" width="3" />
</Object>)xml");
  Object& sign = LoadTemplate("Tests/WideSign");
  ASSERT_EQ(sign.GetAll<Caption>().size(), 1u) << "the banner is the sign's one caption";
  auto* banner = sign.Get<Banner>();
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->text, "exit");
  EXPECT_EQ(banner->width, 3);
  // With no caption to replace, replace="true" is a content error and not a silent addition.
  EXPECT_THAT(ErrorOf("<Object>\n  <Banner replace=\"true\" />\n</Object>"), HasSubstr("Broken.xml:2"));
}

TEST_F(TemplateTest, ParametersOfTheBaseArePassedToIt) {
  AddFile("Tests/Crate.xml", R"xml(
<Object name="Crate">
  <Param name="label" default="empty" />
  <Caption caption="$label" />
</Object>)xml");
  // `label` is accepted on this <Object> because the base declares it as a Param; an undeclared
  // name such as `wings` is an error.
  AddFile("Tests/AmmoCrate.xml", R"xml(<Object name="AmmoCrate" base="Tests/Crate" label="ammo" />)xml");
  EXPECT_EQ(LoadTemplate("Tests/AmmoCrate").Require<Caption>().text, "ammo");
  // Read after AmmoCrate, so a value passed to the base by one template does not stick to it.
  EXPECT_EQ(LoadTemplate("Tests/Crate").Require<Caption>().text, "empty");
  Object& built = InstantiateWith("Tests/Crate", {{"label", "bolts"}});
  EXPECT_EQ(built.Require<Caption>().text, "bolts");
  EXPECT_TRUE(built.IsActive());
}

TEST_F(TemplateTest, ReferencesFindTheNearestObjectOfThatName) {
  // A name is looked for close by first and then further out. Holder finds the Target beside it,
  // while B has none inside or beside it except the one tagged "far"; A's Target is deeper in
  // another branch. A path may begin at a neighbour, as "@A/Holder" does, or at an ancestor, as in
  // "@Root/B", and "@.." is the parent.
  Object& root = Make(R"xml(
<Object name="Root">
  <Object name="A">
    <Object name="Target" tag="near" />
    <Object name="Holder">
      <Hinge leaf="@Target" />
    </Object>
  </Object>
  <Object name="Target" tag="far" />
  <Object name="B">
    <Hinge leaf="@Target" partner="@A/Holder" />
    <Object name="Deep"><Hinge leaf="@.." partner="@Root/B" /></Object>
  </Object>
</Object>)xml");
  EXPECT_TRUE(root.Find("A/Holder")->Require<Hinge>().leaf->HasTag("near"));
  Hinge& b = root.Find("B")->Require<Hinge>();
  EXPECT_TRUE(b.leaf->HasTag("far"));
  EXPECT_EQ(b.partner.Get(), &root.Find("A/Holder")->Require<Hinge>());
  Hinge& deep = root.Find("B/Deep")->Require<Hinge>();
  EXPECT_EQ(deep.leaf.Get(), root.Find("B"));
  EXPECT_EQ(deep.partner.Get(), &b);
  // Without the "@" the text is a template's path and gives the template itself, not a copy. "@."
  // is the object the search starts from.
  EXPECT_EQ(&ResolveReference("Tests/Door", {}), &LoadTemplate("Tests/Door"));
  EXPECT_EQ(&ResolveReference("@.", {root.Find("B")}), root.Find("B"));
}

TEST_F(TemplateTest, BrokenContentNamesTheFileAndLine) {
  struct Case {
    std::string_view text;
    std::string_view message;
  };
  const Case cases[] = {
      {"<Object>\n  <Nothing />\n</Object>", "Broken.xml:2: there is no component 'Nothing'"},
      {"<Object>\n  <Hinge\n    wings=\"2\" />\n</Object>", "Broken.xml:3: Hinge has no field 'wings'"},
      {"<Object>\n  <Hinge leaf=\"@Nowhere\" />\n</Object>",
       "Broken.xml:2: Hinge.leaf: there is no '@Nowhere'"},
      {"<Object>\n  <Hinge partner=\"@Frame\" />\n  <Object name=\"Frame\" />\n</Object>",
       "Broken.xml:2: Hinge.partner: '@Frame' has no Hinge"},
      {"<Object>\n  <Panel />\n  <Press press=\"Panel.Fly\" />\n</Object>",
       "Broken.xml:3: Press.press: Panel has no handler 'Fly'"},
      {"<Object>\n  <Panel />\n  <Press press=\"Panel.Open(two)\" />\n</Object>",
       "Broken.xml:3: Press.press"},
      {"<Object>\n\n  <Press press=\"Panel.Close\" />\n</Object>",
       "Broken.xml:3: Press.press: there is no Panel"},
      {"<Object>\n  <Object name=\"Twin\" />\n  <Object name=\"Twin\" />\n  <Hinge leaf=\"@Twin\" "
       "/>\n</Object>",
       "Broken.xml:4: Hinge.leaf: '@Twin' could be"},
      {"<Object wings=\"2\" />", "Broken.xml:1: wings: an <Object> has no such attribute"},
      {"<Object>\n  <Object base=\"Broken\" />\n</Object>", "Broken.xml:2: base: 'Broken' bases on itself"},
      {"<Object>\n  <Object base=\"Tests/Missing\" />\n</Object>",
       "Broken.xml:2: base: there is no template 'Tests/Missing'"},
      {"<Object>\n  <Object name=\"Nope\" remove=\"true\" />\n</Object>", "Broken.xml:2"},
      {"<Object>\n  <Hinge>\n</Object>", "Broken.xml"},
  };
  for (const Case& each : cases) {
    // Matches a part of the message, so some cases give just the file and line and leave the
    // wording open.
    EXPECT_THAT(ErrorOf(each.text), HasSubstr(each.message)) << each.text;
  }
  // A path that leads out of the content folder is refused both ways: asking about it gives false,
  // loading it throws.
  EXPECT_FALSE(TemplateExists("../Outside"));
  EXPECT_THROW(LoadTemplate("../Outside"), ContentError);
}

TEST_F(TemplateTest, ACopyCallsItsOwnCopiesAndKeepsWhatLiesOutside) {
  // "Panel.Open(2)" names no object and reaches the Tray's panel, the nearest one above the
  // button. "@Hud:Panel.Close" names the object before the colon, which here lies outside the
  // Tray.
  Object& hud = Make(R"xml(
<Object name="Hud">
  <Panel />
  <Object name="Tray">
    <Panel />
    <Object name="Button" press="Panel.Open(2)"><Hinge leaf="@Tray" partner="@Lamp" /></Object>
    <Object name="Back" press="@Hud:Panel.Close" />
  </Object>
  <Object name="Lamp"><Hinge /></Object>
</Object>)xml");
  Object& tray = *hud.Find("Tray");
  // The Tray is the root of what is copied, so references to it and to things below it move to the
  // copy. The Lamp and the Hud's panel lie outside and stay shared with the original.
  Object& copy = Instantiate(tray, &hud);
  // Without a new name both trays would have the path "Hud/Tray" and the log could not tell them
  // apart.
  copy.SetName("Copy");
  copy.Find("Button")->Require<Press>().click.Call();
  copy.Find("Back")->Require<Press>().click.Call();
  EXPECT_THAT(calls, ElementsAre("Hud/Copy opens 2", "Hud closes"));
  Hinge& hinge = copy.Find("Button")->Require<Hinge>();
  EXPECT_EQ(hinge.leaf.Get(), &copy);
  EXPECT_EQ(hinge.partner.Get(), &hud.Find("Lamp")->Require<Hinge>());

  // A button copied alone still calls the panel it was bound to.
  calls.clear();
  Object& loose = Instantiate(*tray.Find("Button"));
  loose.Require<Press>().click.Call();
  EXPECT_THAT(calls, ElementsAre("Hud/Tray opens 2"));
  // The binding does not keep its panel alive, and it must notice that the panel is gone when it
  // is called.
  tray.DestroyNow();
  loose.Require<Press>().click.Call();  // Its target is gone: nothing happens.
  EXPECT_THAT(calls, ElementsAre("Hud/Tray opens 2"));
}

TEST_F(TemplateTest, AHandlerBoundWithoutItsArgumentReceivesTheValue) {
  Object& panel =
      Make(R"xml(<Object name="Menu"><Panel /><Object name="Tab" press="Panel.Open" /></Object>)xml");
  // The XML gives Open no argument, so the text passed to Call is used: "4" becomes 4.
  panel.Find("Tab")->Require<Press>().click.Call("4");
  EXPECT_TRUE(panel.Send("Open", "5"));
  EXPECT_TRUE(panel.Send("Close"));
  // Send reports whether a handler took the call; an unknown name gives false.
  EXPECT_FALSE(panel.Send("Fly"));
  EXPECT_THAT(calls, ElementsAre("Menu opens 4", "Menu opens 5", "Menu closes"));
  // An argument fixed at binding wins over the one passed to Call. "ignored" is no number, so
  // trying to convert it would not give 7.
  Binding direct(&panel.Require<Panel>(), &Panel::Open, 7);
  direct.Call("ignored");
  EXPECT_EQ(calls.back(), "Menu opens 7");
}

TEST_F(TemplateTest, InstantiatePlacesTheCopyWhereItIsAsked) {
  Object& parent = Object::Create("Parent");
  parent.SetPosition({10, 0, 0});
  // The pose is in world space although a parent is given: under a parent at x = 10, the door's
  // local x becomes -9.
  Object& door = Instantiate("Tests/Door", Vec3(1, 2, 3), Euler(0, 90, 0), &parent);
  EXPECT_EQ(door.Parent(), &parent);
  EXPECT_NEAR(Distance(door.Position(), Vec3(1, 2, 3)), 0, 1e-5f);
  EXPECT_NEAR(door.EulerAngles().y, 90, 1e-3f);
  // The leaf sits at (0.5,0,0) in the door, and a yaw of 90 turns +x into -z, so its z is 3 - 0.5
  // = 2.5.
  EXPECT_NEAR(Distance(door.Find("Leaf")->Position(), Vec3(1, 2, 2.5f)), 0, 1e-5f);
}

}  // namespace
}  // namespace Engine
