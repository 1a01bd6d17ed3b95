/*
 * Turns a map of preferences into one checksummed block of bytes and back. Encode writes the
 * checksum last, over all that precedes it. Decode tests size, magic and checksum before it trusts
 * a length, then walks the entries with one cursor that has to land exactly on the checksum.
 */
#include "platform/storage/PrefsFileFormat.h"

#include "platform/storage/detail/Crc32.h"

namespace Storage {

namespace {

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

uint32_t GetU32(std::span<const uint8_t> bytes, size_t at) {
  return uint32_t{bytes[at]} | (uint32_t{bytes[at + 1]} << 8) | (uint32_t{bytes[at + 2]} << 16) |
         (uint32_t{bytes[at + 3]} << 24);
}

void PutBytes(std::vector<uint8_t>& out, std::string_view text) {
  PutU32(out, static_cast<uint32_t>(text.size()));
  out.insert(out.end(), text.begin(), text.end());
}

}  // namespace

std::vector<uint8_t> PrefsFileFormat::Encode(const Entries& entries) {
  // The 8 is the entry count plus the checksum, and each entry adds 8 for its two lengths. A
  // single entry "a" = "bc" gives 16 + 8 + 1 + 2 = 27 bytes.
  size_t size = Magic.size() + 8;
  for (const auto& [key, value] : entries) size += 8 + key.size() + value.size();
  // Made from the magic, then grown: GCC 12 at -O2 misreads an insert into a freshly reserved
  // vector as an overflow (-Wstringop-overflow).
  std::vector<uint8_t> out(Magic.begin(), Magic.end());
  out.reserve(size);
  PutU32(out, static_cast<uint32_t>(entries.size()));
  for (const auto& [key, value] : entries) {
    PutBytes(out, key);
    PutBytes(out, value);
  }
  // The checksum is worked out before PutU32 grows the vector, so it does not cover itself.
  PutU32(out, detail::Crc32(out));
  return out;
}

std::optional<PrefsFileFormat::Entries> PrefsFileFormat::Decode(std::span<const uint8_t> bytes, std::string& error) {
  if (bytes.size() > MaxFileBytes) {
    error = "the file is larger than " + std::to_string(MaxFileBytes) + " bytes";
    return std::nullopt;
  }
  // The minimum leaves room for a count and a checksum, which keeps the two fixed reads below in
  // bounds.
  if (bytes.size() < Magic.size() + 8 || std::string_view(reinterpret_cast<const char*>(bytes.data()), Magic.size()) != Magic) {
    error = "not a preferences file";
    return std::nullopt;
  }
  const size_t bodyEnd = bytes.size() - 4;
  if (detail::Crc32(bytes.first(bodyEnd)) != GetU32(bytes, bodyEnd)) {
    error = "checksum mismatch";
    return std::nullopt;
  }
  size_t at = Magic.size();
  const uint32_t count = GetU32(bytes, at);
  at += 4;
  // Every entry takes at least its two lengths.
  if (count > (bodyEnd - at) / 8) {
    error = "entry count " + std::to_string(count) + " does not fit the file";
    return std::nullopt;
  }
  auto take = [&](std::string& out) {
    if (bodyEnd - at < 4) return false;
    const uint32_t length = GetU32(bytes, at);
    at += 4;
    // Compared by subtraction because `at` never passes bodyEnd, whereas at + length could wrap
    // where size_t has 32 bits.
    if (length > bodyEnd - at) return false;
    out.assign(reinterpret_cast<const char*>(bytes.data() + at), length);
    at += length;
    return true;
  };
  Entries entries;
  std::string key, value;
  for (uint32_t i = 0; i < count; ++i) {
    if (!take(key) || !take(value)) {
      error = "entry " + std::to_string(i) + " runs past the end";
      return std::nullopt;
    }
    if (!entries.empty() && !(entries.rbegin()->first < key)) {
      error = "entry " + std::to_string(i) + " is out of order or repeated";
      return std::nullopt;
    }
    // The check above makes this key the largest so far, so the hint at the end is exact. The
    // moved-from strings are refilled by the next take.
    entries.emplace_hint(entries.end(), std::move(key), std::move(value));
  }
  if (at != bodyEnd) {
    error = "bytes after the last entry";
    return std::nullopt;
  }
  return entries;
}

}  // namespace Storage
