#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace UI {
class Image;
}
namespace Game::Managers::TaskManager {
class ITaskTarget;
}
namespace Game::UI::InteractionBar {

// The bar over an object being worked on: its fill shows how much of the work is done. It stands
// where the object says its bar goes when it is spawned, and does not follow it.
class InteractionBar final : public Engine::Component {
 public:
  explicit InteractionBar(::UI::Image* fill);
  void Reinitialize(Managers::TaskManager::ITaskTarget* target);
  void Despawned() {}
  void SetProgress(float progress);
  ::UI::Image* Fill() const { return _fill.Get(); }

 private:
  Engine::Handle<::UI::Image> _fill;
};

// The bar's installer: the image of its child "Fill" is the fill.
InteractionBar& InstallInteractionBar(Engine::GameObject& root);

}  // namespace Game::UI::InteractionBar
