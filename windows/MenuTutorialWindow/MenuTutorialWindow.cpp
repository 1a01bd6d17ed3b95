/*
 * Presents one menu widget with a text and a moving arrow, then gives the widget back. Construct
 * has to run first, since it finds the template's parts and registers with the window manager.
 * Show checks its arguments, may refuse, then lifts the widget, aims the arrow and opens.
 * OnCloseClick resets the widget and asks the manager to hide the window, while Hide fades out and
 * returns the arrow to the neutral pose that the next Show measures from.
 */
#include "windows/MenuTutorialWindow/MenuTutorialWindow.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "frame/Localization/LocalizationSystem.h"
#include "frame/Localization/Signals/LocalizationChangedSignal.h"
#include "kernel/WindowManager/IWindowManager.h"
#include "kernel/WindowManager/Signals/EnablePlayButtonSignal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/Analytics/IGameAnalyticsGroup.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "windows/MenuTutorialWindow/ITutorialObject.h"
#include "windows/WindowManager/WindowCommon.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::MenuTutorialWindow {

using Managers::AudioManager::EUIAudioClip;
using Managers::AudioManager::Signals::UIAudioPlaySignal;

namespace {

// In degrees from -180 to 180, counted from the x axis towards y, with z ignored: (1, -1) gives
// -45.
float AngleOf(Engine::Vec3 v) { return std::atan2(v.y, v.x) * 180.0f / std::numbers::pi_v<float>; }

// The arrow's pointing direction: its right less its up.
Engine::Vec3 Direction(const Engine::GameObject& arrow) { return arrow.Right() - arrow.Up(); }

}  // namespace

// Constructor and destructor are defined here, where WindowCommon is a complete type, because the
// unique_ptr member needs that to destroy it.
MenuTutorialWindow::MenuTutorialWindow() = default;
MenuTutorialWindow::~MenuTutorialWindow() = default;

void MenuTutorialWindow::Construct(const Collaborators& c) {
  _windowManager = &c.WindowManager;
  _localizationSystem = &c.LocalizationSystem;
  _signalBus = &c.SignalBus;
  _gameAnalyticsGroup = c.GameAnalyticsGroup;
  _saveManager = &c.SaveManager;
  _tweens = &c.Tweens;
  _log = &c.Log;
  _common = std::make_unique<WindowCommon>(GetGameObject(), c.Tweens, c.SignalBus, c.Time);
  _tutorialText = &_common->Require<::UI::Text>("Panel/Text", "Text");
  _closeText = &_common->Require<::UI::Text>("Panel/CloseButton/Label", "Text");
  _arrow = &_common->Require<::UI::RectTransform>("Arrow", "RectTransform").GetGameObject();
  _content = &_common->Require<::UI::RectTransform>("Panel", "RectTransform").GetGameObject();
  _safeTransform = &_common->Require<::UI::RectTransform>("Safe", "RectTransform").GetGameObject();
  if (Engine::GameObject* close = _common->FindPath("Panel/CloseButton")) _closeButton = close->Get<::UI::Button>();
  // Hidden and inert until shown.
  _common->Close(0);
  _common->Register(c.WindowManager, *this);
  if (_closeButton) _common->AddButton(*_closeButton, [this] { OnCloseClick(); });
  _localized = c.SignalBus.Subscribe<Localization::Signals::LocalizationChangedSignal>([this] { OnLocalize(); });
  // The handler above waits for a signal, so the close label gets its first text here, once
  // _closeText and _localizationSystem are set.
  OnLocalize();
}

void MenuTutorialWindow::Initialize() { GetGameObject().SetActive(false); }

void MenuTutorialWindow::OnLocalize() { _closeText->SetText(_localizationSystem->_(std::string(LocalKitPreffyx) + "close")); }

void MenuTutorialWindow::Show(const std::vector<std::any>& args) {
  // The pointer form of any_cast gives null for a wrong type too, so the arguments must hold
  // exactly a std::string and an ITutorialObject*; a pointer to a derived class is turned down.
  // Both checks come before anything is changed.
  const auto* id = args.empty() ? nullptr : std::any_cast<std::string>(&args[0]);
  if (!id) throw std::invalid_argument("MenuTutorialWindow is shown without its tutorial id (argument 0)");
  auto* const* widget = args.size() < 2 ? nullptr : std::any_cast<ITutorialObject*>(&args[1]);
  if (!widget || !*widget)
    throw std::invalid_argument("MenuTutorialWindow is shown without the widget to present (argument 1)");
  Managers::SaveManager::ISaveStorage* storage = _saveManager->GetActiveStorage();
  // A tutorial the profile has seen stays away; the manager learns it was refused.
  _refused = storage && storage->GetIsTutorialAlreadyVisible(*id);
  if (_refused) return;
  // Copied because the callback given to Open uses it, while args belongs to the caller.
  const std::string key = *id;
  _tutorialText->SetText(_localizationSystem->_(key));
  _tutorialObject = *widget;
  _tutorialObject->SetParent(*_safeTransform);
  _log->InfoF("Menu tutorial: {}", key);

  ::UI::RectTransform* rect = _tutorialObject->GetRectTransform();
  // Read after SetParent: the widget keeps its anchored position under the new parent, so its
  // world position can differ from before.
  const Engine::Vec3 widgetPosition = rect ? rect->GetGameObject().Position() : _safeTransform->Position();
  const Engine::Vec3 place = _content->Position() * 0.3f + widgetPosition * 0.675f;
  const Engine::Vec3 before = Direction(*_arrow);
  _arrow->SetPosition(place);
  // Turns the arrow until Direction runs from the widget to the arrow. With Panel at (0, 0) and
  // the widget at (100, 0), place is (67.5, 0) and the wanted angle 180; an unrotated arrow has
  // -45, so the result is 225. The rotation is set, not added, so this holds only for an arrow
  // that starts unrotated, as Hide's callback leaves it.
  _arrow->SetRotation(Engine::Quat::FromZDegrees(AngleOf(place - widgetPosition) - AngleOf(before)));
  StartArrowLoop();

  _common->ScreenVisit(_gameAnalyticsGroup, Analytics::EScreenType::MenuTutorial);
  _common->Open(FadeSeconds, [this, key] {
    // With no active storage the tutorial is shown but not remembered.
    if (Managers::SaveManager::ISaveStorage* active = _saveManager->GetActiveStorage())
      active->SetIsTutorialAlreadyVisible(key);
    _signalBus->Fire(Signals::EnablePlayButtonSignal{false});
  });
  _signalBus->Fire(UIAudioPlaySignal{EUIAudioClip::TutorialOpen});
}

// Moves the arrow between its present position and a point towards the widget, so Show must set
// position and rotation first. Direction points away from the widget, hence the minus. With unit
// axes its length is about 1.41, so a reach of 20 moves the arrow about 28 units.
void MenuTutorialWindow::StartArrowLoop() {
  _sequence.Kill();
  Engine::GameObject& arrow = *_arrow;
  const Engine::Vec3 rest = arrow.Position();
  const Engine::Vec3 out = rest - Direction(arrow) * ArrowReach;
  // The closures refer to the arrow object itself, not to a local, so they remain valid after this
  // function returns.
  auto position = [&arrow] { return arrow.Position(); };
  auto place = [&arrow](Engine::Vec3 p) { arrow.SetPosition(p); };
  _sequence = _tweens->CreateSequence();
  _sequence.Append(Tween::ToVec3(*_tweens, Engine::Handle<Engine::Object>(&arrow), position, place, out, ArrowOutSeconds));
  _sequence.Append(Tween::ToVec3(*_tweens, Engine::Handle<Engine::Object>(&arrow), position, place, rest, ArrowBackSeconds));
  _sequence.SetLoops(-1);
  _sequence.SetTarget(Engine::Handle<Engine::Object>(&arrow));
}

void MenuTutorialWindow::Hide() {
  _common->ScreenSpentTime(_gameAnalyticsGroup, Analytics::EScreenType::MenuTutorial);
  _tweens->Kill(*_arrow, true);
  _common->Close(FadeSeconds, [this] {
    // The loop is stopped before the arrow is moved, so that no later step of it overwrites the
    // resting position.
    _sequence.Kill();
    _arrow->SetPosition(_content->Position());
    _arrow->SetRotation(Engine::Quat::Identity());
  });
}

bool MenuTutorialWindow::IsShowing() const { return _common && _common->IsShowing(); }

void MenuTutorialWindow::OnCloseClick() {
  // The widget is put back here, not in Hide. Clearing the pointer makes a second click during the
  // fade skip the reset.
  if (_tutorialObject) _tutorialObject->ResetObject();
  _tutorialObject = nullptr;
  _windowManager->Hide<MenuTutorialWindow>();
  _signalBus->Fire(Signals::EnablePlayButtonSignal{true});
}

}  // namespace Game::UI::Windows::MenuTutorialWindow
