#pragma once
#include "platform/core/Component.h"

namespace Engine {
class GameObject;
}

namespace UI {

// Fades and switches a whole subtree of interface elements: its alpha multiplies down the subtree;
// not interactable means dead controls below it; not blocking lets pointer rays pass through.
class CanvasGroup : public Engine::Component {
 public:
  float Alpha() const { return _alpha; }
  void SetAlpha(float alpha) { _alpha = alpha; }
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable) { _interactable = interactable; }
  bool BlocksRaycasts() const { return _blocksRaycasts; }
  void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }

  // What the enabled groups on the object and its ancestors give together.
  static float ChainAlpha(const Engine::GameObject& object);
  static bool ChainInteractable(const Engine::GameObject& object);
  static bool ChainBlocksRaycasts(const Engine::GameObject& object);

 private:
  float _alpha = 1;
  bool _interactable = true;
  bool _blocksRaycasts = true;
};

}  // namespace UI
