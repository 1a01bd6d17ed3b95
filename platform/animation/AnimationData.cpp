/*
 * Turns parsed clip and controller JSON into the plain structs an animator plays. Each item is
 * read through a field reader that carries its place in the file, and a bad item ends the whole
 * parse with an AnimationDataError, so no half-read clip or controller is returned. A controller
 * is read in a fixed order: parameters, state names, states with their clips and transitions, the
 * any-state list, then the start state. The order matters because transitions store indices into
 * the parameters and states instead of names.
 */
#include "platform/animation/AnimationData.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "platform/core/FieldReader.h"
#include "platform/core/SceneDataError.h"

namespace Animation {

namespace {

// "<where> field "x": ..." as the scene data's messages read, else "<where>: ...".
[[noreturn]] void Bad(const std::string& where, const std::string& what) {
  // rfind from position 0 can match only at the very start, so it is a "starts with" test. The
  // place "curve 0" with "expected a curve" gives "curve 0: expected a curve"; with a text that
  // begins "field " the two are joined by a space.
  throw AnimationDataError(where + (what.rfind("field ", 0) == 0 ? " " : ": ") + what);
}

// Problems the reader finds itself are raised as the scene data's error type; ParseClip and
// ParseController turn them into AnimationDataError.
Engine::FieldReader Reader(const nlohmann::json& json, const std::string& where) {
  return Engine::FieldReader(json, where, nullptr, nullptr);
}

// The array under `key`, empty when absent.
const nlohmann::json& ArrayOf(const nlohmann::json& json, const char* key, const std::string& where) {
  // Static because a reference to it is returned; a local array would be gone by the time the
  // caller used it.
  static const nlohmann::json empty = nlohmann::json::array();
  // An explicit null counts as absent, so optional lists may be left out or set to null.
  if (!json.contains(key) || json[key].is_null()) return empty;
  if (!json[key].is_array()) Bad(where, std::string("field \"") + key + "\": expected an array");
  return json[key];
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Names match exactly, case included. No return is needed at the end since Bad does not return.
CurveProperty PropertyOf(const std::string& name, const std::string& where) {
  if (name == "sprite") return CurveProperty::Sprite;
  if (name == "position") return CurveProperty::Position;
  if (name == "scale") return CurveProperty::Scale;
  if (name == "active") return CurveProperty::Active;
  Bad(where, "field \"property\": unknown property " + Quoted(name) + " (sprite, position, scale or active)");
}

// Needs the clip's Length to be set already, since key times are checked against it. Each pass of
// the loop adds one time and one value to the list of the curve's property, which keeps the two
// lists equal in length and matched by index.
CurveData ReadCurve(const nlohmann::json& raw, const ClipData& clip, const std::string& where) {
  if (!raw.is_object()) Bad(where, "expected a curve");
  auto fields = Reader(raw, where);
  CurveData curve;
  curve.Path = fields.String("path");
  curve.Property = PropertyOf(fields.String("property"), where);
  const nlohmann::json& keys = ArrayOf(raw, "keys", where);
  if (keys.empty()) Bad(where, "field \"keys\": a curve needs at least one key");
  for (size_t i = 0; i < keys.size(); ++i) {
    const std::string at = where + " key " + std::to_string(i);
    if (!keys[i].is_object() || !keys[i].contains("value")) Bad(at, "expected {\"time\", \"value\"}");
    auto key = Reader(keys[i], at);
    const float time = key.Float("time", 0);
    // Both ends are allowed: in a clip of length 2, keys at 0 and at 2 are accepted.
    if (time < 0 || time > clip.Length) Bad(at, "field \"time\": lies outside the clip");
    // Equal times are refused too: 0, 0.5, 0.5 fails at key 2. A key without a time reads as 0, so
    // only the first key can leave it out.
    if (!curve.Times.empty() && !(time > curve.Times.back())) Bad(at, "field \"time\": key times must rise");
    curve.Times.push_back(time);
    const nlohmann::json& value = keys[i]["value"];
    switch (curve.Property) {
      case CurveProperty::Sprite: {
        if (!value.is_object()) Bad(at, "field \"value\": expected {\"atlas\", \"name\"}");
        auto sprite = Reader(value, at + " field \"value\"");
        Render::AtlasSpriteRef ref{sprite.String("atlas"), sprite.String("name")};
        if (ref.Atlas.empty() || ref.Name.empty()) Bad(at, "field \"value\": a sprite needs \"atlas\" and \"name\"");
        curve.Sprites.push_back(std::move(ref));
        break;
      }
      case CurveProperty::Position:
      case CurveProperty::Scale:
        curve.Vectors.push_back(key.Vector3("value"));
        break;
      case CurveProperty::Active:
        // The value's presence was checked above, so the default does not stand in for a missing
        // one.
        curve.Flags.push_back(key.Bool("value", false) ? 1 : 0);
        break;
    }
  }
  return curve;
}

ParameterType TypeOf(const std::string& name, const std::string& where) {
  if (name == "float") return ParameterType::Float;
  if (name == "int") return ParameterType::Int;
  if (name == "bool") return ParameterType::Bool;
  if (name == "trigger") return ParameterType::Trigger;
  Bad(where, "field \"type\": unknown type " + Quoted(name) + " (float, int, bool or trigger)");
}

ConditionMode ModeOf(const std::string& name, const std::string& where) {
  if (name == "if") return ConditionMode::If;
  if (name == "ifNot") return ConditionMode::IfNot;
  if (name == "greater") return ConditionMode::Greater;
  if (name == "less") return ConditionMode::Less;
  if (name == "equals") return ConditionMode::Equals;
  if (name == "notEqual") return ConditionMode::NotEqual;
  Bad(where, "field \"mode\": unknown mode " + Quoted(name));
}

// The check that lets Animator::Holds read a value without looking at its type again: a mode that
// passes here tests the member the parameter really uses. A float has no equality test, and a
// trigger can only be tested for being set.
bool ModeFits(ConditionMode mode, ParameterType type) {
  switch (type) {
    case ParameterType::Float:
      return mode == ConditionMode::Greater || mode == ConditionMode::Less;
    case ParameterType::Int:
      return mode == ConditionMode::Greater || mode == ConditionMode::Less || mode == ConditionMode::Equals ||
             mode == ConditionMode::NotEqual;
    case ParameterType::Bool:
      return mode == ConditionMode::If || mode == ConditionMode::IfNot;
    case ParameterType::Trigger:
      return mode == ConditionMode::If;
  }
  return false;
}

// Expects all parameters to be in the controller already and stateNames to list every state in
// file order, because the position found in stateNames is stored as the index into States.
TransitionData ReadTransition(const nlohmann::json& raw, const ControllerData& controller,
                              const std::vector<std::string>& stateNames, bool anyState, const std::string& where) {
  if (!raw.is_object()) Bad(where, "expected a transition");
  auto fields = Reader(raw, where);
  TransitionData transition;
  const std::string to = fields.String("to");
  // -1 marks "not found" until a name matches; it never leaves this function.
  transition.To = -1;
  for (size_t i = 0; i < stateNames.size(); ++i)
    if (stateNames[i] == to) transition.To = static_cast<int32_t>(i);
  if (transition.To < 0) Bad(where, "field \"to\": " + Quoted(to) + " is not one of the states");
  // Presence is kept apart from the value because 0 is a valid exit time, one that is reached at
  // once.
  transition.HasExitTime = fields.Has("exitTime");
  transition.ExitTime = fields.Float("exitTime", 0);
  if (transition.HasExitTime && anyState) Bad(where, "field \"exitTime\": an any-state transition has no exit time");
  // Values above 1 are accepted. The animator's normalised time is not wrapped at a loop, so 2.5
  // means two and a half clip lengths after the state's start.
  if (transition.HasExitTime && transition.ExitTime < 0) Bad(where, "field \"exitTime\": must not be below 0");
  const nlohmann::json& conditions = ArrayOf(raw, "conditions", where);
  for (size_t i = 0; i < conditions.size(); ++i) {
    const std::string at = where + " condition " + std::to_string(i);
    if (!conditions[i].is_object()) Bad(at, "expected a condition");
    auto condition = Reader(conditions[i], at);
    const std::string name = condition.String("parameter");
    const int index = controller.FindParameter(ParameterIdOf(name));
    // The lookup goes by hash, so the name is compared as well; otherwise an unknown name whose
    // hash equals that of a known parameter would quietly test the wrong one.
    if (index < 0 || controller.Parameters[static_cast<size_t>(index)].Name != name)
      Bad(at, "field \"parameter\": unknown parameter " + Quoted(name));
    const ParameterData& parameter = controller.Parameters[static_cast<size_t>(index)];
    ConditionData data;
    data.Parameter = static_cast<uint16_t>(index);
    data.Type = parameter.Type;
    // Without a mode the condition means "if", which suits bools and triggers. A float or int
    // condition has to name its mode, as ModeFits refuses "if" for them.
    data.Mode = ModeOf(condition.String("mode", "if"), at);
    if (!ModeFits(data.Mode, parameter.Type))
      Bad(at, "field \"mode\": the parameter " + Quoted(name) + " cannot be tested that way");
    // Ints are compared through IntThreshold, floats through Threshold. For bools and triggers a
    // "value" in the file is not read.
    if (parameter.Type == ParameterType::Int) {
      data.IntThreshold = condition.Int("value", 0);
      data.Threshold = static_cast<float>(data.IntThreshold);
    } else if (parameter.Type == ParameterType::Float) {
      data.Threshold = condition.Float("value", 0);
    }
    transition.Conditions.push_back(data);
  }
  // With neither, Holds would be true at every check and the state would be left as soon as it was
  // looked at.
  if (transition.Conditions.empty() && !transition.HasExitTime)
    Bad(where, "a transition needs conditions or an exit time");
  return transition;
}

}  // namespace

ParameterId ParameterIdOf(std::string_view name) {
  // FNV-1a: stable across runs and builds.
  uint32_t hash = 2166136261u;
  // The bytes are taken as unsigned: where char is signed, a byte such as 0xE9 would widen to
  // 0xFFFFFFE9 and give a different id on that platform.
  for (unsigned char c : name) {
    hash ^= c;
    // Unsigned arithmetic wraps modulo 2^32, which the hash relies on.
    hash *= 16777619u;
  }
  return hash;
}

// The index returned is also the parameter's place in an animator's value list, which is filled in
// the same order.
int ControllerData::FindParameter(ParameterId id) const {
  for (size_t i = 0; i < Parameters.size(); ++i)
    if (Parameters[i].Id == id) return static_cast<int>(i);
  return -1;
}

int ControllerData::FindState(std::string_view name) const {
  for (size_t i = 0; i < States.size(); ++i)
    if (States[i].Name == name) return static_cast<int>(i);
  return -1;
}

// Length is read first because curves and events are checked against it.
ClipData ParseClip(const nlohmann::json& json, std::string name, const std::string& file) {
  const std::string where = file + ": clip " + Quoted(name);
  try {
    if (!json.is_object()) Bad(where, "not a clip");
    auto fields = Reader(json, where);
    ClipData clip;
    clip.Name = std::move(name);
    clip.File = file;
    clip.Length = fields.Float("length", 0);
    // A missing length reads as 0 and is refused here. The animator divides by the length and
    // takes remainders by it, so it must be above 0.
    if (!(clip.Length > 0)) Bad(where, "field \"length\": must be above 0");
    clip.Loop = fields.Bool("loop", false);
    const nlohmann::json& curves = ArrayOf(json, "curves", where);
    for (size_t i = 0; i < curves.size(); ++i)
      clip.Curves.push_back(ReadCurve(curves[i], clip, where + " curve " + std::to_string(i)));
    const nlohmann::json& events = ArrayOf(json, "events", where);
    for (size_t i = 0; i < events.size(); ++i) {
      const std::string at = where + " event " + std::to_string(i);
      if (!events[i].is_object()) Bad(at, "expected {\"time\", \"function\"}");
      auto event = Reader(events[i], at);
      ClipEventData data{event.Float("time", 0), event.String("function"), event.String("text")};
      if (data.Function.empty()) Bad(at, "field \"function\": names no function");
      // A moment exactly at the length is allowed and is called when playback reaches the end.
      if (data.Time < 0 || data.Time > clip.Length) Bad(at, "field \"time\": lies outside the clip");
      clip.Events.push_back(std::move(data));
    }
    // Animator::Fire stops at the first event past its window and so needs time order. The stable
    // sort keeps events of equal time in file order: 0.5, 0.2 (a), 0.2 (b) becomes a, b, 0.5.
    std::stable_sort(clip.Events.begin(), clip.Events.end(),
                     [](const ClipEventData& a, const ClipEventData& b) { return a.Time < b.Time; });
    return clip;
  } catch (const Engine::SceneDataError& e) {
    // Callers get the same error type for a bad field as for the checks here. Errors from Bad are
    // already of that type and pass this handler by.
    throw AnimationDataError(e.what());
  }
}

// States are read in two passes, names first, so that a transition in the first state can lead to
// the last one. The resolver is asked once for each different clip name.
ControllerData ParseController(const nlohmann::json& json, std::string name, const std::string& file,
                               const ClipResolver& clips) {
  const std::string where = file + ": controller " + Quoted(name);
  try {
    if (!json.is_object()) Bad(where, "not a controller");
    ControllerData controller;
    controller.Name = std::move(name);
    controller.File = file;

    const nlohmann::json& parameters = ArrayOf(json, "parameters", where);
    for (size_t i = 0; i < parameters.size(); ++i) {
      const std::string at = where + " parameter " + std::to_string(i);
      if (!parameters[i].is_object()) Bad(at, "expected {\"name\", \"type\"}");
      auto fields = Reader(parameters[i], at);
      ParameterData parameter;
      parameter.Name = fields.String("name");
      if (parameter.Name.empty()) Bad(at, "field \"name\": names no parameter");
      parameter.Id = ParameterIdOf(parameter.Name);
      // Checked before the parameter is added, and by id rather than name: callers set parameters
      // by id alone, so two names with one hash could not be told apart.
      if (controller.FindParameter(parameter.Id) >= 0)
        Bad(at, "field \"name\": a second parameter " + Quoted(parameter.Name) + " (or one of the same id)");
      // A parameter without a type is a float.
      parameter.Type = TypeOf(fields.String("type", "float"), at);
      switch (parameter.Type) {
        case ParameterType::Float: parameter.Default.Float = fields.Float("default", 0); break;
        case ParameterType::Int: parameter.Default.Int = fields.Int("default", 0); break;
        case ParameterType::Bool: parameter.Default.Bool = fields.Bool("default", false); break;
        // A trigger starts unset; a "default" given for it is not read.
        case ParameterType::Trigger: break;
      }
      controller.Parameters.push_back(std::move(parameter));
    }

    const nlohmann::json& states = ArrayOf(json, "states", where);
    // This also guarantees that names.front() below exists and that the animator has a state to
    // enter.
    if (states.empty()) Bad(where, "field \"states\": a controller needs at least one state");
    std::vector<std::string> names;
    for (size_t i = 0; i < states.size(); ++i) {
      if (!states[i].is_object()) Bad(where + " state " + std::to_string(i), "expected a state");
      const std::string stateName = Reader(states[i], where + " state " + std::to_string(i)).String("name");
      if (stateName.empty()) Bad(where + " state " + std::to_string(i), "field \"name\": names no state");
      for (const auto& known : names)
        if (known == stateName) Bad(where + " state " + Quoted(stateName), "field \"name\": a second state of that name");
      names.push_back(stateName);
    }
    for (size_t i = 0; i < states.size(); ++i) {
      const std::string at = where + " state " + Quoted(names[i]);
      auto fields = Reader(states[i], at);
      StateData state;
      state.Name = names[i];
      state.Speed = fields.Float("speed", 1);
      // 0 is allowed: the state's time then stands still, while conditions on parameters can still
      // lead out of it.
      if (state.Speed < 0) Bad(at, "field \"speed\": must not be below 0");
      const std::string clipName = fields.String("clip");
      if (clipName.empty()) Bad(at, "field \"clip\": names no clip");
      state.Clip = -1;
      // States that play the same clip share one entry. Clips named idle, walk, idle get the
      // indices 0, 1, 0 and the resolver is called twice.
      for (size_t c = 0; c < controller.Clips.size(); ++c)
        if (controller.Clips[c]->Name == clipName) state.Clip = static_cast<int32_t>(c);
      if (state.Clip < 0) {
        std::shared_ptr<const ClipData> clip;
        try {
          clip = clips(clipName);
        } catch (const AnimationDataError& e) {
          // Thrown again with the state's place in front, so the message tells who asked for the
          // clip as well as what is wrong with it.
          Bad(at, std::string("field \"clip\": ") + e.what());
        }
        if (!clip) Bad(at, "field \"clip\": no clip " + Quoted(clipName));
        // Taken before the push, when the size is the index the new clip will get.
        state.Clip = static_cast<int32_t>(controller.Clips.size());
        controller.Clips.push_back(std::move(clip));
      }
      const nlohmann::json& transitions = ArrayOf(states[i], "transitions", at);
      for (size_t t = 0; t < transitions.size(); ++t)
        state.Transitions.push_back(
            ReadTransition(transitions[t], controller, names, false, at + " transition " + std::to_string(t)));
      // Worked out once here so that the animator can skip checking transitions while no parameter
      // has changed.
      for (const TransitionData& transition : state.Transitions) state.HasExitTimeTransition |= transition.HasExitTime;
      controller.States.push_back(std::move(state));
    }
    const nlohmann::json& anyState = ArrayOf(json, "anyState", where);
    for (size_t t = 0; t < anyState.size(); ++t)
      controller.AnyStateTransitions.push_back(
          ReadTransition(anyState[t], controller, names, true, where + " any-state transition " + std::to_string(t)));

    // Without "start" the first state in the file is the start state.
    const std::string start = Reader(json, where).String("start", names.front());
    controller.StartState = controller.FindState(start);
    if (controller.StartState < 0) Bad(where, "field \"start\": " + Quoted(start) + " is not one of the states");
    return controller;
  } catch (const Engine::SceneDataError& e) {
    throw AnimationDataError(e.what());
  }
}

}  // namespace Animation
