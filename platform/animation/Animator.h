#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationData.h"
#include "platform/animation/ClipSampler.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace Engine {
class GameObject;
class ILog;
class ITime;
}  // namespace Engine

namespace Render {
class SpriteRenderer;
}

namespace Animation {

// Plays an authored controller on its object: one layer of states, each playing a clip, left by the
// first transition whose conditions hold. Once a frame (the component phase, on the scaled frame
// time times the animator's speed times the state's) it takes at most one transition, moves the
// state's time on, calls the listeners of the clip's moments that the time passed (again after each
// loop), and applies the clip's keys to the objects they name.
//
// Parameters are written only while the animator's object is active in the hierarchy: a value, bool
// or trigger set on an inactive animator is dropped. A speed of 0 freezes it: no transition, no time,
// no moment. Keys naming a missing child or sprite renderer, and moments that no listener on the
// object answers, are logged as errors naming the clip's file, the clip and the item when the
// animator first plays (after the object's start hooks), and then left out.
class Animator final : public Engine::Component {
 public:
  Animator(const Engine::ITime& time, Engine::ILog& log);
  ~Animator() override;

  // Starts the controller from its start state with its parameters' defaults; null stops playing.
  void SetController(std::shared_ptr<const ControllerData> controller);
  const std::shared_ptr<const ControllerData>& Controller() const { return _controller; }

  static ParameterId StringToHash(std::string_view name) { return ParameterIdOf(name); }
  bool HasParameter(ParameterId id) const;
  // A parameter the controller lacks, or of another type, is ignored with a warning (once per id).
  void SetFloat(ParameterId id, float value);
  void SetInteger(ParameterId id, int value);
  void SetBool(ParameterId id, bool value);
  // Set until a transition uses it.
  void SetTrigger(ParameterId id);
  float GetFloat(ParameterId id) const;
  int GetInteger(ParameterId id) const;
  // A bool's value, or whether a trigger is set.
  bool GetBool(ParameterId id) const;

  // Playback speed, on top of each state's own; 0 or below freezes. Set whether active or not.
  float Speed() const { return _speed; }
  void SetSpeed(float speed) { _speed = speed; }
  bool IsActiveInHierarchy() const;

  // Jumps to `state` of layer 0 (the only layer) at `normalizedTime` of its clip; the moments before
  // it do not fire, one at it fires with the next step. An unknown state or layer is logged and
  // changes nothing.
  void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
  // Layer 0's current state: its name (empty without a controller), its clip's length in seconds,
  // and its time in lengths of the clip (past 1 once a loop came round).
  const std::string& CurrentStateName() const;
  float CurrentStateLength() const;
  float CurrentNormalizedTime() const;

  void Update() override;
  // One step of `seconds` of frame time, before the speeds are applied; the frame hook calls it.
  void Evaluate(float seconds);

 private:
  int Find(ParameterId id, ParameterType type, const char* what) const;
  void Bind();
  void Enter(int state, float normalizedTime);
  bool Holds(const TransitionData& transition) const;
  void TakeTransition(const TransitionData& transition);
  void TryTransition();
  void Advance(const ClipData& clip, double step);
  // Calls the moments with times in (from, to], or [from, to] with `includeFrom`; false once a
  // listener changed the state or switched the object off, and the step must stop.
  bool Fire(const ClipData& clip, double from, double to, bool includeFrom, uint64_t serial);
  void Dispatch(const ClipEventData& event);
  void Sample();
  std::string Describe() const;
  void Warn(ParameterId id, const char* what) const;

  const Engine::ITime& _time;
  Engine::ILog& _log;
  std::shared_ptr<const ControllerData> _controller;
  std::vector<ParameterValue> _values;
  // Per clip of the controller.
  std::vector<ClipSampler> _samplers;
  float _speed = 1;
  int32_t _state = 0;
  double _stateTime = 0;  // seconds in the state, counted on across loops
  double _clipTime = 0;   // where in its clip: the state's time within the loop, or held at the end
  uint64_t _stateSerial = 0;  // goes up on every state entry
  bool _bound = false;
  bool _fresh = true;  // no step yet in this state: a moment at the entry time fires
  bool _needsSample = true;
  bool _parametersChanged = true;  // since transitions were last tried
  mutable std::vector<ParameterId> _warned;
};

}  // namespace Animation
