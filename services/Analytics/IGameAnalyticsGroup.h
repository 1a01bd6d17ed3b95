#pragma once
#include "services/Analytics/IGameAnalytics.h"

namespace Game::Analytics {

// The one analytics interface game code calls; it forwards each call to every analytics service.
class IGameAnalyticsGroup : public IGameAnalytics {};

}  // namespace Game::Analytics
