#pragma once
#include <string>
#include <vector>

#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/LifetimeGuard.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"

namespace DI {
class Resolver;
class SignalBus;
}  // namespace DI
namespace Engine {
class ILog;
}
namespace Game::Localization {
class LocalizationSystem;
}

namespace Game::UI {

class IUIIconLocator;
class UIResourceDisplay;
namespace Signals {
struct UIResourcesLabelPositionUpdatedSignal;
}

// The localised caption beside the stock strip ("Resources_" + language): it follows the language
// and moves sideways with the number of resource types the strip shows.
class UIResourcesLabel final : public Engine::Component,
                               public Context::IInjectable,
                               public DI::IInitializable,
                               public DI::IDisposable {
 public:
  void Construct(DI::Resolver& resolver) override;
  void Construct(UIResourceDisplay* resourceDisplay, IUIIconLocator& iconLocator,
                 Localization::LocalizationSystem& localization, DI::SignalBus& bus, Engine::ILog& log);
  void Initialize() override;
  void Dispose() override;
  void OnLocalizationChanged();
  void OnResourcesLabelPositionUpdated(const Signals::UIResourcesLabelPositionUpdatedSignal& signal);
  // The world x of the caption for a strip of `count` types, the caption authored at `authoredX`.
  static float PositionFor(float authoredX, int count);

 private:
  IUIIconLocator* _uiIconLocator = nullptr;
  Engine::ILog* _log = nullptr;
  Localization::LocalizationSystem* _localizationSystem = nullptr;
  DI::SignalBus* _signalBus = nullptr;
  UIResourceDisplay* _resourceDisplay = nullptr;
  Engine::Handle<Engine::Component> _background;
  Engine::Vec3 _initPos;
  Engine::LifetimeGuard _alive;
  std::vector<DI::Subscription> _subscriptions;
};

// The same for the goal strip ("Goals_" + language), set once: it does not follow later language
// changes and stays where it was authored.
class UIGoalsLabel final : public Engine::Component,
                           public Context::IInjectable,
                           public DI::IInitializable,
                           public DI::IDisposable {
 public:
  void Construct(DI::Resolver& resolver) override;
  void Construct(IUIIconLocator& iconLocator, Localization::LocalizationSystem& localization, Engine::ILog& log);
  void Initialize() override;
  void Dispose() override;
  void OnLocalizationChanged();

 private:
  IUIIconLocator* _uiIconLocator = nullptr;
  Engine::ILog* _log = nullptr;
  Localization::LocalizationSystem* _localizationSystem = nullptr;
  Engine::Handle<Engine::Component> _background;
  Engine::Vec3 _initPos;
  Engine::LifetimeGuard _alive;
};

// Puts `name`'s sprite on `background` when it arrives, unless `alive` has gone; a missing
// sprite leaves the authored one.
void ApplyCaption(IUIIconLocator& locator, Engine::ILog& log, const std::string& name,
                  Engine::Handle<Engine::Component> background, Engine::LifetimeToken alive);

}  // namespace Game::UI
