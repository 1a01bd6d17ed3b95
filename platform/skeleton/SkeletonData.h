#pragma once
#include <nlohmann/json_fwd.hpp>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Skeleton {

// A named moment of an animation, in seconds from its start.
struct AnimationEvent {
  std::string Name;
  float TimeSeconds = 0;
};

// One animation of a skeleton: how long it runs, whether it loops by default, its events, and the
// frames that show it: sprites of the skeleton's atlas, each shown for an equal share of the duration.
struct AnimationData {
  std::string Name;
  float DurationSeconds = 0;
  bool Loop = false;
  std::vector<AnimationEvent> Events;
  std::vector<std::string> Frames;
};

// A skeleton as authored in content/skeletons/<name>.json.
struct SkeletonData {
  std::string Name;
  // The atlas tag whose sprites the frames name.
  std::string Atlas;
  std::vector<AnimationData> Animations;

  // Null when the skeleton has no animation of that name.
  const AnimationData* FindAnimation(std::string_view name) const;
};

// A skeleton file the game cannot use; the text names the file, the animation and the field.
class SkeletonDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads a skeleton file:
//   {"atlas": tag, "animations": [{"name": n, "duration": s, "loop": b,
//                                  "events": [{"name": e, "time": s}], "frames": [sprite, ...]}]}
// Refused: a missing atlas, no animations, an animation without a name, a duration that is not above
// 0, a second animation of the same name, an event outside its animation, an animation without
// frames. `where` (the file, or the skeleton's name) opens the message.
SkeletonData ParseSkeletonData(const nlohmann::json& json, std::string name, const std::string& where);

}  // namespace Skeleton
