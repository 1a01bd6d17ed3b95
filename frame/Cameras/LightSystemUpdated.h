#pragma once

namespace Game::Systems::LightSystem {

// A light was added: objects ask again whether they are lit.
struct LightSystemUpdated {};

}  // namespace Game::Systems::LightSystem
