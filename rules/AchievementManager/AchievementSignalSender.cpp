/*
 * Reports authored progress over the signal bus: injection stores the bus, and each send fires the
 * values Event and Count have at that moment.
 */
#include "rules/AchievementManager/AchievementSignalSender.h"

#include "platform/core/FieldTable.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "services/SocialPlatform/Signals/AchievementProgressedSignal.h"

namespace Game::Managers::AchievementManager {

const Engine::FieldTable<AchievementSignalSender>& AchievementSignalSender::Fields() {
  static const Engine::FieldTable<AchievementSignalSender> table{{"Event", &AchievementSignalSender::Event},
                                                                 {"Count", &AchievementSignalSender::Count}};
  return table;
}

void AchievementSignalSender::Construct(DI::Resolver& resolver) {
  // TryResolve may give null; `_signalBus` then stays as it was, which is null for a component not
  // injected before.
  if (auto* bus = resolver.TryResolve<DI::SignalBus>()) Construct(*bus);
}

void AchievementSignalSender::SendAchievementSignal() {
  if (!_signalBus) return;
  _signalBus->Fire(SocialPlatform::Signals::AchievementProgressedSignal{Event, Count});
}

}  // namespace Game::Managers::AchievementManager
