/*
 * Fills, places and fades one tooltip panel in answer to signals. Construct stores the services,
 * hides the panel and listens only for game state changes; the first PreGameplay leads to
 * Initialize, which adds the language, show and hide subscriptions and looks up the panel's rect
 * and canvas group. A show signal runs ChangePosition, which sets text, anchors and position and
 * ends in Show; a hide signal runs Hide. Both fades work on the same canvas group, so each kills
 * the tweens on it before starting its own.
 */
#include "hud/Tooltips/UITooltipWindow.h"

#include <algorithm>
#include <cctype>

#include "frame/Cameras/CameraManager.h"
#include "frame/Cameras/MainCamera.h"
#include "frame/Localization/LocalizationSystem.h"
#include "frame/Localization/Signals/LocalizationChangedSignal.h"
#include "hud/Tooltips/Signals/TooltipSignals.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneDataError.h"
#include "platform/di/SignalBus.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Game::UI::Tooltip {

namespace {
using Managers::GameManager::GameState;

// Length of each fade's first step, which brings alpha to that fade's starting value whatever an
// interrupted fade left behind.
constexpr float SnapSeconds = 0.001f;
constexpr float ShowSeconds = 0.2f;
constexpr float HideSeconds = 0.15f;
// Beside a HUD element: left of one on the right half, right of one on the left half, lower for
// the elements along the top edge.
constexpr float TopRowHeight = 4.5f;
constexpr Engine::Vec3 RightHalfOffset{-1.8f, 0.8f, 0};
constexpr Engine::Vec3 TopLeftOffset{2.5f, 0.85f, 0};
constexpr Engine::Vec3 LowerLeftOffset{1.2f, -0.4f, 0};

::UI::Canvas* RootCanvasOf(Engine::GameObject& object) {
  ::UI::Canvas* root = nullptr;
  // Goes on to the topmost parent instead of stopping at the first hit, so with nested canvases
  // the outermost one is returned.
  for (Engine::GameObject* o = &object; o; o = o->Parent())
    if (auto* c = o->Get<::UI::Canvas>()) root = c;
  return root;
}
}  // namespace

const Engine::FieldTable<UITooltipWindow>& UITooltipWindow::Fields() {
  static const Engine::FieldTable<UITooltipWindow> table{{"_tooltipObject", &UITooltipWindow::_tooltipObject},
                                                         {"_infoText", &UITooltipWindow::_infoText}};
  return table;
}

UITooltipWindow::~UITooltipWindow() = default;

void UITooltipWindow::Construct(Localization::LocalizationSystem& localizationSystem, DI::SignalBus& signalBus,
                                Managers::CameraManager::CameraManager& cameraManager) {
  // Checked before anything is stored or subscribed, so a badly authored panel leaves no handler
  // behind.
  if (!_tooltipObject.Get() || !_infoText.Get())
    throw Engine::SceneDataError("tooltip panel " + GetGameObject().Path() + ": \"_tooltipObject\" and a Text as \"_infoText\" are needed");
  _localizationSystem = &localizationSystem;
  SetSignalBus(signalBus);
  _cameraManager = &cameraManager;
  _tooltipObject->SetActive(false);
  _gameStateSubscription = signalBus.Subscribe<Managers::GameManager::Signals::GameStateChangedSignal>(
      [this](const Managers::GameManager::Signals::GameStateChangedSignal& s) { OnGameStateChanged(s.NewGameState); });
}

void UITooltipWindow::OnGameStateChanged(GameState newState) {
  // Each PreGameplay comes through here; the flag in Initialize keeps the later ones from
  // subscribing twice. The state itself is recorded on every change, as ChangePosition compares it
  // with Gameplay.
  if (newState == GameState::PreGameplay) Initialize();
  _currentGameState = newState;
}

void UITooltipWindow::Initialize() {
  if (_isInitialized) return;
  auto& bus = *_signalBus;
  _subscriptions.push_back(
      bus.Subscribe<Localization::Signals::LocalizationChangedSignal>([this](const auto&) { Localize(); }));
  _subscriptions.push_back(
      bus.Subscribe<Signals::ShowTooltipSignal>([this](const Signals::ShowTooltipSignal& s) { ChangePosition(s); }));
  _subscriptions.push_back(bus.Subscribe<Signals::HideTooltipSignal>([this](const auto&) { Hide(); }));
  // Both may be null: without a rect the anchors stay as authored, without a canvas group the
  // panel is switched on and off with no fade.
  _tooltipRect = _tooltipObject->Get<::UI::RectTransform>();
  _tooltipCanvasGroup = _tooltipObject->Get<::UI::CanvasGroup>();
  _isInitialized = true;
}

::UI::RectTransform* UITooltipWindow::TooltipRect() const {
  return static_cast<::UI::RectTransform*>(_tooltipRect.Get());
}

::UI::CanvasGroup* UITooltipWindow::TooltipCanvasGroup() const {
  return static_cast<::UI::CanvasGroup*>(_tooltipCanvasGroup.Get());
}

// Builds the key from the kept id, so a language change can redo the text of an open tooltip: an
// id given as "Hammer" is looked up as "ui.window.tooltip.hammer".
void UITooltipWindow::Localize() {
  if (auto* text = _infoText.Get()) text->SetText(_localizationSystem->_(std::string(LocalKitPrefix) + _tooltipPrefix));
}

void UITooltipWindow::ChangePosition(const Signals::ShowTooltipSignal& signal) {
  // Returns before the id is stored, so a refused HUD tooltip leaves the panel's text and place
  // untouched.
  if (!signal.IsGlobalCanvas && _currentGameState != GameState::Gameplay) return;
  Engine::GameObject* panel = _tooltipObject.Get();
  if (!panel) return;
  _tooltipPrefix = signal.SignalTooltipId;
  // The parameter is unsigned char because std::tolower is undefined for negative values other
  // than EOF, which a plain char can hold.
  std::transform(_tooltipPrefix.begin(), _tooltipPrefix.end(), _tooltipPrefix.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  Localize();
  Engine::Vec3 p{signal.SignalTooltipPosition.x, signal.SignalTooltipPosition.y, 0};
  ::UI::RectTransform* rect = TooltipRect();
  // Gives both anchors the same point, so the panel keeps its own size and does not stretch with
  // its parent.
  auto place = [rect](Engine::Vec2 anchor, Engine::Vec2 pivot) {
    if (!rect) return;
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetPivot(pivot);
  };
  if (signal.IsGlobalCanvas) {
    // Already a point of the global canvas.
    place({0.5f, 0.5f}, {0.5f, 0});
  } else {
    // Exactly (0, 0) means the centre: no offset is added and _offset keeps its previous value.
    if (p.x == 0 && p.y == 0) {
      place({0.5f, 0.5f}, {0.5f, 0.5f});
    } else {
      if (p.x >= 0) {
        place({1, 1}, {1, 1});
        _offset = RightHalfOffset;
      } else {
        place({0, 1}, {0, 1});
        // Worked through: (-3, 5) lies above 4.5 and becomes (-0.5, 5.85), while (-3, 2) becomes
        // (-1.8, 1.6).
        _offset = p.y > TopRowHeight ? TopLeftOffset : LowerLeftOffset;
      }
      // Added before the projection, so the offset is in world units and its size on the screen
      // follows the camera.
      p = p + _offset;
    }
    // A HUD element's world point, seen through the world camera, is a point of the screen.
    Render::Camera* camera = _cameraManager->GetMainCamera().GetView();
    ::UI::Canvas* canvas = RootCanvasOf(*panel);
    if (camera && canvas) {
      const Engine::Vec2 screen = camera->WorldToScreen(p, canvas->Screen());
      p = {screen.x, screen.y, 0};
    }
  }
  panel->SetPosition(p);
  Show();
}

void UITooltipWindow::Show() {
  Engine::GameObject* panel = _tooltipObject.Get();
  if (!panel) return;
  panel->SetActive(true);
  ::UI::CanvasGroup* group = TooltipCanvasGroup();
  if (!group) return;
  // Also stops a running Hide, whose closing callback would otherwise switch the panel off in the
  // middle of this fade.
  _tweens.Kill(*group);
  _fade = _tweens.CreateSequence();
  _fade.Append(Tween::ToFloat(_tweens, *group, &::UI::CanvasGroup::Alpha, &::UI::CanvasGroup::SetAlpha, 0.0f, SnapSeconds))
      .Append(Tween::ToFloat(_tweens, *group, &::UI::CanvasGroup::Alpha, &::UI::CanvasGroup::SetAlpha, 1.0f, ShowSeconds));
  // Makes the group the target of the sequence as a whole, so that Kill(*group) in a later Show or
  // Hide finds it.
  _fade.SetTarget(Engine::Handle<Engine::Object>(group));
}

void UITooltipWindow::Hide() {
  ::UI::CanvasGroup* group = TooltipCanvasGroup();
  if (!group) {
    if (auto* panel = _tooltipObject.Get()) panel->SetActive(false);
    return;
  }
  _tweens.Kill(*group);
  // The callback holds a copy of the handle and not this window, and asks it at the end of the
  // fade whether the panel still exists.
  Engine::Handle<Engine::GameObject> panel = _tooltipObject;
  _fade = _tweens.CreateSequence();
  // Starts from full alpha: a panel caught at 0.4 first goes to 1 in 0.001 s, then falls to 0 in
  // 0.15 s. Only after that is it made inactive.
  _fade.Append(Tween::ToFloat(_tweens, *group, &::UI::CanvasGroup::Alpha, &::UI::CanvasGroup::SetAlpha, 1.0f, SnapSeconds))
      .Append(Tween::ToFloat(_tweens, *group, &::UI::CanvasGroup::Alpha, &::UI::CanvasGroup::SetAlpha, 0.0f, HideSeconds))
      .AppendCallback([panel] {
        if (auto* object = panel.Get()) object->SetActive(false);
      });
  _fade.SetTarget(Engine::Handle<Engine::Object>(group));
}

void UITooltipWindow::Unsubscribe() {
  // The handlers capture this window, so the subscriptions must end no later than the window does.
  _gameStateSubscription = {};
  // Subscriptions never made are simply absent.
  _subscriptions.clear();
}

void UITooltipWindow::OnDestroyed() { Unsubscribe(); }

}  // namespace Game::UI::Tooltip
