/*
 * Binds FadeManager together with the two things its factory resolves: the overlay's canvas group
 * and the fade speed. Building the manager resolves the group, which instantiates the prefab under
 * the global canvas, and then hands group, speed and the engine's time to the constructor.
 * UIGlobalCanvas must therefore be resolvable by the time the manager is built.
 */
#include "frame/Fade/FadeManagerInstaller.h"

#include <string>

#include "frame/Canvases/UIGlobalCanvas.h"
#include "frame/Fade/FadeManager.h"
#include "platform/context/ContextSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/di/Container.h"
#include "platform/ui/CanvasGroup.h"

namespace Game::Managers::FadeManager {

namespace {
// Sets the speed apart from other int32_t bindings; the binding and the Resolve below must use the
// same id.
constexpr const char* FadeSpeedId = "FadeSpeed";
}

const Engine::FieldTable<FadeManagerInstaller::Settings>& FadeManagerInstaller::Settings::Fields() {
  static const Engine::FieldTable<Settings> table{
      {"FaderPrefab", &Settings::FaderPrefab},
      {"FadeSpeed", &Settings::FadeSpeed},
  };
  return table;
}

FadeManagerInstaller::Settings FadeManagerInstaller::ReadSettings(const Engine::FieldReader& fields) {
  return Engine::Read<Settings>(fields);
}

void FadeManagerInstaller::InstallBindings(DI::Container& container) {
  // Tested here so that an unset prefab fails during installation; the factory below dereferences
  // it without a further test.
  if (!_settings.FaderPrefab) throw Engine::SceneDataError("FadeManagerInstaller: FaderPrefab is not set");
  Engine::Engine& engine = _context.Engine;
  // Copied out so that the factory, which runs later, does not reach into the installer's
  // settings.
  Engine::Prefab prefab = _settings.FaderPrefab;
  // Made when the manager is built, not during installation: the overlay is a build of its own.
  container.Bind<Engine::Handle<::UI::CanvasGroup>>()
      .FromMethod([&engine, prefab](DI::Resolver& r) -> Engine::Handle<::UI::CanvasGroup> {
        auto& canvas = r.Resolve<Game::UI::UIGlobalCanvas>().GetGameObject();
        Engine::GameObject* fade = canvas.Find("Fade");
        // This and the missing CanvasGroup below can only be found when the manager is built, so
        // these errors come later than the one for an unset prefab.
        if (!fade) throw Engine::SceneDataError(canvas.Path() + ": the global canvas has no child \"Fade\"");
        Engine::GameObject& overlay = engine.Builder().Instantiate(*prefab, fade);
        auto* group = overlay.Get<::UI::CanvasGroup>();
        if (!group) throw Engine::SceneDataError(prefab->SourcePath + ": the fader template has no CanvasGroup");
        return Engine::Handle<::UI::CanvasGroup>(group);
      })
      .WhenInjectedInto<FadeManager>();
  // A fade that never moves never ends, and the game waits on it for ever.
  int32_t fadeSpeed = _settings.FadeSpeed;
  if (fadeSpeed <= 0) {
    // A default Settings supplies the replacement: an authored 0 or -2 becomes 3, at which a full
    // fade from 0 to 1 takes about a third of a second. The error is logged and the installation
    // goes on.
    fadeSpeed = Settings{}.FadeSpeed;
    engine.Log().Error("FadeManagerInstaller: FadeSpeed " + std::to_string(_settings.FadeSpeed) +
                       " is not above 0; using " + std::to_string(fadeSpeed));
  }
  container.Bind<int32_t>().WithId(FadeSpeedId).FromValue(fadeSpeed).WhenInjectedInto<FadeManager>();
  container.BindInterfacesAndSelfTo<FadeManager, DI::IInitializable, DI::ITickable>()
      .FromMethod([&engine](DI::Resolver& r) {
        return std::make_unique<FadeManager>(r.Resolve<Engine::Handle<::UI::CanvasGroup>>(),
                                             r.Resolve<int32_t>(FadeSpeedId), engine.Time());
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Managers::FadeManager
