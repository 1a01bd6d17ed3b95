#pragma once

namespace Game::Helpers {

// The wait before the next try of something that keeps failing: 1 s after the first failure,
// doubled after each further one up to 30 s, back to the start after a success. Tells which failure
// opens a streak, so a peer that keeps failing is logged once and not once a try.
class RetryDelay {
 public:
  static constexpr float FirstSeconds = 1.0f;
  static constexpr float MaxSeconds = 30.0f;

  // Counts one failure and gives the seconds to wait before the next try.
  float Fail();
  // True when the last Fail opened a new streak.
  bool IsFirstFailure() const { return _failures == 1; }
  void Succeed() { _failures = 0; }

 private:
  int _failures = 0;
};

}  // namespace Game::Helpers
