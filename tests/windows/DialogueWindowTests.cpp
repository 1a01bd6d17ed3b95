// The dialogue window of the packaged game playing the shipped sample dialogue (three lines: the
// elder, the hero, the elder again in the forest), its pictures from the interface atlas.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "frame/Gamepad/PlayerActionTypes.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "frame/Localization/LocalizationSystem.h"
#include "kernel/WindowManager/DialogueWindowParams.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/windows/PackagedMenuKit.h"
#include "windows/DialogueSystem/DialogueSystem.h"
#include "windows/DialogueWindow/DialogueText.h"
#include "windows/DialogueWindow/DialogueWindow.h"

namespace {

using Game::Managers::GamepadInputManager::PlayerActionTypes;
using Game::UI::Windows::DialogueWindow::DialogueWindow;
using Game::UI::Windows::DialogueWindow::DialogueWindowParams;
using WindowsTest::PackagedMenuKit;

// Each showing is given a callback that adds its label to Heard, so the tests can tell which
// showing ended, in what order and how often. The callback holds a pointer to the kit, which must
// therefore outlive the showing.
struct DialogueKit : PackagedMenuKit {
  std::vector<std::string> Heard;

  DialogueWindow& Window() { return World->Windows().GetWindow<DialogueWindow>(); }
  // The label is captured by value because the callback runs after this call has returned, once
  // the window has closed and faded.
  void Show(const std::string& id, const std::string& label = "done") {
    World->Windows().Show<DialogueWindow>({DialogueWindowParams{id, [this, label] { Heard.push_back(label); }}});
  }
  // Paths are relative to the window's own object. The result of Find is dereferenced unchecked,
  // so a path has to match the window's layout.
  Engine::GameObject& Part(const char* path) { return *Window().GetGameObject().Find(path); }
  // An image without a sprite reads as "none", which lets a test compare an emptied picture like
  // any other name.
  std::string Sprite(const char* path) {
    const auto& sprite = Part(path).Get<UI::Image>()->GetSprite();
    return sprite ? sprite->Name() : "none";
  }
  float ScaleX(const char* path) { return Part(path).LocalScale().x; }
  std::string Line() { return Part("Bubble/Back/Text").Get<UI::Text>()->GetText(); }
  std::string Localized(const char* key) { return World->Resolve<Game::Localization::LocalizationSystem>()._(key); }
  void Next() { Part("NextButton").Get<UI::Button>()->Click(); }
  // Past the portraits' emphasis, and the pictures' answers.
  void Settle() { World->Step(FramesOf(0.3)); }
};

// Steps through the dialogue to its end. The callback has to wait for the fade-out, so the time
// after closing is walked in parts with Heard checked after each.
TEST(DialogueWindow, ThreeLinesStepWithNextAndTheCallbackRunsOnceAfterTheFadeOut) {
  DialogueKit kit;
  ASSERT_TRUE(kit.Ready());
  kit.Show("sample");
  auto& window = kit.Window();
  ASSERT_TRUE(kit.IsOpen(window));
  kit.Settle();
  EXPECT_EQ(kit.Line(), kit.Localized("dialogue.sample.1"));
  EXPECT_EQ(kit.Sprite("Background"), "DialogueVillage");
  EXPECT_EQ(kit.Sprite("LeftCharacter"), "DialogueHero");
  EXPECT_EQ(kit.Sprite("RightCharacter"), "DialogueElder");
  kit.Next();
  kit.Settle();
  EXPECT_EQ(kit.Line(), kit.Localized("dialogue.sample.2"));
  kit.Next();
  kit.Settle();
  EXPECT_EQ(kit.Line(), kit.Localized("dialogue.sample.3"));
  EXPECT_EQ(kit.Sprite("Background"), "DialogueForest");
  EXPECT_TRUE(kit.Heard.empty());

  kit.Next();
  EXPECT_FALSE(kit.IsOpen(window)) << "the third next closes it";
  // The window is closed but still fading at 0.1 seconds; by 0.3 in total the fade has ended, the
  // callback has run and the object is inactive.
  kit.World->Step(PackagedMenuKit::FramesOf(0.1));
  EXPECT_TRUE(kit.Heard.empty()) << "not before the fade-out has ended";
  kit.World->Step(PackagedMenuKit::FramesOf(0.2));
  EXPECT_EQ(kit.Heard, std::vector<std::string>{"done"});
  EXPECT_FALSE(window.GetGameObject().ActiveSelf());
  // One more second gives a second call of the callback time to show up.
  kit.World->Step(PackagedMenuKit::FramesOf(1));
  EXPECT_EQ(kit.Heard.size(), 1u);
}

// Pictures are compared one by one with those of the line before: the third line brings its new
// background back while the unchanged hero stays away.
TEST(DialogueWindow, ALineWithTheSamePicturesAsTheLastAsksForNoneAgain) {
  DialogueKit kit;
  ASSERT_TRUE(kit.Ready());
  kit.Show("sample");
  kit.Settle();
  // Pictures taken away by hand come back only if the window asks for them again.
  for (const char* path : {"Background", "LeftCharacter", "RightCharacter"}) kit.Part(path).Get<UI::Image>()->SetSprite(nullptr);
  kit.Next();  // line 2: the same three pictures
  kit.Settle();
  EXPECT_EQ(kit.Sprite("Background"), "none");
  EXPECT_EQ(kit.Sprite("LeftCharacter"), "none");
  EXPECT_EQ(kit.Sprite("RightCharacter"), "none");
  kit.Next();  // line 3: only the background changes
  kit.Settle();
  EXPECT_EQ(kit.Sprite("Background"), "DialogueForest");
  EXPECT_EQ(kit.Sprite("LeftCharacter"), "none");
}

// The speaker's portrait grows to 1.2 on both axes and the other returns to 1, so the emphasis
// moves with each change of speaker and does not add up.
TEST(DialogueWindow, TheSpeakerIsEnlargedAndTheBubbleTurnsTowardsThem) {
  DialogueKit kit;
  ASSERT_TRUE(kit.Ready());
  kit.Show("sample");  // the elder, on the right, speaks first
  kit.Settle();
  EXPECT_FLOAT_EQ(kit.ScaleX("RightCharacter"), 1.2f);
  EXPECT_FLOAT_EQ(kit.Part("RightCharacter").LocalScale().y, 1.2f);
  EXPECT_FLOAT_EQ(kit.ScaleX("LeftCharacter"), 1.0f);
  EXPECT_FLOAT_EQ(kit.ScaleX("Bubble/Back"), 1.0f);
  kit.Next();  // the hero, on the left
  kit.Settle();
  EXPECT_FLOAT_EQ(kit.ScaleX("LeftCharacter"), 1.2f);
  EXPECT_FLOAT_EQ(kit.ScaleX("RightCharacter"), 1.0f);
  // The bubble is mirrored on x alone. Its text is a child and takes a mirror of its own: -1 times
  // -1 gives 1, so the letters are not reversed.
  EXPECT_FLOAT_EQ(kit.ScaleX("Bubble/Back"), -1.0f);
  EXPECT_FLOAT_EQ(kit.ScaleX("Bubble/Back/Text"), -1.0f) << "turned twice, the line still reads left to right";
  EXPECT_FLOAT_EQ(kit.Part("Bubble/Back").LocalScale().y, 1.0f);
}

// Closing early leaves two lines unplayed, and they must not leak into the next showing.
TEST(DialogueWindow, CloseOnTheFirstLineEndsItAndTheNextShowingStartsClean) {
  DialogueKit kit;
  ASSERT_TRUE(kit.Ready());
  kit.Show("sample", "first");
  kit.Settle();
  kit.Part("CloseButton").Get<UI::Button>()->Click();
  EXPECT_FALSE(kit.IsOpen(kit.Window()));
  kit.Settle();
  EXPECT_EQ(kit.Heard, std::vector<std::string>{"first"});
  kit.Show("sample", "second");
  kit.Settle();
  EXPECT_EQ(kit.Line(), kit.Localized("dialogue.sample.1"));
  // Three lines less the one on screen; lines left over from the closed showing would make it
  // more.
  EXPECT_EQ(kit.Window().LinesLeft(), 2u);
}

// A window shown again while it is still fading has two endings to keep apart: the old callback
// must run once and first, and the old fade must not act on the new showing.
TEST(DialogueWindow, AShowingWithinTheLastOnesFadeOutRunsItsCallbackBeforeTheNewDialogueStarts) {
  DialogueKit kit;
  ASSERT_TRUE(kit.Ready());
  auto& window = kit.Window();
  kit.Show("sample", "first");
  kit.Settle();
  kit.Part("CloseButton").Get<UI::Button>()->Click();
  // Stops in the middle of the fade, before the first callback is due.
  kit.World->Step(PackagedMenuKit::FramesOf(0.1));
  ASSERT_TRUE(kit.Heard.empty());
  kit.World->Windows().Show<DialogueWindow>({DialogueWindowParams{"sample", [&] { kit.Heard.push_back("second"); }}});
  // No step has been made since Show, so the old callback ran inside that call and did not wait
  // for a frame.
  ASSERT_EQ(kit.Heard, std::vector<std::string>{"first"}) << "the opener of the cut-short dialogue goes on";
  // Runs past the moment the old fade would have ended, which is when it could still have hidden
  // the window.
  kit.Settle();
  EXPECT_TRUE(window.GetGameObject().ActiveSelf()) << "the old fade's end does not hide the new dialogue";
  EXPECT_EQ(kit.Line(), kit.Localized("dialogue.sample.1"));
  kit.Part("CloseButton").Get<UI::Button>()->Click();
  kit.Settle();
  // "first" is there only once, so the interrupted fade did not run its callback a second time.
  EXPECT_EQ(kit.Heard, (std::vector<std::string>{"first", "second"}));
}

// An opener that waits for the callback must not be left hanging by a wrong id. The callback runs
// within Show, with no step needed, and neither the pause nor the list of open windows changes.
TEST(DialogueWindow, AnUnknownIdIsLoggedShowsNothingAndStillRunsTheCallback) {
  DialogueKit kit;
  ASSERT_TRUE(kit.Ready());
  auto& windows = kit.World->Windows();
  // Taken before the call, because the menu may already have windows open or the game paused.
  const bool pausedBefore = kit.World->Pause().IsPaused();
  const size_t openBefore = windows.OpenedWindows.size();
  kit.Show("no_such_dialogue");
  EXPECT_TRUE(kit.World->Log->Contains(Engine::LogLevel::Error, "No found dialogue no_such_dialogue"));
  EXPECT_EQ(kit.Heard, std::vector<std::string>{"done"});
  EXPECT_EQ(windows.OpenedWindows.size(), openBefore);
  EXPECT_EQ(kit.World->Pause().IsPaused(), pausedBefore);
  EXPECT_FALSE(kit.Window().GetGameObject().ActiveSelf());
}

TEST(DialogueWindow, GamepadAcceptStepsAndRejectClosesWithTheClick) {
  DialogueKit kit;
  ASSERT_TRUE(kit.Ready());
  kit.Show("sample");
  kit.Settle();
  // Fires the key signal straight on the bus, as a key press from the input manager would arrive.
  auto key = [&](PlayerActionTypes action) {
    kit.World->Bus().Fire(Game::Managers::InputManager::Signals::InputKeyDownSignal{action, true});
  };
  key(PlayerActionTypes::Accept);
  // Read without a step in between: the line changes while the signal is being handled, before the
  // portraits have moved.
  EXPECT_EQ(kit.Line(), kit.Localized("dialogue.sample.2"));
  key(PlayerActionTypes::Reject);
  EXPECT_FALSE(kit.IsOpen(kit.Window()));
  kit.Settle();
  EXPECT_EQ(kit.Heard, std::vector<std::string>{"done"});
}

}  // namespace

// The dialogues by id, as authored.
namespace {

using Game::Systems::DialogueSystem::DialogueAsset;

// Parse accepts the repeated id; refusing it is left to Faults, and the lookup then settles for
// the first match. The lookup is case-sensitive, so "A" is missing where "a" exists.
TEST(DialogueSystem, GetDialogueFindsTheFirstOfAnIdAndNamesAMissingOne) {
  const DialogueAsset asset = DialogueAsset::Parse(
      nlohmann::json::parse(R"({"Dialogues": [{"Id": "a", "Nodes": [{"LocalKit": "one"}]},
                                              {"Id": "a", "Nodes": [{"LocalKit": "two"}]}]})"),
      "test.json");
  Game::Systems::DialogueSystem::DialogueSystem dialogues(asset);
  EXPECT_EQ(dialogues.GetDialogue("a").Nodes.front().LocalKit, "one");
  try {
    dialogues.GetDialogue("A");
    // Reached only if the lookup did not throw.
    ADD_FAILURE() << "ids compare byte for byte";
  } catch (const Game::Systems::DialogueSystem::DialogueNotFound& e) {
    EXPECT_STREQ(e.what(), "No found dialogue A");
  }
}

// Content is refused in two ways: Parse throws on a value it cannot read, while Faults returns a
// list of messages about an asset that was read but could not be played.
TEST(DialogueAsset, WhatTheContentRefusesIsNamedByDialogueNodeAndField) {
  // Answers for two sprite names, so the check needs no atlas; "Ghost" is the name it does not
  // know.
  const auto known = [](const std::string& name) { return name == "Hero" || name == "Back"; };
  struct Case {
    const char* Json;
    const char* Fault;  // empty: accepted
  };
  // The accepted node gives no LocalKit and no Character, so leaving those out is not a fault.
  const Case cases[] = {
      {R"({"Dialogues": [{"Id": "a", "Nodes": [{"LeftCharacter": "Hero", "RightCharacter": "Hero", "Background": "Back"}]}]})", ""},
      {R"({"Dialogues": [{"Id": "a", "Nodes": []}]})", "d.json: dialogue \"a\": it has no nodes"},
      {R"({"Dialogues": [{"Id": "a", "Nodes": [{"LeftCharacter": "Hero", "RightCharacter": "Hero", "Background": "Back"}]},
                         {"Id": "a", "Nodes": [{"LeftCharacter": "Hero", "RightCharacter": "Hero", "Background": "Back"}]}]})",
       "d.json: dialogue \"a\": the id is given twice"},
      {R"({"Dialogues": [{"Id": "a", "Nodes": [{"LeftCharacter": "Hero", "RightCharacter": "Hero", "Background": "Back"},
                                               {"LeftCharacter": "Hero", "RightCharacter": "Ghost", "Background": "Back"}]}]})",
       "d.json: dialogue \"a\", node 1: RightCharacter \"Ghost\" is not a sprite of ResourcesUI"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Json);
    const auto faults = DialogueAsset::Parse(nlohmann::json::parse(c.Json), "d.json").Faults("d.json", known);
    if (std::string(c.Fault).empty()) {
      EXPECT_TRUE(faults.empty());
    } else {
      // Must be an ASSERT: front() on an empty list would be undefined. It also shows that one
      // mistake gives one message.
      ASSERT_EQ(faults.size(), 1u);
      EXPECT_EQ(faults.front(), c.Fault);
    }
  }
  try {
    // The side is read during parsing, so this throws before Faults could be called, and the
    // message carries the file name passed to Parse.
    DialogueAsset::Parse(nlohmann::json::parse(R"({"Dialogues": [{"Id": "a", "Nodes": [{"Character": "Up"}]}]})"), "d.json");
    ADD_FAILURE() << "a side that is neither Left nor Right";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "d.json: dialogue \"a\", node 0: \"Character\" is \"Up\", not Left or Right");
  }
}

}  // namespace
