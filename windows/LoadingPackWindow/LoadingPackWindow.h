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
}  // namespace DI
namespace UI {
class Button;
class Image;
class Text;
}  // namespace UI
namespace Game::Localization {
class LocalizationSystem;
}
namespace Game::Managers::PackManager {
class PackManager;
}
namespace Game::UI::Windows {
class WindowCommon;
class WindowManager;
}  // namespace Game::UI::Windows

namespace Game::UI::Windows::LoadingPackWindow {

// The progress of a level pack's download. It closes by itself once the current level's pack is
// there, and when the download fails for want of network or room (the services that report those
// open their own notices). Closing it never stops the download. It lives in the global canvas's
// template and is injected when the canvas is made.
class LoadingPackWindow : public Engine::Component,
                          public IWindow,
                          public DI::IInitializable,
                          public Context::IInjectable {
 public:
  static constexpr const char* LocalKitPreffyx = "ui.window.loadingpack.";

  LoadingPackWindow();
  ~LoadingPackWindow() override;

  void Hide() override;
  bool IsShowing() const override;
  // Hidden from here on; the label follows the language from now.
  void Initialize() override;
  void Show(const std::vector<std::any>& args) override;

  void Construct(DI::Resolver& resolver) override;
  void Update() override;

  // The per-frame step while showing: closes once the pack is there, else shows its progress.
  void Step();
  void Localize();
  ::UI::Image& ProgressBar() const { return *_progressBar; }

 protected:
  void Init();
  void OnCancelClick();
  void OnRestoreClick();
  void OnError();

 private:
  std::unique_ptr<WindowCommon> _common;
  DI::Container* _scope = nullptr;
  WindowManager* _windowManager = nullptr;
  Managers::PackManager::PackManager* _packManager = nullptr;
  Localization::LocalizationSystem* _localizationSystem = nullptr;
  ::UI::Button* _cancelButton = nullptr;
  ::UI::Button* _restoreButton = nullptr;
  ::UI::Image* _progressBar = nullptr;
  ::UI::Text* _label = nullptr;
  bool _fadingOut = false;
  bool _packMayHaveArrived = false;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::UI::Windows::LoadingPackWindow
