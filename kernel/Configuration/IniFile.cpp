/*
 * Reads INI text into named sections, looks them up and writes them back. LoadText goes over the
 * text twice: CountKeys checks the limits and records key counts and name hashes, then the second
 * pass creates the sections through Store and hands each its keys in one batch. _sections keeps
 * the order and _index finds positions in it by name, so Store and Remove must change both
 * together. Each section sits behind its own pointer, which lets the list grow without moving
 * sections that callers hold by reference.
 */
#include "kernel/Configuration/IniFile.h"

#include "kernel/Configuration/detail/InvariantText.h"
#include "platform/core/PackagedData.h"

#include <cstddef>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace Game::Configuration {

IniFile::IniFile() : _comparer(&DefaultComparer) {}

IniFile::IniFile(const IStringComparer& comparer) : _comparer(&comparer) {}

size_t IniFile::Find(std::string_view name) const {
  // Hashing walks the whole name, so it is skipped until the index hashes; the 0 then goes unused.
  return Find(name, _index.Hashed() ? _comparer->GetHashCode(name) : 0);
}

size_t IniFile::Find(std::string_view name, size_t hash) const {
  // The names themselves are compared too, since different names can share a hash.
  const size_t at =
      _index.Find(_sections.size(), hash, [&](size_t i) { return _comparer->Equals(_sections[i].first, name); });
  return at == Detail::NameIndex::None ? _sections.size() : at;
}

IniSection& IniFile::Store(std::string_view name, IniSection section) {
  return Store(name, std::move(section), _index.Hashed() ? _comparer->GetHashCode(name) : 0);
}

IniSection& IniFile::Store(std::string_view name, IniSection section, size_t hash) {
  const size_t at = Find(name, hash);
  if (at != _sections.size()) {
    // Replaced in place: the name keeps its spelling and its position, references stay valid.
    *_sections[at].second = std::move(section);
    return *_sections[at].second;
  }
  _sections.emplace_back(std::string(name), std::make_unique<IniSection>(std::move(section)));
  const size_t last = _sections.size() - 1;
  // The name's hash is known when the index already hashed; otherwise it is worked out here.
  const bool known = _index.Hashed();
  // The index may ask for the hash of an older entry as well, so the callback can work out each
  // one from its stored name.
  _index.Append(_sections.size(), [&](size_t i) {
    return i == last && known ? hash : _comparer->GetHashCode(_sections[i].first);
  });
  return *_sections.back().second;
}

void IniFile::Load(const std::filesystem::path& path) {
  // Binary mode passes the line ends through unchanged; ForEachLine deals with each kind itself.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("IniFile: cannot open " + path.string());
  Load(in);
  if (in.bad()) throw std::runtime_error("IniFile: cannot read " + path.string());
}

void IniFile::Load(std::istream& stream) {
  // The parser works on views into this buffer, so it has to live until LoadText returns.
  std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  LoadText(bytes);
}

namespace {

// Calls `line` with each line of the text, without its end ("\n", "\r" or "\r\n").
template <typename F>
void ForEachLine(std::string_view text, F line) {
  const size_t size = text.size();
  size_t start = 0;
  while (start < size) {
    size_t end = start;
    while (end < size && text[end] != '\n' && text[end] != '\r') ++end;
    line(text.substr(start, end - start));
    // Steps over "\r\n" as one end: in "a\r\nb" the first line ends at 1 and the next starts at 3.
    // After a last line without an end, start becomes size + 1, which stops the loop.
    start = end + (end + 1 < size && text[end] == '\r' && text[end + 1] == '\n' ? 2 : 1);
  }
}

}  // namespace

IniFile::Headers IniFile::CountKeys(std::string_view text) const {
  // Counted as LoadText reads them: a line opening with "[" is a header (also one without its
  // "]"), any other line holding "=" may be a key. Comments and lines outside sections are counted
  // too, which only makes the bound a little stricter.
  Headers headers;
  size_t keys = 0;
  ForEachLine(text, [&](std::string_view whole) {
    const std::string_view line = Detail::TrimStart(whole);
    if (line.empty()) return;
    if (line.front() == '[') {
      // Tested before the header is added, so exactly MaxSections headers pass and the next one
      // throws.
      if (headers.Keys.size() == MaxSections)
        throw IniLimitError("INI text has more than " + std::to_string(MaxSections) + " sections");
      const size_t close = line.find(']');
      // A header without "]" gets an entry too, which keeps positions here equal to the header
      // numbers LoadText counts. Its hash of 0 is used for prefetching only, never for storing.
      headers.Keys.push_back(0);
      headers.Hashes.push_back(close == std::string_view::npos
                                   ? 0
                                   : _comparer->GetHashCode(Detail::Trim(line.substr(1, close - 1))));
    } else if (line.find('=') != std::string_view::npos) {
      if (++keys > MaxKeys) throw IniLimitError("INI text has more than " + std::to_string(MaxKeys) + " keys");
      // Key lines before the first header count towards MaxKeys but belong to no section.
      if (!headers.Keys.empty()) ++headers.Keys.back();
    }
  });
  return headers;
}

void IniFile::LoadText(std::string_view text) {
  text = Engine::StripBom(text);
  // Runs before the lists are touched, so text past a limit leaves the file as it was.
  const Headers headers = CountKeys(text);
  const size_t sections = headers.Keys.size();
  // Room made up front: filling the lists then moves nothing.
  _sections.reserve(_sections.size() + sections);
  _index.Reserve(_sections.size() + sections, _sections.size(),
                 [this](size_t i) { return _comparer->GetHashCode(_sections[i].first); });
  size_t header = 0;
  IniSection* current = nullptr;
  // The key lines of the current section, set together when the section ends.
  std::vector<std::pair<std::string_view, std::string_view>> values;
  auto flush = [&] {
    if (current) current->SetAll(values);
    values.clear();
  };
  ForEachLine(text, [&](std::string_view line) {
    std::string_view stripped = Detail::TrimStart(line);
    if (stripped.empty()) return;
    if (stripped.front() == '[') {
      // Counted before the "]" check, as CountKeys does; otherwise later headers would take the
      // hash and key count of their neighbours.
      const size_t at = header++;
      // As for a section's keys: the slot of a name a few headers ahead is fetched meanwhile.
      constexpr size_t Ahead = 8;
      if (at + Ahead < sections) _index.Prefetch(headers.Hashes[at + Ahead]);
      size_t close = stripped.find(']');
      // The open section stays current: "[a]", "x=1", "[b", "y=2" puts both x and y into a.
      if (close == std::string_view::npos) return;
      // The pending keys belong to the section before this header. They go in before Store,
      // because a repeated name replaces the content of the very object that current may point to.
      flush();
      current = &Store(Detail::Trim(stripped.substr(1, close - 1)), IniSection(*_comparer), headers.Hashes[at]);
      // Only a size hint: in the example above a is given room for one key and still receives two.
      current->Reserve(headers.Keys[at]);
      return;
    }
    if (!current || stripped.front() == ';') return;
    size_t equals = line.find('=');
    // The position is taken in the untrimmed line, so "=5" is skipped while " =5", with its
    // leading space, is stored under the empty key.
    if (equals == std::string_view::npos || equals == 0) return;
    values.emplace_back(Detail::Trim(line.substr(0, equals)), line.substr(equals + 1));
  });
  // No header follows the last section, so its keys are set here.
  flush();
}

void IniFile::Save(const std::filesystem::path& path) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("IniFile: cannot create " + path.string());
  Save(out);
  // Pushes buffered bytes out first, so that a failed write shows in the stream state tested next.
  out.flush();
  if (!out) throw std::runtime_error("IniFile: cannot write " + path.string());
}

void IniFile::Save(std::ostream& stream) const { stream << GetContents(); }

std::string IniFile::GetContents() const {
  std::string text;
  for (const auto& [name, section] : _sections) {
    if (section->Count() == 0 && !SaveEmptySections) continue;
    text += '[';
    // Trimmed because reading trims as well: a section stored as " a " is written "[a]" and comes
    // back as "a".
    text += Detail::Trim(name);
    text += "]\n";
    for (const auto& [key, value] : *section) {
      text += key;
      text += '=';
      // A key without a value still gets its line, as "key=".
      if (value.Value) text += *value.Value;
      text += '\n';
    }
    text += '\n';
  }
  return text;
}

IniSection& IniFile::operator[](std::string_view name) {
  const size_t at = Find(name);
  if (at != _sections.size()) return *_sections[at].second;
  return Store(name, IniSection(*_comparer));
}

// The copy is built with this file's comparer before Store runs. If two of its keys are equal
// under that comparer, such as "a" and "A" when case is ignored, the copy throws
// std::invalid_argument and the file stays unchanged.
void IniFile::Set(std::string_view name, const IniSection& section) { Store(name, IniSection(section, *_comparer)); }

IniSection& IniFile::Add(std::string_view name) { return Add(name, IniSection(*_comparer)); }

IniSection& IniFile::Add(std::string_view name, const std::vector<IniSection::Entry>& values) {
  return Add(name, IniSection(values, *_comparer));
}

IniSection& IniFile::Add(std::string_view name, const IniSection& section) {
  // Store would silently replace an existing section, so the name is checked first.
  if (ContainsSection(name)) throw std::invalid_argument("IniFile: section already present: " + std::string(name));
  return Store(name, IniSection(section, *_comparer));
}

bool IniFile::ContainsSection(std::string_view name) const { return Find(name) != _sections.size(); }

IniSection* IniFile::TryGetSection(std::string_view name) {
  const size_t at = Find(name);
  return at == _sections.size() ? nullptr : _sections[at].second.get();
}

const IniSection* IniFile::TryGetSection(std::string_view name) const {
  const size_t at = Find(name);
  return at == _sections.size() ? nullptr : _sections[at].second.get();
}

bool IniFile::Remove(std::string_view name) {
  const size_t at = Find(name);
  if (at == _sections.size()) return false;
  _sections.erase(_sections.begin() + static_cast<std::ptrdiff_t>(at));
  // Later sections have moved down by one, so the index must be told the removed position and the
  // new count; without this its positions would no longer match the list.
  _index.Erase(at, _sections.size());
  return true;
}

std::vector<std::string> IniFile::Keys() const {
  std::vector<std::string> keys;
  for (const auto& entry : _sections) keys.push_back(entry.first);
  return keys;
}

std::vector<const IniSection*> IniFile::Values() const {
  // The pointers still belong to the file and last only as long as their sections.
  std::vector<const IniSection*> values;
  for (const auto& entry : _sections) values.push_back(entry.second.get());
  return values;
}

}  // namespace Game::Configuration
