/*
 * Gives the states of an interactable object their common behaviour: entering and leaving,
 * reacting to work, resources, anchor points, hints, sounds and tweens. Construct comes first; it
 * gathers the services, finds the balance settings and starts loading the clips. The interaction
 * hooks then drive the effects, clips and jumps, with `_isInteractaion` marking that work is under
 * way. Services are optional, so a method skips the part whose service is missing. Anchors are an
 * authored offset added to GetPosition, and Merged adds a booster's extra stacks to resource
 * counts.
 */
#include "states/BaseState/BaseState.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string_view>

#include "frame/Audio/AudioManager.h"
#include "frame/Audio/PlayableAudioRef.h"
#include "frame/Audio/IAudioLoader.h"
#include "frame/SceneManager/SceneManager.h"
#include "kernel/DevModeManager/IDevModeSwitches.h"
#include "kernel/FXDropResourcesManager/IFXDropResourcesManager.h"
#include "kernel/FXFloatingResourcesManager/IFXFloatingResourcesManager.h"
#include "kernel/FXPlayer/IFXPlayer.h"
#include "kernel/FXPlayer/IPositionProvider.h"
#include "kernel/Interactable/IPathController.h"
#include "kernel/Settings/BalanceSettings.h"
#include "kernel/UIHint/IUIHint.h"
#include "kernel/UIHint/UIRowDefinition.h"
#include "objects/AviabilityHandler/AviabilityHandler.h"
#include "objects/MaterialAnimator/MaterialAnimator.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Entry.h"
#include "platform/skeleton/SkeletalView.h"
#include "platform/tween/Punch.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/TweenSystem.h"
#include "rules/BonusManager/Signals/UpdateBonusSignal.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "rules/SpellManager/SpellManager.h"
#include "services/PackManager/BalanceSettingsRegistry.h"
#include "services/SocialPlatform/Signals/AchievementProgressedSignal.h"
#include "workers/GameItem/EGameItem.h"
#include "workers/GameItemManager/IGameItemSpawner.h"

namespace Game::Entities::Interactable::States {

namespace {

// Added to the start and processed effects only; the finish and hammer effects play at
// GetFXPosition itself.
constexpr Engine::Vec3 EffectDepthOffset{0, 0, -2};

}  // namespace

BaseState::BaseState() = default;
BaseState::~BaseState() = default;

// A parent "Mill" with a state "Build" gives: Balance settings is null on "Mill/Build".
std::string BaseState::BalanceSettingsMissingMessage(const std::string& parentName, const std::string& stateName) {
  return "Balance settings is null on \"" + parentName + "/" + stateName + "\"";
}

// TryResolve lets a state be built in a scope that binds only some of these services; the methods
// test each pointer before using it.
void BaseState::Construct(DI::Resolver& resolver) {
  BaseStateServices services;
  services.AudioManager = resolver.TryResolve<Managers::AudioManager::AudioManager>();
  services.AudioLoader = resolver.TryResolve<Managers::AudioManager::IAudioLoader>();
  services.Aviability = resolver.TryResolve<AviabilityHandler>();
  services.FXDropResourcesManager = resolver.TryResolve<FX::IFXDropResourcesManager>();
  services.FXFloatingResourcesManager = resolver.TryResolve<FX::IFXFloatingResourcesManager>();
  services.FXPlayer = resolver.TryResolve<FX::IFXPlayer>();
  services.GameItemSpawner = resolver.TryResolve<Managers::GameItemManager::IGameItemSpawner>();
  services.DevModeManager = resolver.TryResolve<Helpers::DevModeManager::IDevModeSwitches>();
  services.Materials = resolver.TryResolve<MaterialAnimator>();
  services.PathController = resolver.TryResolve<Interfaces::IPathController>();
  services.ResourceManager = resolver.TryResolve<Managers::ResourceManager::ResourceManager>();
  services.SignalBus = resolver.TryResolve<DI::SignalBus>();
  services.SpellManager = resolver.TryResolve<Managers::SpellManager::SpellManager>();
  services.Tweens = resolver.TryResolve<Tween::TweenSystem>();
  services.SceneManager = resolver.TryResolve<Managers::SceneManager::SceneManager>();
  // Settings that are already set win over the authored name. The lookup has to come before the
  // second Construct, which reports settings that are still null.
  if (!BalanceSettings && !BalanceSettingsName.empty())
    if (auto* registry = resolver.TryResolve<Managers::PackManager::BalanceSettingsRegistry>())
      BalanceSettings = registry->Find(BalanceSettingsName);
  Construct(services);
}

void BaseState::Construct(const BaseStateServices& services) {
  _services = services;
  // Missing settings are an error only for an interactable state once the scene manager is
  // initialised. Elsewhere null is accepted and simply means no cost, nothing to give and no bonus
  // points.
  if (_services.SceneManager && _services.SceneManager->IsInitialized() && !BalanceSettings && Interactable) {
    Engine::GameObject* parent = Component::GetGameObject().Parent();
    Component::GetGameObject().GetWorld().Log().Error(
        BalanceSettingsMissingMessage(parent ? parent->Name() : std::string(), Component::GetGameObject().Name()));
  }
  // The sprite may sit on a child object, while the skeleton is looked for on this object alone.
  _renderer = Component::GetGameObject().GetInChildren<Render::SpriteRenderer>(true);
  _animator = Component::GetGameObject().Get<Skeleton::SkeletalView>();
  // Clips come in later frames; a sound asked for before its clip arrived is skipped.
  _clips = std::make_shared<std::map<std::string, std::shared_ptr<const ::Audio::AudioClip>>>();
  if (_services.AudioLoader) {
    for (const std::string* clip :
         {&AudioSettings.StartInteraction, &AudioSettings.Interaction, &AudioSettings.Finish, &AudioSettings.Special1}) {
      // The null entry made below marks a name as requested, so a clip named in two of the
      // settings is loaded once. PlayClip treats that null as not yet loaded.
      if (clip->empty() || _clips->contains(*clip)) continue;
      (*_clips)[*clip] = nullptr;
      // The callback holds the map weakly and has its own copy of the name, so it needs nothing
      // from the state. A clip that arrives after the map is gone is dropped.
      std::weak_ptr<std::map<std::string, std::shared_ptr<const ::Audio::AudioClip>>> clips = _clips;
      _services.AudioLoader->LoadAudioClipAsync(*clip, [clips, name = *clip](auto loaded) {
        if (auto alive = clips.lock()) (*alive)[name] = std::move(loaded);
      });
    }
  }
}

// --- life --------------------------------------------------------------------------------------

void BaseState::Enter() {
  if (_services.PathController) {
    if (PathSettings.Attached)
      _services.PathController->AttachToPath();
    else
      _services.PathController->DetachFromPath();
  }
  // Cleared on each entry, so a hammer bonus from an earlier stay does not silence this stay's
  // finish effect.
  _isIgnoreOnFinishedFX = false;
}

void BaseState::Exit() {
  // Skipped when ApplyHammerBonus has already played its own effect in place of this one.
  if (!_isIgnoreOnFinishedFX) PlayEffect(FXSettings.OnFinished, GetFXPosition(), 2);
}

Engine::Vec3 BaseState::GetPosition() const {
  // A zero vector means that no position has been stored, so the object's live position is used.
  // Once ReinitPosition has stored one, the anchors stay put while the object hops. A stored
  // position of exactly (0, 0, 0) still counts as not stored.
  if (_initializePosition == Engine::Vec3{}) return Component::GetGameObject().Position();
  return _initializePosition;
}

void BaseState::ReinitPosition() { _initializePosition = Component::GetGameObject().Position(); }

bool BaseState::IsGamepadTargetPathAvailable() const {
  // Without an availability handler the answer is yes; the other availability checks in this class
  // follow the same rule.
  return !_services.Aviability || _services.Aviability->IsGamepadTargetPathAvailable();
}

bool BaseState::IsLightRealAvailable() const {
  return !_services.Aviability || _services.Aviability->IsLightAvailable();
}

// --- work --------------------------------------------------------------------------------------

void BaseState::OnInteractionStarted() {
  // Set until OnInteractionFinished. While it is true Jump plays the working sound and
  // IsAvailableBonus refuses a bonus.
  _isInteractaion = true;
  if (_services.SignalBus)
    _services.SignalBus->Fire(Managers::BonusManager::Signals::UpdateBonusSignal{
        Managers::BonusManager::BonusType::MultifunctionalHammer});
  // The effect gets the length of the work as its timeout, or 0 when there are no settings to take
  // it from.
  PlayEffect(FXSettings.OnStarted, GetFXPosition() + EffectDepthOffset,
             BalanceSettings ? BalanceSettings->InteractionTime : 0.0f);
  PlayClip(AudioSettings.StartInteraction);
}

void BaseState::OnInteractionProcessed(const std::string&) {
  Jump();
  PlayEffect(FXSettings.OnProcessed, GetFXPosition() + EffectDepthOffset, 0);
}

void BaseState::OnInteractionFinished(int) {
  _isInteractaion = false;
  if (BalanceSettings) {
    using Managers::SocialPlatform::Signals::AchievementProgressedSignal;
    const std::string& name = BalanceSettings->Name;
    // This achievement needs the exact name, while the one below accepts a whole family of names.
    if (_services.SignalBus && name == "obstacles.fogtorch")
      _services.SignalBus->Fire(AchievementProgressedSignal{"use_torch", 1});
    // Compares the part before the first dot: "buildings.mill" gives "buildings" and counts. A
    // name without a dot is compared whole, because find returns npos and substr then takes
    // everything.
    if (_services.SignalBus && std::string_view(name).substr(0, name.find('.')) == "buildings")
      _services.SignalBus->Fire(AchievementProgressedSignal{"buildings_30", 1});
    // Stars appear only while HasSpells is true, and bonus points of zero or less spawn nothing.
    if (_services.SpellManager && _services.SpellManager->HasSpells() && BalanceSettings->BonusPoints > 0 &&
        _services.GameItemSpawner)
      _services.GameItemSpawner->SpawnItem(GameItem::EGameItem::Star, GetPosition(), BalanceSettings->BonusPoints);
  }
  PlayClip(AudioSettings.Finish);
}

bool BaseState::IsInteractable() const {
  return Interactable && (!_services.Aviability || _services.Aviability->IsFrozenAvailable());
}

bool BaseState::IsAvailable() const {
  return !_services.Aviability || _services.Aviability->IsAvailable();
}

bool BaseState::IsPathAvailable() const {
  return !_services.Aviability || _services.Aviability->IsPathAvailable();
}

void BaseState::ProvisionCustomPipeline(AI::AIController&, Managers::TaskManager::Task&, Workers::IAIFacade&, float,
                                        bool) {
  // The base has no default pipeline, so a call that reaches it fails at once and does not return
  // with the task left untouched.
  throw std::logic_error("You must implement ProvisionCustomPipeline() in derived class.");
}

// --- resources ---------------------------------------------------------------------------------

BaseState::ResourceStacks BaseState::GetProvidedResources() {
  return BalanceSettings ? BalanceSettings->Give : ResourceStacks{};
}

// Returns copies with the booster's extra counts added by resource type, leaving the input and the
// balance settings unchanged. With 10 wood and 5 stone given and 3 extra wood, the result is 13
// wood and 5 stone. An extra type that is not among `stacks` is not added. Without extras the
// copies equal the input.
BaseState::ResourceStacks BaseState::Merged(const ResourceStacks& stacks) const {
  ResourceStacks copies;
  copies.reserve(stacks.size());
  for (const ResourceStack& stack : stacks) {
    ResourceStack copy = stack.Copy();
    if (_isAdditionalResources) {
      auto extra = std::find_if(_additionalResourceStacks.begin(), _additionalResourceStacks.end(),
                                [&](const ResourceStack& s) { return s.ResourceType == stack.ResourceType; });
      // A type without an additional stack keeps its own count.
      if (extra != _additionalResourceStacks.end()) copy.ResourceCount += extra->ResourceCount;
    }
    copies.push_back(copy);
  }
  return copies;
}

BaseState::ResourceStacks BaseState::GetProvidedResourcesWithAdditional() { return Merged(GetProvidedResources()); }

Game::Interfaces::DropResources BaseState::GetDropResources() {
  Game::Interfaces::DropResources drop;
  // The counts already include the extras; the flag below only tells the receiver that there are
  // some.
  if (BalanceSettings) drop.ResourceStacks = Merged(BalanceSettings->Give);
  drop.AdditionalResources = _isAdditionalResources;
  return drop;
}

// Takes the plain stacks, without the extras, and adds those itself. Passing in the result of
// GetProvidedResourcesWithAdditional would count them twice.
void BaseState::DropResources(const ResourceStacks& resources) {
  const ResourceStacks merged = Merged(resources);
  if (_services.FXDropResourcesManager) _services.FXDropResourcesManager->DropResources(resources, GetPosition(), false);
  // The plain stacks and the extras are pushed separately, so `merged` must not be pushed as well.
  // With 10 wood and 3 extra, the resource manager gets 10 and then 3, while the floating effect
  // shows a single 13.
  if (_services.ResourceManager) _services.ResourceManager->Push(resources);
  if (_isAdditionalResources) {
    if (_services.FXDropResourcesManager)
      _services.FXDropResourcesManager->DropResources(_additionalResourceStacks, GetPosition(), true);
    if (_services.ResourceManager) _services.ResourceManager->Push(_additionalResourceStacks);
  }
  if (_services.FXFloatingResourcesManager)
    _services.FXFloatingResourcesManager->DropResources(merged, GetPosition(), false);
}

BaseState::ResourceStacks BaseState::GetGiveResources() {
  // A state that costs something gives nothing through this method, even if its settings list
  // resources to give. The booster's extras are not included either.
  if (!BalanceSettings || !BalanceSettings->Cost.empty()) return {};
  return GetProvidedResources();
}

void BaseState::AppliedBooster(Managers::BoosterManager::BoosterType boosterType,
                               const std::vector<Managers::BoosterManager::BoosterArgument>& args) {
  // Other boosters leave the extras from an earlier start pack in place.
  if (boosterType != Managers::BoosterManager::BoosterType::StartPack) return;
  if (!BalanceSettings || BalanceSettings->Give.empty()) return;
  ResourceStacks kept;
  for (const auto& arg : args) {
    // The arguments can hold other kinds of value; only resource stacks matter here.
    const auto* stack = std::get_if<ResourceStack>(&arg);
    if (!stack) continue;
    const auto& give = BalanceSettings->Give;
    auto same = std::find_if(give.begin(), give.end(),
                             [&](const ResourceStack& s) { return s.ResourceType == stack->ResourceType; });
    // An extra is kept only for a resource this state gives anyway, so a pack of wood and gold
    // adds just wood to a state that gives wood.
    if (same == give.end()) continue;
    ResourceStack copy = *stack;
    // The count comes from the booster but the effect type from the state's own stack, so the
    // extra drops with the same effect type as the resource it adds to.
    copy.EffectType = same->EffectType;
    kept.push_back(copy);
  }
  // Replaces the earlier extras and does not add to them. A start pack with no matching stack
  // therefore clears them and turns the flag off.
  _additionalResourceStacks = std::move(kept);
  _isAdditionalResources = !_additionalResourceStacks.empty();
}

// --- feedback ----------------------------------------------------------------------------------

void BaseState::NotifyCanProvideResources(bool softMode) {
  if (_services.Materials) _services.Materials->PunchHighlight();
  if (!softMode) Rotate();
}

void BaseState::NotifyHighlightGoal() {
  if (_services.Materials) _services.Materials->PunchHighlight();
}

void BaseState::StartFlashig() {
  if (_services.Materials) _services.Materials->StartTargetFlashing();
}

void BaseState::StopFlashig() {
  if (_services.Materials) _services.Materials->StopTargetFlashing();
}

const Settings::GamepadTargetSettings* BaseState::GetGamepadTargetSetting() const {
  const Settings::GamepadTargetSettings& s = GamepadTargetSetting;
  const Engine::Vec3 zero{};
  // Four zero corners stand for settings that were never authored, and the caller gets null.
  // Otherwise the pointer leads into this state and is valid only as long as the state lives.
  if (s.UpLeftPosition == zero && s.UpRightPosition == zero && s.DownRightPosition == zero && s.DownLeftPosition == zero)
    return nullptr;
  return &s;
}

// --- anchors -----------------------------------------------------------------------------------

Interfaces::Bounds BaseState::GetBounds() const {
  // The box is the sprite's size times its world scale, centred on the renderer's object and not
  // on GetPosition. The absolute values matter for mirrored objects: a 2 by 3 sprite at scale
  // (-1.5, 1, 1) gives 3 by 3 by 1, where the sign would otherwise make the width negative. With
  // no sprite, a unit box at GetPosition stands in.
  if (_renderer && _renderer->GetSprite()) {
    const Engine::Vec2 size = _renderer->GetSprite()->Size();
    const Engine::Vec3 scale = _renderer->GetGameObject().LossyScale();
    return {_renderer->GetGameObject().Position(),
            {std::fabs(size.x * scale.x), std::fabs(size.y * scale.y), std::fabs(scale.z)}};
  }
  return {GetPosition(), {1, 1, 1}};
}

Engine::Vec3 BaseState::GetHintPosition(UI::EHintPositionType type) const {
  return GetPosition() + HintSettings.GetPosition(type);
}
Engine::Vec3 BaseState::GetFXPosition() const { return GetPosition() + FXSettings.Position; }
Engine::Vec3 BaseState::GetProgressBarPosition() const { return GetPosition() + ProgressBarSettings.Position; }
Engine::Vec3 BaseState::GetRoundProgressBarPosition() const {
  return GetPosition() + ProgressBarSettings.PositionRoundBar;
}
Engine::Vec3 BaseState::GetTaskMarkerPosition() const { return GetPosition() + TaskMarkerSettings.Position; }
Engine::Vec3 BaseState::GetCancelButtonPosition() const {
  return GetPosition() + TaskMarkerSettings.CancelButtonPosition;
}
Engine::Vec3 BaseState::GetHammerBonusIconPosition() const { return GetPosition() + HammerBonusSettings.Position; }
Engine::Vec3 BaseState::GetGoalAttentionPosition() const { return GetPosition() + GoalAttentionSettings.Position; }

Engine::Vec3 BaseState::GetOutlinePosition() const {
  Engine::Vec3 offset = OutlineSettings.Position;
  // A mirrored object needs its outline offset mirrored too: 0.5 to the right becomes 0.5 to the
  // left. The other anchors here keep their offset as authored.
  if (Component::GetGameObject().LossyScale().x < 0) offset.x = -offset.x;
  return GetPosition() + offset;
}

Engine::Vec3 BaseState::GetGamepadTargetPosition(Settings::EGamepadTargetPositionType type) const {
  return GetPosition() + GamepadTargetSetting.GetGamepadTargetPosition(type);
}

// --- hints and outline -------------------------------------------------------------------------

bool BaseState::IsShowingHint() const {
  // A hint with neither cost nor gift would have no rows, so it is not shown.
  if (!BalanceSettings || (BalanceSettings->Cost.empty() && BalanceSettings->Give.empty())) return false;
  const bool frozenFree = !_services.Aviability || _services.Aviability->IsFrozenAvailable();
  // Without the dev-mode service hints count as switched on.
  const bool hintsOff = _services.DevModeManager && _services.DevModeManager->IsTutorsAndHintsDisabled();
  return frozenFree && !hintsOff;
}

void BaseState::OnHintShown(UI::IUIHint& hint) {
  if (!BalanceSettings) return;
  // A state with both a cost and a gift passes through both blocks: the hint gets two rows and
  // ends as type Give, because that type is set last. The cost row shows the plain cost, while the
  // gift row includes the booster's extras.
  if (!BalanceSettings->Cost.empty()) {
    hint.SetType(UI::UIHintType::Require);
    hint.SetPosition(GetHintPosition(UI::EHintPositionType::Up));
    UI::UIRowDefinitionNegative row;
    row.Resources = BalanceSettings->Cost;
    hint.AddRow(row);
    hint.FitToScreen();
  }
  if (BalanceSettings->Give.empty()) return;
  hint.SetType(UI::UIHintType::Give);
  hint.SetPosition(GetHintPosition(UI::EHintPositionType::Up));
  hint.AddRow(GiveRow());
  hint.FitToScreen();
}

UI::UIRowDefinition BaseState::GiveRow() const {
  UI::UIRowDefinition row;
  // Dereferences the settings without a test, so callers must check them first, as OnHintShown
  // does.
  row.Resources = Merged(BalanceSettings->Give);
  return row;
}

bool BaseState::IsShowingOutline() const {
  const bool frozenFree = !_services.Aviability || _services.Aviability->IsFrozenAvailable();
  return IsInteractable() && frozenFree;
}

// --- bonus marks and hammer --------------------------------------------------------------------

void BaseState::StartLighting() {
  StartJolting();
  _isLight = true;
}

void BaseState::StopLighting() {
  StopJolting();
  _isLight = false;
}

bool BaseState::IsAvailableBonus() {
  // A state without a cost takes no bonus, and neither does one that is being worked on or already
  // has a bonus being applied.
  return !_isInteractaion && !_isApplyingBonus && BalanceSettings && !BalanceSettings->Cost.empty();
}

void BaseState::ApplyHammerBonus(float) {
  // Without a bonus effect the flag stays false, so Exit still plays the ordinary finish effect.
  if (!FXSettings.OnBonusApplyed) return;
  PlayEffect(FXSettings.OnBonusApplyed, GetFXPosition(), 2);
  _isIgnoreOnFinishedFX = true;
}

// --- sounds, effects, tweens -------------------------------------------------------------------

void BaseState::PlayClip(const std::string& clipName) {
  if (clipName.empty() || !_services.AudioManager || !_clips) return;
  auto found = _clips->find(clipName);
  // The name is known but its clip has not arrived yet, so the sound is skipped and not queued.
  if (found == _clips->end() || !found->second) return;
  _services.AudioManager->Play(found->second, Managers::AudioManager::EPlayMode::Single, 0, false,
                               Managers::AudioManager::EMixer::Sound, true);
}

// The caller has to keep the returned reference and hand it to StopLoopedClip, since the state
// does not remember it. It is empty when nothing was started.
Managers::AudioManager::PlayableAudioRef BaseState::PlayLoopedClip(const std::string& clipName) {
  if (clipName.empty() || !_services.AudioManager || !_clips) return {};
  auto found = _clips->find(clipName);
  if (found == _clips->end() || !found->second) return {};
  return _services.AudioManager->Play(found->second, Managers::AudioManager::EPlayMode::Loop, 0, false,
                                      Managers::AudioManager::EMixer::Sound, false);
}

void BaseState::StopLoopedClip(Managers::AudioManager::PlayableAudioRef& held) {
  if (held && _services.AudioManager) _services.AudioManager->Stop(held);
  // Cleared even if there was nothing to stop, so a second call with the same reference does
  // nothing.
  held = {};
}

void BaseState::PlayEffect(const Engine::Prefab& effect, Engine::Vec3 position, float timeout) {
  if (!effect || !_services.FXPlayer) return;
  // The provider is made from a position value, so the effect is placed by coordinates and not
  // tied to the object.
  _services.FXPlayer->Play(effect, FX::VectorPositionProvider(position), timeout);
}

bool BaseState::IsTweening() const {
  // Asks about the whole object and not one particular tween, so Punch and Rotate also give way to
  // movement started elsewhere.
  return _services.Tweens && _services.Tweens->IsTweening(Component::GetGameObject());
}

void BaseState::Punch() {
  if (!_services.Tweens || IsTweening()) return;
  Engine::GameObject& object = Component::GetGameObject();
  _services.Tweens->Complete(object, true);
  Tween::PunchScale(*_services.Tweens, object, {0.5f, {0.2f, 0.2f, 0.2f}, 10, 1});
  Tween::PunchPosition(*_services.Tweens, object, {0.5f, {0, 0.2f, 0}, 10, 1});
}

void BaseState::Rotate() {
  if (!_services.Tweens || IsTweening()) return;
  Engine::GameObject& object = Component::GetGameObject();
  _services.Tweens->Complete(object, true);
  Tween::PunchRotation(*_services.Tweens, object, {0.5f, {0, 0, 5}, 10, 1});
}

void BaseState::Jump() {
  // An object with a skeletal animation replays that instead of hopping, and never reaches the
  // tween code below, even when no entry is current.
  if (_animator && _animator->AnimationName().size() >= 2) {
    Skeleton::Entry entry = _animator->GetAnimationState().Current();
    if (!entry) return;
    if (_isInteractaion) PlayClip(AudioSettings.Interaction);
    // A looping animation is left running. A one-shot is set back almost to its start and played
    // at 1.1 speed; on completion it returns to that point and freezes with time scale 0 until the
    // next Jump.
    if (!entry.Loop()) {
      entry.SetTrackTime(0.001f);
      entry.SetTimeScale(1.1f);
      entry.AddComplete([](Skeleton::Entry done) {
        done.SetTrackTime(0.001f);
        done.SetTimeScale(0);
      });
    }
    return;
  }
  if (!_services.Tweens) return;
  // A hop in progress is left to finish, so quick hits do not stack hops or repeat the sound.
  if (_jumpTweenSequence.IsPlaying()) return;
  // Comes before Hop because Hop takes the current height as its ground level; a height read in
  // the middle of another movement would become the one it lands on.
  _services.Tweens->Complete(Component::GetGameObject(), true);
  Hop();
}

void BaseState::Hop() {
  Engine::GameObject& object = Component::GetGameObject();
  // Read once, so both halves of the hop share one ground level: from 2 the object rises to 2.3
  // and returns to 2, in 0.125 seconds each way.
  const float y = object.Position().y;
  auto setY = [&object](float value) {
    // Reads the position afresh and changes only y, so movement along x and z during the hop is
    // kept.
    Engine::Vec3 p = object.Position();
    p.y = value;
    object.SetPosition(p);
  };
  auto getY = [&object] { return object.Position().y; };
  const Engine::Handle<Engine::Object> target(&object);
  _jumpTweenSequence = _services.Tweens->CreateSequence();
  _jumpTweenSequence.SetTarget(target);
  // Sits at the head of the sequence and checks the flag when the sequence runs, not when it is
  // built.
  _jumpTweenSequence.AppendCallback([this] {
    if (_isInteractaion) PlayClip(AudioSettings.Interaction);
  });
  _jumpTweenSequence.Append(Tween::ToFloat(*_services.Tweens, target, getY, setY, y + 0.3f, 0.125f));
  _jumpTweenSequence.Append(Tween::ToFloat(*_services.Tweens, target, getY, setY, y, 0.125f));
}

void BaseState::StartJolting() {
  // Starting again while the jolt runs does nothing, so two endless sequences never compete for
  // the same rotation.
  if (!_services.Tweens || _joltingTweenSequence.IsPlaying()) return;
  Engine::GameObject& object = Component::GetGameObject();
  const Engine::Handle<Engine::Object> target(&object);
  auto get = [&object] { return object.LocalRotation().ZDegrees(); };
  auto set = [&object](float z) { object.SetLocalRotation(Engine::Quat::FromZDegrees(z)); };
  _joltingTweenSequence = _services.Tweens->CreateSequence();
  _joltingTweenSequence.SetTarget(target);
  // One cycle swings to 7 degrees, back to 0, to -7 and to 0 in four steps of 0.08 seconds, 0.32
  // in all. Ending at 0 lets the next cycle join without a jump.
  for (float z : {7.0f, 0.0f, -7.0f, 0.0f})
    _joltingTweenSequence.Append(Tween::ToFloat(*_services.Tweens, target, get, set, z, 0.08f));
  // -1 repeats without end; StopJolting is what stops it.
  _joltingTweenSequence.SetLoops(-1);
}

void BaseState::StopJolting() {
  if (!_services.Tweens || !_joltingTweenSequence.IsPlaying()) return;
  // Killed where it stands and not completed, so the tween below starts from the current angle:
  // stopped at 5 degrees, the object eases from 5 to 0 in 0.1 seconds. That tween is not kept in
  // `_joltingTweenSequence`, so a new StartJolting does not have to wait for it.
  _joltingTweenSequence.Kill(false);
  Engine::GameObject& object = Component::GetGameObject();
  Tween::ToFloat(
      *_services.Tweens, Engine::Handle<Engine::Object>(&object), [&object] { return object.LocalRotation().ZDegrees(); },
      [&object](float z) { object.SetLocalRotation(Engine::Quat::FromZDegrees(z)); }, 0.0f, 0.1f);
}

// --- authoring ---------------------------------------------------------------------------------

const Engine::FieldTable<BaseState>& BaseState::Fields() {
  // Built on the first call and shared by all states. The "BalanceSettings" key fills the name and
  // not the pointer; Construct later turns that name into the settings.
  static const Engine::FieldTable<BaseState> table{
      {"AudioSettings", &BaseState::AudioSettings},
      {"BalanceSettings", &BaseState::BalanceSettingsName},
      {"FXSettings", &BaseState::FXSettings},
      {"GoalAttentionSettings", &BaseState::GoalAttentionSettings},
      {"HammerBonusSettings", &BaseState::HammerBonusSettings},
      {"HighlightSettings", &BaseState::HighlightSettings},
      {"HintSettings", &BaseState::HintSettings},
      {"GamepadTargetSetting", &BaseState::GamepadTargetSetting},
      {"Interactable", &BaseState::Interactable},
      {"OutlineSettings", &BaseState::OutlineSettings},
      {"PathSettings", &BaseState::PathSettings},
      {"ProgressBarSettings", &BaseState::ProgressBarSettings},
      {"TaskMarkerSettings", &BaseState::TaskMarkerSettings},
  };
  return table;
}

}  // namespace Game::Entities::Interactable::States
