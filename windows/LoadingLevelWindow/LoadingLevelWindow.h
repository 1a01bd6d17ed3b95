#pragma once
#include "kernel/WindowManager/ILoadingLevelWindow.h"
#include "platform/core/Object.h"
#include "platform/core/Subscription.h"
#include "windows/WindowManager/RecordingWindow.h"

namespace Engine {
class GameObject;
}
namespace Game::Managers::GameManager {
class IGameManager;
}
namespace Game::Managers::GamepadInputManager {
class IGamepadActivity;
}

namespace Game::UI::Windows::LoadingLevelWindow {

// Stand-in for the level-loading window: shown with the hint index, told when the load is done, and
// closed by the player once it is: a tap on its continue button, or gamepad input while a level is
// loading, applying its boosters or waiting in its briefing. Closing asks for the briefing state
// (a repeat there, refused while boosters apply). Before the load is done nothing closes it, not
// even the window manager's sweep at a scene unload, so it stays up over the level's arrival.
class LoadingLevelWindow final : public RecordingWindowOf<ILoadingLevelWindow> {
 public:
  // What closing needs; without it (the states tested alone) the window only records.
  void Construct(Managers::GameManager::IGameManager& gameManager,
                 const Managers::GamepadInputManager::IGamepadActivity* gamepad);
  // The screen it shows: an object kept for the whole run, active while the window is up. Its
  // child "ContinueButton" (a button) continues; its children "Loading" and "TapToContinue", when
  // there, are the captions before and after the load is complete.
  void AttachView(Engine::GameObject& view);

  void Show(const std::vector<std::any>& args) override;
  // Does nothing before the load is complete.
  void Hide() override;
  // Marks the load complete (the real window starts its "tap to continue" animation).
  void StartTapToContinueAnim();
  // The continue button's handler: closes the window once the load is complete.
  void OnClickContinue();
  // Closes the screen although no level came (the level scene could not be loaded), without asking
  // for the briefing.
  void CloseWithoutLevel();
  // The per-frame step: gamepad input continues as a tap does.
  void Tick();

  // The hint index of the last Show; -1 when it carried none.
  int HintIndex() const { return _hintIndex; }
  int TapToContinueCount() const { return _tapToContinueCount; }
  bool IsLoadingComplete() const { return _isLoadingComplete; }
  Engine::GameObject* View() const { return _view.Get(); }

 private:
  void Close();
  void SetViewActive(bool active);
  void ShowCaption();

  Managers::GameManager::IGameManager* _gameManager = nullptr;
  const Managers::GamepadInputManager::IGamepadActivity* _gamepad = nullptr;
  Engine::Handle<Engine::GameObject> _view;
  Engine::Subscription _continueListener;
  int _hintIndex = -1;
  int _tapToContinueCount = 0;
  bool _isLoadingComplete = false;
};

}  // namespace Game::UI::Windows::LoadingLevelWindow
