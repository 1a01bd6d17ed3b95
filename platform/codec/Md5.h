#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Codec {

// MD5 digests through OpenSSL. Pack files are checked against the upper-case hex of their bytes;
// cache keys use the lower-case hex of a text.
class Md5 {
 public:
  static constexpr size_t DigestSize = 16;
  using Digest = std::array<uint8_t, DigestSize>;

  // An incremental digest: Update any number of times, then Finish once.
  Md5();
  ~Md5();
  Md5(Md5&&) noexcept;
  Md5& operator=(Md5&&) noexcept;
  Md5(const Md5&) = delete;
  Md5& operator=(const Md5&) = delete;

  void Update(std::span<const uint8_t> bytes);
  void Update(std::string_view text);
  // The digest of everything given so far; the object starts over afterwards.
  Digest Finish();

  static Digest Of(std::span<const uint8_t> bytes);
  static std::string ToHexUpper(const Digest& digest);
  static std::string ToHexLower(const Digest& digest);

  // 32 upper-case hexadecimal digits of the bytes.
  static std::string HexUpper(std::span<const uint8_t> bytes);
  // 32 upper-case hexadecimal digits of the whole file, read in pieces; none when it cannot be
  // opened or read to its end. The file is closed in every case.
  static std::optional<std::string> FileHexUpper(const std::string& path);
  // 32 lower-case hexadecimal digits of the text's bytes (UTF-8 as given).
  static std::string TextHexLower(std::string_view text);

 private:
  struct Context;
  std::unique_ptr<Context> _context;
};

}  // namespace Codec
