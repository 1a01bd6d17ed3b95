/*
 * Wires the level's pause control into the container: the toggle signal is made known to the bus,
 * then the button found in the canvas template is bound for the component created on that same
 * node.
 */
#include "hud/UIGamePauseButton/UIGamePauseButtonInstaller.h"

#include "hud/Canvases/HudPartInstallers.h"
#include "hud/UIGamePauseButton/UIGamePauseButton.h"
#include "kernel/UIGamePauseButton/Signals/UIGamePauseButtonToggleSignal.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/context/NewComponentBinding.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"

namespace Game::UI {

void InstallGamePauseButton(const HudPart& part, DI::Container& container) {
  auto& bus = container.Resolve<DI::SignalBus>();
  // Comes before the button lookup, so the bus knows the signal even when the early return below
  // leaves the level without a pause button.
  if (!bus.IsDeclared<Signals::UIGamePauseButtonToggleSignal>()) bus.DeclareSignal<Signals::UIGamePauseButtonToggleSignal>();
  Engine::GameObject& node = part.Node("VerticalScalarCanvas/Safe/PauseButton");
  auto* button = node.GetInChildren<::UI::Button>(true);
  if (!button) {
    part.Context.Engine.Log().Error("the canvas template " + part.TemplateName +
                                    " has no button \"VerticalScalarCanvas/Safe/PauseButton\": the level has no pause button");
    return;
  }
  // The condition keeps this binding private to UIGamePauseButton; another class that asks the
  // container for a button does not get this one.
  container.Bind<::UI::Button>().FromInstance(*button).WhenInjectedInto<UIGamePauseButton>();
  Context::BindNewComponentOn<UIGamePauseButton>(part.Context.Contexts, container, node).AsSingle().NonLazy();
}

}  // namespace Game::UI
