#include "windows/BriefingWindow/BriefingWindow.h"

#include <stdexcept>
#include <string_view>

#include "kernel/WindowManager/IWindowManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "windows/PreGameplayWindow/PreGameplayWindow.h"

namespace Game::UI::Windows::BriefingWindow {

namespace {
// The first descendant named `name`, in hierarchy order, inactive ones included.
Engine::GameObject* FindDescendant(Engine::GameObject& object, std::string_view name) {
  for (auto* child : object.Children()) {
    if (child->Name() == name) return child;
    if (auto* found = FindDescendant(*child, name)) return found;
  }
  return nullptr;
}
}  // namespace

void BriefingWindow::AttachView(Engine::GameObject& view) {
  auto* playObject = FindDescendant(view, "PlayButton");
  auto* button = playObject ? playObject->Get<::UI::Button>() : nullptr;
  if (!button) throw std::runtime_error(view.Path() + ": the briefing window has no \"PlayButton\" with a Button");
  _view = &view;
  _playListener = button->AddListener([this] { OnPlayClick(); });
  SetViewActive(IsShowing());
}

void BriefingWindow::Show(const std::vector<std::any>& args) {
  RecordingWindow::Show(args);
  SetViewActive(true);
}

void BriefingWindow::Hide() {
  RecordingWindow::Hide();
  SetViewActive(false);
}

void BriefingWindow::OnPlayClick() {
  if (!_windowManager) return;
  // Through the manager, so the open list and the pause stay right.
  _windowManager->Show<PreGameplayWindow::PreGameplayWindow>();
  _windowManager->Hide(*this);
}

void BriefingWindow::SetViewActive(bool active) {
  if (auto* view = _view.Get()) view->SetActive(active);
}

}  // namespace Game::UI::Windows::BriefingWindow
