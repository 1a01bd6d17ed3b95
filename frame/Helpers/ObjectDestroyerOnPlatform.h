#pragma once
#include <string>

#include "frame/Helpers/PlatformFlags.h"
#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"

namespace Engine {
template <typename T>
class FieldTable;
}

namespace Game::Helpers {

// Removes its own object on the authored platforms, when the object's scope binds it (before anything
// is initialised), so platform-only content never runs elsewhere.
class ObjectDestroyerOnPlatform final : public Engine::Component, public Context::IInjectable {
 public:
  // `platformName` in the names ParsePlatform reads; the running platform by default.
  ObjectDestroyerOnPlatform();
  explicit ObjectDestroyerOnPlatform(std::string platformName) : _platformName(std::move(platformName)) {}

  PlatformFlags DestroyOnPlatforms = PlatformFlags::None;

  void Construct(DI::Resolver& resolver) override;
  // Objects built without a scope are checked here instead.
  void OnCreated() override;

  // Authored: "DestroyOnPlatforms", the flags as their number.
  static const Engine::FieldTable<ObjectDestroyerOnPlatform>& Fields();

 private:
  void Apply();

  std::string _platformName;
  bool _applied = false;
};

}  // namespace Game::Helpers
