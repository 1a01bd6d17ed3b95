#pragma once
#include "hud/ProgressBars/BarView.h"
#include "hud/ProgressBars/KindBarManager.h"

namespace Game::Entities::Interactable::States {
class BaseState;
}
namespace Game::UI::CooldownBar {

// The bar of a cooling object: it empties as the cooldown runs. It keeps the anchor it was spawned
// at, where showing it again puts it back.
class CooldownBar final : public BarView {
 public:
  using BarView::BarView;
  void Remember(Engine::Vec3 anchor) { _mainVector = anchor; }
  void Show();
  void Hide();

 private:
  Engine::Vec3 _mainVector;
};

// One bar per cooling state, counting down in unpaused Gameplay. A start for a state that has a
// bar is ignored. The briefing hides the bars and play shows them again; the level's end takes them.
class CooldownBarManager final : public KindBarManager<Entities::Interactable::States::BaseState> {
 public:
  using Key = Entities::Interactable::States::BaseState;
  using KindBarManager::KindBarManager;
  void Initialize() override;
  void Tick() override;
  // Shows (true) or hides (false) every current bar.
  void ToggleVisibility(bool value);
};

}  // namespace Game::UI::CooldownBar
