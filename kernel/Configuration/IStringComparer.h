#pragma once
#include <cstddef>
#include <string_view>

namespace Game::Configuration {

// How INI section names and keys are matched. Equal names must give equal hashes.
class IStringComparer {
 public:
  virtual ~IStringComparer() = default;
  virtual bool Equals(std::string_view x, std::string_view y) const = 0;
  virtual size_t GetHashCode(std::string_view text) const = 0;
};

}  // namespace Game::Configuration
