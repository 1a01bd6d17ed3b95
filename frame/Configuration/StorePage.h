#pragma once
#include <string>

namespace Game::Configuration {

// The game's own page in the app store, as a web link naming the application's package id; the
// rate prompt and the update notice send the player there.
struct StorePage {
  std::string Link;
};

}  // namespace Game::Configuration
