#pragma once
#include <memory>
#include <string>
#include <vector>

#include "hud/Tooltips/UITooltipProvider.h"
#include "kernel/UIResourceDisplay/IUIResourceDisplay.h"
#include "platform/core/Object.h"
#include "platform/core/SceneDataFwd.h"
#include "platform/di/Subscription.h"
#include "platform/tween/Sequence.h"

namespace Render {
class Sprite;
}
namespace UI {
class Image;
class Text;
}  // namespace UI
namespace Engine {
class Engine;
class GameObject;
class ITime;
}  // namespace Engine
namespace Tween {
class TweenSystem;
}
namespace DI {
class SignalBus;
}
namespace Game::Managers::ResourceManager {
class ResourceManager;
}

namespace Game::UI {

// One counter of the stock strip: the type's icon and a count that runs smoothly to the level
// stock. Every change of the stock punches the count; a refused order that costs this type flashes
// the counter and shakes its small arrow. A press held on it shows the type's tooltip.
class UIResourceDisplaySlot final : public Tooltip::UITooltipProvider, public IUIResourceDisplaySlot {
 public:
  static constexpr float LerpSpeed = 10;

  UIResourceDisplaySlot(Tween::TweenSystem& tweens, const Engine::ITime& time) : _tweens(tweens), _time(time) {}
  void Construct(Entities::Enums::EResourceType resourceType, ::UI::Image* image, ::UI::Text* textField,
                 std::shared_ptr<const Render::Sprite> sprite, ::UI::Image* arrow, DI::SignalBus& signalBus,
                 Managers::ResourceManager::ResourceManager& resourceManager);
  void Initialize();

  Entities::Enums::EResourceType GetResourceType() const override { return _resourceType; }
  void VisibleSlot() override;
  void UnvisibleSlot() override;

  // The type's name ("Food"), the slot's world position, shown on the level's HUD.
  std::string GetTooltipID() const override;
  Engine::Vec3 GetTooltipPosition() const override;
  void ShowTooltip() override;

  // Made by the strip's factory, not by a scope: the press timer runs here too.
  void Update() override;
  float CurrentValue() const { return _currentValue; }
  int RealValue() const { return _realValue; }
  const Tween::Sequence& FlashSequence() const { return _sequence; }
  bool IsArrowShown() const;

 private:
  void OnResourceChanged();
  void OnNotEnoughResources(const std::vector<Entities::ResourceStack>& stacks);
  void ShowValue();

  Tween::TweenSystem& _tweens;
  const Engine::ITime& _time;
  Entities::Enums::EResourceType _resourceType{};
  Engine::Handle<Engine::Component> _image;
  Engine::Handle<Engine::Component> _textField;
  Engine::Handle<Engine::Component> _arrow;
  Engine::Handle<Engine::Component> _background;
  float _currentValue = 0;
  int _realValue = 0;
  Tween::Sequence _sequence;
  Tween::Sequence _arrowShake;
  Managers::ResourceManager::ResourceManager* _resourceManager = nullptr;
  std::vector<DI::Subscription> _subscriptions;
};

// Makes a counter from the slot template, under the strip.
class UIResourceDisplaySlotFactory {
 public:
  UIResourceDisplaySlotFactory(Engine::Engine& engine, Tween::TweenSystem& tweens, Engine::Prefab slotPrefab,
                               Engine::GameObject& strip, DI::SignalBus& signalBus,
                               Managers::ResourceManager::ResourceManager& resourceManager);
  UIResourceDisplaySlot& Create(Entities::Enums::EResourceType type, std::shared_ptr<const Render::Sprite> sprite);

 private:
  Engine::Engine& _engine;
  Tween::TweenSystem& _tweens;
  Engine::Prefab _slotPrefab;
  Engine::Handle<Engine::GameObject> _strip;
  DI::SignalBus& _signalBus;
  Managers::ResourceManager::ResourceManager& _resourceManager;
};

}  // namespace Game::UI
