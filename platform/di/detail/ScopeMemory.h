#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <span>
#include <type_traits>

namespace DI::detail {

// A scope's own memory: handed out from a block inside the scope first, then from blocks that grow
// with it, and all given back at once when the scope goes. Nothing is freed one by one, so what the
// scope keeps here is either trivially destroyed or destroyed by the scope itself.
class ScopeMemory {
 public:
  ScopeMemory(std::byte* first, std::size_t size) : _next(first), _end(first + size) {}
  ~ScopeMemory() { Release(); }
  ScopeMemory(const ScopeMemory&) = delete;
  ScopeMemory& operator=(const ScopeMemory&) = delete;

  void* Allocate(std::size_t bytes, std::size_t alignment) {
    auto at = (reinterpret_cast<std::uintptr_t>(_next) + alignment - 1) & ~(std::uintptr_t{alignment} - 1);
    if (at + bytes <= reinterpret_cast<std::uintptr_t>(_end)) {
      _next = reinterpret_cast<std::byte*>(at + bytes);
      return reinterpret_cast<void*>(at);
    }
    return AllocateInNewBlock(bytes, alignment);
  }
  template <typename T>
  T* AllocateArray(std::size_t count) {
    return static_cast<T*>(Allocate(sizeof(T) * count, alignof(T)));
  }

 private:
  struct Block {
    Block* Previous;
    std::size_t Size;
  };
  void* AllocateInNewBlock(std::size_t bytes, std::size_t alignment) {
    std::size_t size = _blocks ? _blocks->Size * 2 : 512;
    while (size < bytes + alignment + sizeof(Block)) size *= 2;
    auto* block = static_cast<Block*>(::operator new(size));
    block->Previous = _blocks;
    block->Size = size;
    _blocks = block;
    _next = reinterpret_cast<std::byte*>(block) + sizeof(Block);
    _end = reinterpret_cast<std::byte*>(block) + size;
    return Allocate(bytes, alignment);
  }
  void Release() {
    while (_blocks) {
      Block* previous = _blocks->Previous;
      ::operator delete(_blocks);
      _blocks = previous;
    }
  }

  std::byte* _next;
  std::byte* _end;
  Block* _blocks = nullptr;
};

// A list of plain values kept in a scope's memory: a pointer and two counts, so a scope holds many
// of them in little room. Growing copies into a new array; the old one stays until the scope goes.
template <typename T>
class ScopeList {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                "a scope list holds plain values");

 public:
  std::size_t size() const { return _size; }
  bool empty() const { return _size == 0; }
  T* begin() { return _items; }
  T* end() { return _items + _size; }
  const T* begin() const { return _items; }
  const T* end() const { return _items + _size; }
  T& operator[](std::size_t i) { return _items[i]; }
  const T& operator[](std::size_t i) const { return _items[i]; }
  T& back() { return _items[_size - 1]; }
  std::span<const T> View() const { return {_items, _size}; }

  // Room for `count` without growing; the first growth makes room for `first`.
  void Reserve(ScopeMemory& memory, std::size_t count, std::size_t first = 2) {
    if (count <= _capacity) return;
    std::size_t capacity = _capacity ? _capacity * 2 : (first ? first : 1);
    while (capacity < count) capacity *= 2;
    T* items = memory.AllocateArray<T>(capacity);
    if (_size) std::memcpy(static_cast<void*>(items), _items, sizeof(T) * _size);
    _items = items;
    _capacity = static_cast<uint32_t>(capacity);
  }
  void push_back(ScopeMemory& memory, const T& value, std::size_t first = 2) {
    if (_size == _capacity) Reserve(memory, _size + 1u, first);
    _items[_size++] = value;
  }
  // For a caller that reserved the room first.
  void PushReserved(const T& value) { _items[_size++] = value; }
  void pop_back() { --_size; }
  void clear() { _size = 0; }
  void Truncate(std::size_t size) { _size = static_cast<uint32_t>(size); }
  void Assign(ScopeMemory& memory, const T* first, std::size_t count) {
    _size = 0;
    Reserve(memory, count, count);
    if (count) std::memcpy(static_cast<void*>(_items), first, sizeof(T) * count);
    _size = static_cast<uint32_t>(count);
  }

 private:
  T* _items = nullptr;
  uint32_t _size = 0;
  uint32_t _capacity = 0;
};

}  // namespace DI::detail
