/*
 * Finds the named children of a menu chest, switches them between the open and the closed look,
 * and moves the chest within the hierarchy. Find fills a ChestParts once, and ShowOpen then works
 * on those stored pointers. TutorialLift works as a pair of calls: Lift records the placement that
 * Return later puts back, so Lift has to come first.
 */
#include "map/StarChest/ChestParts.h"

#include <stdexcept>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Game::UI::StarChest {

namespace {
Engine::GameObject& Part(Engine::GameObject& chest, const char* name) {
  Engine::GameObject* part = chest.Find(name);
  if (!part) throw std::logic_error("the chest " + chest.Path() + " has no part \"" + name + "\"");
  return *part;
}
// Two different errors can come from here: Part throws when the child is missing, and this throws
// when the child exists but lacks the component.
template <typename T>
T* PartWith(Engine::GameObject& chest, const char* name, const char* type) {
  T* found = Part(chest, name).Get<T>();
  if (!found) throw std::logic_error("the chest " + chest.Path() + " has no " + type + " on \"" + name + "\"");
  return found;
}
void SetActive(Engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}
}  // namespace

ChestParts ChestParts::Find(Engine::GameObject& chest, bool withFill) {
  ChestParts parts;
  parts.Count = PartWith<::UI::Text>(chest, "Count", "Text");
  // Without `withFill` the pointer stays null, so a caller that passes false must not use Fill.
  if (withFill) parts.Fill = PartWith<::UI::Image>(chest, "Fill", "Image");
  parts.Close = &Part(chest, "Close");
  parts.Open = &Part(chest, "Open");
  parts.Light = &Part(chest, "Light");
  parts.Raycast = &Part(chest, "Raycast");
  parts.OpenButton = PartWith<::UI::Button>(chest, "OpenButton", "Button");
  parts.PopupButton = PartWith<::UI::Button>(chest, "PopupButton", "Button");
  return parts;
}

// The two buttons are dereferenced directly, so Find must have filled this struct.
void ChestParts::ShowOpen(bool open) const {
  SetActive(&OpenButton->GetGameObject(), open);
  SetActive(Open, open);
  SetActive(Raycast, open);
  SetActive(Light, open);
  SetActive(&PopupButton->GetGameObject(), !open);
  SetActive(Close, !open);
}

void TutorialLift::Lift(Engine::GameObject& widget, Engine::GameObject& parent) {
  auto* rect = widget.Get<::UI::RectTransform>();
  // Everything is recorded before SetParent, which may change these values.
  _oldScale = widget.LocalScale();
  const Engine::Vec2 anchored = rect ? rect->AnchoredPosition() : Engine::Vec2{};
  _oldPosition = {anchored.x, anchored.y, 0};
  _oldParent = Engine::Handle<Engine::GameObject>(widget.Parent());
  widget.SetParent(&parent, false);
  Keep(widget);
}

void TutorialLift::Keep(Engine::GameObject& widget) const {
  widget.SetLocalScale(_oldScale);
  if (auto* rect = widget.Get<::UI::RectTransform>()) {
    // The first placement under a new parent leaves the rect where the move put it; the second
    // puts it at the remembered anchored position.
    rect->SetAnchoredPosition({_oldPosition.x, _oldPosition.y});
    rect->SetAnchoredPosition({_oldPosition.x, _oldPosition.y});
  }
}

void TutorialLift::Return(Engine::GameObject& widget) {
  widget.SetParent(_oldParent.Get(), false);
  Keep(widget);
}

void MoveAbove(Engine::GameObject& chest, Engine::GameObject* other) {
  if (!other || other == &chest || other->Parent() != chest.Parent()) return;
  // With `other` at 2 and the chest at 5, the target is 3. With the chest at 1 and `other` at 3,
  // the target 4 becomes 3, because removing the chest moves `other` down to 2.
  const int target = other->SiblingIndex() + 1;
  // Taking the chest out first shifts the others down when it stood before `other`.
  chest.SetSiblingIndex(chest.SiblingIndex() < other->SiblingIndex() ? target - 1 : target);
}

}  // namespace Game::UI::StarChest
