/*
 * Completes operations and polls queued jobs once per Poll. Complete takes effect only once; later
 * calls return without changing the error.
 */
#include "platform/core/AsyncOperation.h"

namespace Engine {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
  if (_done) {
    callback(*this);
    return;
  }
  _callbacks.push_back(std::move(callback));
}

void AsyncOperation::Complete(std::string error) {
  if (_done) return;
  _error = std::move(error);
  _progress = 1;
  _done = true;
  // _done is already set and the list moved out, so a callback that registers another runs it at
  // once without disturbing this loop.
  auto callbacks = std::move(_callbacks);
  _callbacks.clear();
  for (auto& cb : callbacks) cb(*this);
}

void AsyncQueue::Add(std::function<bool()> step) { _incoming.push_back({std::move(step), {}, false}); }

void AsyncQueue::Add(LifetimeToken owner, std::function<bool()> step) {
  _incoming.push_back({std::move(step), std::move(owner), true});
}

bool AsyncQueue::Job::Run() {
  // Returning true drops the job without calling Step, which may use the dead owner.
  if (HasOwner && !Owner.IsAlive()) return true;
  return Step();
}

void AsyncQueue::Poll() {
  // Jobs added while polling wait for the next frame.
  for (auto& job : _incoming) _jobs.push_back(std::move(job));
  _incoming.clear();
  std::vector<Job> running = std::move(_jobs);
  _jobs.clear();
  std::vector<Job> keep;
  for (auto& job : running) {
    if (!job.Run()) keep.push_back(std::move(job));
  }
  // Jobs put into _jobs by a Poll made from within a step are kept, behind the older ones.
  for (auto& job : _jobs) keep.push_back(std::move(job));
  _jobs = std::move(keep);
}

}  // namespace Engine
