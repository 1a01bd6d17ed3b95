#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kernel/Interactable/IAudioSettingsProvider.h"
#include "kernel/BonusManager/IHammerBonusProvider.h"
#include "kernel/BoosterManager/IBoosterProvider.h"
#include "kernel/Interactable/IBalanceSettingsProvider.h"
#include "kernel/Interactable/IBonusEffectProvider.h"
#include "kernel/Interactable/IBounds.h"
#include "kernel/Interactable/IFXSettingsProvider.h"
#include "kernel/Interactable/IFocusableState.h"
#include "kernel/Interactable/IGamepadTargetState.h"
#include "kernel/Interactable/IGoalAttentionSettingsProvider.h"
#include "kernel/Interactable/IInteractableTarget.h"
#include "kernel/Interactable/IOutlineProvider.h"
#include "kernel/Interactable/IPathSettingsProvider.h"
#include "kernel/Interactable/IPlayerNotifyController.h"
#include "kernel/Interactable/IProgressBarSettingsProvider.h"
#include "kernel/Interactable/IRecArrowPositionProvider.h"
#include "kernel/Interactable/IState.h"
#include "kernel/Interactable/ITaskMarkerPositionProvider.h"
#include "kernel/Interactable/ITaskStateProvider.h"
#include "kernel/Interactable/IWinProvider.h"
#include "kernel/Interactable/IWorkedState.h"
#include "kernel/Interfaces/IResourceProvider.h"
#include "kernel/Settings/AudioSettings.h"
#include "kernel/Settings/FXSettings.h"
#include "kernel/Settings/GamepadTargetSettings.h"
#include "kernel/Settings/GoalAttentionSettings.h"
#include "kernel/Settings/HammerBonusSettings.h"
#include "kernel/Settings/HighlightSettings.h"
#include "kernel/UIHint/UIRowDefinition.h"
#include "kernel/Settings/HintSettings.h"
#include "kernel/Settings/IGamepadTargetProvider.h"
#include "kernel/Settings/OutlineSettings.h"
#include "kernel/Settings/PathSettings.h"
#include "kernel/Settings/ProgressBarSettings.h"
#include "kernel/Settings/TaskMarkerSettings.h"
#include "kernel/UIHint/IHintProvider.h"
#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/Subscription.h"
#include "platform/di/SignalBus.h"
#include "platform/tween/Sequence.h"

namespace Audio {
class AudioClip;
}
namespace Render {
class SpriteRenderer;
}
namespace Skeleton {
class SkeletalView;
}
namespace Tween {
class TweenSystem;
}
namespace Game::FX {
class IFXDropResourcesManager;
class IFXFloatingResourcesManager;
class IFXPlayer;
}  // namespace Game::FX
namespace Game::Helpers::DevModeManager {
class IDevModeSwitches;
}
namespace Game::Managers::AudioManager {
class AudioManager;
class IAudioLoader;
class PlayableAudioRef;
}  // namespace Game::Managers::AudioManager
namespace Game::Managers::GameItemManager {
class IGameItemSpawner;
}
namespace Game::Managers::ResourceManager {
class ResourceManager;
}
namespace Game::Managers::SceneManager {
class SceneManager;
}
namespace Game::Managers::SpellManager {
class SpellManager;
}
namespace Game::Entities::Settings {
struct BalanceSettings;
}
namespace Game::Entities::Interactable {
class AviabilityHandler;
class MaterialAnimator;
namespace Interfaces {
class IPathController;
}
}  // namespace Game::Entities::Interactable

namespace Game::Entities::Interactable::States {

// The collaborators of a state, all taken from the object's scope; any may be missing, and what
// needs it is skipped.
struct BaseStateServices {
  Managers::AudioManager::AudioManager* AudioManager = nullptr;
  Managers::AudioManager::IAudioLoader* AudioLoader = nullptr;
  AviabilityHandler* Aviability = nullptr;
  FX::IFXDropResourcesManager* FXDropResourcesManager = nullptr;
  FX::IFXFloatingResourcesManager* FXFloatingResourcesManager = nullptr;
  FX::IFXPlayer* FXPlayer = nullptr;
  Managers::GameItemManager::IGameItemSpawner* GameItemSpawner = nullptr;
  Helpers::DevModeManager::IDevModeSwitches* DevModeManager = nullptr;
  MaterialAnimator* Materials = nullptr;
  Interfaces::IPathController* PathController = nullptr;
  Managers::ResourceManager::ResourceManager* ResourceManager = nullptr;
  DI::SignalBus* SignalBus = nullptr;
  Managers::SpellManager::SpellManager* SpellManager = nullptr;
  Tween::TweenSystem* Tweens = nullptr;
  Managers::SceneManager::SceneManager* SceneManager = nullptr;
};

// The base of every object state: a component on one child of its object, holding the state's
// authored settings records. It answers what the object's facade forwards while it is current
// (anchors, availability, costs and yields, task parameters) and gives the default reactions to a
// worker's work, the hammer, boosters and player feedback (hops, punches, jolting). Families
// override the virtual operations.
class BaseState : public Engine::Component,
                  public Context::IInjectable,
                  public IState,
                  public IFocusableState,
                  public IGamepadTargetState,
                  public Interfaces::IBalanceSettingsProvider,
                  public Interfaces::IAudioSettingsProvider,
                  public Interfaces::IPathSettingsProvider,
                  public IInteractableTarget,
                  public Game::Interfaces::IResourceProvider,
                  public IPlayerNotifyController,
                  public Interfaces::IBounds,
                  public UI::IHintProvider,
                  public Interfaces::IFXSettingsProvider,
                  public Interfaces::IProgressBarSettingsProvider,
                  public Interfaces::ITaskMarkerPositionProvider,
                  public Interfaces::IBonusEffectProvider,
                  public Managers::BonusManager::IHammerBonusProvider,
                  public Interfaces::IGoalAttentionSettingsProvider,
                  public Interfaces::IOutlineProvider,
                  public Managers::BoosterManager::IBoosterProvider,
                  public Interfaces::ITaskStateProvider,
                  public Interfaces::IWinProvider,
                  public Settings::IGamepadTargetProvider,
                  public Interfaces::IRecArrowPositionProvider,
                  public IWorkedState {
 public:
  using ResourceStacks = std::vector<ResourceStack>;

  BaseState();
  ~BaseState() override;

  // Authored records. The balance asset is shared by every state that names it; none on a state
  // that takes no orders.
  Settings::AudioSettings AudioSettings;
  const Settings::AudioSettings& GetAudioSettings() const override { return AudioSettings; }
  std::shared_ptr<const Settings::BalanceSettings> BalanceSettings;
  // The authored asset name; Construct finds the asset through the scope's registry.
  std::string BalanceSettingsName;
  Settings::FXSettings FXSettings;
  Settings::GoalAttentionSettings GoalAttentionSettings;
  Settings::HammerBonusSettings HammerBonusSettings;
  Settings::HighlightSettings HighlightSettings;
  Settings::HintSettings HintSettings;
  Settings::GamepadTargetSettings GamepadTargetSetting;
  // The state takes orders at all.
  bool Interactable = true;
  Settings::OutlineSettings OutlineSettings;
  Settings::PathSettings PathSettings;
  Settings::ProgressBarSettings ProgressBarSettings;
  Settings::TaskMarkerSettings TaskMarkerSettings;

  // Takes the services from the scope, then as Construct below.
  void Construct(DI::Resolver& resolver) override;
  // Stores the services. When the scene manager has initialised, an interactable state without a
  // balance asset logs "Balance settings is null on "<parent>/<state>"". Caches the first renderer
  // of the state's objects and the skeletal view on its own object.
  void Construct(const BaseStateServices& services);
  // The message of Construct's check.
  static std::string BalanceSettingsMissingMessage(const std::string& parentName, const std::string& stateName);

  // IState
  void Init() override { ReinitPosition(); }
  // Attaches or detaches the object as PathSettings say, and re-arms the finish effect.
  void Enter() override;
  void Tick() override {}
  // Plays the finish effect unless the hammer struck.
  void Exit() override;
  Engine::GameObject* GetGameObject() const override { return &Component::GetGameObject(); }
  // The cached position, or the live one while the cache is (0, 0, 0).
  Engine::Vec3 GetPosition() const override;
  // Caches the current world position.
  void ReinitPosition() override;
  // Whether the stage blocks its object's waypoint while current.
  void SetPathAttached(bool isAttached) override { PathSettings.Attached = isAttached; }

  // IFocusableState
  bool IsAuthoredInteractable() const override { return Interactable; }
  bool IsAttachedToPath() const override { return PathSettings.Attached; }
  bool IsGamepadTargetPathAvailable() const override;
  bool IsLightRealAvailable() const override;

  // IBalanceSettingsProvider, IPathSettingsProvider
  // Final, so the slot below never misses a stage that answers otherwise.
  const Settings::BalanceSettings* GetBalanceSettings() const final { return BalanceSettings.get(); }
  const std::shared_ptr<const Settings::BalanceSettings>* GetBalanceSettingsSlot() const final {
    return &BalanceSettings;
  }
  const Settings::PathSettings& GetPathSettings() const override { return PathSettings; }

  // IInteractableTarget
  void OnInteractionStarted() override;
  void OnInteractionProcessed(const std::string& animationEvent) override;
  void OnInteractionFinished(int multiplier) override;
  // Interactable and not frozen.
  bool IsInteractable() const override;
  bool IsAvailable() const override;
  bool IsPathAvailable() const override;
  bool IsAvailableForDeadlockManager() const override { return IsAvailable(); }
  bool IsInteractableOrWorking() const override { return IsInteractable(); }
  bool IsInteractableOrWorkingForDeadlockManager() const override { return IsInteractableOrWorking(); }
  Engine::GameObject& GetSceneObject() override { return Component::GetGameObject(); }
  bool IsProvideCustomPipeline() const override { return false; }
  // Only families that provide a pipeline may be asked: throws std::logic_error.
  void ProvisionCustomPipeline(AI::AIController& aiController, Managers::TaskManager::Task& task,
                               Workers::IAIFacade& aiFacade, float multiplier, bool isPrimaryMode) override;
  void OnInteractionCancelled() override { _isInteractaion = false; }
  bool IsLightAvailable() const override { return true; }
  bool IsInteractaion() const override { return _isInteractaion; }

  // IResourceProvider. Authored stacks come out as copies.
  ResourceStacks GetProvidedResources() override;
  ResourceStacks GetProvidedResourcesForDeadlockManager() override { return GetProvidedResources(); }
  // Copies of the yield with the additional stacks merged in.
  ResourceStacks GetProvidedResourcesWithAdditional() override;
  Game::Interfaces::DropResources GetDropResources() override;

  // IPlayerNotifyController
  void NotifyStartTask() override { Jump(); }
  void NotifyPathBlocked() override { Jump(); }
  void NotifyCanProvideResources(bool softMode) override;
  void NotifyFailedTask(Managers::TaskManager::ETaskFailedReason) override { Jump(); }
  void NotifyHighlightGoal() override;
  const Settings::HighlightSettings* GetHighlightSettings() const override { return &HighlightSettings; }

  // Anchors: the position plus the matching authored offset.
  Interfaces::Bounds GetBounds() const override;
  Engine::Vec3 GetHintPosition(UI::EHintPositionType type) const override;
  Engine::Vec3 GetFXPosition() const override;
  float GetPauseEffect() const override { return FXSettings.PauseEffect; }
  Engine::Vec3 GetProgressBarPosition() const override;
  Engine::Vec3 GetRoundProgressBarPosition() const override;
  Engine::Vec3 GetTaskMarkerPosition() const override;
  Engine::Vec3 GetCancelButtonPosition() const override;
  Engine::Vec3 GetHammerBonusIconPosition() const override;
  Engine::Vec3 GetGoalAttentionPosition() const override;
  Settings::ScaleSettings GetScaleSettings() const override { return GoalAttentionSettings.ScaleSettings; }
  // Always the Normal factor, whatever the size (the facade reads its own).
  float GetScaleSettingsParam() const override { return Settings::ScaleParamState::Normal; }
  const Settings::OutlineSettings* GetOutlineSettings() const override { return &OutlineSettings; }
  // The outline's x offset follows the object's horizontal mirroring.
  Engine::Vec3 GetOutlinePosition() const override;
  Engine::Vec3 GetGamepadTargetPosition(Settings::EGamepadTargetPositionType type) const override;
  // The hint offset of that side alone.
  Engine::Vec3 GetRecArrowPosition(UI::EHintPositionType type) const override {
    return HintSettings.GetPosition(type);
  }

  // Hints
  bool IsShowingHint() const override;
  void OnHintShown(UI::IUIHint& hint) override;

  // Outline
  bool IsShowingOutline() const override;
  bool IsCheckPath() const override { return true; }

  // Bonus marks
  void StartLightRestorable() override {}
  void StopLightRestorable() override {}
  void StartLighting() override;
  void StopLighting() override;
  bool IsLight() const override { return _isLight; }
  bool IsLightRestorable() const override { return _isLightRestorable; }

  // Hammer
  bool IsAvailableBonus() override;
  void ApplyHammerBonus(float multiplier) override;
  void SetApplyingBonus(bool flag) override { _isApplyingBonus = flag; }

  // Boosters: StartPack keeps, of the given stacks, those of a type the state yields.
  void AppliedBooster(Managers::BoosterManager::BoosterType boosterType,
                      const std::vector<Managers::BoosterManager::BoosterArgument>& args) override;

  // ITaskStateProvider
  bool IsAllWorkersAtOnce() const override { return true; }
  Managers::CancelManager::ECancelCommandType GetCancelType() const override {
    return Managers::CancelManager::ECancelCommandType::Task;
  }
  bool IsCheckPathToTarget() const override { return true; }

  // IWinProvider: the yield when the state costs nothing.
  ResourceStacks GetGiveResources() override;
  void ToEndState() override {}

  // Feedback tweens on the state's own object.
  virtual void Punch();
  virtual void Rotate();
  virtual void Jump();
  // The hop itself: up 0.3 and back in a quarter second, with the interaction sound while worked.
  void Hop();
  virtual void StartJolting();
  virtual void StopJolting();

  // The gamepad target frame's flashing.
  void StartFlashig() override;
  void StopFlashig() override;
  const Settings::GamepadTargetSettings* GetGamepadTargetSetting() const override;

  // Every authored field by its name (the records as objects, "BalanceSettings" by asset name is
  // read by the registration, which resolves it).
  static const Engine::FieldTable<BaseState>& Fields();

 protected:
  // The hint's row of what the object gives.
  virtual UI::UIRowDefinition GiveRow() const;
  // Gives `resources` to the stock: the base and the additional amounts as two pushes, flying as
  // plain and golden icons, and one rising label of the sums.
  void DropResources(const ResourceStacks& resources);
  // Copies of `stacks`, each with the count of the first additional stack of its type added (none
  // for a type without one).
  ResourceStacks Merged(const ResourceStacks& stacks) const;
  // Once through the sound player, paused with the game; nothing for an empty or unloaded clip.
  void PlayClip(const std::string& clipName);
  // The clip looping through the sound mixer until StopLoopedClip (which also drops the player);
  // nothing for an empty or unloaded clip.
  Managers::AudioManager::PlayableAudioRef PlayLoopedClip(const std::string& clipName);
  void StopLoopedClip(Managers::AudioManager::PlayableAudioRef& held);
  // The effect at `position` with `timeout` (0: none); nothing for an empty template.
  void PlayEffect(const Engine::Prefab& effect, Engine::Vec3 position, float timeout);
  // Any tween is running on the state's object.
  bool IsTweening() const;
  // Subscribes on the object's bus for as long as this component lives: the subscription ends when
  // the component is destroyed, so no handler outlives its state. Nothing without a bus.
  template <typename S, typename F>
  void Listen(F&& handler) {
    if (_services.SignalBus) _subscriptions.push_back(_services.SignalBus->Subscribe<S>(std::forward<F>(handler)));
  }
  // Ends the state's subscriptions.
  void OnDestroyed() override { _subscriptions.clear(); }

  BaseStateServices _services;
  ResourceStacks _additionalResourceStacks;
  Skeleton::SkeletalView* _animator = nullptr;
  Engine::Vec3 _initializePosition;
  bool _isAdditionalResources = false;
  bool _isApplyingBonus = false;
  bool _isIgnoreOnFinishedFX = false;
  bool _isInteractaion = false;
  Tween::Sequence _joltingTweenSequence;
  Tween::Sequence _jumpTweenSequence;
  Render::SpriteRenderer* _renderer = nullptr;
  bool _isLight = false;
  bool _isLightRestorable = false;

 private:
  std::shared_ptr<std::map<std::string, std::shared_ptr<const ::Audio::AudioClip>>> _clips;
  std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace Game::Entities::Interactable::States
