/*
 * Runs one cabinet item: the price button placed over it and the swap between its old and new
 * sprites. Construct hooks the signals and calls Initialize, which collects the sprites and reads
 * the unlock state and price from the cabinet manager. Later, UpdateButton rereads that state on
 * each unlock or position signal, while pointer and selection events only preview the new look of
 * an unsold item. A click goes through TryBuy to the confirm window, and the unlocked state comes
 * back by signal. The object's name is the key for every question to the manager.
 */
#include "map/Cabinet/UiCabinetIntemController.h"

#include <any>

#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "frame/Cameras/MainCamera.h"
#include "frame/Gamepad/PlayerActionTypes.h"
#include "frame/Helpers/SpriteFader.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "kernel/Configuration/GameVersion.h"
#include "kernel/WindowManager/IWindowManager.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "rules/CabinetManager/CabinetComponent.h"
#include "rules/CabinetManager/CabinetManager.h"
#include "rules/CabinetManager/Signals/CabinetSignals.h"
#include "windows/CabinetConfirmWindow/CabinetConfirmWindow.h"

namespace Game::UI::Cabinet {

namespace {
using Managers::AudioManager::EUIAudioClip;
using Managers::AudioManager::Signals::UIAudioPlaySignal;
using Managers::Cabinet::CabinetComponent;
using Managers::Cabinet::ECabinetComponent;
using Managers::GamepadInputManager::PlayerActionTypes;
using Managers::InputManager::Signals::InputKeyDownSignal;
namespace CabinetSignals = Managers::Cabinet::CabinetSignals;

::UI::EventSystem* Events(Engine::World& world) {
  for (auto* events : world.FindAll<::UI::EventSystem>())
    if (events->IsActiveAndEnabled()) return events;
  return nullptr;
}

// The canvas the button is drawn on: the root of its tree.
::UI::Canvas* RootCanvas(const Engine::GameObject& object) {
  ::UI::Canvas* root = nullptr;
  // Climbs to the top and lets each canvas found replace the last, so for a canvas nested in
  // another the outer one is returned.
  for (const Engine::GameObject* at = &object; at; at = at->Parent())
    if (auto* canvas = at->Get<::UI::Canvas>()) root = canvas;
  return root;
}
}  // namespace

UiCabinetIntemController::~UiCabinetIntemController() = default;

void UiCabinetIntemController::Load(UiCabinetIntemController& item, const Engine::FieldReader& fields) {
  // A field missing from the data keeps the member's current value, while a list that is present
  // replaces the old one whole. No entry is filtered out, because positions 0 and 1 have their own
  // meaning.
  if (fields.Has("TargetObjects")) {
    item.TargetObjects.clear();
    for (Engine::GameObject* object : fields.ObjectRefs("TargetObjects")) item.TargetObjects.emplace_back(object);
  }
  if (fields.Has("Text")) item.Text = fields.ComponentRef<::UI::Text>("Text");
  item.DisableObjectIfDalvo = fields.Bool("DisableObjectIfDalvo", item.DisableObjectIfDalvo);
}

void UiCabinetIntemController::Construct(DI::Resolver& r) {
  Construct({r.Resolve<DI::SignalBus>(), r.Resolve<Managers::Cabinet::CabinetManager>(),
             r.Resolve<Windows::IWindowManager>(), r.Resolve<Configuration::GameVersion>(),
             r.TryResolve<Managers::CameraManager::MainCamera>()});
}

void UiCabinetIntemController::Construct(const Collaborators& c) {
  // Decided before anything is stored or subscribed, so an item left out keeps a null manager and
  // gets no signals.
  if (c.Version.BuildType == Configuration::GameBuildType::Dalvo && DisableObjectIfDalvo) {
    // Not in this build: neither the item nor its button, and the cabinet never hears of it.
    for (const auto& target : TargetObjects)
      if (target) target->SetActive(false);
    GetGameObject().SetActive(false);
    return;
  }
  _signalBus = &c.Bus;
  _cabinetManager = &c.Cabinet;
  _windowManager = &c.Windows;
  _mainCamera = c.MainCamera;
  _button = OwnButton();
  // Old listeners go first, so constructing again does not double the click sound or the handlers.
  _clicks.clear();
  _subscriptions.clear();
  if (auto* button = _button.Get())
    _clicks.push_back(button->AddListener([this] { _signalBus->Fire(UIAudioPlaySignal{EUIAudioClip::ButtonClick}); }));
  _subscriptions.push_back(_signalBus->Subscribe<CabinetSignals::CabinetObjectUnlockSignal>([this] { UpdateButton(); }));
  _subscriptions.push_back(_signalBus->Subscribe<CabinetSignals::CabinetItemPositionUpdateSignal>([this] { UpdateButton(); }));
  _subscriptions.push_back(
      _signalBus->Subscribe<InputKeyDownSignal>([this](const InputKeyDownSignal& s) { OnInputDown(s); }));
  Initialize();
}

::UI::Button* UiCabinetIntemController::OwnButton() const { return GetGameObject().Get<::UI::Button>(); }
::UI::Button* UiCabinetIntemController::Button() const { return _button.Get(); }
std::string UiCabinetIntemController::GetName() const { return GetGameObject().Name(); }

Engine::Vec3 UiCabinetIntemController::GetEffectPosition() const {
  // Falls back step by step: the second target, then the first, then the button's own position.
  if (TargetObjects.size() > 1 && TargetObjects[1]) return TargetObjects[1]->Position();
  return TargetObjects.empty() || !TargetObjects[0] ? GetGameObject().Position() : TargetObjects[0]->Position();
}

void UiCabinetIntemController::Initialize() {
  _renderers.clear();
  for (const auto& target : TargetObjects)
    if (target)
      for (auto* renderer : target->GetAllInChildren<Render::SpriteRenderer>(true)) _renderers.emplace_back(renderer);
  _isUnlocked = _cabinetManager->IsUnlocked(GetName());
  if (!_isUnlocked) Announce();
  for (const auto& renderer : _renderers) {
    Engine::GameObject& object = renderer->GetGameObject();
    // SetAlpha fades only sprites that have a fader. The check keeps a repeated Initialize from
    // adding a second one.
    if (!object.Get<Helpers::SpriteFader>()) object.Add<Helpers::SpriteFader>(_tweens);
  }
  if (_isUnlocked) {
    // An item bought earlier takes its new look at once, without a fade, and its button gets no
    // purchase listener.
    SetAlpha(1, false);
    GetGameObject().SetActive(false);
  } else {
    SetAlpha(0, false);
    if (auto* button = _button.Get()) _clicks.push_back(button->AddListener([this] { OnButtonClick(); }));
  }
  _price = _cabinetManager->GetItemPrice(GetName());
  if (auto* text = Text.Get()) text->SetText(std::to_string(_price));
  Align();
}

void UiCabinetIntemController::SetAlpha(float alpha, bool transition) {
  for (const auto& handle : _renderers) {
    Render::SpriteRenderer* renderer = handle.Get();
    if (!renderer) continue;
    const auto* look = renderer->GetGameObject().Get<CabinetComponent>();
    const bool isNew = look && look->ComponentState == ECabinetComponent::New;
    // Sprites marked New get alpha and all others the opposite, including those without a
    // CabinetComponent. With alpha 1 the new ones go to 1 and the old to 0; with alpha 0 it is the
    // other way round.
    const float target = isNew ? alpha : 1 - alpha;
    auto* fader = renderer->GetGameObject().Get<Helpers::SpriteFader>();
    if (transition && fader) fader->Fade(target);
    else renderer->SetColor(Engine::Color{1, 1, 1, target});
  }
}

void UiCabinetIntemController::Align() {
  // Without an anchor or a camera the button keeps its present position.
  if (TargetObjects.empty() || !TargetObjects[0] || !_mainCamera) return;
  Render::Camera* camera = _mainCamera->GetView();
  ::UI::Canvas* canvas = RootCanvas(GetGameObject());
  if (!camera || !canvas) return;
  Engine::GameObject& anchor = *TargetObjects[0];
  Engine::Vec3 world = anchor.Position();
  // HintPosition shifts the button from the anchor: an anchor at (2, 1, 0) with a hint of (0, 1,
  // 0) aims at (2, 2, 0).
  if (const auto* look = anchor.Get<CabinetComponent>()) world = world + look->HintPosition;
  // Room and canvas have separate spaces, so the point goes through the screen: the room's camera
  // projects it, and the canvas turns the result into its own position.
  const Engine::Vec2 screen = camera->WorldToScreen(world, canvas->Screen());
  const Engine::Vec2 onCanvas = canvas->ScreenToWorld(screen);
  GetGameObject().SetPosition({onCanvas.x, onCanvas.y, 0});
}

void UiCabinetIntemController::Announce() {
  // Fired before the list is read, so that this button can already be in it. The selection then
  // goes to the front entry, which may be another item: if A registered before B, B's announcement
  // selects A as well.
  _signalBus->Fire(CabinetSignals::CabinetItemCreatedSignal{this});
  // The first button still for sale keeps the selection, so the pad always has one to act on.
  const auto& buttons = _cabinetManager->GetButtons();
  if (buttons.empty()) return;
  auto* first = dynamic_cast<UiCabinetIntemController*>(buttons.front());
  if (!first) return;
  if (auto* events = Events(GetWorld())) events->SetSelected(&first->GetGameObject());
}

void UiCabinetIntemController::UpdateButton() {
  if (!_cabinetManager) return;
  // Updated before the look changes and the button is switched off, so a deselect or pointer exit
  // that follows finds the item sold and leaves its new look alone.
  _isUnlocked = _cabinetManager->IsUnlocked(GetName());
  if (_isUnlocked) {
    SetAlpha(1, true);
    GetGameObject().SetActive(false);
  } else {
    Announce();
  }
  Align();
}

void UiCabinetIntemController::OnButtonClick() {
  const std::string name = GetName();
  const std::string price = std::to_string(_price);
  // A refusal ends the click with no window. Nothing is marked as bought here; that waits for the
  // unlock signal.
  if (!_cabinetManager->TryBuy(name, price)) return;
  // The arguments are untyped and go by position, name first and then price, both as strings.
  _windowManager->Show<Windows::CabinetConfirmWindow::CabinetConfirmWindow>({std::any(name), std::any(price)});
}

void UiCabinetIntemController::OnInputDown(const InputKeyDownSignal& signal) {
  const bool active = GetGameObject().ActiveInHierarchy();
  ::UI::EventSystem* events = Events(GetWorld());
  // When nothing is selected, any key signal makes an active unsold item announce itself again,
  // which gives the pad a selection back.
  if (events && !events->CurrentSelected() && active && !_isUnlocked) Announce();
  if (signal.ActionType == PlayerActionTypes::Accept && !signal.IsSomeWindowOpen && active)
    _signalBus->Fire(UIAudioPlaySignal{EUIAudioClip::ButtonClick});
}

void UiCabinetIntemController::OnPointerEnter() {
  if (_isUnlocked) return;
  if (auto* events = Events(GetWorld())) events->SetSelected(&GetGameObject());
  // Called directly as well, so the preview appears even when there is no active event system to
  // select through.
  SetAlpha(1, true);
}

void UiCabinetIntemController::OnPointerExit() {
  if (_isUnlocked) return;
  // Only the look goes back; the selection stays where it is.
  SetAlpha(0, true);
}

// A bought item keeps its new look whatever the selection does.
void UiCabinetIntemController::OnSelect() {
  if (!_isUnlocked) SetAlpha(1, true);
}

void UiCabinetIntemController::OnDeselect() {
  if (!_isUnlocked) SetAlpha(0, true);
}

void UiCabinetIntemController::Dispose() {
  // The listeners capture this, so they are dropped here. OnDestroyed calls this too, and clearing
  // empty lists a second time changes nothing.
  _clicks.clear();
  _subscriptions.clear();
}

}  // namespace Game::UI::Cabinet
