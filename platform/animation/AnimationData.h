#pragma once
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/AtlasSpriteRef.h"

namespace Animation {

// A parameter's id: a hash of its name, the same in every controller, so callers work it out once
// (ParameterIdOf) and set it on any animator.
using ParameterId = uint32_t;
ParameterId ParameterIdOf(std::string_view name);

enum class ParameterType : uint8_t { Float = 0, Int = 1, Bool = 2, Trigger = 3 };

// One parameter's value; which member counts follows the parameter's type (a trigger is a bool
// that a transition clears when it uses it).
struct ParameterValue {
  float Float = 0;
  int32_t Int = 0;
  bool Bool = false;
};

struct ParameterData {
  std::string Name;
  ParameterId Id = 0;
  ParameterType Type = ParameterType::Float;
  ParameterValue Default;
};

// "if"/"ifNot" test a bool (a trigger: "if" only); "greater"/"less" a float or an int;
// "equals"/"notEqual" an int.
enum class ConditionMode : uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct ConditionData {
  uint16_t Parameter = 0;  // index into the controller's parameters
  ParameterType Type = ParameterType::Float;  // the parameter's
  ConditionMode Mode = ConditionMode::If;
  float Threshold = 0;
  int32_t IntThreshold = 0;
};

// A way out of a state (or, in the controller's any-state list, out of every state but its target).
// It fires once all its conditions hold and, with an exit time, once the state's normalised time has
// reached it.
struct TransitionData {
  int32_t To = 0;  // index into the controller's states
  std::vector<ConditionData> Conditions;
  bool HasExitTime = false;
  float ExitTime = 0;
};

enum class CurveProperty : uint8_t { Sprite = 0, Position = 1, Scale = 2, Active = 3 };

// Keys of one property of the object at `Path` below the animator's (empty: the animator's own).
// Sprites and the active flag step to the last key at or before the time; position and scale (local)
// go in straight lines between keys. Times rise strictly; the value list of the property's kind has
// one value per time.
struct CurveData {
  std::string Path;
  CurveProperty Property = CurveProperty::Sprite;
  std::vector<float> Times;
  std::vector<Engine::Vec3> Vectors;
  std::vector<Render::AtlasSpriteRef> Sprites;
  std::vector<uint8_t> Flags;
};

// A named moment of a clip: calls `Function` with `Text` on the listeners of the animator's object.
struct ClipEventData {
  float Time = 0;
  std::string Function;
  std::string Text;
};

struct ClipData {
  std::string Name;
  std::string File;
  float Length = 1;
  bool Loop = false;
  std::vector<CurveData> Curves;
  std::vector<ClipEventData> Events;  // in time order
};

struct StateData {
  std::string Name;
  int32_t Clip = 0;  // index into the controller's clips
  float Speed = 1;
  std::vector<TransitionData> Transitions;
  bool HasExitTimeTransition = false;  // one of Transitions has an exit time
};

struct ControllerData {
  std::string Name;
  std::string File;
  std::vector<ParameterData> Parameters;
  std::vector<std::shared_ptr<const ClipData>> Clips;
  std::vector<StateData> States;
  // Tried before the current state's own transitions, in order; never into the current state.
  std::vector<TransitionData> AnyStateTransitions;
  int32_t StartState = 0;

  // -1 when there is none.
  int FindParameter(ParameterId id) const;
  int FindState(std::string_view name) const;
};

// Animation content the game cannot use; the text names the file, the clip or state and the item.
class AnimationDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads a clip file:
//   {"length": s, "loop": b,
//    "curves": [{"path": "Child/Grandchild", "property": "sprite" | "position" | "scale" | "active",
//                "keys": [{"time": s, "value": {"atlas": tag, "name": sprite} | [x, y, z] | true}]}],
//    "events": [{"time": s, "function": name, "text": "..."}]}
// Refused: a length not above 0, a curve without keys, a key or event outside the clip, times that do
// not rise, a value of the wrong kind, an event without a function.
ClipData ParseClip(const nlohmann::json& json, std::string name, const std::string& file);

// The clip of that name, or a thrown AnimationDataError naming the missing clip.
using ClipResolver = std::function<std::shared_ptr<const ClipData>(const std::string& name)>;

// Reads a controller file:
//   {"parameters": [{"name": n, "type": "float" | "int" | "bool" | "trigger", "default": v}],
//    "start": state,
//    "states": [{"name": n, "clip": clip, "speed": 1, "transitions": [transition, ...]}],
//    "anyState": [transition, ...]}
// with transition = {"to": state, "exitTime": t, "conditions": [{"parameter": n, "mode": m, "value": v}]}.
// Refused: a transition to an unknown state or on an unknown parameter, a mode the parameter's type
// has not, a transition with neither conditions nor exit time, an any-state transition with an exit
// time, two states or parameters of one name (or one id), a start outside the states, a clip the
// resolver does not have.
ControllerData ParseController(const nlohmann::json& json, std::string name, const std::string& file,
                               const ClipResolver& clips);

}  // namespace Animation
