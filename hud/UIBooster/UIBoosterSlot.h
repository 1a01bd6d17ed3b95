#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kernel/BoosterManager/BoosterType.h"
#include "kernel/BoosterManager/IBoosterTutorialSlot.h"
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
namespace Game::Managers::BoosterManager {
class IBooster;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
}

namespace Game::UI {

class IUIIconLocator;

// One booster before a level: its icon, how many the player owns, whether it is locked for the
// level and whether it is picked for the level's start. A tap picks it or puts it back.
class UIBoosterSlot final : public Engine::Component, public IBoosterTutorialSlot {
 public:
  enum class EState : int32_t { Lock = 0, None = 1, Select = 2, Empty = 3 };
  // The image names of the template, in the order the slot takes them; "CountBack" is the key "Count".
  static constexpr const char* ImageNames[] = {"IconOn", "IconOff", "Lock", "EmptyContent", "Arrow", "CountBack"};

  void Construct(Managers::BoosterManager::IBooster& booster, ::UI::Button& button, ::UI::Text* count,
                 const std::vector<::UI::Image*>& images, Managers::SaveManager::ISaveManager& saveManager,
                 DI::SignalBus& signalBus, IUIIconLocator* iconLocator);
  void Initialize();
  void UpdateState();
  void OnSelectClick();
  // How the slot finds its booster again: the manager makes its boosters anew when the player's
  // profile changes. None once it is gone.
  void SetLookup(std::function<Managers::BoosterManager::IBooster*()> find) { _find = std::move(find); }

  Managers::BoosterManager::BoosterType GetBoosterType() const;
  ::UI::RectTransform& GetRectTransform() override;
  void SetCallback(std::function<void()> callback) override { _additionalCallback = std::move(callback); }
  EState State() const { return _state; }
  ::UI::Image* GetImage(const std::string& key) const;
  ::UI::Text* CountText() const;
  ::UI::Button* SelectButton() const;

  void OnDestroyed() override;

 private:
  void Show(const char* key, bool shown);
  void SetCount(bool shown);
  void LockState();
  void NoneState();
  void SelectState();
  void EmptyState();

  Managers::BoosterManager::IBooster* _booster = nullptr;
  Engine::Handle<Engine::Component> _countBoosters;
  DI::SignalBus* _signalBus = nullptr;
  NamedImages _images;
  Managers::SaveManager::ISaveManager* _saveManager = nullptr;
  Engine::Handle<Engine::Component> _selectButton;
  EState _state = EState::Lock;
  IUIIconLocator* _uiIconLocator = nullptr;
  std::function<void()> _additionalCallback;
  std::function<Managers::BoosterManager::IBooster*()> _find;
  Managers::BoosterManager::BoosterType _type{};
  bool Live();
  std::vector<Engine::Subscription> _clicks;
  std::vector<DI::Subscription> _subscriptions;
  Engine::LifetimeGuard _alive;
};

}  // namespace Game::UI
