/*
 * Sets up the guide on a canvas template: first its signals, then the toggle button, then the
 * arrow manager. The two components are found by their node paths and are independent, so a
 * missing node is logged and costs only its own component. The order matters because the
 * components use the signals once they are made.
 */
#include "hud/RecArrows/RecArrowsInstaller.h"

#include "hud/Canvases/HudPartInstallers.h"
#include "hud/RecArrows/LevelRecButton.h"
#include "hud/RecArrows/TutorialRecArrowManager.h"
#include "kernel/Configuration/GameVersion.h"
#include "kernel/TutorialRecordManager/Signals/TutorialLevelRecSignals.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/context/NewComponentBinding.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Game::UI::RecArrows {

namespace {

// Lets several installers share a signal: whoever comes first declares it, and the later ones
// leave it alone.
template <typename S>
void DeclareUnlessDeclared(DI::SignalBus& bus) {
  if (!bus.IsDeclared<S>()) bus.DeclareSignal<S>();
}

}  // namespace

void InstallRecArrows(const HudPart& part, DI::Container& container) {
  const auto* version = container.TryResolve<Configuration::GameVersion>();
  // A missing version record is treated like a Dalvo build: the signals stay undeclared, in line
  // with the components' own default.
  if (version && version->BuildType != Configuration::GameBuildType::Dalvo) {
    auto& bus = container.Resolve<DI::SignalBus>();
    namespace RecSignals = Managers::TutorialRecordManager::Signals;
    // These must come before the bindings below: TutorialRecArrowManager subscribes only to
    // signals already declared when it is constructed, and would stay deaf to one declared later.
    DeclareUnlessDeclared<RecSignals::TutorialLevelRecShowSignal>(bus);
    DeclareUnlessDeclared<RecSignals::TutorialLevelRecCloseSignal>(bus);
    DeclareUnlessDeclared<RecSignals::TutorialLevelRecArrowsSetupSignal>(bus);
  }
  if (Engine::GameObject* button = part.Canvas.Find("VerticalScalarCanvas/Safe/GuideButton"))
    Context::BindNewComponentOn<LevelRecButton>(part.Context.Contexts, container, *button).AsSingle().NonLazy();
  else
    part.Context.Engine.Log().Error("the canvas template " + part.TemplateName +
                                    " has no node \"VerticalScalarCanvas/Safe/GuideButton\": the level has no guide button");
  Engine::GameObject* node = part.Canvas.Find("RecArrows");
  if (!node) {
    part.Context.Engine.Log().Error("the canvas template " + part.TemplateName +
                                    " has no node \"RecArrows\": the level has no guide arrows");
    return;
  }
  Context::BindNewComponentOn<TutorialRecArrowManager>(part.Context.Contexts, container, *node).AsSingle().NonLazy();
}

}  // namespace Game::UI::RecArrows
