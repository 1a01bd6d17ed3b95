// The clip player: named clips authored on the component, played forwards from 0 or backwards from
// their end on the frame time, held at their far end, looped, stopped and replaced.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/animation/ClipPlayer.h"
#include "platform/core/SceneDataError.h"
#include "tests/platform/animation/AnimationSamples.h"

using Animation::ClipPlayer;

namespace {

// A card that slides in over 0.4 s (x from -100 to 0, its badge showing from 0.2 s) and a 0.4 s
// looping bob of its scale; the frame time is 0.1 s.
const char* Card = R"({"name": "Card", "components": [{"type": "ClipPlayer", "fields": {"clips": [
    {"name": "SlideIn", "length": 0.4, "curves": [
      {"path": "", "property": "position", "keys": [{"time": 0, "value": [-100, 0, 0]}, {"time": 0.4, "value": [0, 0, 0]}]},
      {"path": "Badge", "property": "active", "keys": [{"time": 0, "value": false}, {"time": 0.2, "value": true}]}]},
    {"name": "Bob", "length": 0.4, "loop": true, "curves": [
      {"path": "", "property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.2, "value": [2, 2, 1]},
                                                 {"time": 0.4, "value": [1, 1, 1]}]}]}
  ]}}], "children": [{"name": "Badge"}]})";

// Builds on the dinosaur fixture for its engine, packaged data and component registration, and
// adds card prefabs made from text. The static helpers read the object itself, so a check sees
// what the player has applied to the card and not what the player reports.
struct ClipFixture : AnimatorFixture {
  // Each call stores its text under a new numbered path, so several cards in one test never share
  // a prefab file. The card gets no parent, which is why log messages name it "Card(Clone)" with
  // no "Level/" in front. Text with bad clip data makes this call throw.
  Engine::GameObject& Make(const std::string& text = Card) {
    const std::string path = "prefabs/card" + std::to_string(++_made) + ".json";
    Data->AddText(path, text);
    auto prefab = engine->GetAssets().LoadPrefab(path);
    return engine->Builder().Instantiate(*prefab, nullptr, std::nullopt);
  }
  // Dereferences without a check: the prefab text must put a ClipPlayer on the root.
  static ClipPlayer& PlayerOf(Engine::GameObject& card) { return *card.Get<ClipPlayer>(); }
  static float X(Engine::GameObject& card) { return card.LocalPosition().x; }
  static float ScaleX(Engine::GameObject& card) { return card.LocalScale().x; }
  // Needs a child "Badge", which the default card has; a card made from other text may lack it.
  static bool Badge(Engine::GameObject& card) { return card.Find("Badge")->ActiveSelf(); }

 private:
  int _made = 0;
};

// The tolerance absorbs the rounding that builds up when 0.1 s frames are summed and keys are
// interpolated.
bool Near(float a, float b) { return std::abs(a - b) < 1e-3f; }

}  // namespace

TEST(ClipPlayer, PlaysForwardsFromTheStartOrBackwardsFromTheEndAndHoldsTheFarEnd) {
  // The expected values follow from the slide's 100 units in 0.4 s, or 25 a frame: forwards goes
  // from -100 to -75 after one frame, backwards from 0 to -25.
  struct Case {
    const char* Why;
    float Speed;
    float XAtOnce;
    float XAfterOneFrame;
    bool BadgeAfterThreeFrames;
    float XAtTheEnd;
  };
  const Case cases[] = {
      {"forwards", ClipPlayer::Forwards, -100, -75, true, 0},
      {"backwards", ClipPlayer::Backwards, 0, -25, false, -100},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Why);
    ClipFixture f;
    auto& card = f.Make();
    auto& player = ClipFixture::PlayerOf(card);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FLOAT_EQ(player.Length("SlideIn"), 0.4f);
    // An unknown name gives a length of 0 and does not throw.
    EXPECT_EQ(player.Length("Missing"), 0);

    player.Play("SlideIn", test.Speed);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_TRUE(player.IsPlaying("SlideIn"));
    EXPECT_FALSE(player.IsPlaying("Bob"));
    // No frame has been stepped yet, so this pose can come only from the call to Play.
    EXPECT_TRUE(Near(ClipFixture::X(card), test.XAtOnce)) << "the first pose goes out at once: " << ClipFixture::X(card);
    f.Step();
    EXPECT_TRUE(Near(ClipFixture::X(card), test.XAfterOneFrame)) << ClipFixture::X(card);
    f.Step(2);
    // Three frames in, forwards stands at 0.3 s, past the badge's key at 0.2 s; backwards stands
    // at 0.4 - 0.3 = 0.1 s, before it.
    EXPECT_EQ(ClipFixture::Badge(card), test.BadgeAfterThreeFrames);
    EXPECT_TRUE(player.IsPlaying());
    f.Step();
    // The fourth frame brings the time to 0.4 s forwards or 0 backwards, and the clip ends in that
    // same frame.
    EXPECT_FALSE(player.IsPlaying()) << "the clip's length has run";
    EXPECT_TRUE(Near(ClipFixture::X(card), test.XAtTheEnd));
    f.Step(5);
    EXPECT_TRUE(Near(ClipFixture::X(card), test.XAtTheEnd)) << "held at its far end";
    // The name of the clip outlives its playing, so CurrentClip alone does not tell whether one is
    // running.
    EXPECT_EQ(player.CurrentClip(), "SlideIn");
  }
}

TEST(ClipPlayer, ALoopComesRoundUntilStoppedAndAnotherClipTakesOver) {
  ClipFixture f;
  auto& card = f.Make();
  auto& player = ClipFixture::PlayerOf(card);
  player.Play("Bob");
  f.Step(2);
  EXPECT_TRUE(Near(ClipFixture::ScaleX(card), 2));
  // Four frames are exactly one 0.4 s loop: the time goes from 0.2 s to 0.6 s, which wraps to 0.2
  // s, the peak of the bob.
  f.Step(4);
  EXPECT_TRUE(Near(ClipFixture::ScaleX(card), 2)) << "one loop later";
  EXPECT_TRUE(player.IsPlaying("Bob"));

  // Stopping another clip's name changes nothing; stopping this one keeps its pose.
  player.Stop("SlideIn");
  EXPECT_TRUE(player.IsPlaying("Bob"));
  f.Step();
  player.Stop("Bob");
  // The bob stands at 0.7 s, or 0.3 s into its loop, with a scale of 1.5. Three more frames would
  // carry it to the peak of 2, so an unchanged value shows that it really stopped.
  const float held = ClipFixture::ScaleX(card);
  f.Step(3);
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(ClipFixture::ScaleX(card), held);

  // Backwards a loop runs down and wraps to its end.
  player.Play("Bob", ClipPlayer::Backwards);
  f.Step(2);
  EXPECT_TRUE(Near(ClipFixture::ScaleX(card), 2));
  // From 0.2 s three frames back lead to -0.1 s, which wraps to 0.3 s: half-way between the keys 2
  // and 1, hence 1.5.
  f.Step(3);
  EXPECT_TRUE(Near(ClipFixture::ScaleX(card), 1.5f)) << ClipFixture::ScaleX(card);

  // Playing the slide ends the bob; the bob's last scale stays, the slide moves only the position.
  player.Play("SlideIn");
  EXPECT_FALSE(player.IsPlaying("Bob"));
  f.Step(4);
  EXPECT_TRUE(Near(ClipFixture::ScaleX(card), 1.5f));
  EXPECT_TRUE(Near(ClipFixture::X(card), 0));

  // A clip the player lacks is a warning and changes nothing.
  player.Play("Bob");
  player.Play("Spin");
  // The bob was started just before, so the unknown name has a running clip that it must leave
  // alone.
  EXPECT_TRUE(player.IsPlaying("Bob"));
  EXPECT_TRUE(f.LogSink->Contains(Engine::LogLevel::Warning, "ClipPlayer on \"Card(Clone)\" has no clip \"Spin\""));
}

TEST(ClipPlayer, AnInactiveObjectDoesNotStepAndAMissingChildIsLoggedOnce) {
  ClipFixture f;
  auto& card = f.Make(R"({"name": "Card", "components": [{"type": "ClipPlayer", "fields": {"clips": [
      {"name": "Fade", "length": 0.2, "curves": [
        {"path": "Ghost", "property": "active", "keys": [{"time": 0, "value": true}]},
        {"path": "", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.2, "value": [0, 10, 0]}]}]}
    ]}}]})");
  auto& player = ClipFixture::PlayerOf(card);
  player.Play("Fade");
  card.SetActive(false);
  // Three frames are longer than the 0.2 s clip, so it would have ended here had it been stepped.
  f.Step(3);
  EXPECT_TRUE(player.IsPlaying()) << "no frame time reached it";
  card.SetActive(true);
  // The clip goes on from where it stood, at 0, and needs its full two frames to end.
  f.Step(2);
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_TRUE(Near(card.LocalPosition().y, 10)) << "the curves it can bind still play";
  player.Play("Fade");
  // The clip has been played twice by now, yet the count stays at 1.
  EXPECT_EQ(f.LogSink->Count("ClipPlayer on \"Card(Clone)\": clip \"Fade\" curve 0: \"Card(Clone)\" has no child \"Ghost\""), 1);
}

TEST(ClipPlayer, AuthoredClipsAreRefusedWithTheFieldThatIsWrong) {
  struct Case {
    const char* Why;
    const char* Clips;
    const char* Message;
  };
  const Case cases[] = {
      {"no name", R"([{"length": 1, "curves": []}])", "field \"clips[0]\": needs a \"name\""},
      {"two of one name",
       R"([{"name": "A", "length": 1, "curves": []}, {"name": "A", "length": 2, "curves": []}])",
       "field \"clips[1]\": repeats the clip name \"A\""},
      {"no length", R"([{"name": "A", "curves": []}])", "field \"length\": must be above 0"},
      {"not a list", R"({"name": "A"})", "field \"clips\": is not a list of clips"},
  };
  // A new fixture for each case keeps one refused prefab from affecting the next.
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Why);
    ClipFixture f;
    try {
      // The case's text is spliced in as raw JSON, so a case can also replace the whole list with
      // an object.
      f.Make(std::string(R"({"name": "Card", "components": [{"type": "ClipPlayer", "fields": {"clips": )") + test.Clips +
             "}}]}");
      ADD_FAILURE() << "loaded";
    } catch (const Engine::SceneDataError& e) {
      // Looks for the message as a part of the error, leaving room for other text around it.
      EXPECT_NE(std::string(e.what()).find(test.Message), std::string::npos) << e.what();
    }
  }
}
