#pragma once
#include <memory>

#include "kernel/WindowManager/IWindow.h"
#include "platform/core/Component.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class ITime;
}
namespace Tween {
class TweenSystem;
}
namespace UI {
class Text;
}
namespace Game::Localization {
class LocalizationSystem;
}
namespace Game::UI::Windows {
class WindowCommon;
class WindowManager;
}  // namespace Game::UI::Windows

namespace Game::UI::Windows::PreGameplayWindow {

// The tap-to-start prompt between the briefing and play. It only shows the prompt, at once and
// without fades; the briefing state hears the tap itself. It stays active, invisible, from its
// making until its first Hide.
class PreGameplayWindow final : public Engine::Component, public IWindow {
 public:
  PreGameplayWindow();
  ~PreGameplayWindow() override;
  // Its template's part: "Text" (the prompt).
  void Construct(WindowManager& windowManager, Localization::LocalizationSystem& localization,
                 DI::SignalBus& signalBus, Tween::TweenSystem& tweens, const Engine::ITime& time);

  void Show(const std::vector<std::any>& args) override;
  void Hide() override;
  bool IsShowing() const override;
  void Localize();

  ::UI::Text& Prompt() const { return *_text; }

 private:
  std::unique_ptr<WindowCommon> _common;
  Localization::LocalizationSystem* _localizationSystem = nullptr;
  ::UI::Text* _text = nullptr;
  DI::Subscription _localizationChanged;
};

}  // namespace Game::UI::Windows::PreGameplayWindow
