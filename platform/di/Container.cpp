#include "platform/di/Container.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "platform/di/IInputTickable.h"
#include "platform/di/ILateTickable.h"
#include "platform/di/ITickable.h"
#include "platform/di/Installer.h"
#include "platform/di/ResolveError.h"
#include "platform/di/TypeName.h"
#include "platform/di/detail/TypeKeyHash.h"

namespace DI {

namespace {

// Appended piece by piece: GCC 12 at -O2 warns falsely (-Wrestrict) on "literal" + std::string.
std::string Describe(const std::type_info& type, std::string_view id) {
  std::string text(1, '\'');
  text.append(TypeName(type)).append("'");
  if (id.empty()) return text.append(" with no id");
  return text.append(" with id '").append(id).append("'");
}

std::string NameOf(const detail::Binding& binding) {
  std::string text = TypeName(*binding.Self);
  if (!binding.Id.empty()) text.append("#").append(binding.Id);
  return "'" + text + "'";
}

bool VisibleTo(const detail::Binding& binding, const std::type_info* consumer) {
  if (binding.OnlyFor.empty()) return true;
  if (!consumer) return false;
  return std::any_of(binding.OnlyFor.begin(), binding.OnlyFor.end(),
                     [&](const std::type_info* allowed) { return *allowed == *consumer; });
}

// Keeps the cycle marks right when a build method throws.
struct BuildGuard {
  detail::Binding& Binding;
  int& Depth;
  BuildGuard(detail::Binding& binding, int& depth) : Binding(binding), Depth(depth) {
    ++Binding.Building;
    ++Depth;
  }
  ~BuildGuard() {
    --Binding.Building;
    --Depth;
  }
};

// A lazy single that the scope's tick lists can see (bound under a tick interface, with no id and for
// every consumer) is made when they gather their members, at Initialize: as if they asked for it.
bool TickListsAskFor(const detail::Binding& binding) {
  if (binding.Scope != detail::Lifetime::Single || !binding.Id.empty() || !binding.OnlyFor.empty()) return false;
  return std::any_of(binding.Contracts.begin(), binding.Contracts.end(), [](const detail::Contract& c) {
    return c.Type == typeid(IInputTickable) || c.Type == typeid(ITickable) || c.Type == typeid(ILateTickable);
  });
}

}  // namespace

struct Container::Extra {
  // Sub-scopes in creation order; one that leaves becomes a gap (null) so leaving costs nothing, and
  // the gaps are closed once they outnumber the living.
  std::vector<Container*> Children;
  std::size_t ChildFront = 0;  // the first living one; those before it have left
  std::size_t ChildGaps = 0;   // gaps after ChildFront
  std::unordered_map<std::type_index, std::vector<IndexEntry>, detail::TypeKeyHash> Index;
  bool IndexDirty = true;
  std::unordered_set<const void*> Registered;
};

Container::Extra& Container::Large() const {
  if (!_extra) _extra = std::make_unique<Extra>();
  return *_extra;
}

namespace detail {

void NoteBindingChanged(Container& scope) {
  if (scope._extra) scope._extra->IndexDirty = true;
}

void AdoptInstance(Container& scope, Binding& binding, BuiltObject object) {
  scope.Own(std::move(object.Owner));
  binding.Instance = object.Instance;
}

void CheckCanBind(const Container& scope) {
  if (scope._disposing || scope._disposed) throw std::logic_error("Cannot bind into a disposed scope");
}

void SetId(Container& scope, Binding& binding, std::string_view id) {
  char* chars = scope._memory.AllocateArray<char>(id.size() + 1);
  if (!id.empty()) std::memcpy(chars, id.data(), id.size());
  chars[id.size()] = '\0';
  binding.Id = std::string_view(chars, id.size());
  NoteBindingChanged(scope);
}

ScopeMemory& MemoryOf(Container& scope) { return scope._memory; }

void AddConsumer(Container& scope, Binding& binding, const std::type_info& consumer) {
  binding.OnlyFor.push_back(scope._memory, &consumer);
}

}  // namespace detail

Container::Container(Container* parent) : _parent(parent) {
  if (_parent) {
    detail::CheckCanBind(*_parent);
    Extra& siblings = _parent->Large();
    _indexInParent = static_cast<uint32_t>(siblings.Children.size());
    siblings.Children.push_back(this);
  }
}

Container::~Container() {
  try {
    Dispose();
  } catch (...) {
    // A destructor must not throw; callers that care about Dispose errors call Dispose first.
  }
  DestroyBindings();
}

void Container::DestroyBindings() {
  // Their memory is the scope's and goes with it; only what they hold elsewhere is freed here.
  for (detail::Binding* binding : _bindings) std::destroy_at(binding);
  _bindings.clear();
}

void Container::Own(detail::OwnedPtr object) {
  _owned.Reserve(_memory, _owned.size() + 1, 1);  // the room first, so the object is never left unowned
  _owned.PushReserved({object.get(), object.get_deleter()});
  object.release();
}

std::unique_ptr<Container> Container::CreateChild() { return std::make_unique<Container>(this); }

void Container::Forget(Container* child) {
  if (!_extra) return;
  std::vector<Container*>& children = _extra->Children;
  const std::size_t at = child->_indexInParent;
  if (at >= children.size() || children[at] != child) return;  // already forgotten
  children[at] = nullptr;
  // Gaps are counted between the first and the last living sub-scope: those that leave from
  // either end (the oldest first, or the newest first) leave no gap and never cause a compaction,
  // which would have to visit every sub-scope still alive.
  std::size_t& front = _extra->ChildFront;
  std::size_t& gaps = _extra->ChildGaps;
  ++gaps;
  while (front < children.size() && !children[front]) {
    ++front;
    --gaps;
  }
  if (front == children.size()) {
    children.clear();
    front = 0;
    gaps = 0;
    return;
  }
  while (!children.back()) {
    children.pop_back();
    --gaps;
  }
  if (gaps * 2 <= children.size() - front) return;
  std::size_t kept = 0;
  for (std::size_t i = front; i < children.size(); ++i) {
    Container* c = children[i];
    if (!c) continue;
    c->_indexInParent = static_cast<uint32_t>(kept);
    children[kept++] = c;
  }
  children.resize(kept);
  front = 0;
  gaps = 0;
}

void Container::Install(Installer& installer) {
  detail::CheckCanBind(*this);
  installer.InstallBindings(*this);
}

detail::Binding& Container::AddBinding(std::initializer_list<detail::Contract> contracts) {
  detail::CheckCanBind(*this);
  _bindings.Reserve(_memory, _bindings.size() + 1);  // the room first, so the binding made next is never left unowned
  auto* binding = new (_memory.AllocateArray<detail::Binding>(1)) detail::Binding();
  _bindings.PushReserved(binding);
  binding->Contracts.Assign(_memory, contracts.begin(), contracts.size());
  binding->Order = static_cast<uint32_t>(_bindings.size() - 1);
  detail::NoteBindingChanged(*this);
  return *binding;
}

void Container::UnbindRaw(const std::type_info& type, std::string_view id) {
  const std::type_index key(type);
  for (auto& binding : _bindings) {
    if (binding->Id != id) continue;
    auto& contracts = binding->Contracts;
    auto kept = std::remove_if(contracts.begin(), contracts.end(), [&](const detail::Contract& c) { return c.Type == key; });
    contracts.Truncate(static_cast<std::size_t>(kept - contracts.begin()));
  }
  detail::NoteBindingChanged(*this);
}

const std::vector<Container::IndexEntry>* Container::Entries(const std::type_info& type) const {
  Extra& extra = Large();
  auto& index = extra.Index;
  if (extra.IndexDirty) {
    index.clear();
    for (const auto& binding : _bindings) {
      if (!binding->Enabled) continue;
      for (const auto& contract : binding->Contracts) index[contract.Type].push_back({binding, contract.Cast});
    }
    extra.IndexDirty = false;
  }
  auto it = index.find(std::type_index(type));
  return it == index.end() ? nullptr : &it->second;
}

template <typename F>
void Container::ForEachEntry(const std::type_info& type, F&& visit) const {
  if (_bindings.size() < IndexedFrom) {
    // In binding order, and each binding's contracts in order: as the index would list them.
    const std::type_index key(type);
    for (detail::Binding* binding : _bindings) {
      if (!binding->Enabled) continue;
      for (const auto& contract : binding->Contracts)
        if (contract.Type == key && !visit(IndexEntry{binding, contract.Cast})) return;
    }
    return;
  }
  if (const auto* entries = Entries(type))
    for (const auto& entry : *entries)
      if (!visit(entry)) return;
}

bool Container::HasLocalRaw(const std::type_info& type, std::string_view id) const {
  bool found = false;
  ForEachEntry(type, [&](const IndexEntry& e) { return !(found = e.Binding->Id == id); });
  return found;
}

bool Container::Has(const Request& request) const {
  for (const Container* scope = this; scope; scope = scope->_parent) {
    bool found = false;
    scope->ForEachEntry(request.Type, [&](const IndexEntry& entry) {
      found = entry.Binding->Id == request.Id && VisibleTo(*entry.Binding, request.Consumer);
      return !found;
    });
    if (found) return true;
  }
  return false;
}

void* Container::ResolveOne(const Request& request, const Resolver& asker, bool required) {
  const detail::Binding* restricted = nullptr;
  for (Container* scope = this; scope; scope = scope->_parent) {
    IndexEntry found{nullptr, nullptr};
    int count = 0;
    scope->ForEachEntry(request.Type, [&](const IndexEntry& entry) {
      if (entry.Binding->Id != request.Id) return true;
      if (!VisibleTo(*entry.Binding, request.Consumer)) {
        if (!restricted) restricted = entry.Binding;
        return true;
      }
      if (count++ == 0) found = entry;
      return true;
    });
    if (count > 1) {
      throw ResolveError("Found " + std::to_string(count) + " bindings of " + Describe(request.Type, request.Id) +
                         " in one scope; Resolve needs exactly one (ResolveAll takes them all)");
    }
    // The nearest scope with a visible binding wins; a child's binding hides the parent's.
    if (found.Binding) return found.Cast(scope->InstanceOf(*found.Binding, &asker));
  }
  if (!required) return nullptr;

  std::string message = "Unable to resolve " + Describe(request.Type, request.Id);
  if (request.Consumer) message += " for '" + TypeName(*request.Consumer) + "'";
  message += ": no binding in this scope or its parents";
  if (restricted) {
    message += " (one is bound for injection into";
    for (std::size_t i = 0; i < restricted->OnlyFor.size(); ++i) {
      message += (i == 0 ? " '" : ", '") + TypeName(*restricted->OnlyFor[i]) + "'";
    }
    message += " only)";
  }
  throw ResolveError(message);
}

void Container::ResolveAllInto(const Request& request, const Resolver& asker, std::vector<void*>& out) {
  std::vector<IndexEntry> visible;
  for (Container* scope = this; scope; scope = scope->_parent) {
    // Gathered first: building may add bindings and so rebuild the index.
    visible.clear();
    scope->ForEachEntry(request.Type, [&](const IndexEntry& entry) {
      visible.push_back(entry);
      return true;
    });
    for (const auto& entry : visible) {
      if (entry.Binding->Id != request.Id || !VisibleTo(*entry.Binding, request.Consumer)) continue;
      out.push_back(entry.Cast(scope->InstanceOf(*entry.Binding, &asker)));
    }
  }
}

void* Container::InstanceOf(detail::Binding& binding, const Resolver* asker) {
  if (binding.Instance) {
    if (!binding.Registered) Register(binding);
    return binding.Instance;
  }
  if (_disposing || _disposed) {
    throw ResolveError("Cannot build " + NameOf(binding) + ": its scope is disposed");
  }
  if (!binding.Create) {
    throw ResolveError("The binding of " + NameOf(binding) +
                       " has no way to build it: give it FromMethod, FromInstance or FromValue");
  }
  if (binding.Building > 0) {
    std::string path = NameOf(binding);
    for (const Resolver* r = asker; r; r = r->_outer) {
      if (r->_building) path = NameOf(*r->_building) + " -> " + path;
    }
    throw ResolveError("Resolution cycle: " + path + "; break it with DI::Lazy");
  }

  detail::BuiltObject built{detail::OwnedPtr(nullptr, [](void*) {}), nullptr};
  {
    BuildGuard guard(binding, _buildDepth);
    Resolver resolver(*this, binding.Built, asker, &binding);
    built = binding.Create(resolver);
  }
  void* instance = built.Instance;
  if (built.Owner) Own(std::move(built.Owner));  // none: something else owns it
  if (binding.Scope == detail::Lifetime::Single) {
    binding.Instance = instance;
    Register(binding);
  }
  // Objects built on demand after Initialize are initialised once the outermost build is complete, so
  // their Initialize may use whoever asked for them.
  if (_buildDepth == 0 && _initialized && !_creatingEager) RunPendingInitialize();
  return instance;
}

void Container::Register(detail::Binding& binding) {
  binding.Registered = true;
  if (!binding.Hooks || _disposing || _disposed) return;
  const detail::LifecycleHooks hooks = binding.Hooks(binding.Instance);
  if (!hooks.Initializable && !hooks.InputTickable && !hooks.Tickable && !hooks.LateTickable && !hooks.Disposable) {
    return;
  }
  // One object bound several times in this scope is still initialised, ticked and disposed once.
  if (!NoteRegistered(hooks.Identity)) return;
  // A small scope's lists start with room for one: most hold one object or none.
  if (hooks.Initializable) _initializables.push_back(_memory, hooks.Initializable, 1);
  if (hooks.InputTickable) _inputTickables.push_back(_memory, hooks.InputTickable, 1);
  if (hooks.Tickable) _tickables.push_back(_memory, hooks.Tickable, 1);
  if (hooks.LateTickable) _lateTickables.push_back(_memory, hooks.LateTickable, 1);
  if (_tickChanges && (hooks.InputTickable || hooks.Tickable || hooks.LateTickable)) ++*_tickChanges;
  if (hooks.Disposable) _disposables.push_back(_memory, hooks.Disposable, 1);
}

bool Container::NoteRegistered(const void* identity) {
  constexpr std::size_t SearchedInPlace = 16;
  if (_registered.size() < SearchedInPlace) {
    if (std::find(_registered.begin(), _registered.end(), identity) != _registered.end()) return false;
    _registered.push_back(_memory, identity, 1);
    return true;
  }
  auto& set = Large().Registered;
  if (set.empty()) set.insert(_registered.begin(), _registered.end());
  if (!set.insert(identity).second) return false;
  _registered.push_back(_memory, identity);
  return true;
}

void Container::RunPendingInitialize() {
  // By index: an Initialize may build (and so register) more objects, which then run in turn.
  while (_initialisedCount < _initializables.size()) {
    IInitializable* next = _initializables[_initialisedCount++];
    next->Initialize();
  }
}

void Container::Initialize() {
  if (_disposing || _disposed) throw std::logic_error("Cannot initialise a disposed scope");
  {
    struct EagerScope {
      bool& Flag;
      ~EagerScope() { Flag = false; }
    } eager{_creatingEager};
    _creatingEager = true;
    // By index: a build method may add bindings.
    for (std::size_t i = 0; i < _bindings.size(); ++i) {
      detail::Binding& binding = *_bindings[i];
      if (!binding.Enabled || binding.Contracts.empty()) continue;
      if (binding.IsGivenInstance) {
        if (!binding.Registered) Register(binding);
        continue;
      }
      // A binding that cannot build fails here, at start-up, not at its first use.
      if (!binding.Create) InstanceOf(binding, nullptr);
      if (!binding.Eager && !TickListsAskFor(binding)) continue;
      if (binding.Scope == detail::Lifetime::Single) {
        if (!binding.Instance) InstanceOf(binding, nullptr);
      } else if (!binding.EagerDone) {
        binding.EagerDone = true;
        InstanceOf(binding, nullptr);
      }
    }
  }
  if (!_initialized && _tickChanges) ++*_tickChanges;
  _initialized = true;
  RunPendingInitialize();
}

// Objects created during a tick start ticking next frame: the end is fixed before the walk.
void Container::InputTick() { InputTick(0, _inputTickables.size()); }
void Container::Tick() { Tick(0, _tickables.size()); }
void Container::LateTick() { LateTick(0, _lateTickables.size()); }

void Container::InputTick(std::size_t first, std::size_t end) {
  if (!IsTicking()) return;
  for (std::size_t i = first; i < end && i < _inputTickables.size(); ++i) _inputTickables[i]->InputTick();
}

void Container::Tick(std::size_t first, std::size_t end) {
  if (!IsTicking()) return;
  for (std::size_t i = first; i < end && i < _tickables.size(); ++i) _tickables[i]->Tick();
}

void Container::LateTick(std::size_t first, std::size_t end) {
  if (!IsTicking()) return;
  for (std::size_t i = first; i < end && i < _lateTickables.size(); ++i) _lateTickables[i]->LateTick();
}

void Container::Dispose() {
  if (_disposing || _disposed) return;
  _disposing = true;
  if (_tickChanges) ++*_tickChanges;
  std::exception_ptr firstError;

  // A sub-scope's objects may use this scope's: they go first, the newest first.
  // Forget leaves no gap at the back, so the last one is always a living sub-scope.
  while (_extra && !_extra->Children.empty()) {
    Container* child = _extra->Children.back();
    try {
      child->Dispose();
    } catch (...) {
      if (!firstError) firstError = std::current_exception();
    }
    Forget(child);
  }

  if (!_registered.empty()) {
    // Reverse initialisation order; one failing Dispose does not keep the others from running.
    for (std::size_t i = _disposables.size(); i-- > 0;) {
      try {
        _disposables[i]->Dispose();
      } catch (...) {
        if (!firstError) firstError = std::current_exception();
      }
    }
    _initializables.clear();
    _inputTickables.clear();
    _tickables.clear();
    _lateTickables.clear();
    _disposables.clear();
    _registered.clear();
  }

  while (!_owned.empty()) {
    const detail::OwnedObject last = _owned.back();
    _owned.pop_back();
    last.Destroy(last.Object);
  }
  DestroyBindings();
  _extra.reset();

  if (_parent) _parent->Forget(this);
  _parent = nullptr;
  _disposed = true;
  if (firstError) std::rethrow_exception(firstError);
}

std::vector<Container::BindingInfo> Container::Bindings() const {
  std::vector<BindingInfo> result;
  for (const auto& binding : _bindings) {
    if (!binding->Enabled || binding->Contracts.empty()) continue;
    BindingInfo info{{}, std::string(binding->Id)};
    for (const auto& contract : binding->Contracts) info.Types.push_back(contract.Type);
    result.push_back(std::move(info));
  }
  return result;
}

}  // namespace DI
