#pragma once
#include <memory>
#include <vector>

#include "kernel/WindowManager/IWindow.h"
#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"

namespace DI {
class Container;
class Resolver;
class SignalBus;
}  // namespace DI
namespace UI {
class Text;
}
namespace Game::Localization {
class LocalizationSystem;
}
namespace Game::Managers::NetworkManager {
class NetworkManager;
}
namespace Game::UI::Windows {
class WindowCommon;
class WindowManager;
}  // namespace Game::UI::Windows

namespace Game::UI::Windows::NetworkErrorWindow {

// Tells the player that the content server cannot be reached. Showing it asks for a reachability
// check at once, and it closes by itself in the first frame the server answers again. It lives in
// the global canvas's template and is injected when the canvas is made.
class NetworkErrorWindow final : public Engine::Component,
                                 public IWindow,
                                 public DI::IInitializable,
                                 public Context::IInjectable {
 public:
  static constexpr const char* LocalKitPreffyx = "ui.window.networkerror.";

  NetworkErrorWindow();
  ~NetworkErrorWindow() override;

  void Construct(DI::Resolver& resolver) override;
  // Hidden from here on; the texts follow the language from now.
  void Initialize() override;

  void Show(const std::vector<std::any>& args) override;
  void Hide() override;
  bool IsShowing() const override;

  void OnOkClick();
  void OnLocalize();
  void Update() override;

 private:
  std::unique_ptr<WindowCommon> _common;
  DI::Container* _scope = nullptr;
  WindowManager* _windowManager = nullptr;
  Localization::LocalizationSystem* _localizationSystem = nullptr;
  Managers::NetworkManager::NetworkManager* _networkManager = nullptr;
  ::UI::Text* _okText = nullptr;
  ::UI::Text* _warningText = nullptr;
  ::UI::Text* _headerText = nullptr;
  bool _fadingOut = false;
  DI::Subscription _localizationChanged;
};

}  // namespace Game::UI::Windows::NetworkErrorWindow
