#pragma once
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace DI {
class Container;
class Installer;
}  // namespace DI

namespace Engine {
class Engine;
class GameObject;
}  // namespace Engine

namespace Context {

class ContextSystem;

// What an installer may reach besides its container while a scope is being built.
struct InstallContext {
  Engine::Engine& Engine;
  ContextSystem& Contexts;
  DI::Container& Container;
  // The scene's root objects (scene scopes), or the object whose context this is (object scopes).
  std::vector<Engine::GameObject*> Roots;
  Engine::GameObject* Owner = nullptr;
  bool IsApplicationScope = false;
  int SceneId = 0;
};

// Authored installer names to their C++ installers. The authored settings record is handed over as
// JSON; each installer reads its own fields.
class InstallerRegistry {
 public:
  using Factory = std::function<std::unique_ptr<DI::Installer>(const nlohmann::json& settings, InstallContext& context)>;
  // A name registers once: a second registration throws std::logic_error naming it.
  void Register(std::string name, Factory factory);
  const Factory* Find(std::string_view name) const;

 private:
  std::map<std::string, Factory, std::less<>> _factories;
};

}  // namespace Context
