/*
 * Lets the windows run in a gallery scene without the whole game around them. The installer adds a
 * signal bus, then fills in a memory save manager, a fixed game state and a pause manager, each
 * only where the container has no binding for it yet, so real services take precedence. Last it
 * binds WindowsGallery, which gets the entries from GalleryWindows, a button template and the
 * scene object that holds the buttons.
 */
#include "windows/demo/WindowsDemoInstaller.h"

#include <memory>

#include "frame/GameManager/GamePauseManager.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/IGameSettingsProvider.h"
#include "kernel/GameManager/Signals/GameDifficultyChangedSignal.h"
#include "kernel/GameManager/Signals/UpdateAllChaptersSignal.h"
#include "kernel/GameManager/Signals/ApplicationPauseSignal.h"
#include "kernel/GameManager/Signals/GamePauseChangedSignal.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/di/SignalBusInstaller.h"
#include "services/SaveManager/MemorySaveManager.h"
#include "windows/demo/WindowsGallery.h"

namespace Game::UI::Windows::Demo {

namespace {

using Managers::GameManager::GameState;

// The gallery stays in the menu, where the game's own openers of these windows act.
class GalleryGameState final : public Managers::GameManager::IGameManager,
                               public Managers::GameManager::IGameSettingsProvider {
 public:
  explicit GalleryGameState(DI::SignalBus& signalBus) : _signalBus(signalBus) {}
  GameState GetCurrentState() const override { return _state; }
  // Asking for the current state again does nothing, so listeners hear real changes only. The new
  // state is stored before the signal goes out, so a listener that calls GetCurrentState already
  // sees it.
  void ChangeState(GameState gameState) override {
    if (gameState == _state) return;
    const GameState old = _state;
    _state = gameState;
    _signalBus.Fire(Managers::GameManager::Signals::GameStateChangedSignal{gameState, old});
  }
  const Managers::GameManager::GameSettings& GetGameSettings() const override { return _settings; }

 private:
  DI::SignalBus& _signalBus;
  GameState _state = GameState::Menu;
  Managers::GameManager::GameSettings _settings;
};

// Finds an object by a slash-separated path whose first part names a root. For "Canvas/Panel/Row"
// the slash is at 6, the root sought is "Canvas" and "Panel/Row" is looked up below it; without a
// slash the whole path is the root's name. Null roots are skipped, and an unknown root gives null.
Engine::GameObject* FindSceneObject(const Context::InstallContext& context, const std::string& path) {
  const auto slash = path.find('/');
  const std::string head = path.substr(0, slash);
  for (Engine::GameObject* root : context.Roots) {
    if (!root || root->Name() != head) continue;
    // The first root with the right name decides the result, even when the rest of the path is not
    // found under it.
    return slash == std::string::npos ? root : root->Find(path.substr(slash + 1));
  }
  return nullptr;
}

}  // namespace

const Engine::FieldTable<WindowsDemoInstaller::Settings>& WindowsDemoInstaller::Settings::Fields() {
  static const Engine::FieldTable<Settings> table{{"ButtonPrefab", &Settings::ButtonPrefab},
                                                  {"ButtonRow", &Settings::ButtonRow}};
  return table;
}

WindowsDemoInstaller::Settings WindowsDemoInstaller::ReadSettings(const Engine::FieldReader& fields) {
  return Engine::Read<Settings>(fields);
}

void WindowsDemoInstaller::InstallBindings(DI::Container& container) {
  // Must come first, because the next line resolves the bus.
  DI::SignalBusInstaller::Install(container);
  auto& bus = container.Resolve<DI::SignalBus>();
  namespace GM = Managers::GameManager;
  if (!container.HasBinding<Managers::SaveManager::ISaveManager>())
    container.BindInterfacesAndSelfTo<Managers::SaveManager::MemorySaveManager, Managers::SaveManager::ISaveManager>()
        .FromMethod([](DI::Resolver&) { return std::make_unique<Managers::SaveManager::MemorySaveManager>(); })
        .AsSingle();
  if (!container.HasBinding<GM::IGameManager>()) {
    if (!bus.IsDeclared<GM::Signals::GameStateChangedSignal>()) bus.DeclareSignal<GM::Signals::GameStateChangedSignal>();
    if (!bus.IsDeclared<GM::Signals::ApplicationPauseSignal>()) bus.DeclareSignal<GM::Signals::ApplicationPauseSignal>();
    // Bound by its interfaces only, so callers cannot tell it from the real game manager.
    container.BindInterfacesTo<GalleryGameState, GM::IGameManager, GM::IGameSettingsProvider>()
        .FromMethod([](DI::Resolver& r) { return std::make_unique<GalleryGameState>(r.Resolve<DI::SignalBus>()); })
        .AsSingle();
  }
  // The profile windows tell the menu and the map; the gallery has neither.
  if (!bus.IsDeclared<GM::Signals::UpdateAllChaptersSignal>()) bus.DeclareSignal<GM::Signals::UpdateAllChaptersSignal>();
  if (!bus.IsDeclared<GM::Signals::GameDifficultyChangedSignal>())
    bus.DeclareSignal<GM::Signals::GameDifficultyChangedSignal>();
  if (!container.HasBinding<GM::GamePauseManager>()) {
    if (!bus.IsDeclared<GM::Signals::GamePauseChangedSignal>()) bus.DeclareSignal<GM::Signals::GamePauseChangedSignal>();
    container.Bind<GM::GamePauseManager>()
        .FromMethod([](DI::Resolver& r) { return std::make_unique<GM::GamePauseManager>(r.Resolve<DI::SignalBus>()); })
        .AsSingle();
  }
  Engine::Engine& engine = _context.Engine;
  // Null when the authored path leads nowhere; the gallery then receives a null row.
  Engine::GameObject* row = FindSceneObject(_context, _settings.ButtonRow);
  Engine::Handle<Engine::GameObject> rowHandle(row);
  Engine::Prefab buttonPrefab = _settings.ButtonPrefab;
  // The lambda captures a handle and a copy of the template instead of this, so it does not depend
  // on the installer living on. Binding IInitializable and ITickable as well lets the container
  // start the gallery and tick it.
  container.BindInterfacesAndSelfTo<WindowsGallery, DI::IInitializable, DI::ITickable>()
      .FromMethod([&engine, rowHandle, buttonPrefab](DI::Resolver& r) {
        return std::make_unique<WindowsGallery>(r.Scope(), engine, GalleryWindows(), buttonPrefab, rowHandle.Get());
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::UI::Windows::Demo
