#pragma once
#include "hud/ProgressBars/BarView.h"
#include "hud/ProgressBars/KindBarManager.h"

namespace Game::Entities::Interactable::Interfaces {
class IResourceDropSettingsProvider;
}
namespace Game::UI::RoundBar {

// The round bar of a tap source growing its next yield; its second image is switched off when it
// is spawned.
class RoundBar final : public BarView {
 public:
  using BarView::BarView;
};

// One bar per tap source, counting down in unpaused Gameplay; it gives way (hidden, still counting)
// while a task on its object exists. A second start replaces the bar; the level's end takes them all.
class RoundBarManager final : public KindBarManager<Entities::Interactable::Interfaces::IResourceDropSettingsProvider> {
 public:
  using Key = Entities::Interactable::Interfaces::IResourceDropSettingsProvider;
  using KindBarManager::KindBarManager;
  void Initialize() override;
  void Tick() override;
};

}  // namespace Game::UI::RoundBar
