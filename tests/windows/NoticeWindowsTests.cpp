// The notice windows of the booted game: what they show from their arguments, when they take input,
// their sounds, actions and fades, and what they refuse.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame/Gamepad/PlayerActionTypes.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "hud/GamepadIcon/GamepadIcon.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/Analytics/AnalyticsEnums.h"
#include "services/FreeSpaceManager/Signals/SpaceErrorSignal.h"
#include "services/NetworkManager/NetworkManager.h"
#include "tests/windows/NoticeWindowsKit.h"
#include "windows/ComingSoonWindow/ComingSoonWindow.h"
#include "windows/ErrorWindow/ErrorWindow.h"
#include "windows/GenericErrorWindow/GenericErrorWindow.h"
#include "windows/GenericPopupWindow/GenericPopupWindow.h"
#include "windows/PauseWindow/PauseWindow.h"
#include "windows/UpdateWindow/UpdateWindow.h"

using Game::Managers::AudioManager::EUIAudioClip;
using Game::Managers::GamepadInputManager::PlayerActionTypes;
using Game::Managers::NetworkManager::ENetworkState;
using Game::Managers::NetworkManager::NetworkManager;
using Game::UI::Windows::GenericPopupWindowParams;
using Game::UI::Windows::ComingSoonWindow::ComingSoonWindow;
using Game::UI::Windows::ErrorWindow::ErrorWindow;
using Game::UI::Windows::GenericErrorWindow::GenericErrorWindow;
using Game::UI::Windows::GenericPopupWindow::GenericPopupWindow;
using Game::UI::Windows::PauseWindow::PauseWindow;
using Game::UI::Windows::UpdateWindow::UpdateWindow;
using WindowsTest::NoticeWorld;

namespace {

using Action = std::function<void()>;

// The path starts at the window's own object. Neither the lookup nor the component is tested for
// null, so a wrong path crashes the test instead of failing it.
UI::Button& ButtonAt(Engine::Component& window, const char* path) {
  return *window.GetGameObject().Find(path)->Get<UI::Button>();
}

// The last child of a parent is drawn on top, so this tells whether the window covers its
// siblings. Windows under another parent are not compared.
bool IsLastSibling(const Engine::Component& window) {
  const auto& object = window.GetGameObject();
  const auto& siblings = object.Parent()->Children();
  return !siblings.empty() && siblings.back() == &object;
}

// Fires the key signal straight on the bus, past the device input. Its second value tells the
// listeners whether a window is open at that moment, so it is read anew for each press.
void PressKey(NoticeWorld& kit, PlayerActionTypes key) {
  kit.World.Bus().Fire(
      Game::Managers::InputManager::Signals::InputKeyDownSignal{key, kit.World.Windows().HasOpenedWindows()});
}

}  // namespace

// Follows one showing through its phases: waiting transparent, fading in, taking input, and fading
// out until inactive.
TEST(ErrorWindow, StartsActiveAndTransparentLettingTouchesThroughAndTakesInputOnlyOnceFadedIn) {
  NoticeWorld kit;
  if (testing::Test::HasFatalFailure()) return;
  auto& error = kit.World.Windows().GetWindow<ErrorWindow>();
  auto& group = *error.GetGameObject().Get<UI::CanvasGroup>();
  EXPECT_TRUE(error.GetGameObject().ActiveSelf()) << "nothing hides it at start";
  EXPECT_EQ(group.Alpha(), 0);
  EXPECT_FALSE(group.BlocksRaycasts());
  EXPECT_FALSE(error.IsShowing());

  // A control the gamepad picked behind it would take its accept key.
  auto events = kit.World.engine->GetWorld().FindAll<UI::EventSystem>();
  ASSERT_FALSE(events.empty());
  // The object picked here is only something to be deselected; what counts is that the selection
  // is not empty before the window is shown.
  events[0]->SetSelected(&kit.World.Windows().GetWindow<PauseWindow>().GetGameObject());
  auto& glyphs = kit.World.Resolve<Game::UI::GamepadIcon>();
  // Other controls may have their own glyphs already, so the test compares with this count and
  // expects exactly one more.
  const size_t glyphsBefore = glyphs.Icons().size();

  std::vector<std::string> order;
  // The action notes whether the window is still in the open list when it runs, which fixes the
  // order of the action and the hide.
  kit.World.Windows().Show<ErrorWindow>({std::string("rate.thanks"), std::string("rate.infotext"),
                                         Action([&] { order.push_back(kit.IsOpen(error) ? "action, still open" : "action, closed"); })});
  EXPECT_EQ(events[0]->CurrentSelected(), nullptr);
  ASSERT_EQ(glyphs.Icons().size(), glyphsBefore + 1) << "the accept glyph on its OK button";
  EXPECT_EQ(glyphs.Icons().back().Image.Get(), error.GetGameObject().Find("Panel/OkButton/ButtonIcon")->Get<UI::Image>());
  // The arguments are only the ends of the keys: the window puts "ui.window.error." in front, so
  // "rate.thanks" becomes "ui.window.error.rate.thanks".
  EXPECT_EQ(error.Header().GetText(), kit.Text("ui.window.error.rate.thanks"));
  EXPECT_EQ(error.Message().GetText(), kit.Text("ui.window.error.rate.infotext"));
  EXPECT_NE(error.Header().GetText(), "ui.window.error.rate.thanks") << "the shipped tables have the text";
  EXPECT_TRUE(kit.World.Pause().IsPaused());

  // During its fade-in the accept key does nothing.
  kit.World.Step(3);
  EXPECT_FALSE(error.IsShowing());
  EXPECT_FALSE(group.BlocksRaycasts());
  kit.Sounds.clear();
  PressKey(kit, PlayerActionTypes::Accept);
  EXPECT_TRUE(order.empty());
  EXPECT_TRUE(kit.Sounds.empty());

  // Six more frames bring the total to nine, or 0.3 s, by which time the fade-in has ended.
  kit.StepSeconds(0.2);
  EXPECT_TRUE(error.IsShowing());
  EXPECT_TRUE(group.BlocksRaycasts());
  PressKey(kit, PlayerActionTypes::Reject);
  EXPECT_TRUE(order.empty()) << "no other key is heard";
  PressKey(kit, PlayerActionTypes::Accept);
  EXPECT_EQ(order, std::vector<std::string>{"action, still open"});
  EXPECT_EQ(kit.Sounds, std::vector<EUIAudioClip>{EUIAudioClip::ButtonClick});
  EXPECT_FALSE(kit.IsOpen(error));

  // Its fade-out takes 0.1 s; then it is inactive.
  kit.StepSeconds(0.05);
  EXPECT_TRUE(error.GetGameObject().ActiveSelf());
  kit.StepSeconds(0.1);
  EXPECT_FALSE(error.GetGameObject().ActiveSelf());
  EXPECT_FALSE(error.IsShowing());
}

// Shows the window twice, first with an action and then without, to prove that the first action
// does not carry over to the second showing.
TEST(ErrorWindow, OkRunsTheActionOfItsOwnShowingOnlyAndTheClickFollowsTheHide) {
  NoticeWorld kit;
  if (testing::Test::HasFatalFailure()) return;
  auto& error = kit.World.Windows().GetWindow<ErrorWindow>();
  int runs = 0;
  kit.World.Windows().Show<ErrorWindow>({std::string("rate.thanks"), std::string("rate.infotext"), Action([&] { ++runs; })});
  kit.StepSeconds(0.3);
  std::vector<std::string> order;
  // Subscribed only after the window has faded in, so the list holds just the sounds of the
  // closing. Each entry tells whether the window was still open when the sound was asked for.
  auto heard = kit.World.Bus().Subscribe<Game::Managers::AudioManager::Signals::UIAudioPlaySignal>(
      [&] { order.push_back(kit.IsOpen(error) ? "click, open" : "click, closed"); });
  error.OkButton().Click();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(order, std::vector<std::string>{"click, closed"});

  kit.StepSeconds(0.3);
  // The third argument is left out, which is allowed: OK then only closes the window.
  kit.World.Windows().Show<ErrorWindow>({std::string("rate.thanks"), std::string("rate.infotext")});
  kit.StepSeconds(0.3);
  error.OkButton().Click();
  EXPECT_EQ(runs, 1) << "the action went with the hide";
  EXPECT_FALSE(kit.IsOpen(error));
}

TEST(GenericErrorWindow, TheFreeSpaceErrorInTheMenuShowsTheHeaderKeysTextAsItsMessageOverEveryWindow) {
  NoticeWorld kit;
  if (testing::Test::HasFatalFailure()) return;
  auto& error = kit.World.Windows().GetWindow<GenericErrorWindow>();
  EXPECT_FALSE(error.GetGameObject().ActiveSelf()) << "hidden from the start";
  // A window opened earlier is drawn below it.
  auto& pause = kit.World.Windows().Show<PauseWindow>();
  // The signal is handled inside Fire, so the window is already showing on the next line without a
  // frame in between.
  kit.World.Bus().Fire(Game::Managers::FreeSpaceManager::Signals::SpaceErrorSignal{});
  EXPECT_TRUE(error.IsShowing());
  EXPECT_TRUE(kit.IsOpen(error));
  EXPECT_TRUE(IsLastSibling(error));
  // The window has no separate header here: the text under the header key is what appears as its
  // message.
  EXPECT_EQ(error.Message().GetText(), kit.Text("ui.window.spaceerror.header"));
  EXPECT_EQ(error.OkLabel().GetText(), kit.Text("ui.window.spaceerror.ok"));
  EXPECT_NE(error.Message().GetText(), "ui.window.spaceerror.header");

  // The bonus-cancel sound once it has faded in, not before.
  kit.World.Step(3);
  EXPECT_TRUE(kit.Sounds.empty());
  kit.StepSeconds(0.2);
  // The sound belongs to the end of the fade-in, so an exact comparison also shows that opening
  // the pause menu added none.
  EXPECT_EQ(kit.Sounds, std::vector<EUIAudioClip>{EUIAudioClip::BonusCancel});
  kit.Sounds.clear();
  ButtonAt(error, "Panel/OkButton").Click();
  EXPECT_EQ(kit.Sounds, std::vector<EUIAudioClip>{EUIAudioClip::ButtonClick});
  EXPECT_FALSE(kit.IsOpen(error));
  // OK takes only the notice off the list; the window opened before it stays open.
  EXPECT_TRUE(kit.IsOpen(pause));
}

TEST(GenericErrorWindow, AnActionThatOpensAWindowRunsBeforeTheHideAndCancelAndLaterShowingsLeaveItUnrun) {
  NoticeWorld kit;
  if (testing::Test::HasFatalFailure()) return;
  auto& windows = kit.World.Windows();
  auto& error = windows.GetWindow<GenericErrorWindow>();
  int runs = 0;
  // The order differs from ErrorWindow: the button's key comes first, then the message's key, then
  // the action. The list is used for two showings, and both copies of the action count in the same
  // runs.
  const std::vector<std::any> args{std::string("ui.window.spaceerror.ok"), std::string("ui.window.spaceerror.header"),
                                   Action([&] {
                                     ++runs;
                                     windows.Show<PauseWindow>();
                                   })};
  windows.Show<GenericErrorWindow>(args);
  ButtonAt(error, "Panel/CancelButton").Click();
  EXPECT_EQ(runs, 0) << "cancel only closes";
  EXPECT_TRUE(windows.OpenedWindows.empty());

  // Lets the fade-out of the cancelled showing end before the window is shown again.
  kit.StepSeconds(0.3);
  windows.Show<GenericErrorWindow>(args);
  ButtonAt(error, "Panel/OkButton").Click();
  EXPECT_EQ(runs, 1);
  // The action opened the pause menu while the notice was still listed, so the hide that follows
  // has to remove the notice and not the window opened last.
  ASSERT_EQ(windows.OpenedWindows.size(), 1u) << "the pause menu it opened stays, the notice left";
  EXPECT_EQ(windows.OpenedWindows[0], &windows.GetWindow<PauseWindow>());
  windows.Hide<PauseWindow>();

  kit.StepSeconds(0.5);
  // Shown without an action this time, so a count that rises to 2 would mean the earlier one had
  // been kept.
  windows.Show<GenericErrorWindow>({std::string("ui.window.spaceerror.ok"), std::string("ui.window.spaceerror.header")});
  ButtonAt(error, "Panel/OkButton").Click();
  EXPECT_EQ(runs, 1) << "the hide forgot it";
}

// Unlike the other notices, this one takes a single record with finished texts, a picture, a
// callback and a screen type, and it reports its visit and its time on screen to analytics.
TEST(GenericPopupWindow, ShowsTheRecordAsItIsAndReportsItsScreenWithTheWholeSecondsItStayedUp) {
  NoticeWorld kit;
  if (testing::Test::HasFatalFailure()) return;
  auto& popup = kit.World.Windows().GetWindow<GenericPopupWindow>();
  int runs = 0;
  GenericPopupWindowParams params;
  params.HeaderText = "A chest for you";
  params.MessageText = "Open it after level {0}";  // shown unchanged: no look-up, no formatting
  // This looks like a localization key on purpose: the label must show the key itself, which
  // proves that no look-up takes place.
  params.OkText = "ui.button.ok";
  params.ScreenType = Game::Analytics::EScreenType::ChestLevel;
  params.Sprite = Render::Sprite::FromTexture(std::make_shared<const Render::Texture>(8, 8), Render::Sprite::PivotCenter);
  params.OkCallback = [&] { ++runs; };
  kit.World.Windows().Show<GenericPopupWindow>({params});
  EXPECT_TRUE(popup.IsShowing());
  EXPECT_TRUE(IsLastSibling(popup));
  EXPECT_EQ(popup.Header().GetText(), "A chest for you");
  EXPECT_EQ(popup.Message().GetText(), "Open it after level {0}");
  EXPECT_EQ(popup.OkLabel().GetText(), "ui.button.ok");
  EXPECT_EQ(popup.Picture().GetSprite(), params.Sprite);
  kit.StepSeconds(0.25);
  EXPECT_EQ(kit.Sounds, std::vector<EUIAudioClip>{EUIAudioClip::BonusCancel});

  // 2.4 s up in all: two whole seconds.
  kit.World.Step(64);
  ButtonAt(popup, "Panel/OkButton").Click();
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(kit.IsOpen(popup));
  // Read after the click, because the quit event with its time exists only once the window has
  // closed. AnalyticsFile sends the game to the background first, so that the events are written
  // out.
  const std::string engine = kit.AnalyticsFile("engine.jsonl");
  EXPECT_NE(engine.find("{\"event\":\"window_chest_level_visit\""), std::string::npos) << engine;
  // Only a part of the line is searched for, so further fields before or after it do not matter.
  EXPECT_NE(engine.find("\"window_chest_level_quit\",\"parameters\":{\"spent_time\":2}"), std::string::npos) << engine;
}

TEST(NoticeWindows, AShowWithoutItsRequiredArgumentsThrowsNamingTheWindowAndNothingIsListedOrPaused) {
  NoticeWorld kit;
  if (testing::Test::HasFatalFailure()) return;
  auto& windows = kit.World.Windows();
  // Sets a known state first, since each case below has to find the game still not paused.
  kit.World.Pause().SetGamePaused(false);
  struct Case {
    const char* Window;
    std::function<void()> Show;
  } cases[] = {
      {"ErrorWindow", [&] { windows.Show<ErrorWindow>(); }},
      {"ErrorWindow", [&] { windows.Show<ErrorWindow>({std::string("rate.thanks")}); }},
      {"ErrorWindow", [&] { windows.Show<ErrorWindow>({1, 2}); }},
      {"GenericErrorWindow", [&] { windows.Show<GenericErrorWindow>(); }},
      {"GenericErrorWindow", [&] { windows.Show<GenericErrorWindow>({std::string("ui.window.spaceerror.ok")}); }},
      {"GenericPopupWindow", [&] { windows.Show<GenericPopupWindow>(); }},
      {"GenericPopupWindow", [&] { windows.Show<GenericPopupWindow>({std::string("A chest for you")}); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Window);
    try {
      c.Show();
      // Reached only if Show did not throw. The failure is recorded without ending the test, so
      // the remaining cases still run.
      ADD_FAILURE() << "shown";
    } catch (const std::invalid_argument& e) {
      // With 0 as its last argument, rfind can match only at the very start, so the result 0 means
      // the message begins with the window's name.
      EXPECT_EQ(std::string(e.what()).rfind(c.Window, 0), 0u) << e.what();
    }
    // The cases share one world, so this is checked after each of them: a window left listed by
    // one would spoil the next.
    EXPECT_TRUE(windows.OpenedWindows.empty());
    EXPECT_FALSE(kit.World.Pause().IsPaused());
  }
  // ErrorWindow is left out because its object is active from the start and would tell nothing
  // here.
  EXPECT_FALSE(windows.GetWindow<GenericErrorWindow>().GetGameObject().ActiveSelf());
  EXPECT_FALSE(windows.GetWindow<GenericPopupWindow>().GetGameObject().ActiveSelf());
}

TEST(ComingSoonWindow, SitsInTheGlobalCanvasWithItsTextsAndAsksForANetworkCheckWhenShown) {
  NoticeWorld kit;
  if (testing::Test::HasFatalFailure()) return;
  auto& window = kit.World.Windows().GetWindow<ComingSoonWindow>();
  EXPECT_EQ(window.GetGameObject().Parent()->Name(), "Windows");
  EXPECT_FALSE(window.GetGameObject().ActiveSelf());
  // The texts are already there before the first showing, so they do not depend on Show.
  EXPECT_EQ(window.Header().GetText(), kit.Text("ui.window.comingsoon.header"));
  EXPECT_EQ(window.Warning().GetText(), kit.Text("ui.window.comingsoon.warning"));
  EXPECT_EQ(window.OkLabel().GetText(), kit.Text("ui.window.comingsoon.ok"));
  EXPECT_NE(window.Header().GetText(), "ui.window.comingsoon.header");

  auto& network = kit.World.Resolve<NetworkManager>();
  // The state must be Error first, or the change to ForceCheck below would not prove that the
  // showing asked for it.
  ASSERT_EQ(network.GetState(), ENetworkState::Error) << "offline";
  kit.World.Windows().Show<ComingSoonWindow>();
  // Read before any frame is stepped, as the network manager may move on to another state once the
  // world runs.
  EXPECT_EQ(network.GetState(), ENetworkState::ForceCheck);
  EXPECT_TRUE(IsLastSibling(window));
  kit.StepSeconds(0.3);
  EXPECT_TRUE(kit.Sounds.empty()) << "no sound of its own";
  ButtonAt(window, "Panel/OkButton").Click();
  EXPECT_FALSE(kit.IsOpen(window));

  // The window is already closed here and is not shown again, so the new text comes from the
  // language change alone.
  kit.World.Resolve<Game::Localization::LocalizationSystem>().SelectAsset("de");
  EXPECT_EQ(window.Header().GetText(), "Demnächst");
}

// Exit is tried first, so that the empty list of links proves it opens nothing; the second showing
// then uses the update button.
TEST(UpdateWindow, UpdateOpensTheStorePageAndClosesExitOnlyClosesAndANewLanguageRewritesItsTexts) {
  NoticeWorld kit;
  if (testing::Test::HasFatalFailure()) return;
  auto& window = kit.World.Windows().GetWindow<UpdateWindow>();
  EXPECT_EQ(window.GetGameObject().Parent()->Name(), "Windows");
  EXPECT_EQ(window.Info().GetText(), kit.Text("ui.window.updatewindow.info"));
  EXPECT_EQ(window.UpdateLabel().GetText(), kit.Text("ui.window.updatewindow.ok"));

  auto& network = kit.World.Resolve<NetworkManager>();
  kit.World.Windows().Show<UpdateWindow>();
  EXPECT_EQ(network.GetState(), ENetworkState::ForceCheck);
  ButtonAt(window, "Panel/ExitButton").Click();
  EXPECT_FALSE(kit.IsOpen(window));
  EXPECT_TRUE(kit.World.links->OpenedLinks().empty());

  kit.StepSeconds(0.3);
  kit.World.Windows().Show<UpdateWindow>();
  // Cleared right before the click, so the comparison below also fails if the button and the
  // closing each play a sound.
  kit.Sounds.clear();
  ButtonAt(window, "Panel/UpdateButton").Click();
  // The world records links instead of opening them, and the whole list is compared, so a second
  // opening of the page would fail as well.
  EXPECT_EQ(kit.World.links->OpenedLinks(),
            std::vector<std::string>{"http://127.0.0.1:8642/store/?id=com.hearthvale.game"});
  EXPECT_TRUE(kit.World.Log->Contains(Engine::LogLevel::Info, "link opened: http://127.0.0.1:8642/store/?id=com.hearthvale.game"));
  EXPECT_FALSE(kit.IsOpen(window));
  EXPECT_EQ(kit.Sounds, std::vector<EUIAudioClip>{EUIAudioClip::ButtonClick}) << "one click";

  kit.World.Resolve<Game::Localization::LocalizationSystem>().SelectAsset("ru");
  // Compared right after the language change with no frame stepped, so the texts must be rewritten
  // within SelectAsset itself.
  EXPECT_EQ(window.Header().GetText(), "Нужно обновление");
}
