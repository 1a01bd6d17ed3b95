#pragma once
#include "objects/Forward/ForwardStateController.h"

namespace Game::Entities::Interactable {

class MaterialAnimator;

// An obstacle that fades out after reaching its last stage: it stops counting as alive at once,
// keeps its look for FadeTimeout seconds, fades over the rest of Timeout and then leaves. The fade
// runs on every frame, also while the game is paused.
class FinalAnimationStateController : public ForwardStateController {
 public:
  // Authored: seconds from the last stage to leaving, and of them the first ones without fading.
  float Timeout = 1.55f;
  float FadeTimeout = 1;

  // Takes the object's material animator besides the facade's collaborators.
  void Construct(DI::Resolver& resolver) override;
  using StateController::Construct;
  void NextState() override;
  void Tick() override;

  bool IsFading() const { return _timeout > 0; }

  // "Timeout", "FadeTimeout".
  static const Engine::FieldTable<FinalAnimationStateController>& Fields();

 protected:
  float _timeout = 0;
  MaterialAnimator* _materialAnimator = nullptr;

 private:
  // Tick's own part, once the facade's tick has run.
  void TickFade();
};

}  // namespace Game::Entities::Interactable
