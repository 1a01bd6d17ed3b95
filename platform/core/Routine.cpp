/*
 * Suspends coroutines at their waits and resumes them in later frames. A co_await calls one of the
 * await_transform overloads, which records the kind of wait and its data in the promise;
 * ResumeFrame has IsReady test that record, and ResumeEntry runs the coroutine on to its next wait
 * or its end. Destroy frees the coroutine frame and marks the entry Finished, while the entry
 * itself stays in _entries until Compact, which does nothing during a resume.
 */
#include "platform/core/Routine.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace Engine {

namespace {
std::string DescribeException(const std::exception_ptr& error) {
  try {
    // An exception_ptr gives no direct access to what it holds, so the exception is thrown again
    // and sorted by the handlers.
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}
}  // namespace

// Waits ----------------------------------------------------------------------------------------------

#define BEGIN_WAIT(kind)               \
  Kind = kind;                         \
  BeganFrame = Scheduler->Time().FrameCount()

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  BEGIN_WAIT(WaitKind::NextFrame);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(Seconds s) {
  BEGIN_WAIT(WaitKind::Seconds);
  SecondsWanted = s.Time;
  // Counts from zero for this wait, and IsReady adds DeltaTime from the next frame on.
  // Seconds{0.1} with frames of 0.04 reaches 0.04, 0.08, 0.12 and resumes in the third frame after
  // this one.
  SecondsAccumulated = 0;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(SecondsRealtime s) {
  BEGIN_WAIT(WaitKind::SecondsRealtime);
  // A fixed end time, so nothing is added up per frame: 0.5 seconds asked for at 12.0 ends at
  // 12.5.
  RealtimeEnd = Scheduler->Time().RealtimeSinceStartup() + s.Time;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(Until u) {
  BEGIN_WAIT(WaitKind::Until);
  Predicate = std::move(u.Predicate);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(While w) {
  BEGIN_WAIT(WaitKind::While);
  Predicate = std::move(w.Predicate);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(EndOfFrame) {
  BEGIN_WAIT(WaitKind::EndOfFrame);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitRoutine r) {
  BEGIN_WAIT(WaitKind::Routine);
  Awaited = r.Routine;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(AsyncOp op) {
  BEGIN_WAIT(WaitKind::AsyncOp);
  Operation = std::move(op);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine nested) {
  // The child runs its first step inside this call. Even if it ends there, the parent waits for
  // the next frame, because IsReady refuses a wait in the frame it began.
  RoutineHandle child = Scheduler->StartNested(std::move(nested), Id);
  BEGIN_WAIT(WaitKind::Routine);
  Awaited = child;
  return {};
}

#undef BEGIN_WAIT

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (_handle) _handle.destroy();
    _handle = other._handle;
    other._handle = {};
  }
  return *this;
}

Routine::~Routine() {
  // Frees only a frame that was not handed over: Release empties the handle, and from then on the
  // scheduler's Destroy frees the frame.
  if (_handle) _handle.destroy();
}

// Scheduler ------------------------------------------------------------------------------------------

RoutineScheduler::RoutineScheduler(const ITime& time, ILog& log) : _time(time), _log(log) {}

RoutineScheduler::~RoutineScheduler() { Close(); }

void RoutineScheduler::Close() {
  _closed = true;
  // By index: a frame's clean-up may stop other routines (never start one: we are closed).
  for (size_t i = 0; i < _entries.size(); ++i) {
    Entry& e = *_entries[i];
    if (e.Running)
      e.Killed = true;  // closed from inside its own step: it goes when the step returns
    else
      Destroy(e);
  }
  Compact();
}

RoutineHandle RoutineScheduler::Start(Routine routine, const Component* host) {
  if (_closed) return {};  // `routine` destroys its frame as it goes
  auto h = routine.Release();
  if (!h) return {};
  auto entry = std::make_unique<Entry>();
  entry->Id = _nextId++;
  entry->Host = host;
  if (host) ++_hosted[host];
  entry->Coroutine = h;
  // Set before the first resume, since the waits in await_transform need the scheduler and the id.
  h.promise().Scheduler = this;
  h.promise().Id = entry->Id;
  Entry& ref = *entry;
  _entries.push_back(std::move(entry));
  RoutineHandle handle{ref.Id};
  ResumeEntry(ref);
  // Not empty even if the routine ended in its first step; IsRunning then answers false.
  return handle;
}

RoutineHandle RoutineScheduler::StartNested(Routine routine, uint64_t parentId) {
  Entry* parent = Find(parentId);
  // The child takes the parent's host, so StopAll on that host ends it too.
  auto handle = Start(std::move(routine), parent ? parent->Host : nullptr);
  if (Entry* child = Find(handle.Id)) child->Parent = parentId;
  return handle;
}

RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) const {
  for (auto& e : _entries)
    if (e->Id == id && !e->Finished) return e.get();
  return nullptr;
}

void RoutineScheduler::Destroy(Entry& entry) {
  if (entry.Finished) return;
  // Set first, and the handle is cleared below before destroy(), because destroying the frame runs
  // its clean-up code: a Stop from there finds no live entry and does not destroy the frame twice.
  entry.Finished = true;
  if (entry.Host) {
    auto hosted = _hosted.find(entry.Host);
    if (hosted != _hosted.end() && --hosted->second == 0) _hosted.erase(hosted);
  }
  if (entry.Coroutine) {
    auto h = entry.Coroutine;
    entry.Coroutine = {};
    h.destroy();
  }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  // Ids start at 1, so an empty handle stops here. Otherwise the search below would take every
  // routine without a parent (Parent 0) for a child.
  Entry* e = Find(handle.Id);
  if (!e) return;
  // Children started with co_await end with their parent.
  std::vector<uint64_t> children;
  for (auto& other : _entries)
    if (other->Parent == e->Id && !other->Finished) children.push_back(other->Id);
  if (e->Running)
    e->Killed = true;  // destroyed when its current step returns
  else
    Destroy(*e);
  // Goes by id because a nested Stop may erase entries; the recursion also reaches grandchildren.
  for (auto id : children) Stop({id});
  if (_resumeDepth == 0) Compact();
}

void RoutineScheduler::StopAll(const Component* host) {
  if (!host || !_hosted.contains(host)) return;
  std::vector<uint64_t> ids;
  for (auto& e : _entries)
    if (e->Host == host && !e->Finished) ids.push_back(e->Id);
  for (auto id : ids) Stop({id});
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const { return Find(handle.Id) != nullptr; }

size_t RoutineScheduler::Count() const {
  return static_cast<size_t>(std::count_if(_entries.begin(), _entries.end(), [](auto& e) { return !e->Finished; }));
}

void RoutineScheduler::ResumeEntry(Entry& entry) {
  auto h = entry.Coroutine;
  entry.Running = true;
  ++_resumeDepth;
  h.promise().Kind = WaitKind::None;
  h.resume();
  --_resumeDepth;
  // `entry` stays valid: entries are heap nodes and only compacted outside resumes.
  entry.Running = false;
  // final_suspend keeps the frame after its end, so the promise can still be read here; Destroy
  // must come after the log call.
  if (h.promise().Error) {
    _log.Error("Routine failed: " + DescribeException(h.promise().Error));
    Destroy(entry);
  } else if (h.done() || entry.Killed) {
    Destroy(entry);
  }
}

bool RoutineScheduler::IsReady(Entry& entry) {
  auto& p = entry.Coroutine.promise();
  if (p.BeganFrame >= _time.FrameCount()) return false;  // first checked in the next frame
  switch (p.Kind) {
    case WaitKind::None:
    case WaitKind::NextFrame: return true;
    case WaitKind::Seconds:
      p.SecondsAccumulated += _time.DeltaTime();
      return p.SecondsAccumulated >= p.SecondsWanted;
    case WaitKind::SecondsRealtime: return _time.RealtimeSinceStartup() >= p.RealtimeEnd;
    case WaitKind::Until: return !p.Predicate || p.Predicate();
    case WaitKind::While: return !p.Predicate || !p.Predicate();
    case WaitKind::EndOfFrame: return false;
    case WaitKind::Routine: return !IsRunning(p.Awaited);
    case WaitKind::AsyncOp: return !p.Operation || p.Operation->IsDone();
  }
  return false;
}

void RoutineScheduler::ResumeFrame() {
  // Taken before the loop: routines started by a resumed one are appended past it, and have
  // already run their first step in Start.
  size_t count = _entries.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& e = *_entries[i];
    if (e.Finished || e.Running || !e.Coroutine) continue;
    bool ready = false;
    try {
      ready = IsReady(e);
    } catch (const std::exception& ex) {
      _log.Error(std::string("Routine wait failed: ") + ex.what());
      Destroy(e);
      continue;
    }
    if (ready) ResumeEntry(e);
  }
  Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
  size_t count = _entries.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& e = *_entries[i];
    if (e.Finished || e.Running || !e.Coroutine) continue;
    // BeganFrame is not tested here, so a wait begun earlier in this frame resumes in the same
    // frame.
    if (e.Coroutine.promise().Kind == WaitKind::EndOfFrame) ResumeEntry(e);
  }
  Compact();
}

void RoutineScheduler::Compact() {
  if (_resumeDepth > 0) return;
  _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](auto& e) { return e->Finished; }),
                 _entries.end());
}

}  // namespace Engine
