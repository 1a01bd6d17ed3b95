#pragma once
#include <chrono>
#include <cstddef>
#include <future>
#include <optional>
#include <utility>

namespace Game::Helpers {

// Downloaded texts from this size on are read off the main thread; a smaller one is read at once,
// in well under the few milliseconds a frame can spare.
inline constexpr std::size_t LargeTextBytes = 256 * 1024;

// One piece of work run on a thread of its own, its result collected by the main thread when it
// polls (never waiting for it). The work must own what it uses (capture by value) or use only
// what outlives the job: destroying or replacing a job waits until its work has ended.
template <typename T>
class BackgroundJob {
 public:
  BackgroundJob() = default;
  template <typename Work>
  explicit BackgroundJob(Work work) : _result(std::async(std::launch::async, std::move(work))) {}
  BackgroundJob(BackgroundJob&&) noexcept = default;
  BackgroundJob& operator=(BackgroundJob&&) noexcept = default;
  BackgroundJob(const BackgroundJob&) = delete;
  BackgroundJob& operator=(const BackgroundJob&) = delete;
  ~BackgroundJob() { Wait(); }

  // Work was started and its result has not been taken yet.
  bool IsRunning() const { return _result.valid(); }
  // The work has ended and its result waits to be taken. Never blocks.
  bool IsDone() const {
    return _result.valid() && _result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  }
  // The result, once, after the work has ended; nothing before. Rethrows what the work threw.
  std::optional<T> TryTake() {
    if (!IsDone()) return std::nullopt;
    return _result.get();
  }
  // Blocks until the work has ended; for shutting down only.
  void Wait() const {
    if (_result.valid()) _result.wait();
  }

 private:
  std::future<T> _result;
};

}  // namespace Game::Helpers
