/*
 * Models a start that ends in a later frame. Init stores the callbacks and the current frame, Tick
 * completes the start, and ActivateApp and LogAppEvent write nothing until then.
 */
#include "services/Analytics/Systems/SocialKit.h"

#include "platform/core/Time.h"
#include "services/Analytics/Sinks/AnalyticsJson.h"

namespace Game::Analytics {

SocialKit::SocialKit(Storage::Files* files, const Engine::ITime& time, Engine::ILog& log)
    : _sink(files, "analytics/social.jsonl", log), _time(time) {}

void SocialKit::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity) {
  // A repeated call is ignored together with its callbacks, whether the start is under way or
  // over.
  if (_initialized || _initializing) return;
  _initializing = true;
  _initFrame = _time.FrameCount();
  _onInitComplete = std::move(onInitComplete);
  _onHideUnity = std::move(onHideUnity);
}

void SocialKit::Tick() {
  // After Init in frame 100, a tick in frame 100 returns here and one in frame 101 goes on.
  if (!_initializing || _time.FrameCount() <= _initFrame) return;
  _initializing = false;
  // Set before the callback runs, so that the callback can already activate the app or log events;
  // the init line goes to the sink ahead of theirs.
  _initialized = true;
  _sink.Write(R"({"call":"init"})");
  if (auto done = std::move(_onInitComplete)) done();
}

void SocialKit::ActivateApp() {
  if (_initialized) _sink.Write(R"({"call":"activate_app"})");
}

void SocialKit::LogAppEvent(const std::string& eventName, const AnalyticsParameters* parameters) {
  if (!_initialized) return;
  _sink.Write(AnalyticsJson::EventLine(eventName, parameters));
}

}  // namespace Game::Analytics
