/*
 * Turns reflected descriptions of classes into reads, copies and calls on real objects, and checks
 * that assets are shared rather than loaded twice. Each struct's Reflect lists its fields and
 * handlers, TypeOf hands out the finished description, and the tests drive objects through that
 * alone. The asset tests count loader calls in static counters, so each test sets the counter it
 * checks back to zero first. Expected counts add up through a test, so a load added in the middle
 * shifts the later ones.
 */
#include <gmock/gmock.h>

#include "ContentFixture.h"
#include "engine/content/Asset.h"
#include "engine/content/Schema.h"
#include "engine/scene/Reference.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using Testing::ErrorOf;

struct Stop {
  static void Reflect(Schema<Stop>& schema) { schema.Field("angle", &Stop::angle); }

  float angle = 0;
};

// `opened` is left out of Reflect, so neither reading nor copying touches it; only the Open
// handler changes it.
struct Door {
  static void Reflect(Schema<Door>& schema) {
    schema.Field("width", &Door::width).Field("label", &Door::label).Handler("Open", &Door::Open);
  }

  void Open() { ++opened; }

  float width = 1;
  std::string label;
  int opened = 0;
};

struct Gate : Door {
  static void Reflect(Schema<Gate>& schema) {
    // The base comes first, so Door's fields lead the list and "label" appears twice: Door's at
    // index 1, Gate's at index 2.
    schema.Base<Door>()
        .Field("label", &Gate::label)
        .Field("stops", &Gate::stops)
        .Property("speed", &Gate::Speed, &Gate::SetSpeed)
        .Handler("Swing", &Gate::Swing);
  }

  float Speed() const { return speed_; }
  // Negative speeds become 0, which lets a test tell a call of this setter from a direct write to
  // the member.
  void SetSpeed(float speed) { speed_ = std::max(speed, 0.f); }
  void Swing(int degrees) { swung += degrees; }

  std::string label;  // Hides `Door::label`.
  std::vector<Stop> stops;
  int swung = 0;

 private:
  float speed_ = 1;
};

struct Latch : Gate {};  // Adds nothing, so it needs no `Reflect`.

TEST(Schema, ListsInheritedFieldsFirstAndFindsTheSubclasssOwn) {
  const TypeInfo& type = TypeOf<Gate>();
  EXPECT_EQ(type.name, "Gate");
  std::vector<std::string> names;
  for (const FieldInfo& field : type.fields) names.push_back(field.name);
  EXPECT_THAT(names, ElementsAre("width", "label", "label", "stops", "speed"));
  // Compares addresses: the lookup must return the entry inside `fields` itself, and for a
  // repeated name the subclass's, at index 2, not Door's at index 1.
  EXPECT_EQ(type.FindField("label"), &type.fields[2]);
  EXPECT_EQ(type.FindField("none"), nullptr);
  EXPECT_EQ(type.FindField("stops")->Kind(), FieldKind::List);
  EXPECT_TRUE(type.IsA("Door"));
  // Kinship runs upwards only. Latch is a Gate though it lists nothing itself, while a Door is not
  // a Gate.
  EXPECT_TRUE(TypeOf<Latch>().IsA("Gate"));
  EXPECT_FALSE(TypeOf<Door>().IsA("Gate"));

  Latch latch;
  // Both members are declared two classes above Latch, so its description has to carry inherited
  // fields and handlers that work on a Latch pointer.
  TypeOf<Latch>().FindField("width")->Parse(&latch, "2.5");
  TypeOf<Latch>().FindHandler("Open")->Call(&latch, "");
  EXPECT_EQ(latch.width, 2.5f);
  EXPECT_EQ(latch.opened, 1);
}

TEST(Schema, ReadsOneFieldPerAttributeAndChildElement) {
  // Plain values are attributes, while the list is a child element holding one element per entry,
  // kept in document order.
  const Node node = ParseXml(R"(<Gate width="2" label="Main" speed="-3">
  <stops><Stop angle="45" /><Stop angle="90" /></stops>
</Gate>)",
                             "Props/Gate.xml");
  Gate gate;
  TypeOf<Gate>().Read(&gate, node, {});
  EXPECT_EQ(gate.width, 2);
  EXPECT_EQ(gate.label, "Main");
  // An attribute goes to the subclass's field of that name only, so the hidden label keeps its
  // default.
  EXPECT_EQ(gate.Door::label, "");
  EXPECT_EQ(gate.Speed(), 0);  // Through the setter.
  // Stops the test on a wrong size, because the next line indexes the list.
  ASSERT_EQ(gate.stops.size(), 2u);
  EXPECT_EQ(gate.stops[1].angle, 90);
}

TEST(Schema, ReadErrorsNameTheFieldTheClassAndThePlace) {
  const std::vector<std::pair<std::string_view, std::string_view>> cases{
      {"<Gate\n colour=\"red\" />", "Props/Gate.xml:2: Gate has no field 'colour'"},
      {"<Gate>\n<hinges /></Gate>", "Props/Gate.xml:2: Gate has no field 'hinges'"},
      {"<Gate\n width=\"wide\" />", "Props/Gate.xml:2: Gate.width: 'wide' is no number"},
      {"<Gate><stops>\n<Stop angle=\"1\" turn=\"2\" /></stops></Gate>",
       "Props/Gate.xml:2: Stop has no field 'turn'"},
      {"<Gate><stops>1</stops></Gate>",
       "Props/Gate.xml:1: this is written as an element, not as an attribute"},
      {"<Gate>text</Gate>", "Props/Gate.xml:1: Gate takes its fields as attributes or elements, not text"},
  };
  for (const auto& [xml, message] : cases) {
    // A new Gate for each case keeps fields set before a failed read out of the next one.
    Gate gate;
    EXPECT_EQ(ErrorOf<ContentError>([&] { TypeOf<Gate>().Read(&gate, ParseXml(xml, "Props/Gate.xml"), {}); }),
              message);
  }
}

TEST(Schema, CopiesEveryListedFieldAndCallsHandlersWithArguments) {
  Gate source;
  source.width = 3;
  source.label = "copied";
  source.Door::label = "hidden too";
  // One Stop with angle 10: the inner braces build the Stop, the outer ones the list.
  source.stops = {{10}};
  source.SetSpeed(4);
  source.opened = 5;  // Not listed, so not copied.
  Gate copy;
  TypeOf<Gate>().Copy(&source, &copy, CloneMap());
  EXPECT_EQ(copy.width, 3);
  EXPECT_EQ(copy.label, "copied");
  // The hidden label is a listed field in its own right. A copy that looked its fields up by name
  // would find Gate's label twice and miss this one.
  EXPECT_EQ(copy.Door::label, "hidden too");
  EXPECT_EQ(copy.stops.at(0).angle, 10);
  EXPECT_EQ(copy.Speed(), 4);
  EXPECT_EQ(copy.opened, 0);

  const HandlerInfo& swing = *TypeOf<Gate>().FindHandler("Swing");
  swing.Call(&copy, "30");
  EXPECT_EQ(copy.swung, 30);
  // The check takes only text, no object, so an argument can be refused before there is anything
  // to call. Swing takes an int, so "-5" passes and "wide" does not; Open takes nothing, so it
  // accepts empty text and refuses "1".
  EXPECT_THROW(swing.checkArgument("wide"), ValueError);
  EXPECT_NO_THROW(swing.checkArgument("-5"));
  EXPECT_THROW(TypeOf<Gate>().FindHandler("Open")->checkArgument("1"), ValueError);
  EXPECT_NO_THROW(TypeOf<Gate>().FindHandler("Open")->checkArgument(""));
}

struct Sound {
  static std::shared_ptr<Sound> Load(std::string_view path) {
    // Counted before the throw below, so failed loads show up in the total too.
    ++loads;
    if (path == "Audio/Broken") throw ValueError("broken");
    return std::make_shared<Sound>(Sound{std::string(path)});
  }
  static std::shared_ptr<Sound> Read(const Node& recipe) {
    ++reads;
    return std::make_shared<Sound>(Sound{recipe.name});
  }
  static inline int loads = 0;
  static inline int reads = 0;
  std::string path;
};

// A second asset type, used with the same path and the same recipe as Sound to show that the type
// is part of what identifies an asset.
struct Picture {
  static std::shared_ptr<Picture> Load(std::string_view) { return std::make_shared<Picture>(); }
  static std::shared_ptr<Picture> Read(const Node&) { return std::make_shared<Picture>(); }
};

using AssetTest = Testing::ContentTest;

TEST_F(AssetTest, LoadsEachPathOncePerTypeUntilReleased) {
  Sound::loads = 0;
  Asset<Sound> first = LoadAsset<Sound>("Audio/Creak");
  EXPECT_EQ(LoadAsset<Sound>("Audio/Creak"), first);
  EXPECT_NE(LoadAsset<Sound>("Audio/Bang"), first);
  EXPECT_NE(LoadAsset<Picture>("Audio/Creak"), nullptr);  // Another type, another asset.
  // Creak and Bang were loaded once each. The repeated Creak came from the cache, and Picture does
  // not touch this counter.
  EXPECT_EQ(Sound::loads, 2);

  EXPECT_THROW(LoadAsset<Sound>("Audio/Broken"), ValueError);
  EXPECT_THROW(LoadAsset<Sound>("Audio/Broken"), ValueError);  // A failed load is tried again.
  EXPECT_EQ(Sound::loads, 4);

  // `first` still holds Creak, but nothing holds Bang, so only Bang is dropped. Loading both again
  // therefore adds one load, from 4 to 5.
  ReleaseUnusedAssets();
  EXPECT_EQ(LoadAsset<Sound>("Audio/Creak"), first);  // Still held here.
  LoadAsset<Sound>("Audio/Bang");
  EXPECT_EQ(Sound::loads, 5);

  // A weak pointer watches the asset without keeping it. Once `first` lets go, the cache must not
  // hold it past the next release.
  const std::weak_ptr<const Sound> released = first;
  first.reset();
  ReleaseUnusedAssets();
  EXPECT_TRUE(released.expired());
}

TEST_F(AssetTest, SpelledOutAssetsAlikeAreReadOnceWhereverWritten) {
  const auto read = [](std::string_view xml, std::string_view file) {
    return ReadAsset<Sound>(ParseXml(xml, file));
  };
  Sound::reads = 0;
  const Asset<Sound> tone = read(R"(<Tone pitch="440"><Layer gain="1">hum</Layer></Tone>)", "Audio/A.xml");
  // Differs from the first only in file name and in the white space between elements, and neither
  // makes it another asset.
  EXPECT_EQ(read("<Tone pitch=\"440\">\n  <Layer gain=\"1\">hum</Layer>\n</Tone>", "Audio/B.xml"), tone);
  EXPECT_EQ(Sound::reads, 1);

  // Any difference in name, attribute, text or child is another asset, even where the pieces run together
  // into the same letters.
  for (const std::string_view other : {
           R"(<Tone pitch="441"><Layer gain="1">hum</Layer></Tone>)",
           R"(<Tone pitc="h440"><Layer gain="1">hum</Layer></Tone>)",
           R"(<Tone pitch="440"><Layer gain="1">hu</Layer></Tone>)",
           R"(<Tone pitch="440"><Layer gain="1">hum</Layer><Layer /></Tone>)",
           R"(<Tone pitch="440"><Layer gain="1" /></Tone>)",
           R"(<Tones pitch="440"><Layer gain="1">hum</Layer></Tones>)",
       }) {
    // In the second case "pitc" with "h440" joins up to the same letters as "pitch" with "440", so
    // a key has to mark where each piece ends.
    EXPECT_NE(read(other, "Audio/C.xml"), tone) << other;
  }
  // One read for the tone and one for each of the six variants.
  EXPECT_EQ(Sound::reads, 7);
  EXPECT_NE(ReadAsset<Picture>(ParseXml(R"(<Tone pitch="440"><Layer gain="1">hum</Layer></Tone>)", "A.xml")),
            nullptr);  // Another type, another asset.
}

}  // namespace
}  // namespace Engine
