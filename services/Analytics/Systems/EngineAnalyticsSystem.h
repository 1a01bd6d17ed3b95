#pragma once
#include "services/Analytics/GenericAnalyticsSystem.h"
#include "services/Analytics/Sinks/AnalyticsSink.h"

namespace Game::Analytics {

// The engine's own analytics: every event of the base as a custom event, kept on the device in
// "analytics/engine.jsonl".
class EngineAnalyticsSystem final : public GenericAnalyticsSystem {
 public:
  // `files` may be null (nothing is kept); both must outlive the system.
  EngineAnalyticsSystem(Storage::Files* files, Engine::ILog& log);

  void Flush() override;
  void LogEvent(const std::string& eventName, const AnalyticsParameters* parameters) override;

 private:
  AnalyticsSink _sink;
};

}  // namespace Game::Analytics
