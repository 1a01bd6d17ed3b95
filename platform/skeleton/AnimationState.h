#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/SlotMap.h"
#include "platform/skeleton/Entry.h"

namespace Skeleton {

struct AnimationData;
struct SkeletonData;

// The animations playing on a skeleton. Track 0 holds the current entry and the entries queued after
// it; an entry completes at each loop end (a looping one) or once at its end, and the next queued
// entry starts once the one before it completed (a loop: at its next end after the queueing) and the
// queued entry's delay ran out. The state owns its entries; Entry handles read empty once theirs left
// the track.
class AnimationState {
 public:
  // Called for a name the skeleton lacks; the track is left as it was.
  using UnknownAnimationHandler = std::function<void(const std::string& name)>;

  AnimationState() = default;
  AnimationState(const AnimationState&) = delete;
  AnimationState& operator=(const AnimationState&) = delete;

  // The skeleton whose animations play; a new one empties the track.
  void SetSkeleton(std::shared_ptr<const SkeletonData> skeleton);
  const std::shared_ptr<const SkeletonData>& GetSkeleton() const { return _skeleton; }
  void SetUnknownAnimationHandler(UnknownAnimationHandler handler) { _onUnknown = std::move(handler); }

  // Track 0. Play replaces the current entry and everything queued (none of them calls back again)
  // with a new entry from the animation's start. Queue adds an entry behind the last one, or plays it
  // at once, after its delay, on an empty track. An unknown name changes nothing and gives an empty
  // entry.
  Entry Play(const std::string& name, bool loop);
  Entry Queue(const std::string& name, bool loop, float delay);
  // The entry playing now; empty when the track is.
  Entry Current() const;

  // Moves the track on by `seconds` (the view's time, before entry scales), calling back as entries
  // complete.
  void Update(float seconds);

  // What to draw: the current entry's animation (null when none) and the time in it.
  const AnimationData* CurrentAnimation() const;
  float CurrentAnimationTime() const;

 private:
  friend class Entry;
  struct Handler {
    Entry::HandlerId Id = 0;
    Entry::CompleteHandler Fn;
    bool Once = false;
  };
  struct EntryData {
    const AnimationData* Animation = nullptr;
    double TrackTime = 0;
    float TimeScale = 1;
    bool Loop = false;
    double Delay = 0;
    float Start = 0;
    float End = 0;
    // Loop ends already passed (counted from the track time, so a set track time counts anew).
    int64_t Completions = 0;
    // Completed since the entry after it was queued (a one-off: ever): that entry may start.
    bool CompletedOnce = false;
    std::vector<Handler> Handlers;
  };

  EntryData* Find(Engine::SlotId id) { return _entries.Get(id); }
  const EntryData* Find(Engine::SlotId id) const { return _entries.Get(id); }
  Engine::SlotId Create(const std::string& name, bool loop, float delay);
  void ClearTrack();
  // The track time of the next completion, or a negative value when none is to come.
  static double NextCompletion(const EntryData& entry);
  static int64_t CompletionsAt(const EntryData& entry, double trackTime);
  void FireComplete(Engine::SlotId id);
  // Plays the current entry `id` for `seconds`, calling back at its completions; with
  // `stopAtCompletion` it stops at the first. Returns the seconds it did not use.
  double Advance(Engine::SlotId id, double seconds, bool stopAtCompletion);
  void ToNext();

  std::shared_ptr<const SkeletonData> _skeleton;
  UnknownAnimationHandler _onUnknown;
  Engine::SlotMap<EntryData> _entries;
  // Track 0: the current entry first, then the queued ones.
  std::deque<Engine::SlotId> _track;
  Entry::HandlerId _lastHandlerId = 0;
};

}  // namespace Skeleton
