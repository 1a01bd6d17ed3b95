/*
 * Tests how JSON fields are read into plain structs through field tables that pair a key with a
 * member pointer. A FieldReader carries the JSON, a text that says where it came from, an optional
 * reference resolver and optional assets; Read walks the struct's table with it and either fills
 * the record or throws SceneDataError. The tests go from defaults and single field kinds to exact
 * error texts, a validation step, references between objects, and finally components loaded from
 * scene files by a stepped engine.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/SceneData.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "EngineFixture.h"
#include "platform/core/Assets.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/PackagedData.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/World.h"

using namespace Engine;

namespace {

enum class EMood : int32_t { Calm = 0, Busy = 1, Asleep = 2 };

// A record with its own table, used as a field of Sample to show that reading recurses. Its
// defaults are not zero, so a kept default can be told from a cleared member.
struct Yard {
  int Count = 2;
  float Scale = 1.5f;
  static const FieldTable<Yard>& Fields();
};

// One field of every kind, each with a default that differs from the type's zero.
struct Sample {
  bool Enabled = true;
  int Level = 3;
  float Speed = 0.25f;
  std::string Name = "hut";
  std::vector<std::string> Tags{"old"};
  std::vector<float> Weights{9};
  Vec2 Offset{1, 2};
  Vec3 Position{0, 0, 5};
  Color Tint{0.5f, 0.5f, 0.5f, 1};
  Rect Area{0, 0, 1, 1};
  EMood Mood = EMood::Busy;
  Yard Inner;
  // Null until a template is read, unlike the other fields, so ExpectDefaults compares it with
  // nullptr.
  Prefab Template;
  static const FieldTable<Sample>& Fields();
};

const FieldTable<Yard>& Yard::Fields() {
  static const FieldTable<Yard> table{{"Count", &Yard::Count}, {"Scale", &Yard::Scale}};
  return table;
}

const FieldTable<Sample>& Sample::Fields() {
  // Built once, on the first call, and shared by later reads. Mood also lists the text for each
  // enumerator, because the JSON holds a name such as "Asleep" and not a number.
  static const FieldTable<Sample> table{
      {"Enabled", &Sample::Enabled},
      {"Level", &Sample::Level},
      {"Speed", &Sample::Speed},
      {"Name", &Sample::Name},
      {"Tags", &Sample::Tags},
      {"Weights", &Sample::Weights},
      {"Offset", &Sample::Offset},
      {"Position", &Sample::Position},
      {"Tint", &Sample::Tint},
      {"Area", &Sample::Area},
      {"Mood", &Sample::Mood, {{"Calm", EMood::Calm}, {"Busy", EMood::Busy}, {"Asleep", EMood::Asleep}}},
      {"Inner", &Sample::Inner},
      {"Template", &Sample::Template},
  };
  return table;
}

// Stands for the place a record was read from; the expected error texts start with it.
constexpr const char* Where = "scenes/hut.json: Root [Sample]";

// Holds one small prefab file for the template tests. data is declared before assets because
// assets is constructed from it.
struct Packaged {
  Packaged() { data.AddText("prefabs/door.json", R"({"name": "Door"})"); }
  MemoryPackagedData data;
  Assets assets{data};
};

// Without assets a well-formed template reference is an error, so tests that load one pass them
// in. No reference resolver is needed, as Sample has no handles.
Sample ReadSample(const nlohmann::json& fields, Assets* assets = nullptr) {
  return Read<Sample>(FieldReader(fields, Where, nullptr, assets));
}

void ExpectDefaults(const Sample& s) {
  // Comparing with a new Sample keeps the default values in one place. A field added to Sample
  // needs its own line below to be covered.
  const Sample fresh;
  EXPECT_EQ(s.Enabled, fresh.Enabled);
  EXPECT_EQ(s.Level, fresh.Level);
  EXPECT_EQ(s.Speed, fresh.Speed);
  EXPECT_EQ(s.Name, fresh.Name);
  EXPECT_EQ(s.Tags, fresh.Tags);
  EXPECT_EQ(s.Weights, fresh.Weights);
  EXPECT_EQ(s.Offset, fresh.Offset);
  EXPECT_EQ(s.Position, fresh.Position);
  EXPECT_EQ(s.Tint, fresh.Tint);
  EXPECT_EQ(s.Area, fresh.Area);
  EXPECT_EQ(s.Mood, fresh.Mood);
  EXPECT_EQ(s.Inner.Count, fresh.Inner.Count);
  EXPECT_EQ(s.Inner.Scale, fresh.Inner.Scale);
  EXPECT_EQ(s.Template, nullptr);
}

TEST(FieldTables, ARecordWithNothingAuthoredKeepsEveryDefaultInitialiser) {
  ExpectDefaults(ReadSample(nlohmann::json::object()));
  ExpectDefaults(ReadSample(nlohmann::json()));  // "settings" left out altogether
  // An explicit null counts as left out and does not clear the field: Level stays 3 and Tags stays
  // {"old"}.
  ExpectDefaults(ReadSample(nlohmann::json::parse(R"({"Enabled": null, "Level": null, "Tags": null, "Mood": null,
      "Inner": null, "Template": null, "Offset": null})")));
  // A nested record authored empty keeps its own defaults too.
  ExpectDefaults(ReadSample(nlohmann::json::parse(R"({"Inner": {}})")));
}

TEST(FieldTables, EachKindIsReadFromItsAuthoredKey) {
  Packaged packaged;
  auto fields = nlohmann::json::parse(R"({
      "Enabled": false, "Level": 7, "Speed": 2, "Name": "mill", "Tags": ["a", "b"], "Weights": [0.5, 1],
      "Offset": [3, 4], "Position": [1, 2], "Tint": [1, 0, 0], "Area": [1, 2, 3, 4], "Mood": "Asleep",
      "Inner": {"Count": 5}, "Template": {"prefab": "prefabs/door.json"}})");
  Sample s = ReadSample(fields, &packaged.assets);
  EXPECT_FALSE(s.Enabled);
  EXPECT_EQ(s.Level, 7);
  EXPECT_EQ(s.Speed, 2.0f);  // an integer serves as a number
  EXPECT_EQ(s.Name, "mill");
  EXPECT_EQ(s.Tags, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(s.Weights, (std::vector<float>{0.5f, 1}));
  EXPECT_EQ(s.Offset, (Vec2{3, 4}));
  // Two numbers are enough for a Vec3, and the missing z becomes 0; it does not keep the 5 from
  // Sample's default.
  EXPECT_EQ(s.Position, (Vec3{1, 2, 0}));
  // Three numbers give a colour with alpha 1.
  EXPECT_EQ(s.Tint, (Color{1, 0, 0, 1}));
  EXPECT_EQ(s.Area, (Rect{1, 2, 3, 4}));
  EXPECT_EQ(s.Mood, EMood::Asleep);
  EXPECT_EQ(s.Inner.Count, 5);
  EXPECT_EQ(s.Inner.Scale, 1.5f) << "a nested field left out keeps its default";
  ASSERT_NE(s.Template, nullptr);
  EXPECT_EQ(s.Template->Root.Name, "Door");
}

TEST(FieldTables, ReadingOverAnExistingRecordChangesOnlyTheAuthoredFields) {
  Sample s;
  s.Level = 40;
  s.Tags = {"kept"};
  s.Inner.Count = 8;
  s.Mood = EMood::Calm;
  // The nested record is merged, not replaced: Scale goes from 1.5 to 3 while the Count of 8 set
  // above stays.
  Read(s, FieldReader(nlohmann::json::parse(R"({"Name": "barn", "Inner": {"Scale": 3}})"), Where, nullptr, nullptr));
  EXPECT_EQ(s.Name, "barn");
  EXPECT_EQ(s.Inner.Scale, 3.0f);
  EXPECT_EQ(s.Level, 40);
  EXPECT_EQ(s.Tags, std::vector<std::string>{"kept"});
  EXPECT_EQ(s.Inner.Count, 8);
  EXPECT_EQ(s.Mood, EMood::Calm);
}

TEST(FieldTables, ABadFieldIsNamedWithTheFileTheObjectAndTheFieldAsTheReaderNamesIt) {
  struct Case {
    const char* Fields;
    std::string Message;
  };
  // Shared start of the messages for top-level fields. The bad Count inside Inner differs: the
  // nested record adds ".Inner" to the place, and the field is named on its own.
  const std::string at = std::string(Where) + " field ";
  const std::vector<Case> cases = {
      {R"({"Enabled": 1})", at + "\"Enabled\": expected true or false"},
      {R"({"Level": 1.5})", at + "\"Level\": expected an integer"},
      {R"({"Speed": "fast"})", at + "\"Speed\": expected a number"},
      {R"({"Name": 3})", at + "\"Name\": expected a string"},
      {R"({"Tags": ["a", 1]})", at + "\"Tags\": expected an array of strings"},
      {R"({"Weights": "heavy"})", at + "\"Weights\": expected an array of numbers"},
      {R"({"Offset": [1]})", at + "\"Offset\": expected [x, y]"},
      {R"({"Position": [1, 2, 3, 4]})", at + "\"Position\": expected [x, y, z]"},
      {R"({"Tint": [1, 1]})", at + "\"Tint\": expected [r, g, b] or [r, g, b, a]"},
      {R"({"Area": [1, 2, 3]})", at + "\"Area\": expected [x, y, width, height]"},
      {R"({"Mood": "Angry"})", at + "\"Mood\": unknown value \"Angry\""},
      {R"({"Mood": 1})", at + "\"Mood\": expected a string"},
      {R"({"Inner": {"Count": "many"}})", std::string(Where) + ".Inner field \"Count\": expected an integer"},
      {R"({"Template": "prefabs/door.json"})", at + "\"Template\": expected {\"prefab\": \"<path>\"}"},
      {R"({"Template": {"prefab": "prefabs/door.json"}})", at + "\"Template\": templates cannot be loaded here"},
  };
  // ADD_FAILURE does not stop the test, so the remaining cases still run when one is wrongly
  // accepted. An exception of another type is not caught here and ends the test.
  for (const auto& c : cases) {
    try {
      ReadSample(nlohmann::json::parse(c.Fields));
      ADD_FAILURE() << c.Fields << " was taken";
    } catch (const SceneDataError& e) {
      EXPECT_EQ(std::string(e.what()), c.Message) << c.Fields;
    }
  }
}

TEST(FieldTables, AMissingTemplateIsNamedByItsFieldAndPath) {
  Packaged packaged;
  try {
    ReadSample(nlohmann::json::parse(R"({"Template": {"prefab": "prefabs/gone.json"}})"), &packaged.assets);
    ADD_FAILURE() << "a missing template was taken";
  } catch (const SceneDataError& e) {
    const std::string message = e.what();
    // Searching backwards from position 0 can match only at the start, so this checks the prefix.
    // After it, only the missing path is required, which leaves the rest of the wording free.
    EXPECT_EQ(message.rfind(std::string(Where) + " field \"Template\": ", 0), 0u) << message;
    EXPECT_NE(message.find("prefabs/gone.json"), std::string::npos) << message;
  }
}

// Validation a table cannot say runs after it, through the same reader.
struct Port {
  std::string Host = "localhost";
  int Number = 80;
  static const FieldTable<Port>& Fields();
};

const FieldTable<Port>& Port::Fields() {
  // The outer braces hold two things: the list of fields, then a function that runs once they have
  // been read.
  static const FieldTable<Port> table{{{"Host", &Port::Host}, {"Number", &Port::Number}},
                                      [](Port& port, const FieldReader& fields) {
                                        // Both ends are allowed, so 1 and 65535 pass. 70000 is a
                                        // proper integer and gets through the table, then fails
                                        // here, with fields.Fail adding the place and the field
                                        // name.
                                        if (port.Number < 1 || port.Number > 65535)
                                          fields.Fail("Number", "must be a port number from 1 to 65535");
                                      }};
  return table;
}

TEST(FieldTables, TheAfterStepRunsOnTheReadRecordAndFailsLikeAField) {
  EXPECT_EQ(Read<Port>(FieldReader(nlohmann::json::parse(R"({"Number": 8080})"), "installer Net", nullptr, nullptr)).Number,
            8080);
  try {
    Read<Port>(FieldReader(nlohmann::json::parse(R"({"Host": "a", "Number": 70000})"), "installer Net", nullptr, nullptr));
    ADD_FAILURE() << "port 70000 was taken";
  } catch (const SceneDataError& e) {
    EXPECT_EQ(std::string(e.what()), "installer Net field \"Number\": must be a port number from 1 to 65535");
  }
}

// References to objects and components of the same file.
struct Marker : Component {};
// A second component type, so that a reference can resolve and still be of the wrong type for
// Mark.
struct Other : Component {};

struct Links {
  Handle<GameObject> Target;
  Handle<Marker> Mark;
  static const FieldTable<Links>& Fields();
};

const FieldTable<Links>& Links::Fields() {
  static const FieldTable<Links> table{{"Target", &Links::Target}, {"Mark", &Links::Mark}};
  return table;
}

TEST(FieldTables, ReferencesResolveToTheObjectsAndComponentsOfTheFile) {
  EngineFixture f;
  GameObject& house = f.World().Create("House");
  Marker& marker = house.Add<Marker>();
  Other& other = house.Add<Other>();
  // Plays the part of a file's id table: 1 is the object, 2 and 3 are components on it.
  std::unordered_map<int, Object*> ids{{1, &house}, {2, &marker}, {3, &other}};
  // Returns null for an unknown id, which the reader reports as an id the file does not hold. It
  // captures ids by reference, so ids has to outlive it.
  FieldReader::RefResolver refs = [&ids](int id) -> Object* {
    auto it = ids.find(id);
    return it == ids.end() ? nullptr : it->second;
  };
  // The parsed JSON is a temporary that lasts until the end of this expression, so reading has to
  // finish here; Links is returned by value.
  auto read = [&](const char* json) { return Read<Links>(FieldReader(nlohmann::json::parse(json), Where, refs, nullptr)); };

  Links links = read(R"({"Target": {"ref": 1}, "Mark": {"ref": 2}})");
  EXPECT_EQ(links.Target.Get(), &house);
  EXPECT_EQ(links.Mark.Get(), &marker);
  // Id 2 is the marker, yet Target is a GameObject handle, so it ends up at the house that owns
  // the marker.
  EXPECT_EQ(read(R"({"Target": {"ref": 2}})").Target.Get(), &house) << "a component stands for its object";
  EXPECT_FALSE(read("{}").Target);

  const std::string at = std::string(Where) + " field ";
  // Three separate failures: id 3 exists but is an Other, id 9 is not in the map, and a bare 1
  // lacks the {"ref": ...} form.
  const std::vector<std::pair<const char*, std::string>> bad = {
      {R"({"Mark": {"ref": 3}})", at + "\"Mark\": refers to an object of another type"},
      {R"({"Target": {"ref": 9}})", at + "\"Target\": refers to id 9, which this file does not hold"},
      {R"({"Target": 1})", at + "\"Target\": expected {\"ref\": <id>}"},
  };
  for (const auto& [json, message] : bad) {
    try {
      read(json);
      ADD_FAILURE() << json << " was taken";
    } catch (const SceneDataError& e) {
      EXPECT_EQ(std::string(e.what()), message) << json;
    }
  }
}

// Registered components are loaded by their table; constructor arguments are passed as references.
struct Sign : Component {
  // Board is a reference and must be bound at construction, so Sign has no default constructor and
  // is registered with its argument.
  explicit Sign(std::string& board) : Board(board) {}
  std::string& Board;
  std::string Text = "closed";
  int Size = 1;
  static const FieldTable<Sign>& Fields();
};

const FieldTable<Sign>& Sign::Fields() {
  // Board is left out, since it comes from the constructor and not from the scene file.
  static const FieldTable<Sign> table{{"Text", &Sign::Text}, {"Size", &Sign::Size}};
  return table;
}

struct Lamp : Component {
  bool Lit = false;
  static const FieldTable<Lamp>& Fields();
};

const FieldTable<Lamp>& Lamp::Fields() {
  static const FieldTable<Lamp> table{{"Lit", &Lamp::Lit}};
  return table;
}

TEST(FieldTables, ARegisteredComponentIsLoadedByItsTableAndMadeWithItsArguments) {
  EngineFixture f;
  std::string board = "town board";
  // RegisterWith keeps hold of the argument for later, when a scene load makes a Sign; Lamp takes
  // none and uses plain Register.
  f.engine->Registry().RegisterWith<Sign>("Sign", board);
  f.engine->Registry().Register<Lamp>("Lamp");
  f.Data->AddText("scenes/street.json", R"({"format": 1, "objects": [
      {"name": "Bad", "components": [{"type": "Sign", "fields": {"Size": "big"}}]}]})");
  f.Data->AddText("scenes/shop.json", R"({"format": 1, "objects": [
      {"name": "Shop", "components": [{"type": "Sign", "fields": {"Text": "open"}}, {"type": "Lamp", "fields": {"Lit": true}}]}]})");
  // The short name "street" stands for scenes/street.json. Both loads are requested before the
  // single step, which is enough to finish them, and the failure of the first does not spoil the
  // second.
  auto bad = f.engine->Scenes().LoadSceneAsync("street", LoadSceneMode::Additive);
  auto good = f.engine->Scenes().LoadSceneAsync("shop", LoadSceneMode::Additive);
  f.Step();
  // Here the loader itself builds the place, from the file, the object's name and the component
  // type.
  EXPECT_EQ(bad->Error(), "scenes/street.json: Bad [Sign] field \"Size\": expected an integer");
  ASSERT_FALSE(good->HasError()) << good->Error();
  auto* shop = f.World().FindByName("Shop");
  ASSERT_NE(shop, nullptr);
  auto* sign = shop->Get<Sign>();
  ASSERT_NE(sign, nullptr);
  // Comparing addresses shows that the component refers to this very string and not to a copy.
  EXPECT_EQ(&sign->Board, &board);
  EXPECT_EQ(sign->Text, "open");
  // The shop scene gives only Text, so Size keeps its default.
  EXPECT_EQ(sign->Size, 1);
  EXPECT_TRUE(shop->Get<Lamp>()->Lit);
}

}  // namespace
