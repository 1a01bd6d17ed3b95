/*
 * Builds a window's row of booster slots and binds it into the dependency container. Creating the
 * bound wrapper puts the row component on the window's node; the wrapper's later Initialize has
 * the row ask its factory for a slot per booster. A slot that can't be built is logged and the
 * loop moves on. Construct must run before Initialize, which uses the pointers stored there.
 */
#include "hud/UIBooster/UIBooster.h"

#include "hud/Canvases/TemplateParts.h"
#include "hud/UIBooster/UIBoosterSlot.h"
#include "kernel/BoosterManager/IBooster.h"
#include "kernel/UIIconLocator/IUIIconLocator.h"
#include "kernel/WindowManager/IBoosterRowWindow.h"
#include "platform/context/ContextSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/SceneData.h"
#include "platform/core/SceneDataError.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/di/IInitializable.h"
#include "platform/di/TypeName.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "rules/BoosterManager/BoosterManager.h"
#include "services/SaveManager/ISaveManager.h"

namespace Game::UI {

UIBoosterSlotFactory::UIBoosterSlotFactory(Engine::Engine& engine, Engine::Prefab slotPrefab, DI::Container& scope)
    : _engine(engine), _slotPrefab(std::move(slotPrefab)), _scope(scope) {}

// Checks the template before a slot component is added. The first missing part is the one named,
// the button ahead of the images, and the half-made object is destroyed before the throw so that a
// failed call leaves no stray slot in the row.
UIBoosterSlot& UIBoosterSlotFactory::Create(Engine::GameObject& row, Managers::BoosterManager::IBooster& booster) {
  if (!_slotPrefab) throw Engine::SceneDataError("no booster slot template is authored");
  Engine::GameObject& root = _engine.Builder().Instantiate(*_slotPrefab, &row, std::nullopt, false);
  std::string missing;
  auto* button = root.Get<::UI::Button>();
  if (!button) missing = "button on its root";
  std::vector<::UI::Image*> images;
  for (const char* name : UIBoosterSlot::ImageNames) {
    auto* image = FindNamed<::UI::Image>(root, name);
    if (!image && missing.empty()) missing = std::string("image \"") + name + "\"";
    images.push_back(image);
  }
  if (!missing.empty()) {
    _engine.GetWorld().Destroy(root);
    throw Engine::SceneDataError("the booster slot template " + _slotPrefab->SourcePath + " has no " + missing);
  }
  DI::Resolver r(_scope);
  auto& slot = root.Add<UIBoosterSlot>();
  // Keeps the booster's type, not its pointer, and searches the manager's present list on each
  // call, so it still finds the booster after the list is remade. With no manager it yields null
  // and the slot skips its updates.
  slot.SetLookup([manager = r.TryResolve<Managers::BoosterManager::BoosterManager>(),
                  type = booster.BalanceSettings().Type]() -> Managers::BoosterManager::IBooster* {
    if (!manager) return nullptr;
    for (auto* live : manager->GetBonuses())
      if (live && live->BalanceSettings().Type == type) return live;
    return nullptr;
  });
  slot.Construct(booster, *button, root.GetInChildren<::UI::Text>(true), images,
                 r.Resolve<Managers::SaveManager::ISaveManager>(), r.Resolve<DI::SignalBus>(), r.TryResolve<IUIIconLocator>());
  // Construct has to come first: this call draws the slot from the booster, save manager and
  // images stored there.
  slot.Initialize();
  _engine.GetWorld().Awake(slot);
  return slot;
}

void UIBooster::Construct(UIBoosterSlotFactory& slotFactory, Managers::BoosterManager::BoosterManager& boosterManager,
                          Engine::ILog& log) {
  _boosterSlotFactory = &slotFactory;
  _boosterManager = &boosterManager;
  _log = &log;
}

void UIBooster::Initialize() {
  for (Managers::BoosterManager::IBooster* booster : _boosterManager->GetBonuses()) {
    if (!booster) continue;
    // Create throws before emplace_back runs, so the list holds only finished slots. A fault in
    // the shared template is logged once per booster.
    try {
      _list.emplace_back(&_boosterSlotFactory->Create(GetGameObject(), *booster));
    } catch (const Engine::SceneDataError& e) {
      _log->Error(std::string(e.what()) + ": the booster has no slot");
    }
  }
  if (auto* layout = GetGameObject().Get<::UI::LayoutGroup>()) layout->ForceRebuild();
}

std::vector<UIBoosterSlot*> UIBooster::Slots() const {
  std::vector<UIBoosterSlot*> slots;
  // A handle that no longer yields a slot is skipped, so the result can be shorter than the list.
  for (const auto& held : _list)
    if (auto* slot = As<UIBoosterSlot>(held)) slots.push_back(slot);
  return slots;
}

UIBoosterSlot* UIBooster::GetSlot(Managers::BoosterManager::BoosterType type) const {
  for (UIBoosterSlot* slot : Slots())
    if (slot->GetBoosterType() == type) return slot;
  return nullptr;
}

template <typename TRow, typename THost>
typename UIBoosterRowInstaller<TRow, THost>::Settings UIBoosterRowInstaller<TRow, THost>::ReadSettings(
    const Engine::FieldReader& fields) {
  Settings settings;
  // Without this field the prefab stays empty, which shows up later, when Create throws for each
  // booster.
  if (fields.Has("SlotPrefab")) settings.SlotPrefab = fields.PrefabRef("SlotPrefab");
  return settings;
}

// The row is a component made by hand on the window's object; it is made once the window is, and
// fills itself when the scope initialises.
template <typename TRow, typename THost>
void UIBoosterRowInstaller<TRow, THost>::InstallBindings(DI::Container& container) {
  // The container owns the object it creates, while the row belongs to its game object. This
  // wrapper joins the two through a handle, so Initialize does nothing when the row was not made
  // or is gone.
  struct Row final : DI::IInitializable {
    Engine::Handle<Engine::Component> Made;
    void Initialize() override {
      if (auto* row = static_cast<TRow*>(Made.Get())) row->Initialize();
    }
  };
  Engine::Engine& engine = _context.Engine;
  DI::Container* scope = &container;
  Engine::Prefab prefab = _settings.SlotPrefab;
  // The row's type name serves as id, so the briefing and restart rows each resolve their own
  // factory and prefab.
  container.Bind<UIBoosterSlotFactory>()
      .WithId(DI::TypeName<TRow>())
      .FromMethod([&engine, prefab, scope](DI::Resolver&) { return std::make_unique<UIBoosterSlotFactory>(engine, prefab, *scope); })
      .AsSingle();
  container.BindInterfacesAndSelfTo<Row, DI::IInitializable>()
      .FromMethod([&engine](DI::Resolver& r) {
        auto row = std::make_unique<Row>();
        Engine::GameObject* node = r.Resolve<THost>().GetBoostersSlots();
        if (!node) {
          engine.Log().Error("the window of the " + DI::TypeName<TRow>() +
                             " has no \"Content/BoostersSlots\": it shows no boosters");
          return row;
        }
        auto& made = node->Add<TRow>();
        made.Construct(r.Resolve<UIBoosterSlotFactory>(DI::TypeName<TRow>()),
                       r.Resolve<Managers::BoosterManager::BoosterManager>(), engine.Log());
        engine.GetWorld().Awake(made);
        row->Made = Engine::Handle<Engine::Component>(&made);
        return row;
      })
      .AsSingle()
      .NonLazy();
}

// The template bodies live in this source, so other sources can link only to the pairs
// instantiated here; a new row type needs its own line.
template class UIBoosterRowInstaller<UIBooster, Windows::IBriefingBoosterRow>;
template class UIBoosterRowInstaller<UIBoosterFail, Windows::IRestartBoosterRow>;

}  // namespace Game::UI
