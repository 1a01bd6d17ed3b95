#pragma once

namespace Game::Managers::CancelManager {

// Whether the cancel bonus has anything it could undo now.
class ICancelAviability {
 public:
  virtual ~ICancelAviability() = default;
  virtual bool IsAviability() const = 0;
};

}  // namespace Game::Managers::CancelManager
