/*
 * Runs one showing of a reward chest as a chain of stages: Show draws the items and sets Closed, a
 * tap on Open moves to Opening, the end of the item effect to Ready, and a tap on Get to Granted.
 * Each step checks the stage first, so repeated taps and late callbacks do nothing. Construct must
 * run before the other steps, since it finds the template's parts and stores the managers. Coins
 * are paid through a shared CoinFlight, which can outlive the window and is settled early when a
 * new payment starts or the scene goes.
 */
#include "windows/ChestStarWindow/ChestWindow.h"

#include <string>

#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "frame/Localization/LocalizationSystem.h"
#include "frame/Localization/Signals/LocalizationChangedSignal.h"
#include "kernel/FXChestItem/IFXChestItemManager.h"
#include "kernel/FXDroppableItem/IFXDroppableItemManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneDataError.h"
#include "platform/di/SignalBus.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/SkeletalView.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "rules/CoinManager/CoinManager.h"
#include "rules/StarManager/StarManager.h"
#include "services/Analytics/IGameAnalyticsGroup.h"
#include "windows/WindowManager/WindowCommon.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::ChestStarWindow {

using Managers::AudioManager::EUIAudioClip;
using Managers::AudioManager::Signals::UIAudioPlaySignal;
using Managers::ChestManager::ChestSetItem;
using Managers::ChestManager::ChestSetItemType;

namespace {

// Walks depth first and adds a parent before its children. A rectangle nested in another rectangle
// counts as a marker of its own.
void CollectSlotMarkers(Engine::GameObject& parent, std::vector<Engine::GameObject*>& out) {
  for (Engine::GameObject* child : parent.Children()) {
    // Skips the whole branch: active children below a switched-off object are not counted either.
    if (!child->ActiveSelf()) continue;
    if (child->Get<::UI::RectTransform>()) out.push_back(child);
    CollectSlotMarkers(*child, out);
  }
}

}  // namespace

std::vector<Engine::GameObject*> SlotMarkers(Engine::GameObject& slots) {
  std::vector<Engine::GameObject*> markers;
  CollectSlotMarkers(slots, markers);
  return markers;
}

// The coins of one Get still on their way to the counter. The effects hold the landing callbacks;
// the window may be gone by then, so they reach the coin manager only through this.
struct ChestWindow::CoinFlight {
  Managers::CoinManager::CoinManager* Coins = nullptr;
  int Pending = 0;
  void Land() {
    // Landings that arrive after LandAll or after the window's destruction stop here, so no coin
    // is paid twice.
    if (!Coins || Pending <= 0) return;
    --Pending;
    Coins->Increase(1, true);
  }
  // Pays the rest in one sum: with 50 coins sent and 20 landed, it adds 30. Clearing both fields
  // then makes later landings and a second LandAll do nothing.
  void LandAll() {
    if (Coins && Pending > 0) Coins->Increase(Pending, true);
    Pending = 0;
    Coins = nullptr;
  }
};

ChestWindow::ChestWindow(ChestWindowKind kind) : _kind(kind) {}

ChestWindow::~ChestWindow() {
  // The coin manager may be gone before the window: no landing reaches it from now on.
  if (_coinFlight) _coinFlight->Coins = nullptr;
}

// Finds the parts and checks the slots before registering the window, so a faulty template throws
// before the window manager knows of it.
void ChestWindow::Construct(const Collaborators& c) {
  _windowManager = &c.Windows;
  _localizationSystem = &c.Localization;
  _signalBus = &c.Bus;
  _gameAnalyticsGroup = c.Analytics;
  _starManager = &c.Stars;
  _chestManager = &c.Chests;
  _coinManager = &c.Coins;
  // Only the lookup functions are stored here; they are called when the chest opens and when its
  // coins go.
  _chestItemManager = c.ChestItems;
  _droppableItemManager = c.Drops;
  _tweens = &c.Tweens;
  _log = &c.Log;
  _common = std::make_unique<WindowCommon>(GetGameObject(), c.Tweens, c.Bus, c.Time);
  auto& w = *_common;
  _chestAnimation = &w.Require<Skeleton::SkeletalView>("Panel/Chest", "SkeletalView");
  _slots = &w.Require<::UI::RectTransform>("Panel/Slots", "RectTransform").GetGameObject();
  _openButton = &w.Require<::UI::Button>("Panel/OpenButton", "Button");
  _getButton = &w.Require<::UI::Button>("Panel/GetButton", "Button");
  _openText = &w.Require<::UI::Text>("Panel/OpenButton/Label", "Text");
  _getText = &w.Require<::UI::Text>("Panel/GetButton/Label", "Text");
  const size_t markers = SlotMarkers(*_slots).size();
  // More than three markers are accepted, and OnOpenClick then passes all their positions to the
  // effect.
  if (markers < SlotCount) {
    std::string name = GetGameObject().Name();
    // Drops the seven characters of "(Clone)" so the error names the template: "Chest(Clone)"
    // becomes "Chest".
    if (name.ends_with("(Clone)")) name.resize(name.size() - 7);
    throw Engine::SceneDataError("window template " + name + ": \"Panel/Slots\" holds " + std::to_string(markers) +
                                 " slot markers, the chest needs " + std::to_string(SlotCount));
  }

  w.Register(c.Windows, *this);
  w.AddButton(*_openButton, [this] { OnOpenClick(); });
  w.AddButton(*_getButton, [this] { OnGetClick(); });
  _localizationChanged = c.Bus.Subscribe<Localization::Signals::LocalizationChangedSignal>([this] { OnLocalize(); });
  // Collected once for the fades; a skeletal view without an Image on its own object is left out.
  for (Skeleton::SkeletalView* view : GetGameObject().GetAllInChildren<Skeleton::SkeletalView>(true))
    if (auto* image = view->GetGameObject().Get<::UI::Image>()) _skeletonGraphics.push_back(image);
  // Fills the labels now, as the subscription only reports later language changes.
  OnLocalize();
}

void ChestWindow::Initialize() { GetGameObject().SetActive(false); }

void ChestWindow::OnLocalize() {
  _openText->SetText(_localizationSystem->_(std::string(LocalKitPreffyx) + "open"));
  _getText->SetText(_localizationSystem->_(std::string(LocalKitPreffyx) + "get"));
}

// Puts the window back to its first stage, whatever the last showing left behind. The arguments
// are ignored: the chest's kind decides what is drawn.
void ChestWindow::Show(const std::vector<std::any>&) {
  _common->ScreenVisit(_gameAnalyticsGroup, _kind.Screen);
  _getButton->GetGameObject().SetActive(false);
  _openButton->GetGameObject().SetActive(true);
  // Also cancels an item effect still running from an earlier showing: its callback finds Closed
  // and does nothing.
  _stage = Stage::Closed;
  _chestAnimation->GetAnimationState().Play("animation2", false);
  FadeSkeletonGraphics(1);
  // Stays empty for a chest without a price.
  std::function<void()> fadedIn;
  if (_kind.TakesStarPrice) fadedIn = [this] { TakeStarPrice(); };
  _common->Open(FadeSeconds, std::move(fadedIn));
  // Any type other than StarChest draws the level chest, so a new type needs its own branch here.
  _currentChestItems = _kind.ChestType == Managers::ChestManager::ChestManager::EChestType::StarChest
                           ? _chestManager->GetStarChest()
                           : _chestManager->GetLevelChest();
}

// Reads the price when the fade-in ends, not when the window is shown. The price is the counter's
// maximum, so a counter at 19 of 20 pays nothing and only logs a warning.
void ChestWindow::TakeStarPrice() {
  const int32_t price = _starManager->GetMaxCount();
  // Only a full counter opens the star chest; a window shown some other way takes nothing rather
  // than a price the counter cannot pay.
  if (!_starManager->HasCount(price)) {
    _log->WarningF("{}: the star counter holds {} of the chest's {} stars; none taken", GetGameObject().Name(),
                   _starManager->GetCount(), price);
    return;
  }
  _starManager->Decrease(price);
}

void ChestWindow::FadeSkeletonGraphics(float alpha) {
  for (::UI::Image* image : _skeletonGraphics) {
    // Completes the image's earlier tween first, so that a Hide soon after a Show does not leave
    // two fades writing the same alpha.
    _tweens->Complete(*image, false);
    Tween::ToFloat(
        *_tweens, *image, [](const ::UI::Image& i) { return i.GetColor().a; },
        [](::UI::Image& i, float a) {
          // Reads the current colour at each step and replaces only its alpha, so the tint is
          // kept.
          Engine::Color color = i.GetColor();
          color.a = a;
          i.SetColor(color);
        },
        alpha, FadeSeconds);
  }
}

void ChestWindow::Hide() {
  _common->ScreenSpentTime(_gameAnalyticsGroup, _kind.Screen);
  FadeSkeletonGraphics(0);
  _common->Close(FadeSeconds);
}

// False until Construct has made the common part.
bool ChestWindow::IsShowing() const { return _common && _common->IsShowing(); }

void ChestWindow::OnOpenClick() {
  if (_stage != Stage::Closed) return;
  // Set before the effect starts, because ready acts only in Opening and may run within this same
  // call.
  _stage = Stage::Opening;
  _signalBus->Fire(UIAudioPlaySignal{EUIAudioClip::ChestOpen});
  auto& track = _chestAnimation->GetAnimationState();
  track.Play("animation", false);
  // The looping idle waits behind the opening animation, which plays once.
  track.Queue("idle", true, 0);
  // Measured once: the slots do not move while the window lives.
  if (!_slotPositionsKnown) {
    for (Engine::GameObject* marker : SlotMarkers(*_slots)) _slotPositions.push_back(marker->Position());
    _slotPositionsKnown = true;
  }
  _openButton->GetGameObject().SetActive(false);
  // A weak pointer to a member that dies with the window; a shared one would keep the check true
  // for ever.
  std::weak_ptr<int> life = _life;
  auto ready = [this, life] {
    // The life check must come first: once it has expired, reading _stage would touch a destroyed
    // window.
    if (life.expired() || _stage != Stage::Opening) return;
    _stage = Stage::Ready;
    _getButton->GetGameObject().SetActive(true);
  };
  FX::IFXChestItemManager* items = _chestItemManager ? _chestItemManager() : nullptr;
  // An empty chest has nothing to fly out.
  if (!items || _currentChestItems.empty()) {
    // Goes straight to Ready; otherwise the Get button would stay hidden, and with it the only way
    // to close the window.
    ready();
    return;
  }
  items->SpawnItem(_chestAnimation->GetGameObject().Position(), _currentChestItems, _slotPositions, ready);
}

void ChestWindow::OnGetClick() {
  // The window stays clickable while it fades out: a second tap grants nothing.
  if (_stage != Stage::Ready) return;
  _stage = Stage::Granted;
  // Taken out of the member before anything else runs, so the window no longer holds granted items
  // while the list is still at hand for the coin count below.
  const std::vector<ChestSetItem> items = std::move(_currentChestItems);
  _currentChestItems.clear();
  _chestManager->ApplyChest(items, _kind.ChestType);
  if (FX::IFXChestItemManager* shown = _chestItemManager ? _chestItemManager() : nullptr) shown->Reset();
  _windowManager->Hide(*this);
  int coins = 0;
  // Adds up all coin entries: items of 50 and 20 coins give one payment of 70. Other item types
  // are left to ApplyChest.
  for (const ChestSetItem& item : items)
    if (item.ItemType == ChestSetItemType::Coin) coins += item.Count;
  if (coins > 0) PayCoins(coins);
}

// Expects a positive count, which OnGetClick checks. Analytics gets the full sum at once, while
// the counter rises coin by coin.
void ChestWindow::PayCoins(int coins) {
  _signalBus->Fire(UIAudioPlaySignal{EUIAudioClip::MenuGemFlying});
  if (_gameAnalyticsGroup) _gameAnalyticsGroup->CurrencyForFree(coins, _kind.Reason);
  // A Get before the last one's coins all landed: those are paid now.
  if (_coinFlight) _coinFlight->LandAll();
  // A new object for each payment, so late landings of the previous one cannot lower this one's
  // Pending.
  _coinFlight = std::make_shared<CoinFlight>(CoinFlight{_coinManager, coins});
  std::shared_ptr<CoinFlight> flight = _coinFlight;
  FX::IFXDroppableItemManager* drops = _droppableItemManager ? _droppableItemManager() : nullptr;
  if (!drops) {
    // One Land for each coin brings Pending to zero, just as the effect's landings would.
    for (int i = 0; i < coins; ++i) flight->Land();
    return;
  }
  // The callback holds the flight and not the window, so coins can go on landing after the window
  // has closed.
  drops->DropCoins(_getButton->GetGameObject().Position(), coins, [flight] { flight->Land(); }, {});
}

// Safe to repeat, and does nothing when no coins were ever paid.
void ChestWindow::PayCoinsInFlight() {
  if (_coinFlight) _coinFlight->LandAll();
}

}  // namespace Game::UI::Windows::ChestStarWindow
