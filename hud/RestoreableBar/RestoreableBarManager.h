#pragma once
#include "hud/ProgressBars/BarView.h"
#include "hud/ProgressBars/KindBarManager.h"

namespace Game::Entities::Interactable::States {
class BaseState;
}
namespace Game::UI::RestoreableBar {

// The round bar of a restoring state; its second image is switched off when it is spawned.
class RestoreableBar final : public BarView {
 public:
  using BarView::BarView;
};

// One bar per restoring state, counting down at the state's rate whenever the game is not paused,
// in any game state; a second start replaces the bar; the level's end takes them all.
class RestoreableBarManager final : public KindBarManager<Entities::Interactable::States::BaseState> {
 public:
  using Key = Entities::Interactable::States::BaseState;
  using KindBarManager::KindBarManager;
  void Initialize() override;
  void Tick() override;
};

}  // namespace Game::UI::RestoreableBar
