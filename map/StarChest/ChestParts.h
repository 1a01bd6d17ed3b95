#pragma once
#include <functional>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace Engine {
class GameObject;
}
namespace UI {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace UI

namespace Game::UI::StarChest {

// What both menu chests show, found among the chest's children by name: "Count" (text), "Fill"
// (image, the star chest's only), "Close" (the closed chest), "Open", "Light", "Raycast",
// "OpenButton" and "PopupButton" (buttons).
struct ChestParts {
  ::UI::Text* Count = nullptr;
  ::UI::Image* Fill = nullptr;
  Engine::GameObject* Close = nullptr;
  Engine::GameObject* Open = nullptr;
  Engine::GameObject* Light = nullptr;
  Engine::GameObject* Raycast = nullptr;
  ::UI::Button* OpenButton = nullptr;
  ::UI::Button* PopupButton = nullptr;

  // The parts below `chest`; std::logic_error naming the chest and the part when one is missing
  // (the fill only when `withFill`).
  static ChestParts Find(Engine::GameObject& chest, bool withFill);
  // The open chest (open button, open picture, raycast, glow) or the closed one (popup button, closed
  // picture).
  void ShowOpen(bool open) const;
};

// Where a chest stood before the menu tutorial lifted it, to put it back exactly.
class TutorialLift {
 public:
  // Moves `widget` under `parent`, keeping its local scale and anchored position.
  void Lift(Engine::GameObject& widget, Engine::GameObject& parent);
  // Back under the remembered parent with the remembered scale and anchored position.
  void Return(Engine::GameObject& widget);

 private:
  // The remembered scale and anchored position, under whatever parent it has now.
  void Keep(Engine::GameObject& widget) const;

  Engine::Handle<Engine::GameObject> _oldParent;
  Engine::Vec3 _oldPosition{};
  Engine::Vec3 _oldScale{1, 1, 1};
};

// Puts `chest` just above `other` among their siblings: the chest that became ready last is drawn on
// top. Nothing when `other` is null or not a sibling.
void MoveAbove(Engine::GameObject& chest, Engine::GameObject* other);

}  // namespace Game::UI::StarChest
