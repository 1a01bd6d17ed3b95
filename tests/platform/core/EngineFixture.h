/*
 * Builds an engine on a fake clock and in-memory packaged data, and keeps hold of the clock, the
 * data and the log sink so that a test can add files, step frames and read the log.
 */
#pragma once
#include "platform/core/Engine.h"
#include "platform/core/PackagedData.h"
#include "platform/core/World.h"

#include <memory>

// A headless engine stepped one frame at a time with a fake clock, its log captured.
struct EngineFixture {
  EngineFixture() {
    Engine::EngineConfig config;
    auto clock = std::make_unique<Engine::FakeClock>(0.1);
    // Taken before the move, which leaves the local unique_ptr empty.
    Clock = clock.get();
    config.Clock = std::move(clock);
    auto data = std::make_unique<Engine::MemoryPackagedData>();
    Data = data.get();
    config.PackagedData = std::move(data);
    engine = std::make_unique<Engine::Engine>(std::move(config));
    LogSink = std::make_shared<Engine::CapturingLogSink>();
    engine->Log().AddSink(LogSink);
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine->StepFrame();
  }
  Engine::World& World() { return engine->GetWorld(); }

  Engine::FakeClock* Clock = nullptr;
  Engine::MemoryPackagedData* Data = nullptr;
  std::unique_ptr<Engine::Engine> engine;
  std::shared_ptr<Engine::CapturingLogSink> LogSink;
};
