/*
 * Keeps two buttons' interactable state in step with the lives and sends presses on either one to
 * a single handler. Construct finds the buttons and services and passes them to Conctruct, which
 * stores them, subscribes and sets the first state. From then on LifesChangedSignal drives the
 * buttons, and presses drive the window and the sounds. Conctruct has to run first, because the
 * handlers use the stored pointers without checking them.
 */
#include "map/RestoreLifeButton/UIRestoreLifeButton.h"

#include <stdexcept>

#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "kernel/WindowManager/IWindowManager.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "rules/LifesManager/LifesManager.h"
#include "rules/LifesManager/Signals/LifesChangedSignal.h"
#include "windows/BuyLifeWindow/BuyLifeWindow.h"

namespace Game::UI::RestoreLifeButton {

using Managers::AudioManager::EUIAudioClip;
using Managers::AudioManager::Signals::UIAudioPlaySignal;

void UIRestoreLifeButton::Construct(DI::Resolver& resolver) {
  // The second button is the life timer's, a sibling in the safe area.
  Engine::GameObject* timer = GetGameObject().Parent() ? GetGameObject().Parent()->Find("LifeTimer") : nullptr;
  ::UI::Button* own = GetGameObject().Get<::UI::Button>();
  ::UI::Button* second = timer ? timer->Get<::UI::Button>() : nullptr;
  // A missing parent, sibling or button component ends up as null here, so one check covers these
  // cases before the pointers are dereferenced below.
  if (!own || !second)
    throw std::logic_error("UIRestoreLifeButton on " + GetGameObject().Path() +
                           " needs a Button on itself and on its sibling \"LifeTimer\"");
  Conctruct(*own, *second, resolver.Resolve<Windows::IWindowManager>(),
            resolver.TryResolve<Managers::LifesManager::LifesManager>(), resolver.Resolve<DI::SignalBus>());
}

void UIRestoreLifeButton::Conctruct(::UI::Button& button, ::UI::Button& button2, Windows::IWindowManager& windowManager,
                                    Managers::LifesManager::LifesManager* lifesManager, DI::SignalBus& signalBus) {
  _restoreButton = &button;
  _restoreButton2 = &button2;
  _windowManager = &windowManager;
  _lifesManager = lifesManager;
  _signalBus = &signalBus;
  _click = button.AddListener([this] { OnRestoreClick(); });
  _click2 = button2.AddListener([this] { OnRestoreClick(); });
  _lifesChanged = signalBus.Subscribe<Managers::LifesManager::Signals::LifesChangedSignal>([this] { OnLifeChanged(); });
  // Sets the buttons right without waiting for a first signal; it must follow the assignments
  // above, whose pointers it uses.
  OnLifeChanged();
}

bool UIRestoreLifeButton::IsFull() const { return !_lifesManager || _lifesManager->IsFull(); }

void UIRestoreLifeButton::OnLifeChanged() {
  const bool missing = !IsFull();
  _restoreButton->SetInteractable(missing);
  _restoreButton2->SetInteractable(missing);
}

void UIRestoreLifeButton::OnRestoreClick() {
  // Asked again at the press, since this method is public and can be called without passing
  // through a button's interactable state.
  if (IsFull()) {
    _signalBus->Fire(UIAudioPlaySignal{EUIAudioClip::BonusCancel});
    return;
  }
  _windowManager->Show<Windows::BuyLifeWindow::BuyLifeWindow>();
  _signalBus->Fire(UIAudioPlaySignal{EUIAudioClip::ButtonClick});
}

void UIRestoreLifeButton::OnDestroyed() {
  // The handlers capture `this`, so their subscriptions are dropped before the component goes.
  _lifesChanged = {};
  _click = {};
  _click2 = {};
}

}  // namespace Game::UI::RestoreLifeButton
