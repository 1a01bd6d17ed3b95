#pragma once
#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>

#include "platform/di/IFactory.h"
#include "platform/di/Resolver.h"

namespace DI::detail {

// The factory BindFactory binds: runtime arguments from the caller, the rest resolved in its scope.
template <typename TProduct, typename... TArgs>
class MethodFactory final : public IFactory<TProduct, TArgs...> {
 public:
  using Method = std::function<std::unique_ptr<TProduct>(Resolver&, TArgs...)>;

  MethodFactory(Container& scope, const std::type_info& built, Method method)
      : _scope(scope), _built(built), _method(std::move(method)) {}

  std::unique_ptr<TProduct> Create(TArgs... args) override {
    Resolver resolver(_scope, &_built);
    return _method(resolver, std::forward<TArgs>(args)...);
  }

 private:
  Container& _scope;
  const std::type_info& _built;
  Method _method;
};

}  // namespace DI::detail
