// The guide button on level 2's HUD: taps and the pad's left bumper turn the guide on and off.
#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "hud/RecArrows/LevelRecButton.h"
#include "platform/ui/Button.h"
#include "tests/hud/GuideWorld.h"

namespace {

using namespace GuideTest;
using Game::UI::RecArrows::GuideButtonState;
using Game::UI::RecArrows::LevelRecButton;
namespace Input = Game::Managers::InputManager::Signals;

// Records in order what a press sends out. Tests call Listen once the level is up and before the
// first press, since signals fired before the subscription are not recorded.
struct ButtonWorld : GuideWorld {
  // Counts what the button says on the level's bus.
  void Listen() {
    _subscriptions.push_back(Bus().Subscribe<RecSignals::TutorialLevelRecShowSignal>([this] { Said.push_back("show"); }));
    _subscriptions.push_back(Bus().Subscribe<RecSignals::TutorialLevelRecCloseSignal>([this] { Said.push_back("close"); }));
    _subscriptions.push_back(Bus().Subscribe<Game::Managers::AudioManager::Signals::UIAudioPlaySignal>(
        [this](const Game::Managers::AudioManager::Signals::UIAudioPlaySignal& s) {
          // Other interface sounds share this signal, so the clip is checked before a click is
          // counted.
          if (s.AudioClip == Game::Managers::AudioManager::EUIAudioClip::ButtonClick) ++Clicks;
        }));
  }
  LevelRecButton& Toggle() { return In<LevelRecButton>(); }
  Engine::GameObject& Face(const char* name) { return Node((std::string("VerticalScalarCanvas/Safe/GuideButton/") + name).c_str()); }
  void Bumper() { Bus().Fire(Input::InputKeyDownSignal{Game::Managers::GamepadInputManager::PlayerActionTypes::LeftBumper}); }

  std::vector<std::string> Said;
  int Clicks = 0;

 private:
  // Declared after Said and Clicks and so destroyed before them: the handlers write to both
  // through the captured this.
  std::vector<DI::Subscription> _subscriptions;
};

TEST(LevelRecButton, TwoTapsShowThenCloseTheGuideClickTwiceAndSwapTheFaces) {
  ButtonWorld hud;
  if (!hud.Play({TaskRec("Bush_1")})) return;
  hud.Listen();
  LevelRecButton& toggle = hud.Toggle();
  EXPECT_EQ(toggle.CurrentState(), GuideButtonState::Off);
  EXPECT_TRUE(hud.Face("Off").ActiveSelf());
  EXPECT_FALSE(hud.Face("On").ActiveSelf());

  // The two faces carry separate buttons and GetButton returns the one for the current state, so
  // it is asked again before each click rather than kept in a variable.
  toggle.GetButton()->Click();
  EXPECT_EQ(toggle.CurrentState(), GuideButtonState::On);
  EXPECT_FALSE(hud.Face("Off").ActiveSelf());
  EXPECT_TRUE(hud.Face("On").ActiveSelf());
  EXPECT_EQ(toggle.GetButton(), hud.Face("On").Get<UI::Button>());
  // Fifteen frames of 1/30 s are half a second, enough for the fade to finish: the alpha is
  // compared with exactly 1, not with a value on the way.
  hud.Step(15);
  EXPECT_EQ(hud.Guide().Group()->Alpha(), 1);

  toggle.GetButton()->Click();
  EXPECT_EQ(hud.Said, (std::vector<std::string>{"show", "close"}));
  EXPECT_EQ(hud.Clicks, 2);
  EXPECT_TRUE(hud.Face("Off").ActiveSelf());
  EXPECT_FALSE(hud.Face("On").ActiveSelf());
  hud.Step(15);
  EXPECT_EQ(hud.Guide().Group()->Alpha(), 0);
}

TEST(LevelRecButton, TheLeftBumperTogglesTheGuideOnlyInPlay) {
  ButtonWorld hud;
  if (!hud.Brief({TaskRec("Bush_1")})) return;
  hud.Listen();
  // Brief leaves the level before play, where the same key signal must produce neither a guide
  // signal nor a click sound.
  hud.Bumper();  // the briefing
  EXPECT_TRUE(hud.Said.empty());
  EXPECT_EQ(hud.Clicks, 0);
  hud.Level.StartGameplay();
  // Two presses in a row with no frame between them: the state flips inside the signal handler, so
  // the second press already reads On and closes.
  hud.Bumper();
  hud.Bumper();
  EXPECT_EQ(hud.Said, (std::vector<std::string>{"show", "close"}));
  EXPECT_EQ(hud.Clicks, 2);
}

TEST(LevelRecButton, LeavingPlayHidesTheGuideButKeepsTheButtonOnSoTheNextPressTurnsItOff) {
  ButtonWorld hud;
  if (!hud.Play({TaskRec("Bush_1")})) return;
  hud.Listen();
  hud.Toggle().GetButton()->Click();
  hud.Step(15);
  // The state being entered comes first in the signal and the one being left second.
  hud.Bus().Fire(Game::Managers::GameManager::Signals::GameStateChangedSignal{GameState::BoosterApplying, GameState::Gameplay});
  hud.Step(12);
  EXPECT_EQ(hud.Guide().Group()->Alpha(), 0);
  // The button's state and the guide's visibility are separate: the guide has faded out while the
  // button still reads On.
  EXPECT_EQ(hud.Toggle().CurrentState(), GuideButtonState::On);
  hud.Toggle().GetButton()->Click();
  // A single "close" also shows that hiding the guide on leaving play sent no close signal of its
  // own. Had the button gone back to Off, the second press would have said "show" again.
  EXPECT_EQ(hud.Said, (std::vector<std::string>{"show", "close"}));
}

// The shipped edition (five chapters) shows the guide button on the HUD; the four-chapter edition,
// booted from its own boot scene, takes it out.
TEST(LevelRecButton, TheShippedEditionShowsTheGuideButtonAndTheDalvoEditionHasNone) {
  // Each pass builds its own world, because the edition is chosen by the options the world is
  // constructed with.
  for (const bool dalvo : {false, true}) {
    SCOPED_TRACE(dalvo ? "Dalvo" : "shipped");
    HudTest::HudWorld hud(HudTest::EditionOptions(dalvo));
    if (!hud.Play(2)) return;
    Engine::GameObject* button = hud.Canvas().Find("VerticalScalarCanvas/Safe/GuideButton");
    if (dalvo) {
      EXPECT_EQ(button, nullptr);
      continue;
    }
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->ActiveInHierarchy());
    // The button object being in the scene is not enough: the level's container must also hold the
    // class that drives it.
    EXPECT_NE(hud.Level.Level().TryResolve<LevelRecButton>(), nullptr);
  }
}

}  // namespace
