#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace Game::Entities::Interactable {

// The object's shader animator. For now it only notes what it was asked to play, in order
// ("PunchHighlight", "StartFlashing", ...); the highlight sweeps and flashes come with the
// renderers' materials.
class MaterialAnimator {
 public:
  static constexpr size_t KeptCount = 64;
  virtual ~MaterialAnimator() = default;
  // One highlight sweep on every renderer not already animating.
  virtual void PunchHighlight() { Note("PunchHighlight"); }
  // The flashing loop of the gamepad target frame.
  virtual void StartTargetFlashing() { Note("StartTargetFlashing"); }
  virtual void StopTargetFlashing() { Note("StopTargetFlashing"); }
  // An endless flash loop on each renderer not already animating.
  virtual void StartFlashing() { Note("StartFlashing"); }
  virtual void StopFlashing() { Note("StopFlashing"); }

  const std::vector<std::string>& Calls() const { return _calls; }

 private:
  // An object lives the whole level: only the latest calls are kept.
  void Note(std::string call) {
    if (_calls.size() == KeptCount) _calls.erase(_calls.begin());
    _calls.push_back(std::move(call));
  }
  std::vector<std::string> _calls;
};

}  // namespace Game::Entities::Interactable
