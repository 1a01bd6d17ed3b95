#pragma once
#include <optional>
#include <string>
#include <vector>

#include "objects/Buttons/IButton.h"
#include "objects/Forward/ForwardStateController.h"
#include "objects/Interactable/ICompositionCheck.h"

namespace Game::Entities::Interactable {

// A plain button: its first state is up, its second pressed. A finished press steps it down and
// tells its listeners in order; unless one of them completes it, it snaps back up at once.
class ButtonController : public ForwardStateController, public Interfaces::IButton, public ICompositionCheck {
 public:
  struct Listener {
    const void* Key = nullptr;
    Action Call;
  };
  // Press listeners, in registration order.
  std::vector<Listener> Press;

  void OnInteractionFinished(int multiplier) override;
  void Return() override;
  void Complete() override { _isCompleted = true; }
  void Subscrube(const void* listener, Action action) override;
  // A button needs its up and its pressed state.
  std::string CheckComposition(const std::vector<IState*>& states) const override;

 protected:
  // Every listener of `listeners` with this button; those added during the calls wait for the next.
  void Tell(const std::vector<Listener>& listeners);
  static void Add(std::vector<Listener>& listeners, const void* key, Action action);
  // Remembers the layer a press took it from, once, so that going up gives it back.
  void KeepLayerBeforePress(Components::EVirtualLayer before);
  void RestoreLayer();

  bool _isCompleted = false;

 private:
  std::optional<Components::EVirtualLayer> _layerBeforePress;
};

}  // namespace Game::Entities::Interactable
