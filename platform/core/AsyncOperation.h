#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/LifetimeGuard.h"

namespace Engine {

// Something that completes in a later frame: a scene or bundle load, an asset clean-up, a download.
// It never completes inside the call that started it; completion and its callbacks happen in the
// engine's async step (phase 3).
class AsyncOperation {
 public:
  float Progress() const { return _progress; }
  bool IsDone() const { return _done; }
  bool HasError() const { return !_error.empty(); }
  const std::string& Error() const { return _error; }
  // Runs at completion; at once when the operation is already done.
  void OnCompleted(std::function<void(AsyncOperation&)> callback);

  // Producer side.
  void SetProgress(float progress) { _progress = progress; }
  void Complete(std::string error = {});

 private:
  float _progress = 0;
  bool _done = false;
  std::string _error;
  std::vector<std::function<void(AsyncOperation&)>> _callbacks;
};

using AsyncOp = std::shared_ptr<AsyncOperation>;

// The engine's async step: each job is polled once per frame, from the frame after it was added,
// until it reports that it is finished.
class AsyncQueue {
 public:
  // `step` returns true when the job is finished. Jobs run in the order they were added.
  void Add(std::function<bool()> step);
  // A job of an owner that may go first: dropped unpolled once `owner` reads dead.
  void Add(LifetimeToken owner, std::function<bool()> step);
  void Poll();
  bool Empty() const { return _jobs.empty() && _incoming.empty(); }

 private:
  struct Job {
    std::function<bool()> Step;
    LifetimeToken Owner;
    bool HasOwner = false;
    // Finished, or of an owner that is gone.
    bool Run();
  };
  std::vector<Job> _jobs;
  std::vector<Job> _incoming;
};

}  // namespace Engine
