#pragma once

namespace Engine {
class Engine;
}
namespace DI {
class Container;
}

namespace Game {

// What a headless run prints once the game has reached the menu, beside its state changes: the
// settings record the level rules will get for the current level, the icons of the resources it
// shows, and the atlas pictures the screen has bound (and those it could not: no atlas, or no such
// sprite in it).
// Steps frames while the answers come.
void PrintContentReport(Engine::Engine& engine, DI::Container& application);

}  // namespace Game
