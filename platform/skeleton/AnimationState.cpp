/*
 * Plays a queue of skeleton animations on one track: the front entry runs, and the one behind it
 * waits for a completion and then for its own delay. Play and Queue store entries in a slot map
 * and put their ids on the track. Update spends the frame's seconds on delays and on Advance,
 * which moves track time from completion to completion and calls handlers through FireComplete.
 * Handlers may change the track meanwhile, so ids are checked again after they run. Entry is a
 * handle of state pointer and id, reading through to the stored entry.
 */
#include "platform/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "platform/skeleton/SkeletonData.h"

namespace Skeleton {

namespace {

// Frame times add up in float; a completion this close ahead is reached this frame, so a 0.3 s
// animation ends in the third 0.1 s frame.
constexpr double TimeEpsilon = 1e-5;
// A frame never walks more loop ends than this: a tiny loop part must not hang the frame.
constexpr int MaxStepsPerUpdate = 10000;

}  // namespace

// Entries point at animations inside the old skeleton, so they are dropped before it is released.
void AnimationState::SetSkeleton(std::shared_ptr<const SkeletonData> skeleton) {
  ClearTrack();
  _skeleton = std::move(skeleton);
}

// Stores the entry without putting it on the track; Play and Queue do that. An unknown name is
// reported and gives a null id, on which both return before touching the track.
Engine::SlotId AnimationState::Create(const std::string& name, bool loop, float delay) {
  const AnimationData* animation = _skeleton ? _skeleton->FindAnimation(name) : nullptr;
  if (!animation) {
    if (_onUnknown) _onUnknown(name);
    return {};
  }
  EntryData entry;
  entry.Animation = animation;
  entry.Loop = loop;
  entry.Delay = std::max(0.0f, delay);
  entry.End = animation->DurationSeconds;
  return _entries.Insert(std::move(entry));
}

void AnimationState::ClearTrack() {
  for (Engine::SlotId id : _track) _entries.Erase(id);
  _track.clear();
}

Entry AnimationState::Play(const std::string& name, bool loop) {
  Engine::SlotId id = Create(name, loop, 0);
  if (id.IsNull()) return {};
  // Erased first: the replaced entries read empty before anything of the new one runs.
  std::deque<Engine::SlotId> replaced;
  replaced.swap(_track);
  for (Engine::SlotId old : replaced) _entries.Erase(old);
  _track.push_back(id);
  return Entry(this, id);
}

Entry AnimationState::Queue(const std::string& name, bool loop, float delay) {
  Engine::SlotId id = Create(name, loop, delay);
  if (id.IsNull()) return {};
  // Behind a loop, the new entry waits for the loop's next end; behind a one-off that already
  // ended, only for its own delay.
  if (!_track.empty()) {
    // A loop of 1 s at track time 2.5 thus hands over at 3.0 plus the delay, although it has
    // completed twice before.
    EntryData* last = Find(_track.back());
    if (last->Loop) last->CompletedOnce = false;
  }
  _track.push_back(id);
  return Entry(this, id);
}

Entry AnimationState::Current() const {
  if (_track.empty()) return {};
  return Entry(const_cast<AnimationState*>(this), _track.front());
}

// The track time of the next completion, or -1 when none will come. A loop from 0.5 to 2.0 with
// two completions has its next at 3 * 1.5 = 4.5. An empty range completes a one-off at once but
// never a loop, which would otherwise complete endlessly without time passing.
double AnimationState::NextCompletion(const EntryData& entry) {
  const double span = static_cast<double>(entry.End) - entry.Start;
  if (!entry.Loop) return entry.Completions == 0 ? std::max(span, 0.0) : -1;
  if (span <= 0) return -1;
  return static_cast<double>(entry.Completions + 1) * span;
}

// How many ends lie at or before a track time, for setters that jump. The tolerance keeps a loop
// at 2.999995 spans counted as 3, so that end does not fire a second time.
int64_t AnimationState::CompletionsAt(const EntryData& entry, double trackTime) {
  const double span = static_cast<double>(entry.End) - entry.Start;
  // A one-off counts as done only at or past its end: rewound, it completes again.
  if (!entry.Loop) return span > 0 ? (trackTime + TimeEpsilon >= span ? 1 : 0) : entry.Completions;
  if (span <= 0) return 0;
  return static_cast<int64_t>(std::floor(trackTime / span + TimeEpsilon));
}

void AnimationState::FireComplete(Engine::SlotId id) {
  EntryData* entry = Find(id);
  if (!entry) return;
  // A snapshot: handlers may add and remove handlers, or replace the entry, while they run.
  const std::vector<Handler> handlers = entry->Handlers;
  for (const Handler& handler : handlers) {
    // An earlier handler may have erased the entry or removed this handler, so both are looked up
    // before each call.
    entry = Find(id);
    if (!entry) return;
    auto it = std::find_if(entry->Handlers.begin(), entry->Handlers.end(),
                           [&](const Handler& h) { return h.Id == handler.Id; });
    if (it == entry->Handlers.end()) continue;
    // Removed before the call, so a completion set off from inside the handler cannot run it
    // again; the snapshot's copy is the one called.
    if (it->Once) entry->Handlers.erase(it);
    handler.Fn(Entry(this, id));
  }
}

void AnimationState::ToNext() {
  _entries.Erase(_track.front());
  _track.pop_front();
}

double AnimationState::Advance(Engine::SlotId id, double seconds, bool stopAtCompletion) {
  for (int step = 0; step < MaxStepsPerUpdate; ++step) {
    if (_track.empty() || _track.front() != id) return seconds;
    EntryData* entry = Find(id);
    const double scale = entry->TimeScale;
    const double at = NextCompletion(*entry);
    // Paused, running backwards or past the last completion: time moves without firing, and not
    // below zero.
    if (scale <= 0 || at < 0) {
      entry->TrackTime = std::max(0.0, entry->TrackTime + seconds * scale);
      return 0;
    }
    const double need = std::max(0.0, (at - entry->TrackTime) / scale);
    if (need > seconds + TimeEpsilon) {
      entry->TrackTime += seconds * scale;
      return 0;
    }
    entry->TrackTime = std::max(entry->TrackTime, at);
    seconds = std::max(0.0, seconds - need);
    ++entry->Completions;
    entry->CompletedOnce = true;
    FireComplete(id);
    if (stopAtCompletion) return seconds;
  }
  return 0;
}

// A one-off of 1 s followed by an entry with a delay of 0.5 s, updated by 2 s: the first completes
// with 1 s left, the delay takes half of that, and the second starts and advances 0.5 s within the
// same call.
void AnimationState::Update(float seconds) {
  double left = std::max(0.0f, seconds);
  for (int step = 0; step < MaxStepsPerUpdate && !_track.empty(); ++step) {
    const Engine::SlotId id = _track.front();
    EntryData* current = Find(id);
    if (current->Delay > 0) {
      const double used = std::min(current->Delay, left);
      current->Delay -= used;
      left -= used;
      if (current->Delay > TimeEpsilon) return;
      current->Delay = 0;
    }
    if (_track.size() > 1 && current->CompletedOnce) {
      // The next entry's delay runs once the current one completed, while the current plays on.
      const Engine::SlotId nextId = _track[1];
      EntryData* next = Find(nextId);
      if (next->Delay > TimeEpsilon) {
        const double used = std::min(next->Delay, left);
        next->Delay -= used;
        left -= used;
        // Time comes back unspent when a handler replaced the current entry; it goes to whatever
        // is in front now.
        left += Advance(id, used, false);
        // A completion handler may have changed the track.
        if (_track.size() < 2 || _track.front() != id || _track[1] != nextId) continue;
        next = Find(nextId);
        if (next->Delay > TimeEpsilon) return;
      }
      next->Delay = 0;
      ToNext();
      continue;
    }
    // Tested after the handover, so a completion landing exactly on the frame's end still switches
    // to an entry without delay in this update.
    if (left <= 0) return;
    left = Advance(id, left, true);
  }
}

const AnimationData* AnimationState::CurrentAnimation() const {
  if (_track.empty()) return nullptr;
  return Find(_track.front())->Animation;
}

// Track time 4 in a loop from 0.5 to 2.0 shows 0.5 + 1.0 = 1.5; a one-off holds its end instead.
float AnimationState::CurrentAnimationTime() const {
  if (_track.empty()) return 0;
  const EntryData& entry = *Find(_track.front());
  const double span = static_cast<double>(entry.End) - entry.Start;
  double time = entry.Start;
  if (span > 0) time += entry.Loop ? std::fmod(entry.TrackTime, span) : std::min(entry.TrackTime, span);
  return static_cast<float>(std::clamp(time, 0.0, static_cast<double>(entry.Animation->DurationSeconds)));
}

// Entry: every call goes through the state's slot map, so a stale handle reads empty.

bool Entry::IsValid() const { return _state && _state->Find(_id); }

std::string Entry::AnimationName() const {
  const auto* entry = _state ? _state->Find(_id) : nullptr;
  return entry ? entry->Animation->Name : std::string();
}

float Entry::TrackTime() const {
  const auto* entry = _state ? _state->Find(_id) : nullptr;
  return entry ? static_cast<float>(entry->TrackTime) : 0.0f;
}

// Completions jumped over are counted, not fired: moving a 1.5 s loop to 4 sets the count to 2,
// and the next one fires at 4.5.
void Entry::SetTrackTime(float seconds) const {
  auto* entry = _state ? _state->Find(_id) : nullptr;
  if (!entry) return;
  entry->TrackTime = std::max(0.0f, seconds);
  entry->Completions = AnimationState::CompletionsAt(*entry, entry->TrackTime);
}

float Entry::TimeScale() const {
  const auto* entry = _state ? _state->Find(_id) : nullptr;
  return entry ? entry->TimeScale : 0.0f;
}

// Not clamped: zero pauses, and a negative scale runs track time back to zero without completions.
void Entry::SetTimeScale(float scale) const {
  if (auto* entry = _state ? _state->Find(_id) : nullptr) entry->TimeScale = scale;
}

bool Entry::Loop() const {
  const auto* entry = _state ? _state->Find(_id) : nullptr;
  return entry && entry->Loop;
}

void Entry::SetLoop(bool loop) const {
  auto* entry = _state ? _state->Find(_id) : nullptr;
  if (!entry || entry->Loop == loop) return;
  entry->Loop = loop;
  // A one-off of 2 s that ran on to 5 counts two loops here and completes next at 6; its old count
  // of 1 would put the next end at 4, already past.
  if (loop) entry->Completions = AnimationState::CompletionsAt(*entry, entry->TrackTime);
}

float Entry::Delay() const {
  const auto* entry = _state ? _state->Find(_id) : nullptr;
  return entry ? static_cast<float>(entry->Delay) : 0.0f;
}

void Entry::SetDelay(float seconds) const {
  if (auto* entry = _state ? _state->Find(_id) : nullptr) entry->Delay = std::max(0.0f, seconds);
}

float Entry::AnimationStart() const {
  const auto* entry = _state ? _state->Find(_id) : nullptr;
  return entry ? entry->Start : 0.0f;
}

void Entry::SetAnimationStart(float seconds) const {
  auto* entry = _state ? _state->Find(_id) : nullptr;
  if (!entry) return;
  entry->Start = seconds;
  // The span has changed while track time has not, so the ends already passed are counted anew.
  entry->Completions = AnimationState::CompletionsAt(*entry, entry->TrackTime);
}

float Entry::AnimationEnd() const {
  const auto* entry = _state ? _state->Find(_id) : nullptr;
  return entry ? entry->End : 0.0f;
}

void Entry::SetAnimationEnd(float seconds) const {
  auto* entry = _state ? _state->Find(_id) : nullptr;
  if (!entry) return;
  entry->End = seconds;
  entry->Completions = AnimationState::CompletionsAt(*entry, entry->TrackTime);
}

float Entry::Duration() const {
  const auto* entry = _state ? _state->Find(_id) : nullptr;
  return entry ? entry->Animation->DurationSeconds : 0.0f;
}

// Returns 0 when nothing was added, for a stale handle or an empty handler. Called from a running
// handler, it takes effect from the next completion, since FireComplete walks a snapshot.
Entry::HandlerId Entry::AddComplete(CompleteHandler handler) const {
  auto* entry = _state ? _state->Find(_id) : nullptr;
  if (!entry || !handler) return 0;
  const HandlerId id = ++_state->_lastHandlerId;
  entry->Handlers.push_back({id, std::move(handler), false});
  return id;
}

Entry::HandlerId Entry::AddCompleteOnce(CompleteHandler handler) const {
  auto* entry = _state ? _state->Find(_id) : nullptr;
  if (!entry || !handler) return 0;
  const HandlerId id = ++_state->_lastHandlerId;
  entry->Handlers.push_back({id, std::move(handler), true});
  return id;
}

void Entry::RemoveComplete(HandlerId id) const {
  auto* entry = _state ? _state->Find(_id) : nullptr;
  if (!entry) return;
  std::erase_if(entry->Handlers, [id](const AnimationState::Handler& h) { return h.Id == id; });
}

}  // namespace Skeleton
