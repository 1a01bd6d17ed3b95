#pragma once
#include "kernel/Configuration/CaseInsensitiveStringComparer.h"
#include "kernel/Configuration/IniSection.h"
#include "kernel/Configuration/detail/NameIndex.h"

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Game::Configuration {

// INI text past the reader's bounds (IniFile::MaxSections, IniFile::MaxKeys); the message says which.
class IniLimitError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The game's INI dialect, read and written. Reading (line ends "\n", "\r" or "\r\n"; a UTF-8
// byte-order mark is dropped):
// - leading white space is ignored and blank lines are skipped;
// - "[name]" opens a section named by the trimmed text up to the first "]" (text after it is
//   ignored, a line without "]" is skipped); a repeated name replaces the earlier section;
// - before the first section, and for lines starting with ";", nothing is read; ";" elsewhere and
//   "#" are ordinary text;
// - "key=value" splits at the first "="; the key is trimmed (it may be empty), the value is kept
//   byte for byte; a line without "=" or starting with "=" is skipped; the last duplicate key wins.
// Malformed lines are skipped silently. Text with more section headers than MaxSections or more
// key lines than MaxKeys is refused with IniLimitError: nothing a game file needs comes near them,
// and they keep a hostile text from holding the game for long. Sections keep their insertion order;
// a section returned by reference stays valid until it is removed or the file is cleared.
class IniFile {
 public:
  // Section names and keys ignore case by default.
  static const CaseInsensitiveStringComparer DefaultComparer;

  static constexpr size_t DefaultMaxSections = 10'000;
  static constexpr size_t DefaultMaxKeys = 100'000;

  // Written by Save even when a section holds no value.
  bool SaveEmptySections = false;
  // The most section headers and key lines one Load may read.
  size_t MaxSections = DefaultMaxSections;
  size_t MaxKeys = DefaultMaxKeys;

  IniFile();
  // `comparer` must outlive the file and its sections.
  explicit IniFile(const IStringComparer& comparer);
  IniFile(IniFile&&) noexcept = default;
  IniFile& operator=(IniFile&&) noexcept = default;

  // Reads the text into the sections (adding to and replacing what is there). The path form throws
  // std::runtime_error when the file cannot be read; the stream form reads the bytes as UTF-8.
  // Text past the bounds throws IniLimitError before anything of it is stored.
  void Load(const std::filesystem::path& path);
  void Load(std::istream& stream);
  void LoadText(std::string_view text);

  // Writes "[name]", one "key=value" line per value and an empty line for each section (empty
  // sections only with SaveEmptySections), every line ending in "\n", UTF-8 without a byte-order
  // mark. The path form creates or truncates the file and throws std::runtime_error on failure.
  void Save(const std::filesystem::path& path) const;
  void Save(std::ostream& stream) const;
  // The text Save writes.
  std::string GetContents() const;

  // The section of that name; a missing one is created empty, stored and returned.
  IniSection& operator[](std::string_view name);
  // Stores a copy of `section` under the name, matched with this file's comparer, replacing any.
  void Set(std::string_view name, const IniSection& section);
  // Adds a section; a name already present throws std::invalid_argument.
  IniSection& Add(std::string_view name);
  IniSection& Add(std::string_view name, const std::vector<IniSection::Entry>& values);
  IniSection& Add(std::string_view name, const IniSection& section);

  bool ContainsSection(std::string_view name) const;
  // The section, or nullptr when there is none (nothing is created).
  IniSection* TryGetSection(std::string_view name);
  const IniSection* TryGetSection(std::string_view name) const;
  bool Remove(std::string_view name);
  void Clear() {
    _sections.clear();
    _index.Clear();
  }
  size_t Count() const { return _sections.size(); }
  std::vector<std::string> Keys() const;
  std::vector<const IniSection*> Values() const;
  const IStringComparer& StringComparer() const { return *_comparer; }

  class const_iterator;
  // Enumeration of (name, section) pairs in order.
  const_iterator begin() const;
  const_iterator end() const;

 private:
  using Entry = std::pair<std::string, std::unique_ptr<IniSection>>;
  // The position of the section in _sections, or _sections.size().
  size_t Find(std::string_view name) const;
  IniSection& Store(std::string_view name, IniSection section);
  // `hash` is the name's, read only once the index hashes.
  IniSection& Store(std::string_view name, IniSection section, size_t hash);
  // The section header lines of a text, in order: the key lines after each and its name's hash.
  struct Headers {
    std::vector<size_t> Keys;
    std::vector<size_t> Hashes;
  };
  // Throws IniLimitError past the bounds.
  Headers CountKeys(std::string_view text) const;
  size_t Find(std::string_view name, size_t hash) const;

  const IStringComparer* _comparer;
  std::vector<Entry> _sections;
  Detail::NameIndex _index;
};

class IniFile::const_iterator {
 public:
  using iterator_concept = std::input_iterator_tag;
  using value_type = std::pair<const std::string&, const IniSection&>;
  using reference = value_type;
  using difference_type = std::ptrdiff_t;

  const_iterator() = default;
  explicit const_iterator(std::vector<Entry>::const_iterator it) : _it(it) {}
  value_type operator*() const { return {_it->first, *_it->second}; }
  const_iterator& operator++() {
    ++_it;
    return *this;
  }
  const_iterator operator++(int) {
    const_iterator before = *this;
    ++_it;
    return before;
  }
  friend bool operator==(const const_iterator&, const const_iterator&) = default;

 private:
  std::vector<Entry>::const_iterator _it{};
};

inline IniFile::const_iterator IniFile::begin() const { return const_iterator(_sections.begin()); }
inline IniFile::const_iterator IniFile::end() const { return const_iterator(_sections.end()); }

inline const CaseInsensitiveStringComparer IniFile::DefaultComparer{};

}  // namespace Game::Configuration
