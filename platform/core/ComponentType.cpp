#include "platform/core/ComponentType.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "platform/core/Component.h"

namespace Engine::detail {

namespace {
// Facts about classes, true for every world of the run: the one table the engine keeps outside them.
struct TypeTable {
  std::mutex Lock;
  std::unordered_map<std::type_index, uint32_t> Ids;
  uint32_t Queries = 0;
};
TypeTable& Table() {
  static TypeTable table;
  return table;
}
}  // namespace

uint32_t ComponentTypeId(const std::type_info& type) {
  auto& table = Table();
  std::lock_guard lock(table.Lock);
  auto [it, added] = table.Ids.try_emplace(type, static_cast<uint32_t>(table.Ids.size()));
  return it->second;
}

TypeQuery::TypeQuery(Cast cast) : _cast(cast) {
  auto& table = Table();
  std::lock_guard lock(table.Lock);
  _index = table.Queries++;
}

bool TypeQuery::Learn(const Component& component) {
  uint32_t id = component._typeId;
  if (id >= _known.size()) _known.resize(id + 1, Unknown);
  bool yes = _cast(const_cast<Component&>(component)) != nullptr;
  _known[id] = yes ? Yes : No;
  return yes;
}

}  // namespace Engine::detail
