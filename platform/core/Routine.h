#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/AsyncOperation.h"

namespace Engine {

class Component;
class ILog;
class ITime;
class RoutineScheduler;

struct RoutineHandle {
  uint64_t Id = 0;
  explicit operator bool() const { return Id != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

// Waits a routine can co_await.
struct NextFrame {};
// Scaled frame time; resumes in the first frame whose accumulated dt since the wait began is >= Time.
struct Seconds { float Time; };
struct SecondsRealtime { double Time; };
struct Until { std::function<bool()> Predicate; };
struct While { std::function<bool()> Predicate; };
// Resumes after rendering, before deferred destruction, in the same frame.
struct EndOfFrame {};
struct WaitRoutine { RoutineHandle Routine; };

enum class WaitKind { None, NextFrame, Seconds, SecondsRealtime, Until, While, EndOfFrame, Routine, AsyncOp };

// A routine that resumes across frames. Write it as a coroutine returning Routine and start it with
// RoutineScheduler::Start (or a host's helper). The first step runs inside Start, up to its first wait.
// Capture handles, never references, in a routine: it outlives the frame that started it.
class Routine {
 public:
  struct promise_type;
  using HandleType = std::coroutine_handle<promise_type>;

  struct promise_type {
    RoutineScheduler* Scheduler = nullptr;
    uint64_t Id = 0;
    WaitKind Kind = WaitKind::None;
    int64_t BeganFrame = 0;
    float SecondsWanted = 0;
    float SecondsAccumulated = 0;
    double RealtimeEnd = 0;
    std::function<bool()> Predicate;
    RoutineHandle Awaited;
    AsyncOp Operation;
    std::exception_ptr Error;

    Routine get_return_object() { return Routine(HandleType::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { Error = std::current_exception(); }

    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(Seconds s);
    std::suspend_always await_transform(SecondsRealtime s);
    std::suspend_always await_transform(Until u);
    std::suspend_always await_transform(While w);
    std::suspend_always await_transform(EndOfFrame);
    std::suspend_always await_transform(WaitRoutine r);
    std::suspend_always await_transform(AsyncOp op);
    // Starting a nested routine on the same host and waiting for it to end.
    std::suspend_always await_transform(Routine nested);
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Hands the coroutine over (the scheduler owns it from then on).
  HandleType Release() {
    auto h = _handle;
    _handle = {};
    return h;
  }

 private:
  explicit Routine(HandleType h) : _handle(h) {}
  HandleType _handle;
};

// Runs every routine once a frame (phase 7) in start order; EndOfFrame waits resume in phase 11.
// Routines belong to a host component (or none: they live for the application) and stop when the
// host is deactivated or destroyed. Stopping destroys the coroutine frame, so RAII clean-up runs.
class RoutineScheduler {
 public:
  RoutineScheduler(const ITime& time, ILog& log);
  ~RoutineScheduler();

  // Once closed, nothing starts: the routine is dropped and the handle is empty.
  RoutineHandle Start(Routine routine, const Component* host = nullptr);
  // Does nothing for a finished routine or an unknown handle.
  void Stop(RoutineHandle handle);
  void StopAll(const Component* host);
  bool IsRunning(RoutineHandle handle) const;
  size_t Count() const;

  void ResumeFrame();
  void ResumeEndOfFrame();

  // Teardown: stops and destroys every routine and refuses new ones from then on. The scheduler
  // stays usable (stopping is a no-op), so the objects freed after it may still call it.
  void Close();
  bool IsClosed() const { return _closed; }

  // Used by the promise's waits.
  const ITime& Time() const { return _time; }
  RoutineHandle StartNested(Routine routine, uint64_t parentId);

 private:
  struct Entry {
    uint64_t Id = 0;
    uint64_t Parent = 0;
    const Component* Host = nullptr;
    Routine::HandleType Coroutine;
    bool Running = false;
    bool Killed = false;
    bool Finished = false;
  };
  Entry* Find(uint64_t id) const;
  void ResumeEntry(Entry& entry);
  bool IsReady(Entry& entry);
  void Destroy(Entry& entry);
  void Compact();

  const ITime& _time;
  ILog& _log;
  std::vector<std::unique_ptr<Entry>> _entries;
  // Unfinished routines per host: most components deactivated host none, and need no walk.
  std::unordered_map<const Component*, std::size_t> _hosted;
  uint64_t _nextId = 1;
  int _resumeDepth = 0;
  bool _closed = false;
};

}  // namespace Engine
