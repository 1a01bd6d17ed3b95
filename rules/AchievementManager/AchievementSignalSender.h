#pragma once
#include <cstdint>
#include <string>

#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"

namespace DI {
class SignalBus;
}
namespace Engine {
template <typename T>
class FieldTable;
}

namespace Game::Managers::AchievementManager {

// Put on a scene object to count an authored achievement when something happens to that object:
// whatever the object does at that moment calls SendAchievementSignal, which reports `Count` more
// of `Event`. The achievement manager decides whether the id counts.
class AchievementSignalSender final : public Engine::Component, public Context::IInjectable {
 public:
  std::string Event;
  int32_t Count = 1;

  // Authored: "Event" (an achievement id) and "Count" (1 when absent).
  static const Engine::FieldTable<AchievementSignalSender>& Fields();

  void Construct(DI::Resolver& resolver) override;
  void Construct(DI::SignalBus& signalBus) { _signalBus = &signalBus; }
  // Fires AchievementProgressedSignal with Event and Count. A sender whose object has no scope has
  // nobody to tell and does nothing.
  void SendAchievementSignal();

 private:
  DI::SignalBus* _signalBus = nullptr;
};

}  // namespace Game::Managers::AchievementManager
