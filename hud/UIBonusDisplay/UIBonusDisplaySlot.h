#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kernel/BonusManager/BonusType.h"
#include "hud/Canvases/TemplateParts.h"
#include "platform/core/Component.h"
#include "platform/core/LifetimeGuard.h"
#include "platform/core/ListenerList.h"
#include "platform/core/Object.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace UI {
class Button;
class Image;
class Text;
}  // namespace UI
namespace Game::Managers::BonusManager {
class BonusAviabilityHandler;
class IBonus;
}  // namespace Game::Managers::BonusManager
namespace Game::Managers::AudioManager {
enum class EUIAudioClip : int32_t;
}
namespace Game::Managers::GameManager {
class IGameManager;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
}

namespace Game::FX {
class IFXBonusSlotManager;
}

namespace Game::UI {

class IUIIconLocator;

// One bonus on the HUD's bonus bar: locked below its level, ready with its count, running with its
// timer, unusable right now, or used up. A tap on a ready slot starts the bonus; a tap on a running
// hammer or cancel bonus takes it back.
class UIBonusDisplaySlot final : public Engine::Component {
 public:
  enum class EState : int32_t { Lock = 0, None = 1, Applying = 2, Empty = 3, Unaviability = 4, Blocked = 5 };
  static constexpr const char* ImageNames[] = {"IconOn", "IconOff", "IconActive", "CountContent",
                                               "Lock",   "EmptyContent", "Timer", "TimerContent"};
  static constexpr const char* ButtonNames[] = {"IconOn", "EmptyContent", "IconOff", "RaycastTarget"};

  struct Collaborators {
    IUIIconLocator& IconLocator;
    Managers::BonusManager::IBonus& Bonus;
    Managers::SaveManager::ISaveManager& SaveManager;
    DI::SignalBus& SignalBus;
    Managers::GameManager::IGameManager& GameManager;
    const Managers::BonusManager::BonusAviabilityHandler* AviabilityHandler = nullptr;
    // The bonus of this type as the bonus manager holds it now: its bonuses are made again when the
    // player's profile changes, so the slot asks for it each time. None once it is gone.
    std::function<Managers::BonusManager::IBonus*()> Find;
    // The particles over the slot while its bonus runs; none in a scope without the level's effects.
    FX::IFXBonusSlotManager* BonusSlotManager = nullptr;
  };

  void Construct(const Collaborators& collaborators, const std::vector<::UI::Image*>& images, ::UI::Text* count,
                 const std::vector<::UI::Button*>& buttons);
  void Initialize();

  void UpdateState();
  void OnSelectClick();
  Managers::BonusManager::BonusType GetBonusType() const;
  EState State() const { return _state; }
  ::UI::Image* GetImage(const std::string& name) const;
  ::UI::Text* CountText() const;

  void Update() override;
  void OnDestroyed() override;

 private:
  void DisableAll();
  // The live bonus, looked up again; false when there is none.
  bool Live();
  void Show(const char* name);
  void SetCount(bool set);
  void SetTimer(float amount);
  void LockState();
  void NoneState();
  void ApplyState();
  void EmptyState();
  void UnaviabilityState();
  void OnStopBonus(Managers::BonusManager::BonusType type);
  // The particle effect over the slot while its bonus runs.
  void ShowEffect();
  void HideEffect();
  void Sound(Managers::AudioManager::EUIAudioClip clip);

  std::unique_ptr<Collaborators> _c;
  EState _state = EState::Lock;
  Managers::BonusManager::IBonus* _bonus = nullptr;
  // Kept apart from the bonus: news of other bonuses is told apart without asking this one.
  Managers::BonusManager::BonusType _type = Managers::BonusManager::BonusType::Acceleration;
  NamedImages _images;
  Engine::Handle<Engine::Component> _countBoosters;
  std::vector<Engine::Subscription> _clicks;
  std::vector<DI::Subscription> _subscriptions;
  Engine::LifetimeGuard _alive;
};

}  // namespace Game::UI
