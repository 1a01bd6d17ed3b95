#pragma once
#include <memory>

namespace DI {

// Makes a new TProduct from runtime arguments; the rest of its collaborators come from the scope the factory
// was bound in. The caller owns the product; the scope does not tick or dispose it.
template <typename TProduct, typename... TArgs>
class IFactory {
 public:
  virtual ~IFactory() = default;
  virtual std::unique_ptr<TProduct> Create(TArgs... args) = 0;
};

}  // namespace DI
