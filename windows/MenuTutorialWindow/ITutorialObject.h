#pragma once

namespace Engine {
class GameObject;
}
namespace UI {
class RectTransform;
}

namespace Game::UI::Windows::MenuTutorialWindow {

// A widget of the menu that the menu tutorial lifts into its window and puts back.
class ITutorialObject {
 public:
  virtual ~ITutorialObject() = default;
  // Back where it was before SetParent, with its former scale and anchored position, and redrawn.
  virtual void ResetObject() = 0;
  // Under `parent`, keeping its local scale and anchored position; remembers where it was.
  virtual void SetParent(Engine::GameObject& parent) = 0;
  // The widget's rectangle (null when it has none).
  virtual ::UI::RectTransform* GetRectTransform() = 0;
};

}  // namespace Game::UI::Windows::MenuTutorialWindow
