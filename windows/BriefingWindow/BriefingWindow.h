#pragma once
#include "platform/core/Object.h"
#include "platform/core/Subscription.h"
#include "windows/WindowManager/RecordingWindow.h"

namespace Engine {
class GameObject;
}

namespace Game::UI::Windows {
class IWindowManager;
}

namespace Game::UI::Windows::BriefingWindow {

// Stand-in for the level briefing window, shown without arguments before play. Its Play button
// opens the tap-to-start overlay and closes the briefing through the window manager, so the next
// tap starts the level.
class BriefingWindow final : public RecordingWindow {
 public:
  // What Play needs; without it (the states tested alone) the window only records.
  void Construct(IWindowManager& windowManager) { _windowManager = &windowManager; }
  // The screen it shows: an object kept for the whole run, active while the window is up. Its
  // descendant "PlayButton" (a button) plays.
  void AttachView(Engine::GameObject& view);

  void Show(const std::vector<std::any>& args) override;
  void Hide() override;
  // The Play button's handler.
  void OnPlayClick();

  Engine::GameObject* View() const { return _view.Get(); }

 private:
  void SetViewActive(bool active);

  IWindowManager* _windowManager = nullptr;
  Engine::Handle<Engine::GameObject> _view;
  Engine::Subscription _playListener;
};

}  // namespace Game::UI::Windows::BriefingWindow
