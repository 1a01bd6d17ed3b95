#pragma once
#include "kernel/Configuration/IStringComparer.h"

namespace Game::Configuration {

// Matches UTF-8 names regardless of case. Case is folded by simple one-to-one lower-casing of
// ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic letters; every other character (and any
// byte that is not valid UTF-8) must match exactly. The hash is that of the folded form.
class CaseInsensitiveStringComparer final : public IStringComparer {
 public:
  bool Equals(std::string_view x, std::string_view y) const override;
  size_t GetHashCode(std::string_view text) const override;
};

}  // namespace Game::Configuration
