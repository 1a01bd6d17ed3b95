#include "services/SocialPlatform/SocialPlatformInstaller.h"

#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "services/SocialPlatform/Signals/AchievementProgressedSignal.h"
#include "services/SocialPlatform/Signals/AchievementUnlockedSignal.h"
#include "services/SocialPlatform/Signals/ScoreReportedSignal.h"

namespace Game::Managers::SocialPlatform {

void SocialPlatformInstaller::InstallBindings(DI::Container& container) {
  auto& bus = container.Resolve<DI::SignalBus>();
  bus.DeclareSignal<Signals::AchievementProgressedSignal>();
  bus.DeclareSignal<Signals::AchievementUnlockedSignal>();
  bus.DeclareSignal<Signals::ScoreReportedSignal>();
}

}  // namespace Game::Managers::SocialPlatform
