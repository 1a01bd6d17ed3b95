#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PackagedData.h"
#include "platform/core/Time.h"
#include "platform/tween/TweenSystem.h"

namespace FrameTest {

// Every file under `folder` into `data`, named by its path below the folder after `prefix`.
inline void AddFolder(Engine::MemoryPackagedData& data, const std::filesystem::path& folder, const std::string& prefix) {
  namespace fs = std::filesystem;
  if (!fs::exists(folder)) return;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    data.Add(prefix + fs::relative(entry.path(), folder).generic_string(), std::move(bytes));
  }
}

// A platform back end the test keeps (a real window's), lent to an engine that cannot own it.
class LentPlatformBackend final : public Engine::IPlatformBackend {
 public:
  explicit LentPlatformBackend(Engine::IPlatformBackend& backend) : _backend(backend) {}
  void PumpEvents(Engine::Engine& engine, Engine::InputSnapshot& snapshot) override { _backend.PumpEvents(engine, snapshot); }
  bool IsHeadless() const override { return _backend.IsHeadless(); }

 private:
  Engine::IPlatformBackend& _backend;
};

// What the test worlds share: a headless engine on a stepped clock, its log captured, tweening
// installed. The clock and the back end stay reachable for stepping time and injecting input.
// With `platform` (which must outlive the engine) the engine takes its events from there instead,
// and Backend stays null.
struct HeadlessTestEngine {
  explicit HeadlessTestEngine(double frameDelta, std::unique_ptr<Engine::IPackagedData> data = nullptr,
                              Engine::IPlatformBackend* platform = nullptr) {
    Engine::EngineConfig config;
    auto clock = std::make_unique<Engine::FakeClock>(frameDelta);
    Clock = clock.get();
    config.Clock = std::move(clock);
    if (data) config.PackagedData = std::move(data);
    if (platform) {
      config.Backend = std::make_unique<LentPlatformBackend>(*platform);
    } else {
      auto backend = std::make_unique<Engine::HeadlessBackend>();
      Backend = backend.get();
      config.Backend = std::move(backend);
    }
    engine = std::make_unique<Engine::Engine>(std::move(config));
    Log = std::make_shared<Engine::CapturingLogSink>();
    engine->Log().AddSink(Log);
    tweens = std::make_unique<Tween::TweenSystem>(engine->Log());
    tweens->Install(*engine);
  }

  Engine::FakeClock* Clock = nullptr;
  Engine::HeadlessBackend* Backend = nullptr;
  std::shared_ptr<Engine::CapturingLogSink> Log;
  std::unique_ptr<Engine::Engine> engine;
  std::unique_ptr<Tween::TweenSystem> tweens;
};

}  // namespace FrameTest
