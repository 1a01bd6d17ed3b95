#include "rules/LevelEnd/LevelEndBindings.h"

namespace Game::Managers::LevelEnd {

void BindGoalLevelEnd(DI::Container&, Engine::GameObject*, Engine::Prefab) {}

}  // namespace Game::Managers::LevelEnd
