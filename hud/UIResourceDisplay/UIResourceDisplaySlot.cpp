/*
 * Runs one stock counter: the number shown chases the real stock, and refusals are signalled by
 * colour and movement. The factory calls Construct, then Initialize, then wakes the component. A
 * stock change just stores the new target and punches the text; Update then moves the shown value
 * towards it frame by frame. The short flash of a refused order and the looping flash of
 * VisibleSlot share _sequence, so each looks at whether it is playing before starting its own.
 */
#include "hud/UIResourceDisplay/UIResourceDisplaySlot.h"

#include <cmath>

#include "hud/Canvases/MissingSprite.h"
#include "hud/Canvases/TemplateParts.h"
#include "kernel/Tasks/Signals/TaskCreationFailedNotEnoughResourcesSignal.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/SceneData.h"
#include "platform/core/Time.h"
#include "platform/di/SignalBus.h"
#include "platform/tween/Punch.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "rules/ResourceManager/Signals/ResourceChangedSignal.h"

namespace Game::UI {

namespace {
// Full red with green and blue halved; the flashes run between this and white.
constexpr Engine::Color Flash{1, 0.5f, 0.5f, 1};


// Halves to even, as the counter rounds.
int Rounded(float value) { return static_cast<int>(std::nearbyint(value)); }
}  // namespace

// Image, text, arrow and sprite may each be null; the feature that needs the missing one is then
// skipped.
void UIResourceDisplaySlot::Construct(Entities::Enums::EResourceType resourceType, ::UI::Image* image,
                                      ::UI::Text* textField, std::shared_ptr<const Render::Sprite> sprite,
                                      ::UI::Image* arrow, DI::SignalBus& signalBus,
                                      Managers::ResourceManager::ResourceManager& resourceManager) {
  _resourceType = resourceType;
  _image = Engine::Handle<Engine::Component>(image);
  _textField = Engine::Handle<Engine::Component>(textField);
  _arrow = Engine::Handle<Engine::Component>(arrow);
  // The bus is kept by the base class, and Initialize subscribes through it, so Construct must
  // come first.
  SetSignalBus(signalBus);
  _resourceManager = &resourceManager;
  // Hidden until an order is refused. OnNotEnoughResources also takes an enabled arrow to mean
  // that a shake is running.
  if (arrow) arrow->SetEnabled(false);
  if (image && sprite) image->SetSprite(std::move(sprite));
  _subscriptions.push_back(
      signalBus.Subscribe<Managers::ResourceManager::Signals::ResourceChangedSignal>([this] { OnResourceChanged(); }));
}

void UIResourceDisplaySlot::Initialize() {
  // Target and shown value start equal, so a new counter opens on the current stock instead of
  // running up from zero.
  _realValue = _resourceManager->GetResourceCount(_resourceType);
  _currentValue = static_cast<float>(_realValue);
  ShowValue();
  _subscriptions.push_back(
      _signalBus->Subscribe<Managers::TaskManager::Signals::TaskCreationFailedNotEnoughResourcesSignal>(
          [this](const Managers::TaskManager::Signals::TaskCreationFailedNotEnoughResourcesSignal& s) {
            OnNotEnoughResources(s.Stacks);
          }));
  _background = Engine::Handle<Engine::Component>(GetGameObject().Get<::UI::Image>());
}

void UIResourceDisplaySlot::ShowValue() {
  if (auto* text = As<::UI::Text>(_textField)) text->SetText(std::to_string(Rounded(_currentValue)));
}

std::string UIResourceDisplaySlot::GetTooltipID() const { return ToString(_resourceType); }

Engine::Vec3 UIResourceDisplaySlot::GetTooltipPosition() const { return GetGameObject().Position(); }

void UIResourceDisplaySlot::ShowTooltip() { FireShowTooltip(false); }

void UIResourceDisplaySlot::Update() {
  // The press timer must run before the early return, or a held press would not be timed while the
  // count stands still.
  Tick();
  // Compared after rounding: with a target of 10 the run ends at 9.6, since the text already reads
  // 10. The fraction left over is kept in _currentValue.
  if (Rounded(_currentValue) == _realValue) return;
  const float gap = static_cast<float>(_realValue) - _currentValue;
  // The step is a share of the gap, so the count slows as it nears the target. A gap of 20 in a
  // frame of 0.016 s gives 20 * 0.016 * 10 = 3.2.
  const float step = _time.DeltaTime() * std::fabs(gap) * LerpSpeed;
  // Reached when a frame lasts 0.1 s or longer. Landing on the target keeps a slow frame from
  // overshooting it.
  if (step >= std::fabs(gap)) _currentValue = static_cast<float>(_realValue);
  else _currentValue += gap > 0 ? step : -step;
  ShowValue();
}

void UIResourceDisplaySlot::OnResourceChanged() {
  if (auto* text = As<::UI::Text>(_textField)) {
    Engine::GameObject& object = text->GetGameObject();
    // A punch under way is left to finish, so quick changes don't stack scale upon scale.
    if (!_tweens.IsTweening(object)) {
      Tween::PunchSettings punch;
      punch.DurationSeconds = 0.5f;
      punch.Strength = {0.1f, 0.1f, 0.1f};
      punch.Vibrato = 10;
      punch.Elasticity = 1;
      Tween::PunchScale(_tweens, object, punch);
    }
  }
  // Read even when no punch starts. The text isn't touched here: Update sees the difference and
  // runs to it.
  _realValue = _resourceManager->GetResourceCount(_resourceType);
}

bool UIResourceDisplaySlot::IsArrowShown() const {
  auto* arrow = As<::UI::Image>(_arrow);
  return arrow && arrow->Enabled();
}

void UIResourceDisplaySlot::OnNotEnoughResources(const std::vector<Entities::ResourceStack>& stacks) {
  for (const auto& stack : stacks) {
    if (stack.ResourceType != _resourceType) continue;
    auto* background = As<::UI::Image>(_background);
    // A flash already playing, including the loop of VisibleSlot, is not restarted or replaced.
    if (background && !_sequence.IsPlaying()) {
      _sequence = _tweens.CreateSequence();
      // Four steps of 0.25 s make one second and end on white, the resting colour.
      for (Engine::Color colour : {Flash, Engine::Color::White(), Flash, Engine::Color::White()})
        _sequence.Append(Tween::ToColor(_tweens, *background, &::UI::Image::GetColor, &::UI::Image::SetColor, colour, 0.25f));
    }
    auto* arrow = As<::UI::Image>(_arrow);
    // The rest position is read below, so a second shake must not begin during the first: it would
    // take a shifted place as home and leave the arrow there.
    if (arrow && !arrow->Enabled()) {
      arrow->SetEnabled(true);
      Engine::GameObject& object = arrow->GetGameObject();
      const Engine::Vec3 at = object.Position();
      const Engine::Vec3 right{at.x + 0.15f, at.y, at.z};
      _arrowShake = _tweens.CreateSequence();
      auto move = [&](Engine::Vec3 to, float seconds) {
        _arrowShake.Append(
            Tween::ToVec3(_tweens, object, &Engine::GameObject::Position, &Engine::GameObject::SetPosition, to, seconds));
      };
      // Goes to where the arrow already stands, which makes a short pause. With three pulses and a
      // last swing the times add up to 0.11 + 3 * 0.22 + 0.11 + 0.12 = 1 second.
      move(at, 0.11f);
      for (int pulse = 0; pulse < 3; ++pulse) {
        move(right, 0.11f);
        move(at, 0.11f);
      }
      move(right, 0.11f);
      move(at, 0.12f);
      // The callback holds a handle of its own instead of the slot, and does nothing if the arrow
      // is gone by then.
      Engine::Handle<Engine::Component> held = _arrow;
      _arrowShake.OnComplete([held] {
        if (auto* image = As<::UI::Image>(held)) image->SetEnabled(false);
      });
    }
  }
}

void UIResourceDisplaySlot::VisibleSlot() {
  // A refusal flash may be running on the same image; it is ended first so that two sequences
  // don't drive one colour.
  if (_sequence.IsPlaying()) UnvisibleSlot();
  auto* background = As<::UI::Image>(_background);
  if (!background) return;
  _sequence = _tweens.CreateSequence();
  for (Engine::Color colour : {Flash, Engine::Color::White(), Flash, Engine::Color::White()})
    _sequence.Append(Tween::ToColor(_tweens, *background, &::UI::Image::GetColor, &::UI::Image::SetColor, colour, 0.25f));
  // Repeats until UnvisibleSlot kills it.
  _sequence.SetLoops(-1);
  Engine::Handle<Engine::Component> held = _background;
  _sequence.OnComplete([held] {
    if (auto* image = As<::UI::Image>(held)) image->SetColor(Engine::Color::White());
  });
}

void UIResourceDisplaySlot::UnvisibleSlot() {
  _sequence.Kill(true);
  // White is set directly, so no tint remains from the step at which the flash was cut.
  if (auto* background = As<::UI::Image>(_background)) background->SetColor(Engine::Color::White());
}

// The strip is held by handle because icons answer later, and the strip may have been destroyed in
// between.
UIResourceDisplaySlotFactory::UIResourceDisplaySlotFactory(Engine::Engine& engine, Tween::TweenSystem& tweens,
                                                           Engine::Prefab slotPrefab, Engine::GameObject& strip,
                                                           DI::SignalBus& signalBus,
                                                           Managers::ResourceManager::ResourceManager& resourceManager)
    : _engine(engine),
      _tweens(tweens),
      _slotPrefab(std::move(slotPrefab)),
      _strip(&strip),
      _signalBus(signalBus),
      _resourceManager(resourceManager) {}

// Throws SceneDataError when the strip is gone, before anything is instantiated.
UIResourceDisplaySlot& UIResourceDisplaySlotFactory::Create(Entities::Enums::EResourceType type,
                                                            std::shared_ptr<const Render::Sprite> sprite) {
  Engine::GameObject* strip = _strip.Get();
  if (!strip) throw Engine::SceneDataError("the stock strip is gone");
  Engine::GameObject& root = _engine.Builder().Instantiate(*_slotPrefab, strip, std::nullopt, false);
  // Must stand before the sprite is moved into Construct, after which the pointer would test
  // empty.
  if (!sprite) WarnMissingSprite(_engine.Log(), ToString(type));
  auto& slot = root.Add<UIResourceDisplaySlot>(_tweens, _engine.Time());
  slot.Construct(type, FindNamed<::UI::Image>(root, "Icon"), root.GetInChildren<::UI::Text>(true), std::move(sprite),
                 FindNamed<::UI::Image>(root, "Arrow"), _signalBus, _resourceManager);
  // Needs the type and the resource manager from Construct to read the first count.
  slot.Initialize();
  // Made inside a build (the level's start-up) a component waits for that build to wake it, which
  // this one is not part of.
  _engine.GetWorld().Awake(slot);
  return slot;
}

}  // namespace Game::UI
