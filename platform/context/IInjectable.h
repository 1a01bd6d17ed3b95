#pragma once

namespace DI {
class Resolver;
}

namespace Context {

// A scene component that takes its collaborators from the container of its scope. Construct runs
// after the scope's installers and before any Initialize, in creation order. The resolver acts for the
// component's own type, so bindings meant only for it are visible.
class IInjectable {
 public:
  virtual ~IInjectable() = default;
  virtual void Construct(DI::Resolver& resolver) = 0;
};

}  // namespace Context
