#pragma once
#include <memory>
#include <vector>

#include "hud/UIHint/UIHint.h"
#include "kernel/UIHint/IUIHintManager.h"
#include "platform/di/Installer.h"

namespace Game::UI {

// The level's hint bubbles, for now as records: each hint handed out is a UIHint kept with its
// owner and type until it is taken back. The bubbles themselves come with the HUD's canvas.
class UIHintManager final : public IUIHintManager {
 public:
  struct Shown {
    IHintProvider* Owner = nullptr;
    UIHintType Type = UIHintType::Give;
    std::unique_ptr<UIHint> Hint;
  };

  IUIHint& GetHint(IHintProvider& owner, UIHintType type) override;
  void RemoveHint(IUIHint& hint) override;

  // The hints standing now, in the order they were handed out.
  const std::vector<Shown>& Hints() const { return _hints; }
  // How many of `type` stand now.
  int Count(UIHintType type) const;

 private:
  std::vector<Shown> _hints;
};

// Binds the level's hint manager, one shared instance.
class UIHintManagerInstaller final : public DI::Installer {
 public:
  void InstallBindings(DI::Container& container) override;
};

}  // namespace Game::UI
