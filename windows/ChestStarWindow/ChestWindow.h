#pragma once
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kernel/Chest/ChestSetItem.h"
#include "kernel/WindowManager/IWindow.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"
#include "rules/ChestManager/ChestManager.h"
#include "services/Analytics/AnalyticsEnums.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class GameObject;
class ILog;
class ITime;
}  // namespace Engine
namespace Tween {
class TweenSystem;
}
namespace UI {
class Button;
class Image;
class Text;
}  // namespace UI
namespace Skeleton {
class SkeletalView;
}
namespace Game::Analytics {
class IGameAnalyticsGroup;
}
namespace Game::FX {
class IFXChestItemManager;
class IFXDroppableItemManager;
}  // namespace Game::FX
namespace Game::Localization {
class LocalizationSystem;
}
namespace Game::Managers::CoinManager {
class CoinManager;
}
namespace Game::Managers::StarManager {
class StarManager;
}

namespace Game::UI::Windows {
class WindowCommon;
class WindowManager;
}  // namespace Game::UI::Windows

namespace Game::UI::Windows::ChestStarWindow {

// What tells the star chest's window from the level chest's.
struct ChestWindowKind {
  Analytics::EScreenType Screen = Analytics::EScreenType::ChestStar;
  Analytics::EBuyItemReason Reason = Analytics::EBuyItemReason::ChestStar;
  Managers::ChestManager::ChestManager::EChestType ChestType = Managers::ChestManager::ChestManager::EChestType::StarChest;
  // The star chest costs the full star counter, taken once the window has faded in.
  bool TakesStarPrice = true;
};

// A reward chest's window: the chest is drawn when the window shows; Open plays the chest opening
// while its items fly out into the three slots, then Get grants them (coins one by one as their
// icons reach the coin counter) and closes the window. Only Get closes it.
class ChestWindow : public Engine::Component, public IWindow, public DI::IInitializable {
 public:
  static constexpr const char* LocalKitPreffyx = "ui.window.chest.";
  static constexpr float FadeSeconds = 0.2f;
  static constexpr int SlotCount = 3;

  struct Collaborators {
    WindowManager& Windows;
    Localization::LocalizationSystem& Localization;
    DI::SignalBus& Bus;
    Analytics::IGameAnalyticsGroup* Analytics;
    Managers::StarManager::StarManager& Stars;
    Managers::ChestManager::ChestManager& Chests;
    Managers::CoinManager::CoinManager& Coins;
    // The effects live with the application and may come later than the scene: asked for when the
    // chest opens and when its coins go; none means the items show at once and the coins are paid
    // at once.
    std::function<FX::IFXChestItemManager*()> ChestItems;
    std::function<FX::IFXDroppableItemManager*()> Drops;
    Tween::TweenSystem& Tweens;
    const Engine::ITime& Time;
    Engine::ILog& Log;
  };

  // The steps of one showing.
  enum class Stage { Closed, Opening, Ready, Granted };

  ~ChestWindow() override;
  // Its template's parts: "Panel/Chest" (the chest's skeletal view), "Panel/Slots" with at least
  // three active slot rectangles below it, "Panel/OpenButton/Label" and "Panel/GetButton/Label".
  void Construct(const Collaborators& c);
  void Initialize() override;

  void Show(const std::vector<std::any>& args) override;
  void Hide() override;
  bool IsShowing() const override;
  void OnLocalize();
  void OnOpenClick();
  void OnGetClick();

  // Pays at once every coin of the last Get whose icon has not landed yet (the scene that holds the
  // coin counter is going); later landings pay nothing.
  void PayCoinsInFlight();

  Stage CurrentStage() const { return _stage; }
  const std::vector<Managers::ChestManager::ChestSetItem>& CurrentChestItems() const { return _currentChestItems; }
  const std::vector<Engine::Vec3>& SlotPositions() const { return _slotPositions; }
  ::UI::Button& OpenButton() const { return *_openButton; }
  ::UI::Button& GetButton() const { return *_getButton; }
  ::UI::Text& OpenText() const { return *_openText; }
  ::UI::Text& GetText() const { return *_getText; }
  Skeleton::SkeletalView& ChestAnimation() const { return *_chestAnimation; }

 protected:
  explicit ChestWindow(ChestWindowKind kind);

 private:
  struct CoinFlight;
  void TakeStarPrice();
  void PayCoins(int coins);
  // The chest's pictures: the image each skeletal view draws into.
  void FadeSkeletonGraphics(float alpha);

  ChestWindowKind _kind;
  std::unique_ptr<WindowCommon> _common;
  WindowManager* _windowManager = nullptr;
  Localization::LocalizationSystem* _localizationSystem = nullptr;
  DI::SignalBus* _signalBus = nullptr;
  Analytics::IGameAnalyticsGroup* _gameAnalyticsGroup = nullptr;
  Managers::StarManager::StarManager* _starManager = nullptr;
  Managers::ChestManager::ChestManager* _chestManager = nullptr;
  Managers::CoinManager::CoinManager* _coinManager = nullptr;
  std::function<FX::IFXChestItemManager*()> _chestItemManager;
  std::function<FX::IFXDroppableItemManager*()> _droppableItemManager;
  Tween::TweenSystem* _tweens = nullptr;
  Engine::ILog* _log = nullptr;
  ::UI::Button* _openButton = nullptr;
  ::UI::Button* _getButton = nullptr;
  ::UI::Text* _openText = nullptr;
  ::UI::Text* _getText = nullptr;
  Skeleton::SkeletalView* _chestAnimation = nullptr;
  Engine::GameObject* _slots = nullptr;
  std::vector<Managers::ChestManager::ChestSetItem> _currentChestItems;
  std::vector<Engine::Vec3> _slotPositions;
  bool _slotPositionsKnown = false;
  std::vector<::UI::Image*> _skeletonGraphics;
  Stage _stage = Stage::Closed;
  std::shared_ptr<CoinFlight> _coinFlight;
  // Callbacks held by the effects outlive the window: they check this first.
  std::shared_ptr<int> _life = std::make_shared<int>(0);
  DI::Subscription _localizationChanged;
};

// The active rectangles below `slots` (not `slots` itself), in hierarchy order, skipping what is
// switched off.
std::vector<Engine::GameObject*> SlotMarkers(Engine::GameObject& slots);

}  // namespace Game::UI::Windows::ChestStarWindow
