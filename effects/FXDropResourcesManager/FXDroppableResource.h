#pragma once
#include <memory>
#include <string>

#include "frame/Helpers/ICustomPrefabPoolable.h"
#include "kernel/Interfaces/ResourceStack.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace Audio {
class AudioClip;
}
namespace UI {
class Image;
}
namespace Engine {
class IRandom;
}
namespace Render {
class Sprite;
}
namespace Game::Managers::AudioManager {
class IAudioLoader;
}
namespace Game::UI {
class IUIIconLocator;
}

namespace Game::FX {

// The look of a flying resource icon.
enum class EDroppableResourceType : int32_t { Simple = 0, Mixed = 1, Golden = 2 };

struct FXDroppableResourceSpawn {
  Engine::Vec3 Position;
  Entities::ResourceStack Stack;
  EDroppableResourceType Type = EDroppableResourceType::Mixed;
  // Not empty: the icon shows the sprite of this name in place of the stack's flying icon.
  std::string IconName;
  // Draws the flying-icon variant; none shows the first.
  Engine::IRandom* Random = nullptr;
  // The icon's services, handed over by its manager (the pool makes its icons without injection).
  UI::IUIIconLocator* IconLocator = nullptr;
  Managers::AudioManager::IAudioLoader* AudioLoader = nullptr;
};

// One pooled resource icon of the game canvas: it flies between an object and its counter.
class FXDroppableResource final : public Engine::Component,
                                  public Helpers::ICustomPrefabPoolable<FXDroppableResourceSpawn> {
 public:
  using EType = EDroppableResourceType;

  void Construct(Managers::AudioManager::IAudioLoader* audioLoader, UI::IUIIconLocator* uiIconLocator,
                 ::UI::Image* image);

  // The icons are pooled on their own, not per template.
  Engine::Prefab GetPrefab() const override { return {}; }
  void OnSpawn(const FXDroppableResourceSpawn& spawn) override;
  void OnDespawn() override {}

  // The flying-icon variant of an effect type: one of five for food and wood, else 0.
  static int RandomResources(Entities::Enums::EResourceEffectType type, Engine::IRandom* random);
  ::UI::Image* GetImage() const;
  const std::shared_ptr<const ::Audio::AudioClip>& GetAudio() const { return _clip; }

 private:
  void ShowSprite(std::shared_ptr<const Render::Sprite> sprite, uint32_t spawn);

  Managers::AudioManager::IAudioLoader* _audioLoader = nullptr;
  UI::IUIIconLocator* _uiIconLocator = nullptr;
  Engine::Handle<Engine::Component> _image;
  bool _constructed = false;
  std::shared_ptr<const ::Audio::AudioClip> _clip;
  // Counts the spawns, so a sprite or clip that arrives after the icon was reused is dropped.
  uint32_t _spawns = 0;
};

}  // namespace Game::FX
