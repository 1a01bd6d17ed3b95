/*
 * Prepares a pooled resource icon for its next flight: places it, resets its size and colour, and
 * requests a sprite and a sound clip that may arrive later. Each spawn raises a counter, and the
 * callbacks carry the value they were made with, so an answer meant for an earlier use of the icon
 * is ignored. Until the new sprite arrives, the image keeps the one it had.
 */
#include "effects/FXDropResourcesManager/FXDroppableResource.h"

#include "frame/Audio/IAudioLoader.h"
#include "kernel/UIIconLocator/IUIIconLocator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/ui/Image.h"

namespace Game::FX {

using Entities::Enums::EResourceEffectType;

void FXDroppableResource::Construct(Managers::AudioManager::IAudioLoader* audioLoader,
                                    UI::IUIIconLocator* uiIconLocator, ::UI::Image* image) {
  _audioLoader = audioLoader;
  _uiIconLocator = uiIconLocator;
  _image = image;
  _constructed = true;
}

::UI::Image* FXDroppableResource::GetImage() const { return static_cast<::UI::Image*>(_image.Get()); }

int FXDroppableResource::RandomResources(EResourceEffectType type, Engine::IRandom* random) {
  if (type != EResourceEffectType::Food && type != EResourceEffectType::Wood) return 0;
  return random ? random->Range(0, 5) : 0;
}

void FXDroppableResource::ShowSprite(std::shared_ptr<const Render::Sprite> sprite, uint32_t spawn) {
  if (spawn != _spawns) return;
  if (::UI::Image* image = GetImage()) image->SetSprite(std::move(sprite));
}

void FXDroppableResource::OnSpawn(const FXDroppableResourceSpawn& spawn) {
  // Runs on the first spawn only: a reused icon keeps its first services and ignores those in
  // `spawn`.
  if (!_constructed) Construct(spawn.AudioLoader, spawn.IconLocator, GetGameObject().GetInChildren<::UI::Image>(true));
  const uint32_t current = ++_spawns;
  Engine::GameObject& object = GetGameObject();
  object.SetPosition(spawn.Position);
  // OnDespawn does nothing, so the size left by the last flight is undone here.
  object.SetLocalScale({1, 1, 1});
  if (::UI::Image* image = GetImage()) image->SetColor(Engine::Color::White());
  // The callbacks hold a handle and not `this`, because the icon may be destroyed before they run.
  Engine::Handle<Engine::Component> self(this);
  auto show = [self, current](std::shared_ptr<const Render::Sprite> sprite) {
    if (auto* icon = static_cast<FXDroppableResource*>(self.Get())) icon->ShowSprite(std::move(sprite), current);
  };
  if (_uiIconLocator) {
    if (!spawn.IconName.empty()) {
      _uiIconLocator->GetIconToStringAsync(spawn.IconName, show);
    } else {
      const EResourceEffectType effect = spawn.Stack.EffectType;
      // Simple and Mixed ask for the same icons; only Golden has its own.
      switch (spawn.Type) {
        case EType::Simple:
        case EType::Mixed: _uiIconLocator->GetFlyingResourceIconAsync(effect, RandomResources(effect, spawn.Random), show); break;
        case EType::Golden:
          _uiIconLocator->GetFlyingResourceGoldIconAsync(effect, RandomResources(effect, spawn.Random), show);
          break;
      }
    }
  }
  // Keeps GetAudio from giving the clip of the last use. It stays null for an icon shown by name,
  // which requests no clip.
  _clip.reset();
  if (_audioLoader && spawn.IconName.empty()) {
    _audioLoader->LoadResourcesAudioClipAsync(spawn.Stack.ResourceType,
                                              [self, current](std::shared_ptr<const ::Audio::AudioClip> clip) {
                                                auto* icon = static_cast<FXDroppableResource*>(self.Get());
                                                if (icon && icon->_spawns == current) icon->_clip = std::move(clip);
                                              });
  }
}

}  // namespace Game::FX
