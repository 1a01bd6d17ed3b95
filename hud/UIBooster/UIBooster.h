#pragma once
#include <vector>

#include "kernel/BoosterManager/BoosterType.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneDataFwd.h"
#include "platform/di/Installer.h"

namespace DI {
class Container;
}
namespace Engine {
class Engine;
class FieldReader;
class ILog;
}  // namespace Engine
namespace Game::Managers::BoosterManager {
class BoosterManager;
class IBooster;
}  // namespace Game::Managers::BoosterManager

namespace Game::UI {

class UIBoosterSlot;

// Makes a booster slot from its template under the row. A template without a button on its root or
// one of the six images makes nothing: the error names the template and the part.
class UIBoosterSlotFactory {
 public:
  UIBoosterSlotFactory(Engine::Engine& engine, Engine::Prefab slotPrefab, DI::Container& scope);
  UIBoosterSlot& Create(Engine::GameObject& row, Managers::BoosterManager::IBooster& booster);

 private:
  Engine::Engine& _engine;
  Engine::Prefab _slotPrefab;
  DI::Container& _scope;
};

// The row of booster slots of a window: one slot per booster of the game, in its table's order.
class UIBooster : public Engine::Component {
 public:
  void Construct(UIBoosterSlotFactory& slotFactory, Managers::BoosterManager::BoosterManager& boosterManager,
                 Engine::ILog& log);
  void Initialize();
  // The first slot of that booster; none when the row has none.
  UIBoosterSlot* GetSlot(Managers::BoosterManager::BoosterType type) const;
  std::vector<UIBoosterSlot*> Slots() const;

 private:
  UIBoosterSlotFactory* _boosterSlotFactory = nullptr;
  Managers::BoosterManager::BoosterManager* _boosterManager = nullptr;
  Engine::ILog* _log = nullptr;
  std::vector<Engine::Handle<Engine::Component>> _list;
};

// The same row on the restart window.
class UIBoosterFail final : public UIBooster {};

// Puts the row `TRow` on "Content"/"BoostersSlots" of the window bound as `THost`, at once, its
// slots made from the authored "SlotPrefab". A window without that object gets no row: the error
// says so, and the game goes on.
template <typename TRow, typename THost>
class UIBoosterRowInstaller final : public DI::Installer {
 public:
  struct Settings {
    Engine::Prefab SlotPrefab;
  };
  UIBoosterRowInstaller(Settings settings, Context::InstallContext& context)
      : _settings(std::move(settings)), _context(context) {}
  static Settings ReadSettings(const Engine::FieldReader& fields);
  void InstallBindings(DI::Container& container) override;

 private:
  Settings _settings;
  Context::InstallContext& _context;
};

namespace Windows {
class IBriefingBoosterRow;
class IRestartBoosterRow;
}  // namespace Windows
using UIBoosterInstaller = UIBoosterRowInstaller<UIBooster, Windows::IBriefingBoosterRow>;
using UIBoosterFailInstaller = UIBoosterRowInstaller<UIBoosterFail, Windows::IRestartBoosterRow>;

}  // namespace Game::UI
