#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Game::Managers::SocialPlatform {

// The games services as the saves see them: whether the player is signed in, and saved games by
// name.
class ISocialPlatform {
 public:
  virtual ~ISocialPlatform() = default;
  virtual bool IsAuthenticated() const = 0;
  // The saved game's bytes; empty when nothing was read.
  virtual void Load(const std::string& saveName, std::vector<uint8_t>& output) = 0;
  virtual void Save(const std::string& saveName, const std::vector<uint8_t>& info) = 0;
  virtual bool HasKey(const std::string& s) = 0;
};

}  // namespace Game::Managers::SocialPlatform
