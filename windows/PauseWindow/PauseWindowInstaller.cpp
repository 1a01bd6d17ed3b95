/*
 * Binds the pause menu into its container scope as a chain of lookups on one shared template copy.
 * Every lookup goes through the single PauseWindowView, so the buttons, the title, the window
 * component and the icons all belong to the same object tree. The window binding then resolves the
 * buttons and the title by id and hands them to Construct. The bindings are lambdas that outlive
 * InstallBindings, so they capture copies or references to long-lived objects, not the installer.
 */
#include "windows/PauseWindow/PauseWindowInstaller.h"

#include <string>

#include "frame/Audio/AudioSettings.h"
#include "frame/Localization/LocalizationSystem.h"
#include "hud/GamepadIcon/GamepadIcon.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneDataError.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "windows/Buttons/AudioStateIcon.h"
#include "windows/PauseWindow/PauseWindow.h"
#include "windows/WindowManager/WindowCommon.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::PauseWindow {

namespace {

// The pause menu's copy of its template, made before the window so that its parts can be bound.
struct PauseWindowView {
  Engine::GameObject* Root = nullptr;
};

// The component of type T on the object named `name` anywhere in the window, inactive ones included.
template <typename T>
T& Named(const Engine::GameObject& root, const std::string& name, const char* typeName) {
  // Inactive parts count too, since a template may hold hidden buttons. The first object with the
  // name wins, and an object with the right name but no T is passed over.
  for (T* part : root.GetAllInChildren<T>(true))
    if (part->GetGameObject().Name() == name) return *part;
  // The copy is named after its template, with the engine's mark of a copy.
  std::string window = root.Name();
  // "(Clone)" is 7 characters long, so a copy named "PauseWindow(Clone)" (18) is cut to
  // "PauseWindow" (11) and the error names the template itself.
  if (window.ends_with("(Clone)")) window.resize(window.size() - 7);
  throw Engine::SceneDataError("window template " + window + ": no " + typeName + " named '" + name + "'");
}

}  // namespace

void PauseWindowInstaller::InstallBindings(DI::Container& container) {
  // Local references let the lambdas capture the engine and the tweens themselves instead of this
  // installer.
  Engine::Engine& engine = _engine;
  Tween::TweenSystem& tweens = _tweens;
  // AsSingle matters here: a second view would place a second copy of the menu, and the parts
  // would come from different copies.
  container.Bind<PauseWindowView>()
      .FromMethod([&engine, prefab = _prefab](DI::Resolver& r) {
        return std::make_unique<PauseWindowView>(PauseWindowView{&WindowCommon::Place(r, engine, prefab, "Windows")});
      })
      .AsSingle();
  // Id is what the window's binding resolves by, Name is the object in the template: id
  // "PauseButton" finds the object "Pause".
  const struct {
    const char* Id;
    const char* Name;
  } buttons[] = {{"PauseButton", "Pause"},
                 {"SettingsButton", "Settings"},
                 {"RestartButton", "Restart"},
                 {"ExitButton", "Exit"},
                 {"SkipButton", "Skip"}};
  for (const auto& b : buttons)
    container.Bind<::UI::Button>()
        .FromMethodUnowned([name = std::string(b.Name)](DI::Resolver& r) {
          return &Named<::UI::Button>(*r.Resolve<PauseWindowView>().Root, name, "Button");
        })
        .WithId(b.Id)
        .AsSingle()
        .NonLazy();
  container.Bind<::UI::Text>()
      .FromMethodUnowned(
          [](DI::Resolver& r) { return &Named<::UI::Text>(*r.Resolve<PauseWindowView>().Root, "Text", "Text"); })
      .WithId("LabelText")
      .AsSingle()
      .NonLazy();
  // Unowned, because the component belongs to the game object it is added to; the container only
  // keeps the pointer.
  container.Bind<PauseWindow>()
      .FromMethodUnowned([&engine, &tweens](DI::Resolver& r) {
        auto& window = r.Resolve<PauseWindowView>().Root->Add<PauseWindow>();
        // The order of the five buttons must match the fields of the struct they fill. The gamepad
        // icon is optional and arrives as null when none is bound.
        window.Construct({r.Resolve<::UI::Button>("PauseButton"), r.Resolve<::UI::Button>("SettingsButton"),
                          r.Resolve<::UI::Button>("RestartButton"), r.Resolve<::UI::Button>("ExitButton"),
                          r.Resolve<::UI::Button>("SkipButton")},
                         r.Resolve<::UI::Text>("LabelText"), r.Resolve<WindowManager>(), r.Resolve<DI::SignalBus>(),
                         r.Resolve<Localization::LocalizationSystem>(), tweens, engine.Time(),
                         r.TryResolve<GamepadIcon>());
        return &window;
      })
      .AsSingle()
      .NonLazy();
  // The music and sound state icons sit in the menu.
  container.Bind<Buttons::UIMusicButton>()
      .FromMethod([](DI::Resolver& r) {
        // Nothing else here resolves the two icons, so NonLazy is what brings them into being.
        // Unlike the window they are plain objects held by unique_ptr, and the container owns
        // them.
        return std::make_unique<Buttons::UIMusicButton>(
            r.Resolve<Managers::AudioManager::AudioSettings>(), r.TryResolve<DI::SignalBus>(),
            Named<::UI::Image>(*r.Resolve<PauseWindowView>().Root, "IconM", "Image"));
      })
      .AsSingle()
      .NonLazy();
  container.Bind<Buttons::UISoundButton>()
      .FromMethod([](DI::Resolver& r) {
        return std::make_unique<Buttons::UISoundButton>(
            r.Resolve<Managers::AudioManager::AudioSettings>(), r.TryResolve<DI::SignalBus>(),
            Named<::UI::Image>(*r.Resolve<PauseWindowView>().Root, "IconS", "Image"));
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::UI::Windows::PauseWindow
