#pragma once
#include "hud/ProducingBar/ProducingBarManager.h"

namespace Game::UI::WorkerProducingBar {

// The bar of a worker-pipeline producer: a producing bar of its own kind, which hears only the
// worker-producing signals.
class WorkerProducingBar final : public ProducingBar::ProducingBar {
 public:
  using ProducingBar::ProducingBar::ProducingBar;
};

class WorkerProducingBarManager final : public ProducingBar::ProducingBarManager {
 public:
  using ProducingBarManager::ProducingBarManager;
  void Dispose() override;
  void Initialize() override;
};

}  // namespace Game::UI::WorkerProducingBar
