#pragma once
// Level 0 of the packaged game in Gameplay, headless with the interface laid out and drawn through
// the null back end, for the benchmarks that time a frame of play.
#include <chrono>
#include <memory>

#include "tests/app/LevelTapper.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/platform/storage/TempFolder.h"
#include "tests/services/BuiltContent.h"

namespace Bench {

struct PlayingLevel0 {
  TempFolder Prefs;
  std::unique_ptr<LevelPlay::PackagedGame> Game;
  bool Ok = false;
  // `settleFrames`: frames stepped once the play has started.
  explicit PlayingLevel0(int settleFrames = 10) {
    const auto& built = FrameTest::BuiltContent::Get();
    if (!built.Ok()) return;
    Game = std::make_unique<LevelPlay::PackagedGame>(built.Data(), Prefs.Path());
    if (!Game->BootToMenu() || !Game->StartLevel(0)) return;
    LevelPlay::LevelTapper finger(Game->World(), {});
    Ok = finger.StartPlay();
    Game->World().Step(settleFrames);
  }
};

// The wall-clock seconds of one frame, over `frames` frames.
inline double FrameSeconds(FrameTest::FrameTestWorld& world, int frames) {
  const auto start = std::chrono::steady_clock::now();
  world.Step(frames);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
}

}  // namespace Bench
