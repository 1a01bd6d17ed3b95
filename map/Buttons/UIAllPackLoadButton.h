#pragma once
#include <vector>

#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/ListenerList.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace UI {
class Button;
class Text;
}  // namespace UI
namespace Game::Localization {
class LocalizationSystem;
}
namespace Game::Managers::FreeSpaceManager {
class FreeSpaceManager;
}
namespace Game::Managers::NetworkManager {
class NetworkManager;
}
namespace Game::Managers::PackManager {
class PackManager;
}
namespace Game::UI::Windows {
class IWindowManager;
}

namespace Game::UI::Buttons {

// Developer mode's download of every level pack at once: shown while developer mode is on and some
// pack is neither on the device nor on its way. It sits on the button's own object; its caption is
// the child "Text".
class UIAllPackLoadButton final : public Engine::Component, public Context::IInjectable {
 public:
  static constexpr const char* Localkit = "ui.mainmenu.alllevelload";

  void Construct(DI::Resolver& resolver) override;
  void OnDestroyed() override;

  void OnLocalizationChanged();
  void UpdateState();
  void OnDevModeChanged(bool flag);
  void OnLoadButton();

  ::UI::Text* Text() const { return _text; }

 private:
  ::UI::Button* _loadButton = nullptr;
  ::UI::Text* _text = nullptr;
  bool _isDev = false;
  DI::SignalBus* _signalBus = nullptr;
  Managers::PackManager::PackManager* _packManager = nullptr;
  Windows::IWindowManager* _windowManager = nullptr;
  Managers::NetworkManager::NetworkManager* _networkManager = nullptr;
  Localization::LocalizationSystem* _localizationSystem = nullptr;
  Managers::FreeSpaceManager::FreeSpaceManager* _freeSpaceManager = nullptr;
  std::vector<Engine::Subscription> _clicks;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::UI::Buttons
