#pragma once
#include <string>
#include <typeinfo>
#include <utility>

#include "platform/di/Resolver.h"

namespace DI {

// A collaborator resolved on first use, to break a construction cycle between two services.
// Resolves in the scope and for the consumer of the resolver it was made from; that scope must outlive it.
template <typename T>
class Lazy {
 public:
  explicit Lazy(const Resolver& resolver, std::string id = {})
      : _scope(&resolver.Scope()), _consumer(resolver.Consumer()), _id(std::move(id)) {}

  T& Get() const {
    if (!_instance) {
      Resolver resolver(*_scope, _consumer);
      _instance = &resolver.Resolve<T>(_id);
    }
    return *_instance;
  }
  T& operator*() const { return Get(); }
  T* operator->() const { return &Get(); }

 private:
  Container* _scope;
  const std::type_info* _consumer;
  std::string _id;
  mutable T* _instance = nullptr;
};

}  // namespace DI
