/*
 * Runs a controller's state machine on one object. Each Evaluate binds the clips on first use,
 * tries the transitions, moves the state's time on, calls the events passed on the way and then
 * samples the clip's curves. Setters only store values and raise a flag that the next Evaluate
 * acts on. Listeners run in the middle of a step and may change the state or the controller, so
 * the code after them checks the state serial and the controller before going on.
 */
#include "platform/animation/Animator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "platform/animation/AnimationEventListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace Animation {

namespace {

// A long frame over a very short loop comes round at most this often in one step; the rest of the
// step is dropped rather than calling the same moments without end.
constexpr int MaxLoopsPerStep = 64;

}  // namespace

Animator::Animator(const Engine::ITime& time, Engine::ILog& log) : _time(time), _log(log) {}

Animator::~Animator() = default;

std::string Animator::Describe() const {
  std::string text = "Animator on \"" + GetGameObject().Path() + "\"";
  if (_controller) text += " (controller \"" + _controller->Name + "\")";
  return text;
}

// Starts over with the parameters' defaults, copied in order so that _values shares its indices
// with the controller's Parameters. A null controller leaves the animator idle.
void Animator::SetController(std::shared_ptr<const ControllerData> controller) {
  _controller = std::move(controller);
  _values.clear();
  _samplers.clear();
  // Cleared before Enter, which would otherwise reset a sampler in the list just emptied. The next
  // Evaluate binds again.
  _bound = false;
  if (!_controller) return;
  for (const ParameterData& parameter : _controller->Parameters) _values.push_back(parameter.Default);
  Enter(_controller->StartState, 0);
}

bool Animator::IsActiveInHierarchy() const { return GetGameObject().ActiveInHierarchy(); }

bool Animator::HasParameter(ParameterId id) const { return _controller && _controller->FindParameter(id) >= 0; }

// Warns once per id for this animator, so a caller that sets a wrong parameter every frame does
// not fill the log.
void Animator::Warn(ParameterId id, const char* what) const {
  if (std::find(_warned.begin(), _warned.end(), id) != _warned.end()) return;
  _warned.push_back(id);
  _log.Warning(fmt::format("{} has no {} parameter of id {}; the value is ignored", Describe(), what, id));
}

// Returns -1 for an unknown id or the wrong type. Without a controller it does so silently, as
// there is nothing to check the id against.
int Animator::Find(ParameterId id, ParameterType type, const char* what) const {
  if (!_controller) return -1;
  const int index = _controller->FindParameter(id);
  if (index < 0 || _controller->Parameters[static_cast<size_t>(index)].Type != type) {
    Warn(id, what);
    return -1;
  }
  return index;
}

// Ignored while the object is inactive, like the other setters. Setting the value it already has
// raises no flag, so callers may set it every frame without causing a new check of the
// transitions.
void Animator::SetFloat(ParameterId id, float value) {
  if (!IsActiveInHierarchy()) return;
  if (int i = Find(id, ParameterType::Float, "float"); i >= 0 && _values[static_cast<size_t>(i)].Float != value) {
    _values[static_cast<size_t>(i)].Float = value;
    _parametersChanged = true;
  }
}

void Animator::SetInteger(ParameterId id, int value) {
  if (!IsActiveInHierarchy()) return;
  if (int i = Find(id, ParameterType::Int, "int"); i >= 0 && _values[static_cast<size_t>(i)].Int != value) {
    _values[static_cast<size_t>(i)].Int = value;
    _parametersChanged = true;
  }
}

void Animator::SetBool(ParameterId id, bool value) {
  if (!IsActiveInHierarchy()) return;
  if (int i = Find(id, ParameterType::Bool, "bool"); i >= 0 && _values[static_cast<size_t>(i)].Bool != value) {
    _values[static_cast<size_t>(i)].Bool = value;
    _parametersChanged = true;
  }
}

// Stays set until a transition that tests it is taken; setting it again before then has no further
// effect.
void Animator::SetTrigger(ParameterId id) {
  if (!IsActiveInHierarchy()) return;
  if (int i = Find(id, ParameterType::Trigger, "trigger"); i >= 0 && !_values[static_cast<size_t>(i)].Bool) {
    _values[static_cast<size_t>(i)].Bool = true;
    _parametersChanged = true;
  }
}

// The getters also work on an inactive object, and they neither warn nor check the type. Each type
// has its own member, so asking for an int parameter as a float gives 0.
float Animator::GetFloat(ParameterId id) const {
  const int i = _controller ? _controller->FindParameter(id) : -1;
  return i < 0 ? 0.0f : _values[static_cast<size_t>(i)].Float;
}

int Animator::GetInteger(ParameterId id) const {
  const int i = _controller ? _controller->FindParameter(id) : -1;
  return i < 0 ? 0 : _values[static_cast<size_t>(i)].Int;
}

// Also tells whether a trigger is still waiting to be used.
bool Animator::GetBool(ParameterId id) const {
  const int i = _controller ? _controller->FindParameter(id) : -1;
  return i >= 0 && _values[static_cast<size_t>(i)].Bool;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  if (!_controller) {
    _log.Warning(Describe() + " has no controller to play \"" + std::string(state) + "\" of");
    return;
  }
  if (layer != 0) {
    _log.Error(fmt::format("{} has one layer, 0; layer {} cannot play \"{}\"", Describe(), layer, state));
    return;
  }
  const int index = _controller->FindState(state);
  if (index < 0) {
    _log.Warning(Describe() + " has no state \"" + std::string(state) + "\"");
    return;
  }
  // Playing the current state restarts it. A negative time becomes 0; one above 1 is wrapped or
  // held at the end by Enter.
  Enter(index, std::max(0.0f, normalizedTime));
}

const std::string& Animator::CurrentStateName() const {
  // Static because the method returns a reference.
  static const std::string none;
  return _controller ? _controller->States[static_cast<size_t>(_state)].Name : none;
}

float Animator::CurrentStateLength() const {
  if (!_controller) return 0;
  return _controller->Clips[static_cast<size_t>(_controller->States[static_cast<size_t>(_state)].Clip)]->Length;
}

// Goes past 1 while the state lasts: a clip of length 4 after 10 seconds of state time gives 2.5.
// Exit times are compared with this value.
float Animator::CurrentNormalizedTime() const {
  const float length = CurrentStateLength();
  return length > 0 ? static_cast<float>(_stateTime / length) : 0.0f;
}

void Animator::Enter(int state, float normalizedTime) {
  _state = state;
  const ClipData& clip = *_controller->Clips[static_cast<size_t>(_controller->States[static_cast<size_t>(state)].Clip)];
  _stateTime = static_cast<double>(normalizedTime) * clip.Length;
  // _stateTime keeps the whole time, _clipTime the place within the clip. Entering a clip of
  // length 2 at 1.25 gives a state time of 2.5 and a clip time of 0.5 if it loops, or 2 if it does
  // not.
  _clipTime = clip.Loop ? std::fmod(_stateTime, static_cast<double>(clip.Length))
                        : std::min(_stateTime, static_cast<double>(clip.Length));
  // Lets a moment exactly at the entry time be called in the first step; later steps leave out
  // their starting point.
  _fresh = true;
  _needsSample = true;
  // The new state's transitions have not been tried yet, so they must be checked even if no
  // parameter changes.
  _parametersChanged = true;
  // Tells an event loop already under way that the state was entered anew, even when it is the
  // same state.
  ++_stateSerial;
  // The clip's keys go out at once, whatever they were when it last played.
  if (_bound) _samplers[static_cast<size_t>(_controller->States[static_cast<size_t>(state)].Clip)].Reset();
}

// Put off until the first Evaluate, which gives listeners time to register. Makes one sampler per
// clip, with the same indices as the controller's Clips.
void Animator::Bind() {
  _bound = true;
  Engine::GameObject& self = GetGameObject();
  const auto listeners = self.GetAll<AnimationEventListener>();
  _samplers.assign(_controller->Clips.size(), {});
  for (size_t c = 0; c < _controller->Clips.size(); ++c) {
    const ClipData& clip = *_controller->Clips[c];
    const std::string where = clip.File + ": clip \"" + clip.Name + "\"";
    _samplers[c].Bind(clip, self, _log, where);
    std::set<std::string_view> reported;
    for (const ClipEventData& event : clip.Events) {
      const bool handled = std::any_of(listeners.begin(), listeners.end(),
                                       [&](const AnimationEventListener* l) { return l->Handles(event.Function); });
      // Reports a function name once per clip, however many events use it.
      if (!handled && reported.insert(event.Function).second)
        _log.Error(fmt::format("{} event \"{}\": no listener on \"{}\" handles it", where, event.Function, self.Path()));
    }
  }
}

void Animator::Update() { Evaluate(_time.DeltaTime()); }

void Animator::Evaluate(float seconds) {
  if (!_controller) return;
  if (!_bound) Bind();
  // While stopped or paused no time passes and no transition is tried, but a state just entered is
  // still shown once.
  if (!(_speed > 0) || !(seconds > 0)) {
    if (_needsSample) Sample();
    return;
  }
  // Comes before the state is looked up, since it may change it. A transition is judged on the
  // time reached in the last step, and the new state then gets this whole step.
  TryTransition();
  const StateData& state = _controller->States[static_cast<size_t>(_state)];
  const double step = static_cast<double>(seconds) * _speed * state.Speed;
  if (step > 0) {
    const ClipData& clip = *_controller->Clips[static_cast<size_t>(state.Clip)];
    if (clip.Events.empty()) {
      Advance(clip, step);
    } else {
      // Keep the graph alive through the moments: a listener may set another controller.
      const std::shared_ptr<const ControllerData> controller = _controller;
      Advance(clip, step);
      // The controller was replaced during an event, or the same one was set again and is unbound.
      // The samplers are then empty, so sampling waits for the next Evaluate.
      if (_controller != controller || !_bound) return;
    }
  }
  if (step > 0 || _needsSample) Sample();
}

bool Animator::Holds(const TransitionData& transition) const {
  // The time counts on without wrapping, so an exit time once reached stays reached until the
  // state is entered again.
  if (transition.HasExitTime && CurrentNormalizedTime() < transition.ExitTime) return false;
  for (const ConditionData& condition : transition.Conditions) {
    const ParameterValue& value = _values[condition.Parameter];
    const bool isInt = condition.Type == ParameterType::Int;
    bool holds = false;
    switch (condition.Mode) {
      case ConditionMode::If: holds = value.Bool; break;
      case ConditionMode::IfNot: holds = !value.Bool; break;
      case ConditionMode::Greater:
        holds = isInt ? value.Int > condition.IntThreshold : value.Float > condition.Threshold;
        break;
      case ConditionMode::Less:
        holds = isInt ? value.Int < condition.IntThreshold : value.Float < condition.Threshold;
        break;
      case ConditionMode::Equals: holds = value.Int == condition.IntThreshold; break;
      case ConditionMode::NotEqual: holds = value.Int != condition.IntThreshold; break;
    }
    if (!holds) return false;
  }
  return true;
}

void Animator::TakeTransition(const TransitionData& transition) {
  // The triggers it tested are used up.
  for (const ConditionData& condition : transition.Conditions)
    if (condition.Type == ParameterType::Trigger)
      _values[condition.Parameter].Bool = false;
  Enter(transition.To, 0);
}

void Animator::TryTransition() {
  // Transitions hang on the parameters and the state's time only: with the parameters as they were
  // when none held, only one with an exit time can hold now.
  const StateData& state = _controller->States[static_cast<size_t>(_state)];
  if (!_parametersChanged && !state.HasExitTimeTransition) return;
  // Cleared before the tests, because taking a transition enters a state and raises it again. A
  // chain of transitions therefore moves on one state per step.
  _parametersChanged = false;
  for (const TransitionData& transition : _controller->AnyStateTransitions)
    if (transition.To != _state && Holds(transition)) return TakeTransition(transition);
  for (const TransitionData& transition : state.Transitions)
    if (Holds(transition)) return TakeTransition(transition);
}

// Times and _fresh are updated before any event is called. A listener that plays another state
// then sets them last, and nothing here overwrites its values.
void Animator::Advance(const ClipData& clip, double step) {
  const double from = _clipTime;
  const bool fresh = _fresh;
  const double length = clip.Length;
  _stateTime += step;
  _fresh = false;
  if (!clip.Loop) {
    _clipTime = std::min(_stateTime, length);
    // A clip that does not loop calls nothing more once it rests at its end, unless it was entered
    // right there.
    if (!clip.Events.empty() && (from < length || fresh)) Fire(clip, from, _clipTime, fresh, _stateSerial);
    return;
  }
  _clipTime = from + step;
  if (_clipTime >= length) _clipTime = std::fmod(_clipTime, length);
  if (clip.Events.empty()) return;
  const uint64_t serial = _stateSerial;
  double local = from;
  double remaining = step;
  bool includeFrom = fresh;
  // Splits the step at each loop end. With length 1, clip time 0.75 and a step of 1.5, it calls
  // the moments after 0.75 up to 1, then 0 to 1, then 0 to 0.25, where _clipTime also stands.
  for (int loops = 0; loops <= MaxLoopsPerStep; ++loops) {
    const double end = local + remaining;
    if (end < length) {
      Fire(clip, local, end, includeFrom, serial);
      return;
    }
    if (!Fire(clip, local, length, includeFrom, serial)) return;
    remaining = end - length;
    local = 0;
    // Each new round includes its start, so a moment at 0 is called whenever the clip comes round.
    includeFrom = true;
  }
}

// Calls the moments after `from` up to and including `to`, so one on the border of two steps is
// called once. Returns false when a listener changed the state, switched the object off or removed
// the controller; the rest of the step's moments are then dropped.
bool Animator::Fire(const ClipData& clip, double from, double to, bool includeFrom, uint64_t serial) {
  for (const ClipEventData& event : clip.Events) {
    const double at = event.Time;
    // Relies on the events being in time order.
    if (at > to) break;
    if (at < from || (at == from && !includeFrom)) continue;
    Dispatch(event);
    if (_stateSerial != serial || !IsActiveInHierarchy() || !_controller) return false;
  }
  return true;
}

void Animator::Dispatch(const ClipEventData& event) {
  // A snapshot: a listener may add or remove listeners (removal is deferred to the frame's end).
  for (AnimationEventListener* listener : GetGameObject().GetAll<AnimationEventListener>())
    listener->Receive(event.Function, event.Text);
}

// Needs Bind to have run. The clip time is summed as a double and narrowed to float only for the
// sampler.
void Animator::Sample() {
  _needsSample = false;
  const auto clip = static_cast<size_t>(_controller->States[static_cast<size_t>(_state)].Clip);
  _samplers[clip].Sample(*_controller->Clips[clip], static_cast<float>(_clipTime));
}

}  // namespace Animation
