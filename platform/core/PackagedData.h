#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Read-only access to the data packaged with the game (what the content builder writes).
// Paths use "/" and are relative to the packaged root, e.g. "splash/1.png", "cfg/main.ini".
class IPackagedData {
 public:
  virtual ~IPackagedData() = default;
  virtual std::string RootPath() const = 0;
  virtual bool Exists(std::string_view path) const = 0;
  virtual std::optional<std::vector<uint8_t>> ReadBytes(std::string_view path) const = 0;
  // The file as UTF-8 text with a leading byte-order mark removed.
  std::optional<std::string> ReadText(std::string_view path) const;
  // The file's lines (split at "\n", "\r" or "\r\n"), byte-order mark removed.
  std::optional<std::vector<std::string>> ReadLines(std::string_view path) const;
  // File names (not paths) directly inside `folder` that match `pattern` ("*" and "?" wildcards),
  // without recursion, in ordinal order.
  virtual std::vector<std::string> List(std::string_view folder, std::string_view pattern) const = 0;
};

// Splits text into lines the way the packaged reader does; exposed for the INI and text readers.
std::vector<std::string> SplitLines(std::string_view text);
// Removes a UTF-8 byte-order mark at the start.
std::string_view StripBom(std::string_view text);
// "*" matches any run, "?" one character; everything else literally.
bool WildcardMatch(std::string_view text, std::string_view pattern);

// The packaged data as a folder on disk. Listing uses the folder's "index.txt" (one path per line,
// written by the content builder) when it exists, since some platforms cannot list their archive.
class FolderPackagedData final : public IPackagedData {
 public:
  explicit FolderPackagedData(std::string root);
  std::string RootPath() const override { return _root; }
  bool Exists(std::string_view path) const override;
  std::optional<std::vector<uint8_t>> ReadBytes(std::string_view path) const override;
  std::vector<std::string> List(std::string_view folder, std::string_view pattern) const override;

 private:
  std::optional<std::string> Resolve(std::string_view path) const;
  std::string _root;
  std::vector<std::string> _index;
  bool _hasIndex = false;
};

// Packaged data held in memory, for tests.
class MemoryPackagedData final : public IPackagedData {
 public:
  void Add(std::string path, std::vector<uint8_t> bytes);
  void AddText(std::string path, std::string_view text);
  std::string RootPath() const override { return "memory:"; }
  bool Exists(std::string_view path) const override;
  std::optional<std::vector<uint8_t>> ReadBytes(std::string_view path) const override;
  std::vector<std::string> List(std::string_view folder, std::string_view pattern) const override;

 private:
  std::map<std::string, std::vector<uint8_t>, std::less<>> _files;
};

}  // namespace Engine
