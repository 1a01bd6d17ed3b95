#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "frame/DevModeManager/DevModeManager.h"
#include "frame/DevModeManager/Signals/DevModeChangedSignal.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "frame/Localization/FixedDeviceLanguage.h"
#include "frame/Localization/LocalizationSystem.h"
#include "frame/Localization/Signals/LocalizationChangedSignal.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/IGameSettingsProvider.h"
#include "kernel/GameManager/Signals/ChapterUpdatedSignal.h"
#include "kernel/GameManager/Signals/UpdateAllChaptersSignal.h"
#include "kernel/WindowManager/IOpenedWindows.h"
#include "map/Chapters/ChapterServices.h"
#include "platform/animation/RegisterComponents.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/di/SignalBus.h"
#include "platform/storage/FilePlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rules/LevelCompletedManager/LevelCompletedManager.h"
#include "rules/LevelCompletedManager/Signals/LevelCompletedSignal.h"
#include "rules/LevelSettingsManager/Signals/LevelSettingsUpdatedSignal.h"
#include "services/SaveManager/ISaveStorage.h"
#include "services/SaveManager/PlayerPrefsSaveManager.h"
#include "services/SaveManager/Signals/SaveSignal.h"
#include "services/SocialPlatform/Signals/AchievementProgressedSignal.h"
#include "tests/frame/HeadlessTestEngine.h"
#include "tests/platform/storage/TempFolder.h"

namespace MapTest {

using Game::Managers::GameManager::GameSettings;
using Game::Managers::GameManager::GameState;

// The game states as the chapter controls ask for them, written down; the game settings of the
// five-chapter edition unless a test changes them.
class RecordingGameManager final : public Game::Managers::GameManager::IGameManager,
                                   public Game::Managers::GameManager::IGameSettingsProvider {
 public:
  GameState GetCurrentState() const override { return Current; }
  // Writes down a request even when the state is already current, so a test can tell a repeated
  // request from none: asking for Map twice from Menu gives two entries in Requests while Current
  // is simply Map.
  void ChangeState(GameState state) override {
    Requests.push_back(state);
    if (state != Current) Current = state;
  }
  void RestartCurrentState() override { ++Restarts; }
  const GameSettings& GetGameSettings() const override { return Settings; }

  GameState Current = GameState::Menu;
  std::vector<GameState> Requests;
  int Restarts = 0;
  // GetGameSettings returns a reference to this object, so a value changed by a test shows at the
  // next read through that reference.
  GameSettings Settings{78, 5, 15, 60, 63, 64};
};

// A headless engine and the services the chapter controls use, real where the game has them: the
// saves in a temporary folder with the default profile, its level records, developer mode, and
// English texts for the chapter captions.
struct ChaptersKit {
  // Members are destroyed in reverse order, so the engine, whose log the saves, records and texts
  // were given, goes last, after the bus and the folder.
  FrameTest::HeadlessTestEngine Core{1.0 / 30.0};
  TempFolder Folder;
  DI::SignalBus Bus;
  // Held by pointer because they need the engine's log and a bus with its signals declared, and
  // both are ready only once the constructor body runs.
  std::unique_ptr<Storage::FilePlayerPrefs> Prefs;
  std::unique_ptr<Game::Managers::SaveManager::PlayerPrefsManager::PlayerPrefsSaveManager> Saves;
  std::unique_ptr<Game::Managers::LevelCompletedManager::LevelCompletedManager> Records;
  Game::Helpers::DevModeManager::DevModeManager DevMode{Bus};
  RecordingGameManager States;
  // Whether a window is open, as the window manager answers.
  struct OpenWindows final : Game::UI::Windows::IOpenedWindows {
    // Set by a test. Controls get a pointer to this object, so a change counts from their next
    // question; the tutorial answer stays false even while this is true.
    bool Open = false;
    bool HasOpenedWindows() const override { return Open; }
    bool IsTutorialWindowShowing() const override { return false; }
  } Windows;
  Game::Localization::FixedDeviceLanguage Language{"en"};
  std::unique_ptr<Game::Localization::LocalizationSystem> Texts;
  std::vector<Game::Managers::AudioManager::EUIAudioClip> Sounds;
  // The callback kept alive here captures the kit's own address and writes to Sounds.
  std::vector<DI::Subscription> Listening;

  ChaptersKit() {
    using namespace Game;
    // The signals are declared before a service that receives the bus is built, so a subscription
    // made or a signal sent during an Initialize meets a declared type. A control that uses
    // another signal needs it added to this list.
    Bus.DeclareSignal<Managers::SaveManager::Signals::SaveSignal>();
    Bus.DeclareSignal<Helpers::DevModeManager::Signals::DevModeChangedSignal>();
    Bus.DeclareSignal<Managers::GameManager::Signals::ChapterUpdatedSignal>();
    Bus.DeclareSignal<Managers::GameManager::Signals::UpdateAllChaptersSignal>();
    Bus.DeclareSignal<Managers::LevelSettingsManager::Signals::LevelSettingsUpdatedSignal>();
    Bus.DeclareSignal<Managers::LevelCompletedManager::Signals::LevelCompletedSignal>();
    Bus.DeclareSignal<Managers::SocialPlatform::Signals::AchievementProgressedSignal>();
    Bus.DeclareSignal<Localization::Signals::LocalizationChangedSignal>();
    Bus.DeclareSignal<Managers::InputManager::Signals::InputKeyDownSignal>();
    Bus.DeclareSignal<Managers::AudioManager::Signals::UIAudioPlaySignal>();
    auto& log = Core.engine->Log();
    Prefs = std::make_unique<Storage::FilePlayerPrefs>(Folder.Path(), log);
    Saves = std::make_unique<Managers::SaveManager::PlayerPrefsManager::PlayerPrefsSaveManager>(
        Managers::SaveManager::PlayerPrefsManager::PlayerPrefsSaveManager::Settings{}, Bus, *Prefs, log);
    // Comes before the records and texts are built, since both are handed this save manager.
    Saves->Initialize();
    Records = std::make_unique<Managers::LevelCompletedManager::LevelCompletedManager>(*Saves, Bus, log);
    Records->Initialize();
    DevMode.Initialize();
    // Keys and texts pair up by position: the second key stands for "To chapter {0}", where {0} is
    // the place for an argument.
    Texts = std::make_unique<Localization::LocalizationSystem>(
        std::vector<Localization::LocalizationAsset>{
            {"en",
             {"ui.mainmenu.chapterbutton", "ui.mainmenu.map_chapter_choice"},
             {"Chapter", "To chapter {0}"}}},
        "en", *Saves, nullptr, Bus, Language, log);
    Texts->Initialize();
    Listening.push_back(Bus.Subscribe<Managers::AudioManager::Signals::UIAudioPlaySignal>(
        [this](const Managers::AudioManager::Signals::UIAudioPlaySignal& s) { Sounds.push_back(s.AudioClip); }));
  }
  // Undoes the constructor from the end: the sound callback goes first, then developer mode, then
  // the records, and last the saves that the records were built on.
  ~ChaptersKit() {
    Listening.clear();
    DevMode.Dispose();
    Records->Dispose();
    Saves->Dispose();
  }

  // States appears twice because one object serves as both game manager and settings provider. The
  // bundle borrows from the kit, so the kit has to outlive the controls built with it.
  Game::UI::Chapters::ChapterServices Services() {
    return {*Saves, *Records, States, States, DevMode, Bus, *Texts, nullptr, &Windows};
  }
  // Dereferences the active storage without a check, relying on the profile set up when the
  // constructor initialised the saves.
  Game::Managers::SaveManager::ISaveStorage& Profile() { return *Saves->GetActiveStorage(); }
  std::string Name() const { return Saves->GetActiveStorageReference()->DisplayName; }
  // Records levels `from` to `to` (both included) for the active profile.
  void Complete(int from, int to) {
    // Goes through the records manager instead of writing to storage. Complete(0, 14) makes
    // fifteen calls in rising order with the same result for each level; `from` above `to` makes
    // none.
    for (int level = from; level <= to; ++level) Records->LevelCompleted(level, 2, 100, Name(), 30);
  }
  void SetDevMode(bool on) { Bus.Fire(Game::Helpers::DevModeManager::Signals::DevModeChangedSignal{on}); }
  // The flag travels only inside the signal and leaves Windows.Open alone, so a test of a control
  // that looks at both must set both.
  void Key(Game::Managers::GamepadInputManager::PlayerActionTypes key, bool windowOpen = false) {
    Bus.Fire(Game::Managers::InputManager::Signals::InputKeyDownSignal{key, windowOpen});
  }

  Engine::World& World() { return Core.engine->GetWorld(); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) Core.engine->StepFrame();
  }
  // A new object with a button and, when asked, a caption child.
  Engine::GameObject& ButtonObject(const std::string& name) {
    // The caption comes from a separate call to Caption with this object as the parent.
    auto& object = World().Create(name);
    object.Add<UI::Image>();
    object.Add<UI::Button>();
    return object;
  }
  // Adds another "Label" child at each call; it does not look for an existing one.
  UI::Text& Caption(Engine::GameObject& parent) {
    auto& label = World().Create("Label");
    label.SetParent(&parent);
    return label.Add<UI::Text>();
  }
};

}  // namespace MapTest
