#pragma once
#include <string>
#include <vector>

#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/di/IInitializable.h"
#include "platform/tween/Sequence.h"

namespace Engine {
class FieldReader;
class GameObject;
}  // namespace Engine
namespace Tween {
class TweenSystem;
}
namespace UI {
class Image;
}
namespace Game::Managers::LevelCompletedManager {
class LevelCompletedManager;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
}

namespace Game::UI::MapPortal {

class MapPortalParticle;
class UIHolePortal;

// A gateway on a chapter map that opens once its level is completed. The first map visit after
// that plays the opening (the ring, the cross-fade of the pictures, the growing hole); the mark
// that it played is kept with the level's record as the opening starts, so each profile sees it once.
class MapPortal final : public Engine::Component, public Context::IInjectable, public DI::IInitializable {
 public:
  static constexpr float OpeningDelaySeconds = 0.5f;
  static constexpr float CrossFadeSeconds = 1.0f;
  static constexpr float OpeningStateSeconds = 1.167f;
  static constexpr int ClosedState = 0;
  static constexpr int OpeningState = 1;
  static constexpr int OpenState = 2;

  explicit MapPortal(Tween::TweenSystem& tweens) : _tweens(tweens) {}
  // The authored fields; StateList must name three objects.
  static void Load(MapPortal& portal, const Engine::FieldReader& fields);

  int ActivePortalLevel = 0;
  std::vector<Engine::Handle<Engine::GameObject>> StateList;
  Engine::Handle<::UI::Image> Fade;
  Engine::Handle<::UI::Image> FirstPortal;
  Engine::Handle<::UI::Image> SecondPortal;
  Engine::Handle<Engine::GameObject> Glow;
  Engine::Handle<::Game::UI::MapPortal::MapPortalParticle> MapPortalParticle;  // optional
  Engine::Handle<::Game::UI::MapPortal::UIHolePortal> HolePortal;              // optional

  void Construct(DI::Resolver& resolver) override;
  void Construct(Managers::SaveManager::ISaveManager& saveManager,
                 Managers::LevelCompletedManager::LevelCompletedManager& levelCompletedManager);
  void Initialize() override;

  const std::string& ProfileName() const { return _profileName; }

 private:
  void PlayOpening();
  void StartCrossFade();
  void SetStateActive(int index, bool active);

  Tween::TweenSystem& _tweens;
  Managers::SaveManager::ISaveManager* _saveManager = nullptr;
  Managers::LevelCompletedManager::LevelCompletedManager* _levelCompletedManager = nullptr;
  std::string _profileName;
  Tween::Sequence _opening;
};

}  // namespace Game::UI::MapPortal
