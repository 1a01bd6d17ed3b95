#pragma once
#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"

namespace DI {
class Resolver;
}
namespace Engine {
template <typename T>
class FieldTable;
}
namespace Game::Configuration {
struct GameVersion;
}

namespace Game::UI {

// "v" and the game's version in a corner of the menu: always in a QA build, in the others only
// when the scene says so.
class UIVersionDisplay final : public Engine::Component, public Context::IInjectable {
 public:
  void Construct(DI::Resolver& resolver) override;
  void Construct(const Configuration::GameVersion& gameVersion);

  bool ShowOnlyInQA = true;
  // Authored as "ShowOnlyInQA".
  static const Engine::FieldTable<UIVersionDisplay>& Fields();
};

}  // namespace Game::UI
