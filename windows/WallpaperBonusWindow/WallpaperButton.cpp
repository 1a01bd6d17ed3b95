/*
 * Turns a tap on a wallpaper, or its selection, into a ChangeCurrentWallpaperSignal with its
 * button and number, which the gallery listens for. Construct comes first, as it supplies the bus
 * and the button.
 */
#include "windows/WallpaperBonusWindow/WallpaperButton.h"

#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneDataError.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "windows/WallpaperBonusWindow/ChangeCurrentWallpaperSignal.h"

namespace Game::UI::Windows::WallpaperBonusWindow {

const Engine::FieldTable<WallpaperButton>& WallpaperButton::Fields() {
  static const Engine::FieldTable<WallpaperButton> table{{"WallpaperNumber", &WallpaperButton::WallpaperNumber}};
  return table;
}

void WallpaperButton::Construct(DI::SignalBus& signalBus) {
  _signalBus = &signalBus;
  _button = GetGameObject().Get<::UI::Button>();
  if (!_button) throw Engine::SceneDataError(GetGameObject().Path() + ": a WallpaperButton needs a Button");
  _click = _button->AddListener([this] { OnButtonClick(); });
  // The sound is a listener of its own, so OnSelect, which calls OnButtonClick directly, does not
  // set it off.
  _clickSound = _button->AddListener([this] {
    _signalBus->Fire(
        Managers::AudioManager::Signals::UIAudioPlaySignal{Managers::AudioManager::EUIAudioClip::ButtonClick});
  });
}

void WallpaperButton::OnButtonClick() {
  // Before Construct there is no bus, and a selection arriving then announces nothing.
  if (_signalBus) _signalBus->Fire(Signals::ChangeCurrentWallpaperSignal{_button, WallpaperNumber});
}

void WallpaperButton::OnSelect() { OnButtonClick(); }

}  // namespace Game::UI::Windows::WallpaperBonusWindow
