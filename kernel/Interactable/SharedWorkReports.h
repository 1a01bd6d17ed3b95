#pragma once
#include <string>

namespace Game::Entities::Interactable {

// What the workers on work several of them share report to the object every frame: "primary" from
// the first, "other" from each further one. The workers pass these very strings, so the object tells
// them apart by address before it compares any text; a string with the same text means the same.
struct SharedWorkReports {
  static inline const std::string Primary{"primary"};
  static inline const std::string Other{"other"};
  static bool Is(const std::string& report, const std::string& name) { return &report == &name || report == name; }
};

}  // namespace Game::Entities::Interactable
