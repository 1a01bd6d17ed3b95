#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/SlotMap.h"

namespace Skeleton {

class AnimationState;

// A generation-checked reference to one animation entry of a track, passed by value. Once the entry
// left its track (replaced by Play, or followed by the entry queued after it) it reads as empty:
// getters give zero values and setters do nothing, so a replaced entry never calls back.
class Entry {
 public:
  using CompleteHandler = std::function<void(Entry)>;
  // Names an added handler for RemoveComplete; 0 is none.
  using HandlerId = uint32_t;

  Entry() = default;

  // Still current or queued on its track.
  bool IsValid() const;
  explicit operator bool() const { return IsValid(); }
  // The animation's name; empty once invalid.
  std::string AnimationName() const;

  // Seconds the entry has played, its time scale applied; settable at once (this frame's drawing
  // shows the new time).
  float TrackTime() const;
  void SetTrackTime(float seconds) const;
  // The entry's own speed on top of the view's; 0 freezes it.
  float TimeScale() const;
  void SetTimeScale(float scale) const;
  bool Loop() const;
  void SetLoop(bool loop) const;
  // Seconds still to wait before the entry starts playing. A queued entry starts waiting once the
  // entry before it completed (a loop: at its next end after the queueing); the current entry waits
  // before its track time moves on.
  float Delay() const;
  void SetDelay(float seconds) const;
  // The part of the animation that plays, in seconds of the animation: from 0 to its duration
  // unless set. A loop repeats this part; Complete fires each time the track time passes its length.
  float AnimationStart() const;
  void SetAnimationStart(float seconds) const;
  float AnimationEnd() const;
  void SetAnimationEnd(float seconds) const;
  // The animation's authored duration.
  float Duration() const;

  // Called at each loop end of a looping entry, and once at the end of one that does not loop. A
  // one-shot handler is removed before it is called. Handlers may play, queue and remove others.
  HandlerId AddComplete(CompleteHandler handler) const;
  HandlerId AddCompleteOnce(CompleteHandler handler) const;
  void RemoveComplete(HandlerId id) const;

  friend bool operator==(const Entry&, const Entry&) = default;

 private:
  friend class AnimationState;
  Entry(AnimationState* state, Engine::SlotId id) : _state(state), _id(id) {}

  AnimationState* _state = nullptr;
  Engine::SlotId _id;
};

}  // namespace Skeleton
