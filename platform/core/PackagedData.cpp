/*
 * Reads packaged files by relative path, from a folder on disk or from a map in memory. Both
 * stores supply ReadBytes, and the text reads build on it: ReadText drops a byte order mark, and
 * ReadLines splits what ReadText returns. List gives the sorted names of the files directly in one
 * folder. The folder store answers it from index.txt if its constructor could open one, and
 * otherwise scans the directory; the index is read just that once.
 */
#include "platform/core/PackagedData.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace Engine {

namespace fs = std::filesystem;

// The result is a view into the caller's text and lives no longer than that text.
std::string_view StripBom(std::string_view text) {
  if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
      static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF)
    text.remove_prefix(3);
  return text;
}

// "\n", "\r" and "\r\n" each end one line, and blank lines are kept: "a\r\n\r\nb\n" gives "a", ""
// and "b".
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\n' || c == '\r') {
      lines.emplace_back(text.substr(start, i - start));
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  // Only a last line without a line end is left here; a final line end adds no empty line.
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

// The pattern has to cover the whole text, and case counts. With "*.txt" on "a.b.txt", the star
// first takes nothing, then "a"; "." fits but "t" meets "b", so the star grows on to "a.b" and the
// rest matches.
bool WildcardMatch(std::string_view text, std::string_view pattern) {
  // Iterative match with backtracking to the last '*'.
  size_t t = 0, p = 0, starP = std::string_view::npos, starT = 0;
  while (t < text.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
      ++t;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starT = t;
    } else if (starP != std::string_view::npos) {
      // Let the last star swallow one more character and try again from the pattern just after it.
      p = starP + 1;
      t = ++starT;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Text is used up, so what remains of the pattern may only be stars; empty text therefore
  // matches "" and "*".
  return p == pattern.size();
}

std::optional<std::string> IPackagedData::ReadText(std::string_view path) const {
  auto bytes = ReadBytes(path);
  // A file that cannot be read gives nullopt, while an empty one gives an empty string.
  if (!bytes) return std::nullopt;
  std::string_view view(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  return std::string(StripBom(view));
}

std::optional<std::vector<std::string>> IPackagedData::ReadLines(std::string_view path) const {
  auto text = ReadText(path);
  if (!text) return std::nullopt;
  return SplitLines(*text);
}

namespace {
// Packaged paths are relative and never climb out of the root.
bool IsSafeRelative(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
  fs::path p{std::string(path)};
  // Whole path parts are compared: "a/../b" is refused, "a..b" is not.
  for (const auto& part : p) {
    if (part == "..") return false;
  }
  return true;
}

// Makes "art/" and "art" the same folder; "/" becomes "", which List takes as the root.
std::string NormaliseFolder(std::string_view folder) {
  std::string f(folder);
  while (!f.empty() && f.back() == '/') f.pop_back();
  return f;
}
}  // namespace

FolderPackagedData::FolderPackagedData(std::string root) : _root(std::move(root)) {
  // Binary mode leaves the line ends as stored; SplitLines copes with each kind.
  std::ifstream index(fs::path(_root) / "index.txt", std::ios::binary);
  if (index) {
    std::string content((std::istreambuf_iterator<char>(index)), std::istreambuf_iterator<char>());
    for (auto& line : SplitLines(StripBom(content))) {
      if (!line.empty()) _index.push_back(line);
    }
    // Set even when the index has no entries: List then returns nothing and does not scan the
    // folder.
    _hasIndex = true;
  }
}

std::optional<std::string> FolderPackagedData::Resolve(std::string_view path) const {
  if (!IsSafeRelative(path)) return std::nullopt;
  return (fs::path(_root) / std::string(path)).string();
}

bool FolderPackagedData::Exists(std::string_view path) const {
  auto full = Resolve(path);
  // With an error code, a failed look-up reads as false instead of throwing.
  std::error_code ec;
  return full && fs::is_regular_file(*full, ec);
}

std::optional<std::vector<uint8_t>> FolderPackagedData::ReadBytes(std::string_view path) const {
  auto full = Resolve(path);
  if (!full) return std::nullopt;
  std::ifstream in(*full, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::string> FolderPackagedData::List(std::string_view folder, std::string_view pattern) const {
  std::vector<std::string> names;
  std::string prefix = NormaliseFolder(folder);
  // The slash keeps "art" from also matching "artwork/a.png".
  if (!prefix.empty()) prefix += '/';
  if (_hasIndex) {
    for (const auto& path : _index) {
      if (path.compare(0, prefix.size(), prefix) != 0) continue;
      std::string_view rest = std::string_view(path).substr(prefix.size());
      // A slash in the rest means a subfolder: listing "art" skips "art/ui/a.png", whose rest is
      // "ui/a.png".
      if (rest.empty() || rest.find('/') != std::string_view::npos) continue;
      if (WildcardMatch(rest, pattern)) names.emplace_back(rest);
    }
  } else {
    // Resolve refuses an empty path, so the root is asked for as ".".
    auto full = Resolve(prefix.empty() ? std::string_view(".") : std::string_view(prefix));
    std::error_code ec;
    if (full && fs::is_directory(*full, ec)) {
      for (const auto& entry : fs::directory_iterator(*full, ec)) {
        if (!entry.is_regular_file()) continue;
        std::string name = entry.path().filename().string();
        if (WildcardMatch(name, pattern)) names.push_back(name);
      }
    }
  }
  // A directory scan comes in no fixed order; sorting gives both sources the same one.
  std::sort(names.begin(), names.end());
  return names;
}

// Adding a path again replaces its earlier bytes.
void MemoryPackagedData::Add(std::string path, std::vector<uint8_t> bytes) { _files[std::move(path)] = std::move(bytes); }

void MemoryPackagedData::AddText(std::string path, std::string_view text) {
  Add(std::move(path), std::vector<uint8_t>(text.begin(), text.end()));
}

bool MemoryPackagedData::Exists(std::string_view path) const { return _files.find(path) != _files.end(); }

std::optional<std::vector<uint8_t>> MemoryPackagedData::ReadBytes(std::string_view path) const {
  auto it = _files.find(path);
  if (it == _files.end()) return std::nullopt;
  // Hands out a copy, so the caller's changes do not reach the stored file.
  return it->second;
}

std::vector<std::string> MemoryPackagedData::List(std::string_view folder, std::string_view pattern) const {
  std::vector<std::string> names;
  std::string prefix = NormaliseFolder(folder);
  if (!prefix.empty()) prefix += '/';
  for (const auto& [path, bytes] : _files) {
    // Same folder rules as the folder store's index: direct children only, with the prefix cut
    // off.
    if (path.compare(0, prefix.size(), prefix) != 0) continue;
    std::string_view rest = std::string_view(path).substr(prefix.size());
    if (rest.empty() || rest.find('/') != std::string_view::npos) continue;
    if (WildcardMatch(rest, pattern)) names.emplace_back(rest);
  }
  // The names all had the same prefix cut off, so the order of the paths is also theirs.
  return names;  // std::map keeps them ordinal
}

}  // namespace Engine
