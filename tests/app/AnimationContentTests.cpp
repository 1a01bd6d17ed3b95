/*
 * Runs the content builder on small folders and checks its exit code and the reason it prints.
 * Every case starts from one sound sample of a controller, two clips and a template, then
 * overwrites a single file. The first case writes the template back unchanged and must build,
 * which shows that the refusals in the other cases come from their one change and not from the
 * sample.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/services/ContentBuilderRun.h"

namespace fs = std::filesystem;

namespace {

using ContentBuilderTest::Folder;

// Runs the content builder on `content`; the exit code and what it printed.
std::pair<int, std::string> Build(const fs::path& content) {
  // The builder's output goes into a folder inside the content folder itself, which is where the
  // sound case later looks for the packaged files.
  auto run = ContentBuilderTest::RunBuilder(content, content / "out" / "data");
  return {run.ExitCode, run.Output};
}

// Changes the first match only. It throws when the text is not found: otherwise an edit of a
// sample could leave a case unbroken, and its failure would seem to be the builder's.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  if (at == std::string::npos) throw std::logic_error("no \"" + from + "\" in the sample");
  return text.replace(at, from.size(), to);
}

// The two states lead into each other: "action" set takes any state to "work", and "action"
// cleared takes "work" back to "idle". Both clip names must match the clip samples below.
const char* Controller = R"({"parameters": [{"name": "action", "type": "bool"}],
  "states": [{"name": "idle", "clip": "Idle"},
             {"name": "work", "clip": "Work", "transitions": [{"to": "idle", "conditions": [{"parameter": "action", "mode": "ifNot"}]}]}],
  "anyState": [{"to": "work", "conditions": [{"parameter": "action", "mode": "if"}]}]})";
// An empty path means the object that carries the animator, so this curve needs a SpriteRenderer
// there. Its key names both an atlas and a sprite, and the cases break each in turn.
const char* Idle = R"({"length": 1, "loop": true, "curves": [
  {"path": "", "property": "sprite", "keys": [{"time": 0, "value": {"atlas": "Objects", "name": "Worker"}}]}]})";
// The curve moves a child called "Tool", which the template must have. The event at 0.25 lies
// within the length of 0.5; the last case moves it to 0.75, past the end.
const char* Work = R"({"length": 0.5, "loop": true, "curves": [
  {"path": "Tool", "property": "position", "keys": [{"time": 0, "value": [0, 0]}, {"time": 0.5, "value": [0, 1]}]}],
  "events": [{"time": 0.25, "function": "hit"}]})";
// The animator sits on "down", not on the root, so clip paths start from there: "Tool" is its
// direct child, and messages name the object as "Digger/down".
const char* Template = R"({"root": {"name": "Digger", "children": [{"name": "down",
  "components": [{"type": "SpriteRenderer"}, {"type": "Animator", "fields": {"controller": "Digger"}}],
  "children": [{"name": "Tool"}]}]}})";

}  // namespace

// Animation content the game could not play stops the build, naming the file, the clip, state or
// object, and the item.
TEST(ContentBuilderFaults, BrokenAnimationContentIsRefusedByFileClipOrStateAndItem) {
  // "File" is the path in the content folder that "Text" replaces, and "Reason" is a part of the
  // output that must appear.
  struct Case {
    const char* Label;
    std::string File;
    std::string Text;
    std::string Reason;  // empty: the build succeeds
  };
  // Each broken text differs from its sample in one spot, so just one reason is expected. The
  // indexes in the reasons count from zero: "curve 0 key 0" is the first key of the first curve.
  const std::vector<Case> cases = {
      {"a controller, its clips and a template as they should be", "prefabs/Digger.json", Template, ""},
      {"a transition on an unknown parameter", "animations/controllers/Digger.json",
       Replace(Controller, "\"parameter\": \"action\", \"mode\": \"ifNot\"", "\"parameter\": \"acton\", \"mode\": \"ifNot\""),
       "animations/controllers/Digger.json: controller \"Digger\" state \"work\" transition 0 condition 0 field "
       "\"parameter\": unknown parameter \"acton\""},
      {"a state on a clip that is not there", "animations/controllers/Digger.json",
       Replace(Controller, "\"clip\": \"Work\"", "\"clip\": \"Dig\""),
       "controller \"Digger\" state \"work\" field \"clip\": no clip \"Dig\""},
      {"a key on a sprite the atlas lacks", "animations/clips/Idle.json", Replace(Idle, "\"Worker\"", "\"Wizard\""),
       "animations/clips/Idle.json: clip \"Idle\" curve 0 key 0 field \"value\": the atlas Objects has no sprite "
       "\"Wizard\""},
      {"a key on an atlas the game does not bind", "animations/clips/Idle.json", Replace(Idle, "\"Objects\"", "\"Props\""),
       "animations/clips/Idle.json: clip \"Idle\" curve 0 key 0 field \"value\": the game binds no atlas of the tag Props"},
      {"a key on a child the animator's object lacks", "prefabs/Digger.json",
       Replace(Template, "{\"name\": \"Tool\"}", "{\"name\": \"Spade\"}"),
       "prefabs/Digger.json: Digger/down component Animator: clip \"Work\" curve 0: no child \"Tool\""},
      {"sprite keys on an object without a renderer", "prefabs/Digger.json",
       Replace(Template, "{\"type\": \"SpriteRenderer\"}, ", ""),
       "prefabs/Digger.json: Digger/down component Animator: clip \"Idle\" curve 0: \"Digger/down\" has no "
       "SpriteRenderer for its sprite keys"},
      {"an animator on a controller that is not there", "prefabs/Digger.json",
       Replace(Template, "\"controller\": \"Digger\"", "\"controller\": \"Miner\""),
       "prefabs/Digger.json: Digger/down component Animator field \"controller\": no animator controller \"Miner\""},
      {"a moment outside its clip", "animations/clips/Work.json", Replace(Work, "\"time\": 0.25", "\"time\": 0.75"),
       "animations/clips/Work.json: clip \"Work\" event 0 field \"time\": lies outside the clip"},
  };
  // Every case gets its own folder, so neither a broken file nor earlier output can reach the next
  // one.
  for (const Case& c : cases) {
    Folder content;
    content.Write("scenes/empty.json",
                  R"({"format": 1, "context": {"installers": [{"type": "VersionManagerInstaller", "settings": {"Version": "2.0.0"}}]}, "objects": []})");
    content.Write("levels/pack1/level_0.json", R"({"format": 1, "objects": []})");
    // The sample level comes with a settings record whose lists are empty, so it refers to no
    // goals, resources or spells that the folder would have to hold.
    content.Write("levels/pack1/level_0.settings.json",
                  nlohmann::json{{"type", "LevelSettings"}, {"Level", 0}, {"FullTime", 100}, {"GoldTime", 50},
                                 {"SilverTime", 0}, {"FailCount", 0}, {"PredictedFailCount", 0},
                                 {"GoalDefinitions", nlohmann::json::array()}, {"ResourcesOnStart", nlohmann::json::array()},
                                 {"VisibleResourceTypes", nlohmann::json::array()}, {"SpellsOnLevel", nlohmann::json::array()}}
                      .dump());
    // The folder is made first because copy_file does not create missing parents. The atlas then
    // holds the Worker sprite alone, so "Wizard" is sure to be missing.
    fs::create_directories(content.Path / "atlases" / "Objects");
    fs::copy_file(fs::path(GAME_SOURCE_DIR) / "content/atlases/Objects/Worker.png", content.Path / "atlases/Objects/Worker.png");
    content.Write("animations/controllers/Digger.json", Controller);
    content.Write("animations/clips/Idle.json", Idle);
    content.Write("animations/clips/Work.json", Work);
    content.Write("prefabs/Digger.json", Template);
    // The case's file has to be written last, or the sound sample would overwrite the fault.
    content.Write(c.File, c.Text);
    const auto [code, output] = Build(content.Path);
    if (c.Reason.empty()) {
      EXPECT_EQ(code, 0) << c.Label << ": " << output;
      // What the game reads lies in the packaged data.
      EXPECT_TRUE(fs::exists(content.Path / "out/data/animations/controllers/Digger.json")) << c.Label;
      EXPECT_TRUE(fs::exists(content.Path / "out/data/animations/clips/Work.json")) << c.Label;
      continue;
    }
    // These are expectations rather than assertions, so one failing case does not keep the later
    // ones from running.
    EXPECT_NE(code, 0) << c.Label;
    EXPECT_NE(output.find(c.Reason), std::string::npos) << c.Label << ": " << output;
  }
}
