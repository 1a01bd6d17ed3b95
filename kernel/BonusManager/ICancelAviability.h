#pragma once

namespace Game::Managers::BonusManager {

// Whether an order can still be undone (the cancel command stack implements it).
class ICancelAviability {
 public:
  virtual ~ICancelAviability() = default;
  virtual bool IsAviability() = 0;
};

}  // namespace Game::Managers::BonusManager
