#pragma once
#include <cstdint>
#include <string>

#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/tween/Sequence.h"

namespace DI {
class Resolver;
}
namespace Engine {
template <typename T>
class FieldTable;
}
namespace Tween {
class TweenSystem;
}
namespace UI {
class Image;
}
namespace Game::Managers::ComicsManager {
class ComicsManager;
}
namespace Game::Managers::GameManager {
class IGameSettingsProvider;
}
namespace Game::Managers::LevelCompletedManager {
class LevelCompletedManager;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
}

namespace Game::UI::Windows {

// Makes an image on a menu button pulse while the comics that opens the player's next chapter is
// still unwatched. It decides once, when it is injected, and never again.
class ButtonShineAnimationComponent final : public Engine::Component, public Context::IInjectable {
 public:
  explicit ButtonShineAnimationComponent(Tween::TweenSystem& tweens) : _tweens(&tweens) {}

  // Regular levels per chapter as the shine counts them, whatever the game's chapter length.
  static constexpr int32_t LevelsPerChapter = 15;
  static constexpr float HalfPulseSeconds = 0.75f;
  static constexpr float DimAlpha = 0.5f;

  // The image that pulses; none takes the image on this object.
  Engine::Handle<::UI::Image> Shine;
  // Authored as "Shine" (a reference to the image).
  static const Engine::FieldTable<ButtonShineAnimationComponent>& Fields();

  void Construct(DI::Resolver& resolver) override;
  // Hides the shine and decides whether it pulses.
  void Construct(Managers::SaveManager::ISaveManager& saveManager,
                 const Managers::GameManager::IGameSettingsProvider& gameManager,
                 Managers::LevelCompletedManager::LevelCompletedManager& levelCompletedManager,
                 const Managers::ComicsManager::ComicsManager& comicsManager);
  // Shows the shine and fades it down and up again, endlessly.
  void StartShine();

  bool IsShining() const { return static_cast<bool>(_pulse); }
  int32_t CompletedBonusLevelsCount() const { return _completedBonusLevelsCount; }

 private:
  Tween::TweenSystem* _tweens;
  std::string _profileName;
  int32_t _completedBonusLevelsCount = 0;
  Tween::Sequence _pulse;
};

}  // namespace Game::UI::Windows
