#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "map/LevelButton/MapProgress.h"
#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/Subscription.h"

namespace Game::Managers::InputManager::Signals {
struct InputKeyDownSignal;
}

namespace Game::UI::Buttons {

// The gamepad's walk along the map: Left and Right move the selection from stand to stand, over
// the comics stands at the chapter's ends and onto the bonus stand once the chapter's jigsaw is done.
class UILevelSwitch final : public Engine::Component, public Context::IInjectable {
 public:
  void Construct(DI::Resolver& resolver) override;
  void Construct(const LevelButton::MapServices& services);

  void OnKeyDown(const Managers::InputManager::Signals::InputKeyDownSignal& signal);
  void OnGamepadAttached();
  void OnGamepadDisconnected() {}
  int32_t GetCharters() const;
  int32_t CompletedBonusLevelsCount() const { return _completedBonusLevelsCount; }

  void OnDestroyed() override { _subscriptions.clear(); }

 private:
  void Store(int32_t level);

  LevelButton::MapServices _services;
  LevelButton::OwnedMapServices _owned;
  std::string _profileName;
  bool _devModeFlag = false;
  // Counted each time a gamepad attaches; 0 until then.
  int32_t _completedBonusLevelsCount = 0;
  std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace Game::UI::Buttons
