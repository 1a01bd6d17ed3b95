#pragma once
#include <exception>

namespace Game::Configuration {

// GetFile of a configuration name that is not loaded; callers test FileExists first.
class IniFileNotLoadedException : public std::exception {};

}  // namespace Game::Configuration
