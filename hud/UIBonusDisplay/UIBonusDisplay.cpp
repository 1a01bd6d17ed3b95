/*
 * Builds the HUD's bonus bar and finds its slots by bonus type. InstallBonusDisplay binds the slot
 * factory and the display; Construct stores the services, and Initialize subscribes and, once the
 * level settings are ready, has the factory make the slots. The factory instantiates the template,
 * checks its parts, gathers the collaborators and starts the slot component. Toggle signals then
 * switch single slots on or off, and the layout is rebuilt after each change.
 */
#include "hud/UIBonusDisplay/UIBonusDisplay.h"

#include "hud/Canvases/HudContext.h"
#include "hud/Canvases/HudPartInstallers.h"
#include "hud/Canvases/TemplateParts.h"
#include "hud/UIBonusDisplay/UIBonusDisplaySlot.h"
#include "kernel/BonusManager/IBonus.h"
#include "kernel/BonusManager/Signals/ToggleBonusSlotSignal.h"
#include "kernel/FXBonusSlot/IFXBonusSlotManager.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/UIIconLocator/IUIIconLocator.h"
#include "kernel/WindowManager/Signals/BonusDisplayRegisterSignal.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/context/NewComponentBinding.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/SceneData.h"
#include "platform/core/SceneDataError.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "rules/BonusManager/BonusAviabilityHandler.h"
#include "rules/BonusManager/BonusManager.h"
#include "rules/LevelSettingsManager/LevelSettingsManager.h"
#include "rules/LevelSettingsManager/Signals/LevelSettingsInitializedSignal.h"
#include "services/SaveManager/ISaveManager.h"

namespace Game::UI {

using Managers::BonusManager::BonusType;

// Resolves the services and passes them to the overload below, which needs no container.
void UIBonusDisplay::Construct(DI::Resolver& r) {
  Construct(r.Resolve<UIBonusDisplaySlotFactory>(), r.Resolve<Managers::BonusManager::BonusManager>(),
            r.Resolve<DI::SignalBus>(), r.Resolve<Managers::LevelSettingsManager::LevelSettingsManager>(),
            r.Resolve<HudContext>().Engine.Log());
}

void UIBonusDisplay::Construct(UIBonusDisplaySlotFactory& slotFactory, Managers::BonusManager::BonusManager& bonusManager,
                               DI::SignalBus& signalBus,
                               Managers::LevelSettingsManager::LevelSettingsManager& levelSettings, Engine::ILog& log) {
  _bonusDisplaySlotFactory = &slotFactory;
  _bonusManager = &bonusManager;
  _signalBus = &signalBus;
  _levelSettingsManager = &levelSettings;
  _log = &log;
}

void UIBonusDisplay::Initialize() {
  // Subscribing comes before the IsInitialized check, so settings that become ready later are
  // still caught.
  _subscriptions.push_back(_signalBus->Subscribe<Managers::LevelSettingsManager::Signals::LevelSettingsInitializedSignal>(
      [this] { OnLevelSettingsInitialized(); }));
  _subscriptions.push_back(_signalBus->Subscribe<Signals::ToggleBonusSlotSignal>(
      [this](const Signals::ToggleBonusSlotSignal& s) { OnToggleBonusSlotSignal(s); }));
  // The level's settings are usually loaded before its HUD is made.
  if (_levelSettingsManager->IsInitialized()) OnLevelSettingsInitialized();
}

void UIBonusDisplay::OnLevelSettingsInitialized() {
  // A repeated settings signal makes no second set of slots but does fire the registration again.
  // The flag decides this, not an empty map, since the map also stays empty when every slot
  // failed.
  if (!_slotsMade) {
    _slotsMade = true;
    for (Managers::BonusManager::IBonus* bonus : _bonusManager->GetBonuses())
      if (bonus) CreateUIBonus(*bonus);
  }
  // Fired after the slots are made, so a receiver can ask for them at once. A scope that does not
  // declare the signal is skipped.
  if (_signalBus->IsDeclared<Windows::Signals::BonusDisplayRegisterSignal>())
    _signalBus->Fire(Windows::Signals::BonusDisplayRegisterSignal{this});
}

void UIBonusDisplay::CreateUIBonus(Managers::BonusManager::IBonus& bonus) {
  UIBonusDisplaySlot* slot = nullptr;
  // A broken template costs this bonus its slot, not the whole bar: the error is logged and the
  // type gets no map entry. Other exception types pass through.
  try {
    slot = &_bonusDisplaySlotFactory->Create(bonus);
  } catch (const Engine::SceneDataError& e) {
    _log->Error(std::string(e.what()) + ": the bonus has no slot");
    return;
  }
  // One entry per type: should two bonuses share a type, lookups find the slot made last.
  _listBonusSlot[bonus.Settings().Type] = Engine::Handle<Engine::Component>(slot);
  // Hidden only when the levels are equal: with unlock level 5 the slot starts hidden on level 5,
  // but is left as it is on 4 or 6.
  if (_levelSettingsManager->IsInitialized() &&
      _levelSettingsManager->GetCurrentLevel() == bonus.BalanceSettings().UnlockLevel)
    slot->GetGameObject().SetActive(false);
  if (auto* layout = GetGameObject().Get<::UI::LayoutGroup>()) layout->ForceRebuild();
}

UIBonusDisplaySlot* UIBonusDisplay::Slot(BonusType type) const {
  // Uses find, not operator[], so asking for an unknown type adds no empty entry.
  auto it = _listBonusSlot.find(type);
  return it == _listBonusSlot.end() ? nullptr : As<UIBonusDisplaySlot>(it->second);
}

void UIBonusDisplay::OnToggleBonusSlotSignal(const Signals::ToggleBonusSlotSignal& signal) {
  if (auto* slot = Slot(signal.BonusType)) {
    slot->GetGameObject().SetActive(signal.Enabled);
    if (auto* layout = GetGameObject().Get<::UI::LayoutGroup>()) layout->ForceRebuild();
  }
}

// Falls back to the bar itself, so the caller gets an object to aim at even for a type without a
// slot. GetBonusSlot returns null in that case and lets the caller tell the difference.
Engine::GameObject& UIBonusDisplay::GetBonusSlotPosition(BonusType type) {
  auto* slot = Slot(type);
  return slot ? slot->GetGameObject() : GetGameObject();
}

Engine::GameObject* UIBonusDisplay::GetBonusSlot(BonusType type) {
  auto* slot = Slot(type);
  return slot ? &slot->GetGameObject() : nullptr;
}

void UIBonusDisplay::OnDestroyed() {
  // The handlers capture this component, so they are dropped first.
  _subscriptions.clear();
  _listBonusSlot.clear();
}

UIBonusDisplaySlotFactory::UIBonusDisplaySlotFactory(Engine::Engine& engine, Engine::Prefab slotPrefab,
                                                     Engine::GameObject& bar, DI::Container& scope)
    : _engine(engine), _slotPrefab(std::move(slotPrefab)), _bar(&bar), _scope(scope) {}

// Either returns a running slot or throws SceneDataError. The bar and the prefab are checked
// before anything is instantiated, so those failures leave nothing to remove.
UIBonusDisplaySlot& UIBonusDisplaySlotFactory::Create(Managers::BonusManager::IBonus& bonus) {
  Engine::GameObject* bar = _bar.Get();
  if (!bar) throw Engine::SceneDataError("the bonus bar is gone");
  if (!_slotPrefab) throw Engine::SceneDataError("UIGameCanvasInstaller: BonusSlotPrefab is not set");
  Engine::GameObject& root = _engine.Builder().Instantiate(*_slotPrefab, bar, std::nullopt, false);
  std::string missing;
  std::vector<::UI::Image*> images;
  // The search goes on after a miss, but only the first missing part is kept for the message. The
  // null entries never reach the slot, because any miss ends in the throw below.
  for (const char* name : UIBonusDisplaySlot::ImageNames) {
    auto* image = FindNamed<::UI::Image>(root, name);
    if (!image && missing.empty()) missing = std::string("image \"") + name + "\"";
    images.push_back(image);
  }
  auto* count = FindNamed<::UI::Text>(root, "Count");
  if (!count && missing.empty()) missing = "text \"Count\"";
  std::vector<::UI::Button*> buttons;
  for (const char* name : UIBonusDisplaySlot::ButtonNames) {
    auto* button = FindNamed<::UI::Button>(root, name);
    if (!button && missing.empty()) missing = std::string("button \"") + name + "\"";
    buttons.push_back(button);
  }
  if (!missing.empty()) {
    // The copy already hangs under the bar, so it is destroyed before the throw; otherwise an
    // unfinished slot would stay in the row.
    _engine.GetWorld().Destroy(root);
    throw Engine::SceneDataError("the bonus slot template " + _slotPrefab->SourcePath + " has no " + missing);
  }
  // Resolve is used for what a slot cannot do without. The parts fetched with TryResolve may be
  // null, and their users check for that.
  DI::Resolver r(_scope);
  UIBonusDisplaySlot::Collaborators c{r.Resolve<IUIIconLocator>(),
                                      bonus,
                                      r.Resolve<Managers::SaveManager::ISaveManager>(),
                                      r.Resolve<DI::SignalBus>(),
                                      r.Resolve<Managers::GameManager::IGameManager>(),
                                      r.TryResolve<Managers::BonusManager::BonusAviabilityHandler>(),
                                      [manager = r.TryResolve<Managers::BonusManager::BonusManager>(),
                                       type = bonus.Settings().Type]() -> Managers::BonusManager::IBonus* {
                                        // Searches the manager's list by type on each call, so the
                                        // slot follows the bonus object that is listed now and not
                                        // the one it was made with. Null means that no such bonus
                                        // is listed.
                                        if (!manager) return nullptr;
                                        for (auto* live : manager->GetBonuses())
                                          if (live && live->Settings().Type == type) return live;
                                        return nullptr;
                                      },
                                      r.TryResolve<FX::IFXBonusSlotManager>()};
  auto& slot = root.Add<UIBonusDisplaySlot>();
  // Construct must precede Initialize, which draws the first state and requests icons through the
  // collaborators stored here.
  slot.Construct(c, images, count, buttons);
  slot.Initialize();
  _engine.GetWorld().Awake(slot);
  return slot;
}

void InstallBonusDisplay(const HudPart& part, DI::Container& container, Engine::Prefab slotPrefab) {
  auto& bus = container.Resolve<DI::SignalBus>();
  // The guard avoids declaring the signal twice. It has to be declared before the display's
  // Initialize subscribes to it.
  if (!bus.IsDeclared<Signals::ToggleBonusSlotSignal>()) bus.DeclareSignal<Signals::ToggleBonusSlotSignal>();
  Engine::GameObject& bar = part.Node("Static/SafeHorizontal/BonusDisplay");
  // The factory is made later, when first resolved, so the node is held by handle and checked
  // again then.
  Engine::Handle<Engine::GameObject> held(&bar);
  // The raw pointer stays valid for the lambda, as the binding that holds it lives in this same
  // container.
  DI::Container* scope = &container;
  container.Bind<UIBonusDisplaySlotFactory>()
      .FromMethod([held, slotPrefab, scope](DI::Resolver& r) {
        Engine::GameObject* node = held.Get();
        if (!node) throw Engine::SceneDataError("the bonus bar's node is gone");
        return std::make_unique<UIBonusDisplaySlotFactory>(r.Resolve<HudContext>().Engine, slotPrefab, *node, *scope);
      })
      .AsSingle();
  // NonLazy creates the display without waiting for a request; its Construct resolves the factory,
  // which therefore needs no NonLazy of its own.
  Context::BindNewComponentOn<UIBonusDisplay, IUIBonusDisplay, DI::IInitializable>(part.Context.Contexts, container, bar)
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::UI
