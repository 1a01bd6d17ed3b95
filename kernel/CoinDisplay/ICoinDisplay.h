#pragma once
#include "platform/core/Math.h"

namespace Game::UI {

// The menus' coin counter, as the coin flights see it.
class ICoinDisplay {
 public:
  virtual ~ICoinDisplay() = default;
  // World position where a flying coin lands.
  virtual Engine::Vec3 GetCoinPosition() = 0;
};

}  // namespace Game::UI
