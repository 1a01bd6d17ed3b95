#pragma once
#include <vector>

#include "platform/core/GameObject.h"

namespace Game::Managers::InputManager {

// What picking knows of the kinds the higher subsystems add: each kind that can be picked, or that
// changes a candidate's rank, is declared once by its subsystem's registration. Picking itself
// never names a worker, an object or a puzzle piece.
class PickRules {
 public:
  struct Rule {
    // A collider on an object carrying this kind makes the object a pick candidate.
    bool Pickable = false;
    // Candidates sort by rank; 0 leaves the rank alone. Where an object carries several ranked
    // kinds, the lowest of their ranks counts.
    int Rank = 0;
  };

  template <typename T>
  void Declare(Rule rule) {
    _rules.push_back({rule, [](const Engine::GameObject& object) { return object.Get<T>() != nullptr; }});
  }

  bool IsPickable(const Engine::GameObject& object) const;
  int Rank(const Engine::GameObject& object) const;

 private:
  struct Entry {
    Rule Declared;
    bool (*Carries)(const Engine::GameObject&);
  };
  std::vector<Entry> _rules;
};

}  // namespace Game::Managers::InputManager
