#pragma once

namespace Game::Managers::AchievementManager::Signals {

// The achievements window was shown.
struct AchievementsShowSignal {};

}  // namespace Game::Managers::AchievementManager::Signals
