#pragma once
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/FieldReader.h"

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
  // The installer T under `name`, made by Build with `collaborators`, which are kept as references:
  // each must outlive the registry's use.
  template <typename T, typename... Collaborators>
  void Register(std::string name, Collaborators&... collaborators) {
    Factory factory = [name, refs = std::tuple<Collaborators&...>(collaborators...)](
                          const nlohmann::json& settings, InstallContext& context) -> std::unique_ptr<DI::Installer> {
      return std::apply([&](Collaborators&... given) { return Build<T>(name, settings, context, given...); }, refs);
    };
    Register(std::move(name), std::move(factory));
  }
  const Factory* Find(std::string_view name) const;

  // Makes the installer T from what its authored record and the scope give it, in this order: its
  // settings record, when T has a static ReadSettings(fields) or ReadSettings(fields, context) (read
  // from `settings` as "installer <name>"); the install context, when T's constructor takes it;
  // then `collaborators`.
  template <typename T, typename... Collaborators>
  static std::unique_ptr<DI::Installer> Build(std::string_view name, const nlohmann::json& settings,
                                              InstallContext& context, Collaborators&... collaborators) {
    if constexpr (requires(const Engine::FieldReader& f, InstallContext& c) { T::ReadSettings(f, c); })
      return WithSettings<T>(T::ReadSettings(SettingsReader(settings, name, context), context), context,
                             collaborators...);
    else if constexpr (requires(const Engine::FieldReader& f) { T::ReadSettings(f); })
      return WithSettings<T>(T::ReadSettings(SettingsReader(settings, name, context)), context, collaborators...);
    else
      return WithoutSettings<T>(context, collaborators...);
  }
  // The reader of an installer's authored record: its errors name "installer <name>" and the field.
  static Engine::FieldReader SettingsReader(const nlohmann::json& settings, std::string_view name,
                                            InstallContext& context);

 private:
  template <typename T, typename S, typename... Collaborators>
  static std::unique_ptr<DI::Installer> WithSettings(S&& record, InstallContext& context,
                                                     Collaborators&... collaborators) {
    if constexpr (std::is_constructible_v<T, S&&, InstallContext&, Collaborators&...>)
      return std::make_unique<T>(std::forward<S>(record), context, collaborators...);
    else
      return std::make_unique<T>(std::forward<S>(record), collaborators...);
  }
  template <typename T, typename... Collaborators>
  static std::unique_ptr<DI::Installer> WithoutSettings(InstallContext& context, Collaborators&... collaborators) {
    if constexpr (std::is_constructible_v<T, InstallContext&, Collaborators&...>)
      return std::make_unique<T>(context, collaborators...);
    else
      return std::make_unique<T>(collaborators...);
  }

  std::map<std::string, Factory, std::less<>> _factories;
};

}  // namespace Context
