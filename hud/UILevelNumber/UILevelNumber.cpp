/*
 * Shows the player's level number on the game canvas. The installer finds the node and puts the
 * component on it, Construct stores the services and looks up the label, and Initialize subscribes
 * to two signals and draws once. Each signal leads to the same Refresh, which reads the active
 * profile afresh, so no number is kept that could go stale.
 */
#include "hud/UILevelNumber/UILevelNumber.h"

#include "frame/Canvases/UIGameCanvas.h"
#include "frame/Localization/LocalizationSystem.h"
#include "frame/Localization/Signals/LocalizationChangedSignal.h"
#include "hud/Canvases/CanvasPaths.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/context/NewComponentBinding.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/di/Container.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Text.h"
#include "rules/LevelSettingsManager/Signals/LevelSettingsInitializedSignal.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"

namespace Game::UI {

using Managers::LevelSettingsManager::ELevelType;

void UILevelNumber::Construct(DI::Resolver& r) {
  Construct(r.Resolve<DI::SignalBus>(), r.Resolve<Managers::SaveManager::ISaveManager>(),
            r.Resolve<Localization::LocalizationSystem>());
}

void UILevelNumber::Construct(DI::SignalBus& signalBus, Managers::SaveManager::ISaveManager& saveManager,
                              Localization::LocalizationSystem& localization) {
  _signalBus = &signalBus;
  _saveManager = &saveManager;
  _localizationSystem = &localization;
  // Stored as a handle to the base component; Refresh may cast it back to a text because only a
  // text is ever put here.
  _label = Engine::Handle<Engine::Component>(GetGameObject().GetInChildren<::UI::Text>(true));
}

void UILevelNumber::Initialize() {
  // The callbacks capture this, so the subscriptions are kept and dropped in OnDestroyed.
  // Construct must have run before, as the bus is null until then.
  _subscriptions.push_back(
      _signalBus->Subscribe<Managers::LevelSettingsManager::Signals::LevelSettingsInitializedSignal>([this] { Refresh(); }));
  _subscriptions.push_back(_signalBus->Subscribe<Localization::Signals::LocalizationChangedSignal>([this] { Refresh(); }));
  // The level's settings are usually loaded before its HUD is made.
  Refresh();
}

// With a stored level of 4, Current shows 5 and Previous shows 4. Without a profile the number is
// 1.
int UILevelNumber::NumberFor(const Managers::SaveManager::ISaveStorage* storage) {
  if (!storage) return 1;
  switch (storage->GetTypeLevel()) {
    case ELevelType::Current: return storage->GetCurrentLevel() + 1;
    case ELevelType::Previous: return storage->GetCurrentLevel();
    case ELevelType::Random: return storage->GetRandomLevel();
  }
  // Reached only for a value outside the three kinds above.
  return 1;
}

void UILevelNumber::Refresh() {
  auto* label = static_cast<::UI::Text*>(_label.Get());
  if (!label) return;
  label->SetText(_localizationSystem->_("ui.mainmenu.playbutton", {std::to_string(NumberFor(_saveManager->GetActiveStorage()))}));
}

void UILevelNumberInstaller::InstallBindings(DI::Container& container) {
  // A missing canvas or text is logged and the installer returns, so the level goes on without its
  // number.
  auto* canvas = container.TryResolve<UIGameCanvas>();
  if (!canvas) {
    _context.Engine.Log().Error("UILevelNumberInstaller: the level has no game canvas");
    return;
  }
  Engine::GameObject* node = canvas->GetGameObject().Find("Static/LevelNumber");
  // The text is searched for just as Construct does it, so a component that gets bound finds its
  // label.
  if (!node || !node->GetInChildren<::UI::Text>(true)) {
    _context.Engine.Log().Error("the canvas template of the level has no text \"Static/LevelNumber\": the level number is not shown");
    return;
  }
  Context::BindNewComponentOn<UILevelNumber, DI::IInitializable>(_context.Contexts, container, *node).AsSingle().NonLazy();
}

}  // namespace Game::UI
