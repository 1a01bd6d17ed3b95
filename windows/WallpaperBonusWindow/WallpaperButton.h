#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Subscription.h"
#include "platform/ui/ISelectHandler.h"

namespace DI {
class SignalBus;
}
namespace Engine {
template <typename T>
class FieldTable;
}
namespace UI {
class Button;
}

namespace Game::UI::Windows::WallpaperBonusWindow {

// One wallpaper of the gallery: a tap (with its click) or the gamepad's selection announces it as
// the chosen one.
class WallpaperButton final : public Engine::Component, public ::UI::ISelectHandler {
 public:
  int32_t WallpaperNumber = 0;
  // Authored as "WallpaperNumber".
  static const Engine::FieldTable<WallpaperButton>& Fields();

  // Takes the button on this object; without one it throws, naming the object.
  void Construct(DI::SignalBus& signalBus);
  void OnButtonClick();
  // Selection plays no click.
  void OnSelect() override;

  ::UI::Button& GetButton() const { return *_button; }

 private:
  DI::SignalBus* _signalBus = nullptr;
  ::UI::Button* _button = nullptr;
  Engine::Subscription _click;
  Engine::Subscription _clickSound;
};

}  // namespace Game::UI::Windows::WallpaperBonusWindow
