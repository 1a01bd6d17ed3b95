// The headless back end delivers touches as the window's back end does: a finger is seen beginning
// before it ends, also when a press and release were written for one frame.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "tests/platform/core/EngineFixture.h"

namespace {

using Engine::TouchPhase;

std::vector<std::pair<int, TouchPhase>> Seen(Engine::Engine& engine) {
  std::vector<std::pair<int, TouchPhase>> seen;
  for (const auto& touch : engine.Input().Touches) seen.emplace_back(touch.FingerId, touch.Phase);
  return seen;
}

TEST(HeadlessBackend, AnEndWrittenInTheFrameItsFingerBeganIsDeliveredTheFrameAfter) {
  EngineFixture f;
  auto& backend = static_cast<Engine::HeadlessBackend&>(f.engine->Backend());
  backend.Next().Touches = {{0, TouchPhase::Began, {1, 1}, {}},
                            {0, TouchPhase::Ended, {1, 1}, {}},
                            {1, TouchPhase::Began, {2, 2}, {}},
                            {2, TouchPhase::Ended, {3, 3}, {}}};
  f.Step();
  using Seen_t = std::vector<std::pair<int, TouchPhase>>;
  EXPECT_EQ(Seen(*f.engine), (Seen_t{{0, TouchPhase::Began}, {1, TouchPhase::Began}, {2, TouchPhase::Ended}}));
  backend.Next().Touches.push_back({1, TouchPhase::Canceled, {2, 2}, {}});
  f.Step();
  EXPECT_EQ(Seen(*f.engine), (Seen_t{{0, TouchPhase::Ended}, {1, TouchPhase::Canceled}})) << "the held end comes first";
  f.Step();
  EXPECT_TRUE(Seen(*f.engine).empty());
}

}  // namespace
