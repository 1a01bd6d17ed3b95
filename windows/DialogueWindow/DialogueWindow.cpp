/*
 * Plays one dialogue line by line. Show looks the dialogue up, queues pointers to its lines and
 * sets the first; the next buttons and the Accept action then take one line at a time, and hide
 * the window once the queue is empty. Hide starts a fade, and EndHide switches the object off and
 * runs the opener's callback, unless a new Show comes first and runs it itself. The speaker's
 * emphasis is no tween: SetNode starts it and Update steps it through shared fields.
 */
#include "windows/DialogueWindow/DialogueWindow.h"

#include <stdexcept>
#include <utility>

#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "frame/Gamepad/PlayerActionTypes.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "hud/GamepadIcon/GamepadIcon.h"
#include "kernel/UIIconLocator/IUIIconLocator.h"
#include "kernel/WindowManager/Signals/InputWindowsSignal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/render/Sprite.h"
#include "platform/core/Time.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "windows/DialogueSystem/DialogueSystem.h"
#include "windows/DialogueWindow/DialogueText.h"
#include "windows/WindowManager/WindowCommon.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::DialogueWindow {

using Managers::GamepadInputManager::PlayerActionTypes;
using Systems::DialogueSystem::DialogueNode;
using Systems::DialogueSystem::ECharacter;

namespace {
constexpr float FadeSeconds = 0.2f;
constexpr float SpeakerScale = 1.2f;
constexpr float EmphasisSeconds = 0.2f;
}  // namespace

DialogueWindow::DialogueWindow() = default;
DialogueWindow::~DialogueWindow() = default;

void DialogueWindow::Construct(const Parts& parts, const Collaborators& c) {
  _windowManager = &c.Windows;
  _dialogueSystem = &c.Dialogues;
  _dialogueText = &c.Text;
  _iconLocator = c.IconLocator;
  _gamepadIcon = c.Gamepad;
  _tweens = &c.Tweens;
  _log = &c.Log;
  _time = &c.Time;
  // The three buttons may be null, and so may the icon locator and the gamepad icon above; the
  // portraits and the background are references and must exist.
  _nextButton = parts.NextButton;
  _nextOnTextButton = parts.NextOnTextButton;
  _closeButton = parts.CloseButton;
  _leftCharacter = &parts.LeftCharacter;
  _rightCharacter = &parts.RightCharacter;
  _background = &parts.Background;
  _common = std::make_unique<WindowCommon>(GetGameObject(), c.Tweens, c.SignalBus, c.Time);
  _common->Register(c.Windows, *this);
  if (_nextButton) _common->AddButton(*_nextButton, [this] { OnNextClick(); });
  if (_nextOnTextButton) _common->AddButton(*_nextOnTextButton, [this] { OnNextClick(); });
  if (_closeButton) _common->AddButton(*_closeButton, [this] { OnCloseClick(); });
  _inputDown = c.SignalBus.Subscribe<Managers::InputManager::Signals::InputKeyDownSignal>(
      [this](const Managers::InputManager::Signals::InputKeyDownSignal& s) { OnInputDown(s); });
}

// Switched off directly and not through Hide, which would start a fade and needs no part in the
// start-up.
void DialogueWindow::Initialize() { GetGameObject().SetActive(false); }

void DialogueWindow::Show(const std::vector<std::any>& args) {
  // A new showing within the last one's fade-out cuts that fade short before its end: the opener
  // of the last dialogue still waits for its callback, and gets it before this one starts.
  RunPendingCallback();
  _refused = false;
  // The pointer form of any_cast gives null for a wrong type, so that case and an empty list throw
  // the same exception.
  const auto* params = args.empty() ? nullptr : std::any_cast<DialogueWindowParams>(&args.front());
  if (!params) throw std::invalid_argument("DialogueWindow: Show takes one DialogueWindowParams");
  _params = *params;
  const Systems::DialogueSystem::Dialogue* dialogue = nullptr;
  try {
    // An unknown id is a content fault, not a reason to stop the game: it is logged and then
    // treated like a dialogue without lines.
    dialogue = &_dialogueSystem->GetDialogue(_params.Id);
  } catch (const Systems::DialogueSystem::DialogueNotFound& e) {
    _log->Error(e.what());
  }
  if (dialogue && dialogue->Nodes.empty()) {
    _log->Error("The dialogue " + _params.Id + " has no lines");
    dialogue = nullptr;
  }
  if (!dialogue) {
    // Nothing to play: nothing is shown, and the opener goes on.
    _refused = true;
    // Moved out and the parameters cleared before the call, because the callback may call Show
    // again and fill _params anew.
    auto callback = std::move(_params.Callback);
    _params = {};
    if (callback) callback();
    return;
  }
  _currentDialogue.clear();
  // Pointers, not copies: they lead into the dialogue system's asset, which must stay in place
  // while the window plays.
  for (const DialogueNode& node : dialogue->Nodes) _currentDialogue.push_back(&node);
  const DialogueNode* first = _currentDialogue.front();
  _currentDialogue.pop_front();
  // The first line is set before the window opens, so the bubble does not fade in with the text of
  // an earlier dialogue.
  SetNode(*first);
  // The last sibling is drawn over the others under the same parent.
  GetGameObject().SetAsLastSibling();
  _common->Open(FadeSeconds);
  if (_gamepadIcon) {
    if (_nextButton) _gamepadIcon->GetGamepadIconImage(*_nextButton, PlayerActionTypes::Accept);
    if (_closeButton) _gamepadIcon->GetGamepadIconImage(*_closeButton, PlayerActionTypes::Reject);
  }
  _common->Bus().Fire(Signals::InputWindowsSignal{true});
}

void DialogueWindow::SetNode(const DialogueNode& node) {
  const DialogueNode* previous = _previousNode;
  // Only pictures that differ from the previous line are requested. After a Hide there is no
  // previous line, so the first one requests all three.
  if (!previous || previous->Background != node.Background) RequestSprite(*_background, node.Background);
  if (!previous || previous->RightCharacter != node.RightCharacter)
    RequestSprite(*_rightCharacter, node.RightCharacter);
  if (!previous || previous->LeftCharacter != node.LeftCharacter) RequestSprite(*_leftCharacter, node.LeftCharacter);
  Emphasize(node.Character == ECharacter::Right);
  _dialogueText->SetText(node.LocalKit, node.Character);
  _previousNode = &node;
}

void DialogueWindow::RequestSprite(::UI::Image& image, const std::string& name) {
  if (!_iconLocator) return;
  // The sprite may arrive after the image is gone. The handle then gives null and the sprite is
  // dropped, where a captured reference would dangle.
  Engine::Handle<Engine::Component> target(&image);
  _iconLocator->GetIconToStringAsync(name, [target](std::shared_ptr<const Render::Sprite> sprite) {
    if (auto* alive = target.Get()) static_cast<::UI::Image*>(alive)->SetSprite(std::move(sprite));
  });
}

void DialogueWindow::Emphasize(bool rightSpeaks) {
  Engine::GameObject* portraits[2] = {&_leftCharacter->GetGameObject(), &_rightCharacter->GetGameObject()};
  const bool speaks[2] = {!rightSpeaks, rightSpeaks};
  for (int side = 0; side < 2; ++side) {
    // A quick next click can come while the last emphasis still runs. Its end is set first, so a
    // portrait on its way from 1.0 to 1.2 starts back from 1.2 and not from somewhere between.
    if (_emphasizing) portraits[side]->SetLocalScale(_emphasisTo[side]);
    const float scale = speaks[side] ? SpeakerScale : 1.0f;
    // Read after the jump above, so it holds the finished scale.
    _emphasisFrom[side] = portraits[side]->LocalScale();
    _emphasisTo[side] = {scale, scale, scale};
  }
  _emphasisElapsed = 0;
  _emphasizing = true;
}

void DialogueWindow::Update() {
  if (!_emphasizing) return;
  // One step for both portraits, in the frame time the tweens run on.
  _emphasisElapsed += _time->DeltaTime();
  // Capped at 1 so that a long frame cannot overshoot: 0.05 s gives 0.25, while 0.3 s gives 1.
  const float t = _emphasisElapsed >= EmphasisSeconds ? 1.0f : _emphasisElapsed / EmphasisSeconds;
  const float eased = Tween::Evaluate(_tweens->DefaultEase(), t);
  Engine::GameObject* portraits[2] = {&_leftCharacter->GetGameObject(), &_rightCharacter->GetGameObject()};
  // With an eased value of 0.5 the new speaker, going from 1.0 to 1.2, stands at 1.1, and the last
  // one, going from 1.2 to 1.0, meets it there.
  for (int side = 0; side < 2; ++side)
    portraits[side]->SetLocalScale(_emphasisFrom[side] + (_emphasisTo[side] - _emphasisFrom[side]) * eased);
  // Cleared only after the final scales were written.
  if (t >= 1.0f) _emphasizing = false;
}

void DialogueWindow::OnNextClick() {
  // Show already took the first line, so a dialogue of three lines leaves two in the queue: two
  // clicks show them and the third hides the window.
  if (_currentDialogue.empty()) {
    _windowManager->Hide(*this);
    return;
  }
  const DialogueNode* next = _currentDialogue.front();
  _currentDialogue.pop_front();
  SetNode(*next);
}

void DialogueWindow::OnCloseClick() { _windowManager->Hide(*this); }

void DialogueWindow::OnInputDown(const Managers::InputManager::Signals::InputKeyDownSignal& signal) {
  // The subscription outlasts a showing, so keys pressed while the window is off are dropped here.
  if (!GetGameObject().ActiveSelf() || !signal.IsSomeWindowOpen) return;
  if (signal.ActionType != PlayerActionTypes::Accept && signal.ActionType != PlayerActionTypes::Reject) return;
  // Played for both actions, since a key press reaches the handlers without clicking a button.
  _common->Bus().Fire(
      Managers::AudioManager::Signals::UIAudioPlaySignal{Managers::AudioManager::EUIAudioClip::ButtonClick});
  if (signal.ActionType == PlayerActionTypes::Accept) OnNextClick();
  else OnCloseClick();
}

void DialogueWindow::Hide() {
  // Emptied at once, although the window stays active during the fade: a next click in that time
  // finds no line and only asks to hide again.
  _currentDialogue.clear();
  // Forgotten so that the next showing requests all its pictures; the pointer would otherwise
  // outlive the dialogue it belongs to.
  _previousNode = nullptr;
  // A second hide during the fade-out keeps the callback the first one set aside.
  if (_params.Callback) _pendingCallback = std::move(_params.Callback);
  _params = {};
  // Tweens still running on the group are finished first, so that an opening fade does not work
  // against the one started below.
  _common->CompleteGroupTweens();
  ::UI::CanvasGroup& group = _common->Group();
  Tween::ToFloat(*_tweens, group, &::UI::CanvasGroup::Alpha, &::UI::CanvasGroup::SetAlpha, 0.0f, FadeSeconds)
      .OnComplete([this] { EndHide(); });
}

void DialogueWindow::EndHide() {
  ::UI::CanvasGroup& group = _common->Group();
  // Interaction ends here, with the fade, and not when Hide is called.
  group.SetInteractable(false);
  group.SetBlocksRaycasts(false);
  GetGameObject().SetActive(false);
  // Last: the callback may open the next dialogue at once.
  RunPendingCallback();
}

void DialogueWindow::RunPendingCallback() {
  if (!_pendingCallback) return;
  // Taken out of the member before the call: the callback may call Show, which comes back here and
  // would run it a second time. The explicit null is needed because a moved-from std::function is
  // left in an unspecified state.
  auto callback = std::move(_pendingCallback);
  _pendingCallback = nullptr;
  callback();
}

// False before Construct, when there is no _common yet.
bool DialogueWindow::IsShowing() const { return _common && _common->IsShowing(); }

}  // namespace Game::UI::Windows::DialogueWindow
