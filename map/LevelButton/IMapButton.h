#pragma once

namespace Game::UI::LevelButton {

// A stand of the map: a level, bonus-level or comics stand.
class IMapButton {
 public:
  virtual ~IMapButton() = default;
  // The stand was touched (or Accept reached it): select, launch or open it.
  virtual void OnButtonClick() = 0;
  // Whether the stand was open when it was built (a comics stand answers false).
  virtual bool IsActive() const = 0;
};

}  // namespace Game::UI::LevelButton
