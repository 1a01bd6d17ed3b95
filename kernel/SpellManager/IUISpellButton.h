#pragma once
#include <functional>

#include "kernel/SpellManager/ESpellType.h"

namespace UI {
class RectTransform;
}

namespace Game::UI {

// One spell's button on the HUD's spell bar, as the tutorial and the guide arrows see it.
class IUISpellButton {
 public:
  virtual ~IUISpellButton() = default;
  virtual Managers::SpellManager::ESpellType GetSpellType() const = 0;
  // Ready to cast.
  virtual bool IsAviability() const = 0;
  // Casts the spell, as a tap on a ready button does.
  virtual void ButtonClick() = 0;
  virtual ::UI::RectTransform* GetRectTransform() const = 0;
  // Where tutorial holes and arrows point.
  virtual ::UI::RectTransform* GetTutorial() const = 0;
  // A call made after each cast until it is cleared (an empty one clears it).
  virtual void SetClick(std::function<void()> click) = 0;
};

}  // namespace Game::UI
