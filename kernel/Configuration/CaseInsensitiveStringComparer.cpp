#include "kernel/Configuration/CaseInsensitiveStringComparer.h"

#include "kernel/Configuration/detail/InvariantText.h"

namespace Game::Configuration {

namespace {

// The folded code point at `offset`; invalid bytes are kept apart from every real code point.
char32_t FoldedAt(std::string_view text, size_t& offset) {
  // Most names are ASCII: their folding needs no decoding.
  const auto byte = static_cast<unsigned char>(text[offset]);
  if (byte < 0x80) {
    ++offset;
    return byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte;
  }
  char32_t c;
  bool valid;
  offset += Detail::DecodeUtf8(text, offset, c, valid);
  return valid ? Detail::SimpleLower(c) : 0x110000 + c;
}

}  // namespace

bool CaseInsensitiveStringComparer::Equals(std::string_view x, std::string_view y) const {
  size_t i = 0, j = 0;
  while (i < x.size() && j < y.size()) {
    if (FoldedAt(x, i) != FoldedAt(y, j)) return false;
  }
  return i == x.size() && j == y.size();
}

size_t CaseInsensitiveStringComparer::GetHashCode(std::string_view text) const {
  // FNV-1a over the folded code points.
  uint64_t hash = 14695981039346656037ull;
  for (size_t i = 0; i < text.size();) {
    hash ^= FoldedAt(text, i);
    hash *= 1099511628211ull;
  }
  return static_cast<size_t>(hash);
}

}  // namespace Game::Configuration
