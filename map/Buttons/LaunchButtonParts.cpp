/*
 * Two small helpers shared by the launch buttons: one looks up a caption through a named child and
 * yields null if that child is missing, the other sends the click sound over the signal bus.
 */
#include "map/Buttons/LaunchButtonParts.h"

#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "platform/core/GameObject.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Text.h"

namespace Game::UI::Buttons {

::UI::Text* ChildText(const Engine::GameObject& button, std::string_view name) {
  Engine::GameObject* child = button.Find(name);
  return child ? child->Get<::UI::Text>() : nullptr;
}

void PlayClickSound(DI::SignalBus& signalBus) {
  signalBus.Fire(Managers::AudioManager::Signals::UIAudioPlaySignal{Managers::AudioManager::EUIAudioClip::ButtonClick});
}

}  // namespace Game::UI::Buttons
