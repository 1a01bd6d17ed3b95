#pragma once
#include <memory>
#include <string>
#include <vector>

#include "hud/Tooltips/UITooltipProvider.h"
#include "platform/core/Object.h"
#include "platform/core/SceneDataFwd.h"
#include "platform/di/Subscription.h"
#include "platform/tween/Sequence.h"

namespace DI {
class Resolver;
class SignalBus;
}  // namespace DI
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
}  // namespace Engine
namespace Tween {
class TweenSystem;
}
namespace Game::Managers::GoalManager {
class IGoal;
}

namespace Game::UI {

// One goal of the strip: its icon and what remains of it, and a tick once it is met. A press held
// on it shows the goal's tooltip.
class UIGoalDisplaySlot final : public Tooltip::UITooltipProvider {
 public:
  static constexpr const char* HighlightShader = "UI/GoalHighlight";

  explicit UIGoalDisplaySlot(Tween::TweenSystem& tweens) : _tweens(tweens) {}
  void Construct(::UI::Image* image, ::UI::Image* mark, ::UI::Image* markExclam, ::UI::Image* countBack,
                 ::UI::Text* textField, std::shared_ptr<const Render::Sprite> sprite,
                 Managers::GoalManager::IGoal& goal, DI::SignalBus& signalBus);
  void Initialize();

  std::string GetId() const;
  std::string GetIconName() const;
  // "goal." + the goal's id, the slot's world position, shown on the level's HUD.
  std::string GetTooltipID() const override;
  Engine::Vec3 GetTooltipPosition() const override;
  void ShowTooltip() override;
  // Made by the strip's factory, not by a scope: the press timer runs in the slot's frame step.
  void Update() override { Tick(); }
  const Managers::GoalManager::IGoal& Goal() const { return *_goal; }
  // The highlight sweep over the icon; not restarted while one runs.
  void Highlighter();
  bool IsHighlighting() const { return _highlight.IsActive(); }
  ::UI::Text* TextField() const;
  ::UI::Image* Mark() const;
  ::UI::Image* Icon() const;

 private:
  void OnProgress(const Managers::GoalManager::IGoal* goal);
  void OnComplete(const Managers::GoalManager::IGoal* goal);

  Tween::TweenSystem& _tweens;
  Managers::GoalManager::IGoal* _goal = nullptr;
  Engine::Handle<Engine::Component> _image;
  Engine::Handle<Engine::Component> _mark;
  Engine::Handle<Engine::Component> _markExclam;
  Engine::Handle<Engine::Component> _countBack;
  Engine::Handle<Engine::Component> _textField;
  Tween::Sequence _highlight;
  std::vector<DI::Subscription> _subscriptions;
};

// Makes a goal slot from the slot template, under the strip.
class UIGoalDisplaySlotFactory {
 public:
  UIGoalDisplaySlotFactory(Engine::Engine& engine, Tween::TweenSystem& tweens, Engine::Prefab slotPrefab,
                           Engine::GameObject& strip, DI::SignalBus& signalBus);
  UIGoalDisplaySlot& Create(Managers::GoalManager::IGoal& goal, std::shared_ptr<const Render::Sprite> sprite);

 private:
  Engine::Engine& _engine;
  Tween::TweenSystem& _tweens;
  Engine::Prefab _slotPrefab;
  Engine::Handle<Engine::GameObject> _strip;
  DI::SignalBus& _signalBus;
};

}  // namespace Game::UI
