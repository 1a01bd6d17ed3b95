#pragma once
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ContentBuilder {

// The *.json files of a folder (and of its subfolders when `recursive`), in name order; none when the
// folder is missing.
inline std::vector<std::filesystem::path> JsonFiles(const std::filesystem::path& folder, bool recursive = false) {
  std::vector<std::filesystem::path> files;
  if (!std::filesystem::is_directory(folder)) return files;
  auto take = [&](const std::filesystem::directory_entry& entry) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  };
  if (recursive)
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) take(entry);
  else
    for (const auto& entry : std::filesystem::directory_iterator(folder)) take(entry);
  std::sort(files.begin(), files.end());
  return files;
}

// The whole file in one read; a file that cannot be read is an error naming it.
template <class Bytes = std::string>
Bytes ReadFileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  const std::streamoff size = in.tellg();
  Bytes bytes(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
  in.seekg(0);
  if (size > 0) in.read(reinterpret_cast<char*>(bytes.data()), size);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  return bytes;
}

// The file's JSON; a file that is not JSON is an error naming it.
inline nlohmann::json ReadJson(const std::filesystem::path& file) {
  std::string text;
  try {
    text = ReadFileBytes(file);
  } catch (const std::runtime_error&) {
    throw std::runtime_error(file.string() + ": not JSON");
  }
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded()) throw std::runtime_error(file.string() + ": not JSON");
  return json;
}

}  // namespace ContentBuilder
