#pragma once
#include <functional>
#include <string>

#include "platform/di/ITickable.h"
#include "services/Analytics/AnalyticsParameters.h"
#include "services/Analytics/Sinks/AnalyticsSink.h"

namespace Engine {
class ITime;
}

namespace Game::Analytics {

// The social network's app-events kit, kept on the device: its calls go to "analytics/social.jsonl".
// Like the outside kit it is not ready at once: Init finishes in a later frame (the first tick after
// the frame that asked), and app events sent before that are the caller's to drop.
class SocialKit final : public DI::ITickable {
 public:
  // `files` may be null; `time` and `log` must outlive the kit.
  SocialKit(Storage::Files* files, const Engine::ITime& time, Engine::ILog& log);

  bool IsInitialized() const { return _initialized; }
  // Starts the initialisation; `onInitComplete` is called when it has ended. The kit never hides
  // the game, so `onHideUnity` is kept for the kit's contract only.
  void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity);
  void ActivateApp();
  void LogAppEvent(const std::string& eventName, const AnalyticsParameters* parameters);
  void Flush() { _sink.Flush(); }
  void Tick() override;

 private:
  AnalyticsSink _sink;
  const Engine::ITime& _time;
  bool _initialized = false;
  bool _initializing = false;
  int64_t _initFrame = 0;
  std::function<void()> _onInitComplete;
  std::function<void(bool)> _onHideUnity;
};

}  // namespace Game::Analytics
