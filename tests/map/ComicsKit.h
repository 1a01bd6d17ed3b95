/*
 * Boots the packaged game over temporary preferences and assembles comics screens by hand inside
 * its world. MakePanel builds one panel, MakeScreen joins several with an overlay, a caption and
 * buttons and starts the comics at once. The screen gets the game's real services except for the
 * game manager: a recorder takes its place, so the end of a comics shows up as an entry in
 * Recorder.Changes while the world stays as it is. A test checks Ready() first, because booting
 * can fail, then steps the world and reads the Screen, Sounds and Recorder.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "frame/Localization/LocalizationSystem.h"
#include "hud/GamepadIcon/GamepadIcon.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/IGameSettingsProvider.h"
#include "kernel/WindowManager/IWindowManager.h"
#include "map/Buttons/LevelPackCheck.h"
#include "map/Comics/Comics.h"
#include "map/Comics/ComicsSwitcher.h"
#include "platform/animation/AnimationData.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/storage/FilePlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/FreeSpaceManager/FreeSpaceManager.h"
#include "services/NetworkManager/NetworkManager.h"
#include "services/PackManager/PackManager.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/platform/storage/TempFolder.h"
#include "tests/services/BuiltContent.h"

namespace ComicsTest {

using Game::Managers::GameManager::GameState;
using Game::UI::ComicsSwitcher::Comics;
using Game::UI::ComicsSwitcher::ComicsSwitcher;

// Where the screen sends the player, without leaving it.
struct RecordingGameManager final : Game::Managers::GameManager::IGameManager {
  std::vector<GameState> Changes;
  // Answers Comics until the first request and the latest requested state afterwards. Repeated
  // requests stay in the list, so its size shows whether the player was sent on just once.
  GameState GetCurrentState() const override { return Changes.empty() ? GameState::Comics : Changes.back(); }
  void ChangeState(GameState state) override { Changes.push_back(state); }
};

// The packaged game (pack 1 on the device) booted to its menu over stored preferences in a temporary
// folder: its real saves, pack manager and texts.
struct ComicsWorld {
  // The tests count this much time for one World->Step(), so it has to equal the step the world
  // really runs at.
  static constexpr double Frame = 1.0 / 30.0;

  // The folder and the preferences are declared before the world, because the world works on a raw
  // pointer to the preferences and those are kept in the folder.
  TempFolder PrefsFolder;
  std::unique_ptr<Storage::FilePlayerPrefs> Prefs;
  std::unique_ptr<FrameTest::FrameTestWorld> World;
  std::vector<Game::Managers::AudioManager::EUIAudioClip> Sounds;
  std::vector<DI::Subscription> Listening;
  RecordingGameManager Recorder;
  std::unique_ptr<Game::UI::Buttons::LevelPackCheck> Packs;

  ComicsWorld() {
    const auto& built = FrameTest::BuiltContent::Get();
    if (!built.Ok()) {
      // GoogleTest's fatal assertions cannot be used in a constructor, so the failure is recorded
      // and the constructor returns. World stays null, and Ready() then answers false.
      ADD_FAILURE() << built.Output();
      return;
    }
    Prefs = std::make_unique<Storage::FilePlayerPrefs>(PrefsFolder.Path(), Engine::NullLog());
    FrameTest::WorldOptions options;
    options.DataFolder = built.Data().string();
    options.Prefs = Prefs.get();
    options.ContentDelivery = true;
    World = std::make_unique<FrameTest::FrameTestWorld>(options);
    World->BootToMenu();
    // A boot that failed leaves World set but without the sound subscription and Packs; Ready()
    // still answers false because of the recorded failure.
    if (testing::Test::HasFatalFailure()) return;
    // The menu's chapter button would take Accept too while no window is open.
    if (auto* chapters = World->engine->GetWorld().FindByName("ChapterButton")) chapters->SetActive(false);
    // Subscribed only after the boot, so sounds played on the way to the menu are not in the list.
    Listening.push_back(World->Bus().Subscribe<Game::Managers::AudioManager::Signals::UIAudioPlaySignal>(
        [this](const Game::Managers::AudioManager::Signals::UIAudioPlaySignal& s) { Sounds.push_back(s.AudioClip); }));
    // Built from the booted game's own managers, so its answers about a level's pack come from the
    // packs this world has. MakeScreen passes it to the switcher.
    Packs = std::make_unique<Game::UI::Buttons::LevelPackCheck>(
        World->Resolve<Game::Managers::PackManager::PackManager>(),
        World->Resolve<Game::Managers::NetworkManager::NetworkManager>(),
        World->Resolve<Game::Managers::FreeSpaceManager::FreeSpaceManager>(),
        World->Resolve<Game::UI::Windows::IWindowManager>());
  }
  ~ComicsWorld() {
    // The world is closed before the save, so whatever it writes to the preferences on its way out
    // is included. Prefs is null when the constructor gave up early.
    World.reset();
    if (Prefs) Prefs->Save();
  }
  // HasFailure covers the whole current test, not just this world. In a test that builds one world
  // per case, a failed expectation in one case therefore makes the next case return at its Ready()
  // check.
  bool Ready() const { return World && !testing::Test::HasFailure(); }

  Game::Managers::SaveManager::ISaveStorage& Storage() {
    return *World->Resolve<Game::Managers::SaveManager::ISaveManager>().GetActiveStorage();
  }
  const Game::Managers::GameManager::GameSettings& Settings() {
    return World->Resolve<Game::Managers::GameManager::IGameSettingsProvider>().GetGameSettings();
  }
  std::string Text(const std::string& key) { return World->Resolve<Game::Localization::LocalizationSystem>()._(key); }
  // Rounds to the nearest whole frame: 0.3 s is 9 frames, and the added half keeps a quotient that
  // lands just under 9 from being cut to 8.
  void StepSeconds(double seconds) { World->Step(static_cast<int>(seconds / Frame + 0.5)); }
  Engine::World& Scene() { return World->engine->GetWorld(); }

  // One panel of a hand-made screen: its animation's length and its sound's (none: no clip).
  struct PanelSpec {
    float AnimationSeconds = 1;
    // No value and zero are different cases: std::nullopt leaves the audio source without a clip,
    // while 0.0f gives it a clip with no samples.
    std::optional<float> SoundSeconds = 1.0f;
    bool FadeIn = false;
    bool FadeOut = false;
    std::string Key = "comics.0.1";
  };

  // A panel as a scene authors it: the panel object with its sound, its picture with the animator.
  Comics& MakePanel(const PanelSpec& spec, Engine::GameObject* parent = nullptr) {
    // Stops short of calling Construct, so a test can still change the animator's speed or empty a
    // handle first. Without a parent the panel stays at the top of the scene.
    auto& object = Scene().Create("Panel");
    if (parent) object.SetParent(parent);
    auto& picture = Scene().Create("Picture");
    picture.SetParent(&object);
    // The animator sits on the child and the sound on the panel itself, so showing or hiding a
    // panel concerns two objects.
    auto& animator = picture.Add<Animation::Animator>(World->engine->Time(), World->engine->Log());
    animator.SetController(Controller(spec.AnimationSeconds));
    auto& audio = object.Add<Audio::AudioSource>(*World->audio);
    if (spec.SoundSeconds) audio.SetClip(Clip(*spec.SoundSeconds));
    auto& panel = object.Add<Comics>();
    panel._animator = Engine::Handle<Animation::Animator>(&animator);
    panel._audio = Engine::Handle<Audio::AudioSource>(&audio);
    panel._text = spec.Key;
    panel._isNeedFadeIn = spec.FadeIn;
    panel._isNeedFadeOut = spec.FadeOut;
    return panel;
  }

  // A screen of these panels with its overlay, caption and buttons, started now.
  struct Screen {
    // These pointers refer to components owned by the world and are good only as long as it lives.
    ComicsSwitcher* Switcher = nullptr;
    std::vector<Comics*> Panels;
    UI::Image* Fade = nullptr;
    UI::Text* Caption = nullptr;
    UI::Button* Next1 = nullptr;
    UI::Button* Next2 = nullptr;
    UI::Button* Skip = nullptr;
    float Alpha() const { return Fade->GetColor().a; }
    // The index of the first active panel, or -1 when none is active, as during a fade-out or
    // after the end. It looks at each panel's own flag, not at its parents.
    int Showing() const {
      for (std::size_t i = 0; i < Panels.size(); ++i)
        if (Panels[i]->GetGameObject().ActiveSelf()) return static_cast<int>(i);
      return -1;
    }
  };
  Screen MakeScreen(const std::vector<PanelSpec>& specs, const std::string& key = "comics_0", int nextLevel = 0) {
    Screen screen;
    auto& canvas = Scene().Create("ComicsCanvas");
    auto button = [&](const char* name) {
      auto& object = Scene().Create(name);
      object.SetParent(&canvas);
      return &object.Add<UI::Button>();
    };
    for (const PanelSpec& spec : specs) screen.Panels.push_back(&MakePanel(spec, &canvas));
    auto& fade = Scene().Create("Fade");
    fade.SetParent(&canvas);
    screen.Fade = &fade.Add<UI::Image>();
    // Starts clear, so an alpha of 1 right after MakeScreen can only come from the switcher.
    screen.Fade->SetColor({0, 0, 0, 0});
    auto& caption = Scene().Create("Caption");
    caption.SetParent(&canvas);
    screen.Caption = &caption.Add<UI::Text>();
    screen.Next1 = button("TapArea");
    screen.Next2 = button("NextButton");
    screen.Skip = button("SkipButton");
    auto& switcher = canvas.Add<ComicsSwitcher>();
    // The panels, key, next level and handles are all filled in before Construct, because
    // Construct already starts the comics: the tests find the first panel shown and the seen mark
    // stored as soon as MakeScreen returns.
    for (Comics* panel : screen.Panels) switcher.Comics.emplace_back(panel);
    switcher.ComicsKey = key;
    switcher.NextLevel = nextLevel;
    switcher._fade = Engine::Handle<UI::Image>(screen.Fade);
    switcher._text = Engine::Handle<UI::Text>(screen.Caption);
    switcher._next1 = Engine::Handle<UI::Button>(screen.Next1);
    switcher._next2 = Engine::Handle<UI::Button>(screen.Next2);
    switcher._skip = Engine::Handle<UI::Button>(screen.Skip);
    screen.Switcher = &switcher;
    // Recorder goes in where the game would pass its own game manager; the other services are
    // resolved from the booted game.
    switcher.Construct({World->Resolve<Game::Localization::LocalizationSystem>(), World->Bus(), Recorder,
                        World->Resolve<Game::Managers::GameManager::IGameSettingsProvider>(),
                        World->Resolve<Game::Managers::SaveManager::ISaveManager>(),
                        World->App().TryResolve<Game::UI::GamepadIcon>(), Packs.get()});
    // As in a scene: the screen is injected before the panels under it, each of which then hides.
    for (Comics* panel : screen.Panels) panel->Construct();
    return screen;
  }

  // A controller of one state playing a clip of that length that holds at its end.
  static std::shared_ptr<const Animation::ControllerData> Controller(float seconds) {
    // A length of 0 is a valid request: the panel tests use it for an animation that cannot be
    // stretched.
    auto clip = std::make_shared<Animation::ClipData>();
    clip->Name = "Panel";
    clip->Length = seconds;
    auto controller = std::make_shared<Animation::ControllerData>();
    controller->Name = "Panel";
    controller->Clips.push_back(clip);
    Animation::StateData state;
    state.Name = "Play";
    controller->States.push_back(state);
    return controller;
  }
  // Silence of that length at 1000 frames a second.
  static std::shared_ptr<const Audio::AudioClip> Clip(float seconds) {
    // One channel at 1000 frames a second makes the sample count the length in milliseconds: 2.0 s
    // gives 2000 zeros, and 0 s gives an empty clip.
    return std::make_shared<Audio::AudioClip>("panel", 1000, 1, std::vector<float>(static_cast<size_t>(seconds * 1000), 0.0f));
  }
};

}  // namespace ComicsTest
