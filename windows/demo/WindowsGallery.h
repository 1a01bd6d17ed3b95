#pragma once
#include <cstddef>
#include <vector>

#include "platform/core/SceneDataFwd.h"
#include "platform/core/Subscription.h"
#include "platform/di/IInitializable.h"
#include "platform/di/ITickable.h"
#include "windows/demo/GalleryWindows.h"

namespace Engine {
class Engine;
class GameObject;
}  // namespace Engine

namespace Game::UI::Windows::Demo {

// The windows gallery. In a window it puts one button per gallery window under its button row,
// each showing its window (and hiding the one it showed before) through the window manager. Run
// headless it shows them in turn, about two seconds each, writing "windows demo: <Type> shown" to
// the log and hiding each through the manager before the next; the last stays open.
class WindowsGallery final : public DI::IInitializable, public DI::ITickable {
 public:
  static constexpr double SecondsEach = 2.0;

  // `row`: where the buttons go, made from `buttonPrefab` (a button with a "Text" child); both
  // unused headless.
  WindowsGallery(DI::Container& scope, Engine::Engine& engine, std::vector<GalleryWindow> windows,
                 Engine::Prefab buttonPrefab, Engine::GameObject* row);

  void Initialize() override;
  void Tick() override;

  // Hides the window shown last, if any, and shows window `index`.
  void ShowWindow(std::size_t index);

 private:
  DI::Container& _scope;
  Engine::Engine& _engine;
  std::vector<GalleryWindow> _windows;
  Engine::Prefab _buttonPrefab;
  Engine::GameObject* _row;
  std::vector<Engine::Subscription> _clicks;
  bool _tour = false;
  std::size_t _next = 0;
  double _nextAt = 0;
  std::ptrdiff_t _shown = -1;
};

}  // namespace Game::UI::Windows::Demo
