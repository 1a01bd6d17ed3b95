#pragma once
#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace Game::Managers::PuzzleManager {
class PuzzleManager;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
}

namespace Game::Entities::Puzzle {

// The finished picture of a chapter's jigsaw, on its sprite; the object's name begins with the
// chapter number and an underscore. Hidden until the jigsaw is complete, then faded in over a second.
class JigsawFullImage final : public Engine::Component, public Context::IInjectable {
 public:
  void Construct(DI::Resolver& resolver) override;
  void Construct(Managers::SaveManager::ISaveManager& saveManager, Managers::PuzzleManager::PuzzleManager& puzzleManager);
  void Complete();
  bool IsFading() const;

 private:
  Engine::Routine _Complete();
  void SetAlpha(float alpha);

  Engine::RoutineHandle _fade;
};

}  // namespace Game::Entities::Puzzle
