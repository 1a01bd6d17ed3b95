/*
 * Places a hint over one booster slot and keeps an arrow moving towards it. Show only records the
 * start time and starts a routine; a frame later PointAt writes the text, moves the background,
 * turns the arrow and activates the object. Hide undoes this, and both the continue button and the
 * slot's callback lead to it. The background's resting position is the state they share: PointAt
 * reads it before moving the background, and Hide writes it back.
 */
#include "windows/BriefingWindow/BoosterTutorial.h"

#include <cmath>
#include <numbers>

#include "frame/Localization/LocalizationSystem.h"
#include "frame/Localization/Signals/LocalizationChangedSignal.h"
#include "kernel/Async/AsyncManager.h"
#include "kernel/BoosterManager/IBoosterTutorialSlot.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneDataError.h"
#include "platform/core/Time.h"
#include "platform/di/SignalBus.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/Analytics/AnalyticsEnums.h"
#include "services/Analytics/IGameAnalyticsGroup.h"
#include "windows/WindowManager/WindowCommon.h"

namespace Game::UI::Windows::BriefingWindow {

namespace {
// The arrow travels 5 local units towards the slot in 0.667 s and returns in 1 s, so one cycle
// takes about 1.67 s.
constexpr float ArrowReach = 5;
constexpr float ArrowOutSeconds = 0.667f;
constexpr float ArrowBackSeconds = 1;

// A missing child and a child without the component end in the same exception, so a returned
// reference always points to a real part.
template <typename T>
T& Part(Engine::GameObject& root, const char* name, const char* typeName) {
  auto* child = root.Find(name);
  T* part = child ? child->Get<T>() : nullptr;
  if (!part) throw Engine::SceneDataError("booster tutorial " + root.Path() + ": no \"" + name + "\" with a " + typeName);
  return *part;
}
}  // namespace

BoosterTutorial::BoosterTutorial() = default;
// The pointing tweens target the arrow and end with it.
BoosterTutorial::~BoosterTutorial() = default;

void BoosterTutorial::Construct(const Collaborators& c) {
  _localizationSystem = &c.Localization;
  _asyncManager = &c.Async;
  _gameAnalyticsGroup = c.Analytics;
  _tweens = &c.Tweens;
  _time = &c.Time;
  Engine::GameObject& root = GetGameObject();
  _continueButton = &Part<::UI::Button>(root, "ContinueButton", "Button");
  _continueText = &Part<::UI::Text>(root, "ContinueButton/ContinueText", "Text");
  _tutorialText = &Part<::UI::Text>(root, "Background/TutorialText", "Text");
  _background = &Part<::UI::RectTransform>(root, "Background", "RectTransform");
  _arrow = root.Find("Arrow");
  if (!_arrow) throw Engine::SceneDataError("booster tutorial " + root.Path() + ": no \"Arrow\"");
  // Read before the Hide at the end of Construct, which moves the background to this position; a
  // default value would displace it.
  _initPos = Background().Position();
  _continueListener = _continueButton->AddListener([this] { Hide(); });
  _localizationChanged = c.Bus.Subscribe<Localization::Signals::LocalizationChangedSignal>([this] { Localize(); });
  Localize();
  // No screen time is reported by this first call, even if the template starts active, because
  // _spentTime is still 0.
  Hide();
}

Engine::GameObject& BoosterTutorial::Background() const { return _background->GetGameObject(); }

void BoosterTutorial::Localize() {
  _continueText->SetText(_localizationSystem->_("ui.window.briefing.tutorial.continue"));
}

// Nothing is visible when this returns. The slot is passed by reference across a frame, so it has
// to stay alive until PointAt has resumed, and beyond that while the tutorial points at it.
void BoosterTutorial::Show(IBoosterTutorialSlot& slot) {
  _spentTime = _time->RealtimeSinceStartup();
  if (_gameAnalyticsGroup) _gameAnalyticsGroup->ScreenVisit(Analytics::EScreenType::MenuTutorial);
  _routine = _asyncManager->StartRoutine(PointAt(slot, Engine::Handle<Engine::Component>(this)));
}

// `self` is a handle held by the coroutine itself, so it can be asked after the wait whether the
// component still exists. No member may be touched between the wait and that check.
Engine::Routine BoosterTutorial::PointAt(IBoosterTutorialSlot& slot, Engine::Handle<Engine::Component> self) {
  co_await Engine::NextFrame{};
  // The routine runs on the application's object: the tutorial may be gone by now.
  if (!self.Get()) co_return;
  _tutorialText->SetText(_localizationSystem->_("tutorial.boosters"));
  _initPos = Background().Position();
  const Engine::Vec3 slotPosition = slot.GetRectTransform().GetGameObject().Position();
  // Only x follows the slot; the height stays that of the resting position.
  Background().SetPosition({slotPosition.x, _initPos.y, 0});
  // The arrow's up axis points from the slot towards the arrow, so it points at the slot.
  const Engine::Vec3 away = _arrow->Position() - slotPosition;
  // atan2 measures from the x axis while the arrow's rest direction is y, hence the 90 degrees
  // taken off. An arrow 100 straight above the slot gives 90 - 90 = 0 and stays upright; one 100
  // to its right gives 0 - 90 = -90.
  const float degrees = static_cast<float>(std::atan2(away.y, away.x) * 180 / std::numbers::pi) - 90;
  _arrow->SetRotation(Engine::Quat::FromZDegrees(degrees));
  // Taken after the rotation is set, and in local space because the tweens write the local
  // position.
  const Engine::Vec3 start = _arrow->LocalPosition();
  const Engine::Vec3 up = _arrow->LocalRotation().Rotate({0, 1, 0});
  Engine::GameObject& arrow = *_arrow;
  Tween::Sequence pointing = _tweens->CreateSequence();
  pointing.Append(Tween::ToVec3(*_tweens, arrow, &Engine::GameObject::LocalPosition, &Engine::GameObject::SetLocalPosition,
                                start - up * ArrowReach, ArrowOutSeconds));
  pointing.Append(Tween::ToVec3(*_tweens, arrow, &Engine::GameObject::LocalPosition, &Engine::GameObject::SetLocalPosition,
                                start, ArrowBackSeconds));
  // Each cycle ends at `start`, where the next one begins, so restarting shows no jump.
  pointing.SetLoops(-1, Tween::LoopType::Restart);
  _arrowSequence = pointing;
  _slot = &slot;
  // The slot is moved to a local first, and its callback is cleared last: that call may replace
  // the very function that is running, and by then only the local is needed.
  slot.SetCallback([this] {
    IBoosterTutorialSlot* picked = _slot;
    _slot = nullptr;
    Hide();
    if (picked) picked->SetCallback({});
  });
  // Activated last, so the overlay first appears with its text, position and arrow already set.
  GetGameObject().SetActive(true);
}

void BoosterTutorial::Hide() {
  // Has to come before SetActive(false): the active flag tells a real visit from a call on a
  // hidden tutorial, which must not be reported.
  if (GetGameObject().ActiveSelf() && _spentTime > 0 && _gameAnalyticsGroup)
    _gameAnalyticsGroup->ScreenSpentTime(Analytics::EScreenType::MenuTutorial,
                                         WindowCommon::RoundSeconds(_time->RealtimeSinceStartup() - _spentTime));
  GetGameObject().SetActive(false);
  _arrow->SetLocalRotation(Engine::Quat::Identity());
  // Completing the endless pointing ends its current cycle, where it started.
  _arrowSequence.Complete(false);
  _arrowSequence = {};
  Background().SetPosition(_initPos);
}

}  // namespace Game::UI::Windows::BriefingWindow
