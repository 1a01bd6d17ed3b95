/*
 * Turns a skeleton's JSON into a SkeletonData, or throws SkeletonDataError at the first field it
 * refuses, so a caller never gets a half-read skeleton. ParseSkeletonData checks the atlas, then
 * takes the animations in file order, with ReadEvents handling each one's events; refusals go
 * through Bad, which puts `where` in front. FindAnimation serves lookups on the finished data.
 */
#include "platform/skeleton/SkeletonData.h"

#include <nlohmann/json.hpp>

#include <set>

namespace Skeleton {

namespace {

[[noreturn]] void Bad(const std::string& where, const std::string& what) {
  throw SkeletonDataError(where + ": " + what);
}

std::string InAnimation(const std::string& animation, const char* field) {
  return "animation \"" + animation + "\" field \"" + field + "\"";
}

std::vector<AnimationEvent> ReadEvents(const nlohmann::json& raw, const AnimationData& animation,
                                       const std::string& where) {
  std::vector<AnimationEvent> events;
  // Absent events and an explicit null both arrive here as null, and mean none.
  if (raw.is_null()) return events;
  if (!raw.is_array()) Bad(where, InAnimation(animation.Name, "events") + ": expected an array");
  for (const auto& event : raw) {
    // A missing key reads as null, which is neither string nor number, so absent and mistyped
    // fields are refused by the same test.
    if (!event.is_object() || !event.value("name", nlohmann::json()).is_string() ||
        !event.value("time", nlohmann::json()).is_number())
      Bad(where, InAnimation(animation.Name, "events") + ": each event is {\"name\", \"time\"}");
    AnimationEvent e{event["name"].get<std::string>(), event["time"].get<float>()};
    // Both ends are allowed: in a 2 second animation, events at 0 and at 2 pass and one at 2.1 is
    // refused.
    if (e.TimeSeconds < 0 || e.TimeSeconds > animation.DurationSeconds)
      Bad(where, InAnimation(animation.Name, "events") + ": \"" + e.Name + "\" lies outside the animation");
    events.push_back(std::move(e));
  }
  return events;
}

}  // namespace

const AnimationData* SkeletonData::FindAnimation(std::string_view name) const {
  // The result points into Animations, so it holds only while this skeleton lives and that vector
  // is unchanged.
  for (const AnimationData& animation : Animations)
    if (animation.Name == name) return &animation;
  return nullptr;
}

SkeletonData ParseSkeletonData(const nlohmann::json& json, std::string name, const std::string& where) {
  // Must come first: value() on anything but an object throws the JSON library's own error instead
  // of a SkeletonDataError.
  if (!json.is_object()) Bad(where, "not a skeleton");
  SkeletonData skeleton;
  skeleton.Name = std::move(name);
  if (!json.value("atlas", nlohmann::json()).is_string() || json["atlas"].get<std::string>().empty())
    Bad(where, "field \"atlas\": expected the tag of an atlas");
  skeleton.Atlas = json["atlas"].get<std::string>();
  const nlohmann::json animations = json.value("animations", nlohmann::json());
  if (!animations.is_array() || animations.empty()) Bad(where, "field \"animations\": expected at least one animation");
  std::set<std::string> names;
  for (size_t i = 0; i < animations.size(); ++i) {
    // Until the name is known, messages identify the animation by its index, counted from 0.
    const nlohmann::json& raw = animations[i];
    if (!raw.is_object() || !raw.value("name", nlohmann::json()).is_string() || raw["name"].get<std::string>().empty())
      Bad(where, "animation " + std::to_string(i) + " field \"name\": expected a name");
    AnimationData animation;
    animation.Name = raw["name"].get<std::string>();
    if (!names.insert(animation.Name).second)
      Bad(where, InAnimation(animation.Name, "name") + ": a second animation of that name");
    const nlohmann::json duration = raw.value("duration", nlohmann::json());
    if (!duration.is_number()) Bad(where, InAnimation(animation.Name, "duration") + ": expected seconds");
    animation.DurationSeconds = duration.get<float>();
    // Tested after the narrowing to float, so a tiny positive number that rounds to 0 is refused
    // too; the negated form also catches NaN. ShowFrame divides by this value.
    if (!(animation.DurationSeconds > 0)) Bad(where, InAnimation(animation.Name, "duration") + ": must be above 0");
    // Only an absent key means false; an explicit null is not a boolean and is refused, unlike
    // null events.
    const nlohmann::json loop = raw.value("loop", nlohmann::json(false));
    if (!loop.is_boolean()) Bad(where, InAnimation(animation.Name, "loop") + ": expected true or false");
    animation.Loop = loop.get<bool>();
    // ReadEvents uses the animation's name and duration, so both must be set by now.
    animation.Events = ReadEvents(raw.value("events", nlohmann::json()), animation, where);
    const nlohmann::json frames = raw.value("frames", nlohmann::json());
    if (!frames.is_array() || frames.empty())
      Bad(where, InAnimation(animation.Name, "frames") + ": expected the names of its sprites");
    for (const auto& frame : frames) {
      if (!frame.is_string() || frame.get<std::string>().empty())
        Bad(where, InAnimation(animation.Name, "frames") + ": each frame is a sprite name");
      animation.Frames.push_back(frame.get<std::string>());
    }
    // Moved only when every field has passed; `animation` is not used afterwards.
    skeleton.Animations.push_back(std::move(animation));
  }
  return skeleton;
}

}  // namespace Skeleton
