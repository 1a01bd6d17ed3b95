#pragma once
#include <string>
#include <vector>

namespace Game::Configuration {

// Holds the authored values of the configuration registry; the binding itself comes with the
// container.
class ConfigurationManagerInstaller {
 public:
  struct Settings {
    // Folder of the INI files inside the packaged data.
    std::string BasePath = "cfg";
    // Names loaded when the registry is made ("main" reads "<BasePath>/main.ini").
    std::vector<std::string> AutoLoad;
  };
};

}  // namespace Game::Configuration
