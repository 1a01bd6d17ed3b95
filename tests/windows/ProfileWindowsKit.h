#pragma once
#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "kernel/GameManager/Signals/GameDifficultyChangedSignal.h"
#include "kernel/GameManager/Signals/UpdateAllChaptersSignal.h"
#include "kernel/WindowManager/Signals/UpdateProfileBackSignal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/storage/FilePlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/platform/storage/TempFolder.h"
#include "tests/windows/LevelWindowsKit.h"
#include "windows/CreateProfileWindow/CreateProfileWindow.h"
#include "windows/DifficultySwitchWindow/DifficultySwitchWindow.h"
#include "windows/ProfileWindow/Profile.h"
#include "windows/ProfileWindow/ProfileWindow.h"

namespace WindowsTest {

// The game booted to its menu over the real save manager, its preferences in a folder of their
// own; the first launch's create window is put away at once, so the default profile "Player" is the
// only one. It hears the profile windows' signals in the order they come.
struct ProfileKit {
  TempFolder Folder;
  Engine::Log PrefsLog;
  Storage::FilePlayerPrefs Prefs{Folder.Path(), PrefsLog};
  FrameTest::FrameTestWorld World{Options(Prefs)};
  std::vector<std::string> Heard;
  std::vector<DI::Subscription> Listening;

  ProfileKit() {
    World.BootToMenu(false);
    World.Step(5);
    World.Windows().Hide(Create());
    World.Step(30);
    using namespace Game::Managers::GameManager::Signals;
    auto& bus = World.Bus();
    Listening.push_back(bus.Subscribe<UpdateAllChaptersSignal>([this] { Heard.push_back("chapters"); }));
    Listening.push_back(
        bus.Subscribe<Game::UI::Windows::Signals::UpdateProfileBackSignal>([this] { Heard.push_back("profile"); }));
    Listening.push_back(bus.Subscribe<GameDifficultyChangedSignal>([this] { Heard.push_back("difficulty"); }));
  }
  static FrameTest::WorldOptions Options(Storage::FilePlayerPrefs& prefs) {
    FrameTest::WorldOptions options = BootedWorld::Options();
    options.Prefs = &prefs;
    options.WithDrawing = true;
    return options;
  }

  Game::Managers::SaveManager::ISaveManager& Saves() {
    return World.Resolve<Game::Managers::SaveManager::ISaveManager>();
  }
  Game::UI::Windows::ProfileWindow::ProfileWindow& Profiles() {
    return World.Windows().GetWindow<Game::UI::Windows::ProfileWindow::ProfileWindow>();
  }
  Game::UI::Windows::CreateProfileWindow::CreateProfileWindow& Create() {
    return World.Windows().GetWindow<Game::UI::Windows::CreateProfileWindow::CreateProfileWindow>();
  }
  Game::UI::Windows::DifficultySwitchWindow::DifficultySwitchWindow& Difficulty() {
    return World.Windows().GetWindow<Game::UI::Windows::DifficultySwitchWindow::DifficultySwitchWindow>();
  }
  // Profiles made through the save manager, as earlier runs left them.
  void AddProfiles(std::initializer_list<const char*> names) {
    for (const char* name : names) Saves().CreateStorage(name, std::string(name) + ".dat");
  }
  std::vector<std::string> ProfileNames() {
    std::vector<std::string> names;
    for (const auto& r : Saves().GetAvailableStorageReferences()) names.push_back(r->DisplayName);
    return names;
  }
  std::string ActiveName() {
    auto active = Saves().GetActiveStorageReference();
    return active ? active->DisplayName : "";
  }
  Game::Managers::SaveManager::ISaveStorage& Storage(const std::string& name) {
    return *Saves().GetByNameStorageReferences(name);
  }
  // The rows under the list's place, in the order they show (rows on their way out left aside).
  std::vector<Game::UI::Windows::ProfileWindow::Profile*> Rows() {
    std::vector<Game::UI::Windows::ProfileWindow::Profile*> rows;
    auto* content = Profiles().GetGameObject().Find("Window/List/Viewport/ProfilesContent");
    for (auto* row : content->GetAllInChildren<Game::UI::Windows::ProfileWindow::Profile>(false))
      rows.push_back(row);
    return rows;
  }
  std::vector<std::string> RowNames() {
    std::vector<std::string> names;
    for (auto* row : Rows()) names.push_back(row->PrefabName());
    return names;
  }
  void Key(Game::Managers::GamepadInputManager::PlayerActionTypes key) {
    World.Bus().Fire(Game::Managers::InputManager::Signals::InputKeyDownSignal{key, World.Windows().HasOpenedWindows()});
  }
  // A tap through the headless back end on the centre of an interface element.
  void Tap(const Engine::GameObject& object) {
    const Engine::Rect r = object.Get<UI::RectTransform>()->WorldRect();
    const Engine::Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
    World.Backend->Next().Touches.push_back({0, Engine::TouchPhase::Began, at, {}});
    World.Step();
    World.Backend->Next().Touches.push_back({0, Engine::TouchPhase::Ended, at, {}});
    World.Step();
  }
  void Type(const std::string& text) {
    World.Backend->Next().TextInput = text;
    World.Step();
  }
  // The files in the preferences' folder, by name.
  std::set<std::string> Files() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Folder.Path()))
      names.insert(std::filesystem::relative(entry.path(), Folder.Path()).string());
    return names;
  }
  std::string StoredBytes() const {
    std::string all;
    for (const auto& name : Files()) all += name + ":" + TempFolder::ReadAll(Folder.Path() / name);
    return all;
  }
};

}  // namespace WindowsTest
