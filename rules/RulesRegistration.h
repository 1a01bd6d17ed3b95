#pragma once
#include <string>

namespace Context {
class InstallerRegistry;
}
namespace Engine {
class ComponentRegistry;
}

namespace Game {

// The level rules' installers: the application scope's level settings and records, and the level
// scene's stock, goals, timer, buildings and totems; and the rules' scene components
// ("AchievementSignalSender"). Call once, after the frame's registration.
void RegisterRules(Engine::ComponentRegistry& components, Context::InstallerRegistry& installers);

// Each part of the rules registers its own installers.
void RegisterLevelSettings(Context::InstallerRegistry& installers);
void RegisterLevelCompleted(Context::InstallerRegistry& installers);
void RegisterStock(Context::InstallerRegistry& installers);
void RegisterGoals(Context::InstallerRegistry& installers);
void RegisterTimer(Context::InstallerRegistry& installers);
void RegisterBuildings(Context::InstallerRegistry& installers);
// The player's wallet outside the levels: lives, coins, stars, the coin market, chests, cabinet.
void RegisterWallet(Context::InstallerRegistry& installers);
// The owned powers: bonuses and boosters.
void RegisterPowers(Context::InstallerRegistry& installers);
void RegisterAchievements(Engine::ComponentRegistry& components, Context::InstallerRegistry& installers);
// The coin market, the chests and the collection cabinet.
void RegisterMarketAndRewards(Context::InstallerRegistry& installers);
// The level's spells.
void RegisterSpells(Context::InstallerRegistry& installers);

// An installer the scenes already list whose bindings are still to come: it binds nothing.
void RegisterPending(Context::InstallerRegistry& installers, std::string name);

}  // namespace Game
