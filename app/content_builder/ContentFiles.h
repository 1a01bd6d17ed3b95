#pragma once
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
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

// The file's JSON; a file that is not JSON is an error naming it.
inline nlohmann::json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
  if (json.is_discarded()) throw std::runtime_error(file.string() + ": not JSON");
  return json;
}

}  // namespace ContentBuilder
