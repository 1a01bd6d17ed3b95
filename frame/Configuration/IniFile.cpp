/*
 * Keeps an INI document in memory as an ordered list of named sections, parses it from text and
 * writes it back. Both Load forms end in LoadText, and Save writes what GetContents builds. New
 * and replaced sections go through Store, and names are looked up by Find, a linear search with
 * the file's comparer. Sections are held by pointer, so references handed out survive later
 * additions and end when their section is removed.
 */
#include "frame/Configuration/IniFile.h"

#include "frame/Configuration/detail/InvariantText.h"
#include "platform/core/PackagedData.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace Game::Configuration {

IniFile::IniFile() : _comparer(&DefaultComparer) {}

// The comparer is kept by address and handed on to the sections made here, so it must outlive the
// file and them.
IniFile::IniFile(const IStringComparer& comparer) : _comparer(&comparer) {}

std::vector<IniFile::Entry>::iterator IniFile::Find(std::string_view name) {
  return std::find_if(_sections.begin(), _sections.end(), [&](const Entry& e) { return _comparer->Equals(e.first, name); });
}

std::vector<IniFile::Entry>::const_iterator IniFile::Find(std::string_view name) const {
  return std::find_if(_sections.begin(), _sections.end(), [&](const Entry& e) { return _comparer->Equals(e.first, name); });
}

// A replacement swaps the whole contents: keys the old section had and the new one lacks are gone,
// not merged.
IniSection& IniFile::Store(std::string_view name, IniSection section) {
  auto it = Find(name);
  if (it != _sections.end()) {
    // Replaced in place: the name keeps its spelling and its position, references stay valid.
    *it->second = std::move(section);
    return *it->second;
  }
  _sections.emplace_back(std::string(name), std::make_unique<IniSection>(std::move(section)));
  return *_sections.back().second;
}

void IniFile::Load(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("IniFile: cannot open " + path.string());
  Load(in);
  if (in.bad()) throw std::runtime_error("IniFile: cannot read " + path.string());
}

// Takes in the whole stream before parsing. Sections already held are not cleared: a name that
// comes again replaces the old section, and the others stay.
void IniFile::Load(std::istream& stream) {
  std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  LoadText(bytes);
}

// Lines before the first header have no section to go to and are dropped. A header seen twice
// starts its section afresh: "[a]", "x=1", "[a]", "y=2" leaves only y in a.
void IniFile::LoadText(std::string_view text) {
  IniSection* current = nullptr;
  for (const std::string& line : Engine::SplitLines(Engine::StripBom(text))) {
    std::string_view stripped = Detail::TrimStart(line);
    if (stripped.empty()) continue;
    if (stripped.front() == '[') {
      size_t close = stripped.find(']');
      // A header without its closing bracket is passed over, so the keys below it go to the
      // section before it.
      if (close == std::string_view::npos) continue;
      current = &Store(Detail::Trim(stripped.substr(1, close - 1)), IniSection(*_comparer));
      continue;
    }
    if (!current || stripped.front() == ';') continue;
    // The first '=' splits the line: "a = b=c" gives the key "a" and the text " b=c", whose
    // leading space is kept. A line without '=' is ignored.
    size_t equals = line.find('=');
    if (equals == std::string::npos || equals == 0) continue;
    std::string_view whole(line);
    current->Set(Detail::Trim(whole.substr(0, equals)), IniValue(std::string(whole.substr(equals + 1))));
  }
}

void IniFile::Save(const std::filesystem::path& path) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("IniFile: cannot create " + path.string());
  Save(out);
  out.flush();
  if (!out) throw std::runtime_error("IniFile: cannot write " + path.string());
}

void IniFile::Save(std::ostream& stream) const { stream << GetContents(); }

std::string IniFile::GetContents() const {
  std::string text;
  for (const auto& [name, section] : _sections) {
    if (section->Count() == 0 && !SaveEmptySections) continue;
    text += '[';
    text += Detail::Trim(name);
    text += "]\n";
    for (const auto& [key, value] : *section) {
      text += key;
      text += '=';
      // An unset value is written as "key=", with nothing after the sign.
      if (value.Value) text += *value.Value;
      text += '\n';
    }
    text += '\n';
  }
  return text;
}

IniSection& IniFile::operator[](std::string_view name) {
  auto it = Find(name);
  if (it != _sections.end()) return *it->second;
  return Store(name, IniSection(*_comparer));
}

// The section is copied under this file's comparer, whatever comparer it had; the copy throws when
// two of its keys are equal under that comparer.
void IniFile::Set(std::string_view name, const IniSection& section) { Store(name, IniSection(section, *_comparer)); }

IniSection& IniFile::Add(std::string_view name) { return Add(name, IniSection(*_comparer)); }

IniSection& IniFile::Add(std::string_view name, const std::vector<IniSection::Entry>& values) {
  return Add(name, IniSection(values, *_comparer));
}

IniSection& IniFile::Add(std::string_view name, const IniSection& section) {
  // Checked before anything is stored, so a refused name leaves the file unchanged.
  if (ContainsSection(name)) throw std::invalid_argument("IniFile: section already present: " + std::string(name));
  return Store(name, IniSection(section, *_comparer));
}

bool IniFile::ContainsSection(std::string_view name) const { return Find(name) != _sections.end(); }

IniSection* IniFile::TryGetSection(std::string_view name) {
  auto it = Find(name);
  return it == _sections.end() ? nullptr : it->second.get();
}

const IniSection* IniFile::TryGetSection(std::string_view name) const {
  auto it = Find(name);
  return it == _sections.end() ? nullptr : it->second.get();
}

bool IniFile::Remove(std::string_view name) {
  auto it = Find(name);
  if (it == _sections.end()) return false;
  _sections.erase(it);
  return true;
}

std::vector<std::string> IniFile::Keys() const {
  std::vector<std::string> keys;
  for (const auto& entry : _sections) keys.push_back(entry.first);
  return keys;
}

// The pointers are borrowed, in the same order as Keys; each is valid until its section is removed
// or the file is destroyed.
std::vector<const IniSection*> IniFile::Values() const {
  std::vector<const IniSection*> values;
  for (const auto& entry : _sections) values.push_back(entry.second.get());
  return values;
}

}  // namespace Game::Configuration
