/*
 * Each event is turned into one JSON line by AnalyticsJson::EventLine and passed to the sink
 * within the call; the sink is the sole state held here.
 */
#include "services/Analytics/Systems/EngineAnalyticsSystem.h"

#include "services/Analytics/Sinks/AnalyticsJson.h"

namespace Game::Analytics {

EngineAnalyticsSystem::EngineAnalyticsSystem(Storage::Files* files, Engine::ILog& log)
    : _sink(files, "analytics/engine.jsonl", log) {}

void EngineAnalyticsSystem::Flush() { _sink.Flush(); }

void EngineAnalyticsSystem::LogEvent(const std::string& eventName, const AnalyticsParameters* parameters) {
  _sink.Write(AnalyticsJson::EventLine(eventName, parameters));
}

}  // namespace Game::Analytics
