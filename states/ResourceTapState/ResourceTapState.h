#pragma once
#include <optional>
#include <string>
#include <vector>

#include "kernel/Producers/IResourceTapState.h"
#include "platform/tween/Sequence.h"
#include "states/TapableState/TapableState.h"

namespace Game::UI {
class IUIIconLocator;
}

namespace Game::Entities::Interactable::States {

// The state of a tap collectable: it wiggles on the ground, shows its resource's icon (or the
// override icon) and gives its stacks when tapped.
class ResourceTapState : public TapableState, public Interfaces::IResourceTapState {
 public:
  // The wiggle: a rest, seven swings of 7 degrees and back to upright (2.2 s a cycle).
  static constexpr float WiggleRestSeconds = 1.5f;
  static constexpr float WiggleDegrees = 7;

  ResourceTapState();
  ~ResourceTapState() override;

  void Construct(DI::Resolver& resolver) override;
  void Enter() override;
  void Exit() override;
  // Gives copies of its stacks times `multiplier` (the stacks it was handed stay as they are):
  // icons, stock, labels; nothing before it was given stacks.
  void OnInteractionFinished(int multiplier) override;

  void SetResourceStack(const std::vector<ResourceStack>& stack) override;
  void SetOverrideIcon(const std::string& overrideIcon) override { _overrideIcon = overrideIcon; }

  const std::optional<std::vector<ResourceStack>>& GetStack() const { return _stack; }
  bool IsWiggling() const;

 protected:
  void StoreStack(const std::vector<ResourceStack>& stack) { _stack = stack; }
  void StartWiggle();

 private:
  void ShowIcon();

  std::string _overrideIcon;
  Tween::Sequence _sequence;
  std::optional<std::vector<ResourceStack>> _stack;
  UI::IUIIconLocator* _uiIconLocator = nullptr;
  float _wiggleAngle = 0;
};

// A tap collectable that gives its own Give, and hops onto its parent's origin when entered.
class ResourceAttachTapState : public ResourceTapState {
 public:
  void Enter() override;
  // Only keeps the stacks: this collectable shows its own picture.
  void SetResourceStack(const std::vector<ResourceStack>& stack) override { StoreStack(stack); }

 private:
  Tween::Sequence _hop;
};

}  // namespace Game::Entities::Interactable::States
