#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Game {

// Makes the state base types available to scene data: "BaseState", "BaseStateWithExitSound" and
// "TapableState", each with its authored settings records ("BalanceSettings" by asset name). Call
// once, after the objects'.
void RegisterStates(Engine::ComponentRegistry& components);

}  // namespace Game
