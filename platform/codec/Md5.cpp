/*
 * Computes MD5 digests through OpenSSL's EVP interface and renders them as hex. Update feeds the
 * running digest held in Context, Finish closes it and starts a fresh one, and the one-shot
 * helpers each run a local Md5 through that same sequence. OpenSSL failures become
 * std::runtime_error, while FileHexUpper reports an unreadable file as an empty optional.
 */
#include "platform/codec/Md5.h"

#include <openssl/evp.h>

#include <cstdio>
#include <stdexcept>
#include <vector>

namespace Codec {

struct Md5::Context {
  EVP_MD_CTX* Ctx = nullptr;
  Context() : Ctx(EVP_MD_CTX_new()) {
    if (!Ctx) throw std::runtime_error("MD5: cannot allocate a digest context");
    Reset();
  }
  ~Context() { EVP_MD_CTX_free(Ctx); }
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;
  void Reset() {
    if (EVP_DigestInit_ex(Ctx, EVP_md5(), nullptr) != 1) throw std::runtime_error("MD5: digest not available");
  }
};

Md5::Md5() : _context(std::make_unique<Context>()) {}
// Defined here, where Context is complete, as destroying it needs. A moved-from Md5 has no context
// and must be assigned to before further use.
Md5::~Md5() = default;
Md5::Md5(Md5&&) noexcept = default;
Md5& Md5::operator=(Md5&&) noexcept = default;

void Md5::Update(std::span<const uint8_t> bytes) {
  // An empty span may carry a null pointer, so it never reaches OpenSSL.
  if (bytes.empty()) return;
  if (EVP_DigestUpdate(_context->Ctx, bytes.data(), bytes.size()) != 1) throw std::runtime_error("MD5: update failed");
}

void Md5::Update(std::string_view text) {
  Update(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

Md5::Digest Md5::Finish() {
  Digest digest{};
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(_context->Ctx, digest.data(), &length) != 1 || length != DigestSize)
    throw std::runtime_error("MD5: final step failed");
  // OpenSSL needs a new init after the final step; with it, the object can take another message.
  _context->Reset();
  return digest;
}

Md5::Digest Md5::Of(std::span<const uint8_t> bytes) {
  Md5 md5;
  md5.Update(bytes);
  return md5.Finish();
}

namespace {
std::string ToHex(const Md5::Digest& digest, const char* digits) {
  std::string out;
  out.reserve(digest.size() * 2);
  for (uint8_t b : digest) {
    out.push_back(digits[b >> 4]);
    out.push_back(digits[b & 0x0F]);
  }
  return out;
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
}  // namespace

std::string Md5::ToHexUpper(const Digest& digest) { return ToHex(digest, "0123456789ABCDEF"); }
std::string Md5::ToHexLower(const Digest& digest) { return ToHex(digest, "0123456789abcdef"); }

std::string Md5::HexUpper(std::span<const uint8_t> bytes) { return ToHexUpper(Of(bytes)); }

std::optional<std::string> Md5::FileHexUpper(const std::string& path) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return std::nullopt;
  Md5 md5;
  std::vector<uint8_t> buffer(64 * 1024);
  for (;;) {
    size_t n = std::fread(buffer.data(), 1, buffer.size(), file.get());
    if (n > 0) md5.Update(std::span<const uint8_t>(buffer.data(), n));
    // A short read means end or error, and ferror tells which. A file of exactly 64 KiB takes a
    // second read of 0 bytes to end.
    if (n < buffer.size()) {
      if (std::ferror(file.get())) return std::nullopt;
      break;
    }
  }
  return ToHexUpper(md5.Finish());
}

std::string Md5::TextHexLower(std::string_view text) {
  Md5 md5;
  md5.Update(text);
  return ToHexLower(md5.Finish());
}

}  // namespace Codec
