/*
 * Turns each lookup into a key of type, id and consumer for the scope; the two resolving calls
 * also pass the resolver itself, which carries the link to any enclosing build.
 */
#include "platform/di/Resolver.h"

#include "platform/di/Container.h"

namespace DI {

// The outer link and the binding stay null, so a new path starts here.
Resolver::Resolver(Container& scope, const std::type_info* consumer) : _scope(&scope), _consumer(consumer) {}

// Both pointers are non-owning: the outer resolver must outlive this one.
Resolver::Resolver(Container& scope, const std::type_info* consumer, const Resolver* outer,
                   detail::Binding* building)
    : _scope(&scope), _consumer(consumer), _outer(outer), _building(building) {}

void* Resolver::ResolveRaw(const std::type_info& type, std::string_view id, bool required) {
  return _scope->ResolveOne({type, id, _consumer}, *this, required);
}

std::vector<void*> Resolver::ResolveAllRaw(const std::type_info& type, std::string_view id) {
  std::vector<void*> result;
  _scope->ResolveAllInto({type, id, _consumer}, *this, result);
  return result;
}

bool Resolver::HasRaw(const std::type_info& type, std::string_view id) const {
  return _scope->Has({type, id, _consumer});
}

}  // namespace DI
