/*
 * Checks that animation controllers and clips are read from JSON as written, and that faulty ones
 * are refused with an exact message. The samples are sound; a bad case changes one spot in a
 * sample's text, parses it and compares the whole refusal, which pins down the file, the item, its
 * index and the field. Controllers find their clips by name through a resolver: DinoClips supplies
 * one from memory, and the library tests do the same from packaged files and check what is shared.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationData.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/core/PackagedData.h"
#include "tests/platform/animation/AnimationSamples.h"

using Animation::AnimationDataError;

namespace {

// Changes the first occurrence only. A text that is not found throws, because the sample would
// otherwise stay sound and the case would test nothing.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  if (at == std::string::npos) throw std::logic_error("no \"" + from + "\" in the sample");
  return text.replace(at, from.size(), to);
}

// The dinosaur's clips, parsed, for controllers to find by name.
Animation::ClipResolver DinoClips() {
  // The map is shared with the returned function, which outlives this call and may be copied; it
  // lives as long as the last copy.
  auto clips = std::make_shared<std::map<std::string, std::shared_ptr<const Animation::ClipData>>>();
  // The clips are parsed here at once, so a fault in a clip sample shows before any controller is
  // read.
  for (const auto& [name, text] : {std::pair{"DinoIdle", DinoIdle}, std::pair{"DinoWalk", DinoWalk},
                                   std::pair{"DinoHit", DinoHit}, std::pair{"DinoWave", DinoWave}})
    (*clips)[name] = std::make_shared<const Animation::ClipData>(
        Animation::ParseClip(nlohmann::json::parse(text), name, std::string("clips/") + name + ".json"));
  return [clips](const std::string& name) -> std::shared_ptr<const Animation::ClipData> {
    auto found = clips->find(name);
    // Null is the answer for an unknown name, and the controller parser turns it into its "no
    // clip" refusal.
    return found == clips->end() ? nullptr : found->second;
  };
}

// One faulty text, with a label that names the case when it fails.
struct Case {
  const char* Label;
  std::string Text;
  std::string Message;  // the whole text of the refusal
};

}  // namespace

TEST(ControllerData, AControllerReadsItsParametersStatesClipsAndTransitions) {
  const auto controller = Animation::ParseController(nlohmann::json::parse(DinoController), "Dino", "c/Dino.json", DinoClips());
  ASSERT_EQ(controller.Parameters.size(), 4u);
  EXPECT_EQ(controller.Parameters[3].Type, Animation::ParameterType::Int);
  EXPECT_EQ(controller.Parameters[3].Default.Int, 2);
  // Looked up by id and answered with the place in the parameter list: "hello" is the third, so 2.
  EXPECT_EQ(controller.FindParameter(Animation::ParameterIdOf("hello")), 2);
  EXPECT_EQ(controller.States.size(), 5u);
  // Two states playing one clip share it.
  EXPECT_EQ(controller.Clips.size(), 4u);
  // A state holds the index of its clip in the controller's list. That is how 5 states come to
  // need only 4 clips.
  EXPECT_EQ(controller.States[3].Clip, controller.States[4].Clip);
  EXPECT_EQ(controller.StartState, controller.FindState("idle"));
  EXPECT_EQ(controller.AnyStateTransitions.size(), 3u);
  EXPECT_EQ(controller.States[2].Transitions[0].Conditions[0].Mode, Animation::ConditionMode::IfNot);
  // Ids are the names' hashes, the same in every run.
  EXPECT_EQ(Animation::ParameterIdOf("speed"), 0x7b80c780u);
  // Two names that differ by one letter must still get different ids.
  EXPECT_NE(Animation::ParameterIdOf("speed"), Animation::ParameterIdOf("speeds"));
}

TEST(ControllerData, BrokenControllersAreRefusedNamingTheFileTheStateAndTheItem) {
  // The start shared by every message below; each case adds the item, its index counted from 0,
  // and the field.
  const std::string where = "c/Dino.json: controller \"Dino\"";
  // Each entry breaks one thing. Of two equal names the later one is blamed: renaming "mood" to
  // "speed" is reported as parameter 3, the last of the four, and not as the first "speed".
  const std::vector<Case> cases = {
      {"a condition on an unknown parameter", Replace(DinoController, "\"parameter\": \"speed\", \"mode\": \"less\"",
                                                      "\"parameter\": \"sped\", \"mode\": \"less\""),
       where + " state \"walk\" transition 0 condition 0 field \"parameter\": unknown parameter \"sped\""},
      {"an any-state condition on an unknown parameter",
       Replace(DinoController, "\"parameter\": \"hello\"", "\"parameter\": \"hi\""),
       where + " any-state transition 0 condition 0 field \"parameter\": unknown parameter \"hi\""},
      {"a float tested for equality", Replace(DinoController, "\"mode\": \"less\"", "\"mode\": \"equals\""),
       where + " state \"walk\" transition 0 condition 0 field \"mode\": the parameter \"speed\" cannot be tested that way"},
      {"a transition to an unknown state", Replace(DinoController, "{\"to\": \"walk\"", "{\"to\": \"run\""),
       where + " state \"idle\" transition 0 field \"to\": \"run\" is not one of the states"},
      {"a transition that could never wait", Replace(DinoController, "{\"to\": \"idle\", \"exitTime\": 1}", "{\"to\": \"idle\"}"),
       where + " state \"wave\" transition 0: a transition needs conditions or an exit time"},
      {"an any-state transition with an exit time",
       Replace(DinoController, "{\"to\": \"hit\", \"conditions\"", "{\"to\": \"hit\", \"exitTime\": 1, \"conditions\""),
       where + " any-state transition 1 field \"exitTime\": an any-state transition has no exit time"},
      {"two states of one name", Replace(DinoController, "{\"name\": \"sulk\"", "{\"name\": \"wave\""),
       where + " state \"wave\" field \"name\": a second state of that name"},
      {"a start outside the states", Replace(DinoController, "\"start\": \"idle\"", "\"start\": \"nap\""),
       where + " field \"start\": \"nap\" is not one of the states"},
      {"a clip nobody has", Replace(DinoController, "\"clip\": \"DinoHit\"", "\"clip\": \"DinoKick\""),
       where + " state \"hit\" field \"clip\": no clip \"DinoKick\""},
      {"an unknown parameter type", Replace(DinoController, "\"type\": \"bool\"", "\"type\": \"flag\""),
       where + " parameter 1 field \"type\": unknown type \"flag\" (float, int, bool or trigger)"},
      {"two parameters of one name", Replace(DinoController, "{\"name\": \"mood\"", "{\"name\": \"speed\""),
       where + " parameter 3 field \"name\": a second parameter \"speed\" (or one of the same id)"},
  };
  for (const Case& c : cases) {
    try {
      Animation::ParseController(nlohmann::json::parse(c.Text), "Dino", "c/Dino.json", DinoClips());
      // Reached only when the faulty text was accepted. It is not fatal, so the remaining cases
      // still run.
      ADD_FAILURE() << c.Label << ": read";
    } catch (const AnimationDataError& e) {
      // Only AnimationDataError is caught. An exception of another type leaves the loop and fails
      // the test, so the type of the refusal is checked as well as its text.
      EXPECT_EQ(std::string(e.what()), c.Message) << c.Label;
    }
  }
}

TEST(ClipData, BrokenClipsAreRefusedNamingTheFileTheClipAndTheItem) {
  const std::string where = "clips/DinoWalk.json: clip \"DinoWalk\"";
  // The sample is 0.4 long and its key at 0.4 is allowed, being exactly at the end; 0.5 is
  // refused. The curve without keys is cut from DinoIdle, where the real keys move to a member
  // "old" so that the text stays valid JSON.
  const std::vector<Case> cases = {
      {"a length of 0", Replace(DinoWalk, "\"length\": 0.4", "\"length\": 0"), where + " field \"length\": must be above 0"},
      {"a key past the end", Replace(DinoWalk, "{\"time\": 0.4, \"value\": [0, 0, 0]}", "{\"time\": 0.5, \"value\": [0, 0, 0]}"),
       where + " curve 1 key 2 field \"time\": lies outside the clip"},
      {"key times that fall", Replace(DinoWalk, "{\"time\": 0.2, \"value\": [0, 1, 0]}", "{\"time\": 0, \"value\": [0, 1, 0]}"),
       where + " curve 1 key 1 field \"time\": key times must rise"},
      {"a sprite without its atlas", Replace(DinoWalk, "{\"atlas\": \"Dino\", \"name\": \"Walk1\"}", "{\"name\": \"Walk1\"}"),
       where + " curve 0 key 1 field \"value\": a sprite needs \"atlas\" and \"name\""},
      {"a position that is no vector", Replace(DinoWalk, "[0, 1, 0]", "true"),
       where + " curve 1 key 1 field \"value\": expected an array of numbers"},
      {"an unknown property", Replace(DinoWalk, "\"property\": \"position\"", "\"property\": \"colour\""),
       where + " curve 1 field \"property\": unknown property \"colour\" (sprite, position, scale or active)"},
      {"a curve without keys", Replace(DinoIdle, "\"keys\": [\n", "\"keys\": [], \"old\": [\n"),
       "clips/DinoWalk.json: clip \"DinoWalk\" curve 0 field \"keys\": a curve needs at least one key"},
      {"a moment after the end", Replace(DinoWalk, "{\"time\": 0.35", "{\"time\": 0.45"),
       where + " event 0 field \"time\": lies outside the clip"},
      {"a moment without a function", Replace(DinoWalk, "\"function\": \"step\"", "\"function\": \"\""),
       where + " event 1 field \"function\": names no function"},
  };
  for (const Case& c : cases) {
    try {
      // Name and file are given by the caller and not taken from the text, which is why the case
      // cut from DinoIdle is also reported as DinoWalk.
      Animation::ParseClip(nlohmann::json::parse(c.Text), "DinoWalk", "clips/DinoWalk.json");
      ADD_FAILURE() << c.Label << ": read";
    } catch (const AnimationDataError& e) {
      EXPECT_EQ(std::string(e.what()), c.Message) << c.Label;
    }
  }
  // Moments are kept in time order, whatever the authored order.
  const auto walk = Animation::ParseClip(nlohmann::json::parse(DinoWalk), "DinoWalk", "clips/DinoWalk.json");
  // The sample lists the moment at 0.35 first and "step" second, as events 0 and 1 in the cases
  // above show. After parsing, "step" comes first, so the indices in refusals follow the authored
  // order and not the sorted one.
  ASSERT_EQ(walk.Events.size(), 2u);
  EXPECT_EQ(walk.Events[0].Function, "step");
}

TEST(AnimationLibrary, ControllersAndClipsAreReadOnceAndClipsSharedBetweenControllers) {
  Engine::MemoryPackagedData data;
  data.AddText("animations/controllers/Dino.json", DinoController);
  // The smallest controller: one state and its clip. Parameters, transitions and a start may be
  // left out.
  data.AddText("animations/controllers/Baby.json", R"({"states": [{"name": "idle", "clip": "DinoIdle"}]})");
  for (const auto& [name, text] : {std::pair{"DinoIdle", DinoIdle}, std::pair{"DinoWalk", DinoWalk},
                                   std::pair{"DinoHit", DinoHit}, std::pair{"DinoWave", DinoWave}})
    data.AddText(std::string("animations/clips/") + name + ".json", text);
  Animation::AnimationLibrary library(data);
  auto dino = library.LoadController("Dino");
  // Compares pointers: the second request must give back the same object and not an equal one read
  // again.
  EXPECT_EQ(library.LoadController("Dino"), dino);
  auto baby = library.LoadController("Baby");
  // Baby has a single clip, at index 0, while Dino's is found through its first state. Equal
  // pointers mean that DinoIdle was parsed once for both.
  EXPECT_EQ(baby->Clips[0], dino->Clips[static_cast<size_t>(dino->States[0].Clip)]);
  EXPECT_EQ(dino->File, "animations/controllers/Dino.json");

  // Added after the library was made, and still found: a controller's file is read when it is
  // first asked for.
  data.AddText("animations/controllers/Lost.json", R"({"states": [{"name": "idle", "clip": "Gone"}]})");
  data.AddText("animations/controllers/Garbled.json", "{");
  try {
    library.LoadController("Lost");
    ADD_FAILURE() << "read";
  } catch (const AnimationDataError& e) {
    // The refusal nests: first the controller's file, state and field, then the path of the clip
    // file that was looked for.
    EXPECT_EQ(std::string(e.what()),
              "animations/controllers/Lost.json: controller \"Lost\" state \"idle\" field \"clip\": "
              "animations/clips/Gone.json: no such clip");
  }
  // Text that is not JSON at all must come out as the same error type as faulty data, and so must
  // a controller with no file, so a caller has one type to catch.
  EXPECT_THROW(library.LoadController("Garbled"), AnimationDataError);
  EXPECT_THROW(library.LoadController("Nobody"), AnimationDataError);
}
