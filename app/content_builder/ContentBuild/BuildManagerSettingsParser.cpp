/*
 * Reads build settings from a text file of "key: value" lines into a settings object that starts
 * with its defaults. Parse first keeps and normalises the relevant lines, then looks up each key
 * by name, so the order of lines does not matter. A value that is missing or cannot be read leaves
 * its default in place, and no error is reported.
 */
#include "app/content_builder/ContentBuild/BuildManagerSettingsParser.h"

#include <charconv>
#include <fstream>
#include <optional>
#include <string_view>
#include <vector>

namespace Game::ContentBuild {

namespace {

std::string RemoveSpacePairs(const std::string& line) {
  std::string out;
  out.reserve(line.size());
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == ' ' && i + 1 < line.size() && line[i + 1] == ' ') {
      // Skips the second space of a pair, so both vanish: four leading spaces disappear, while
      // three leave one.
      ++i;
      continue;
    }
    out.push_back(line[i]);
  }
  return out;
}

// The text after ": " of the first kept line that holds the key.
std::optional<std::string> Value(const std::vector<std::string>& lines, std::string_view key) {
  for (auto& line : lines) {
    // The key may stand anywhere in the line, and the first line holding it decides, even if it
    // has no ": " and so gives no value.
    if (line.find(key) == std::string::npos) continue;
    auto cut = line.find(": ");
    if (cut == std::string::npos) return std::nullopt;
    return line.substr(cut + 2);
  }
  return std::nullopt;
}

std::optional<int> Integer(const std::vector<std::string>& lines, std::string_view key) {
  auto text = Value(lines, key);
  if (!text) return std::nullopt;
  int value = 0;
  auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
  // The entire text must be a number in range: "30" gives 30, while "30 " or "3.5" gives nothing.
  if (ec != std::errc() || end != text->data() + text->size()) return std::nullopt;
  return value;
}

void ReadText(const std::vector<std::string>& lines, std::string_view key, std::string& field) {
  if (auto value = Value(lines, key)) field = *value;
}

void ReadInt(const std::vector<std::string>& lines, std::string_view key, int& field) {
  if (auto value = Integer(lines, key)) field = *value;
}

// Takes a callable rather than a reference because one switch is private and can only be changed
// through its setter. Any nonzero number means true.
template <typename Set>
void ReadBool(const std::vector<std::string>& lines, std::string_view key, Set set) {
  if (auto value = Integer(lines, key)) set(*value != 0);
}

}  // namespace

BuildManagerSettings BuildManagerSettingsParser::Parse(const std::string& fileName, const std::string& assetFolder) {
  BuildManagerSettings settings;
  std::ifstream file(assetFolder + "/" + fileName);
  if (!file) return settings;

  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) {
    // Without this, the text "30\r" would fail the whole-number test in Integer.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Keeps only lines indented by at least two spaces. This must be tested before the space pairs
    // are removed, which takes the indentation away.
    if (line.rfind("  ", 0) != 0 || line.find("m_") != std::string::npos) continue;
    lines.push_back(RemoveSpacePairs(line));
  }

  ReadText(lines, "NameBuild", settings.NameBuild);
  ReadInt(lines, "LengthPack", settings.LengthPack);
  ReadBool(lines, "RebuildingLevelPack", [&](bool v) { settings.RebuildingLevelPack = v; });
  ReadBool(lines, "RebuildingLPInCloud", [&](bool v) { settings.RebuildingLPInCloud = v; });
  ReadBool(lines, "_includeAllLevelPack", [&](bool v) { settings.SetIncludeAllLevelPack(v); });
  // The range is tested before the cast, so 4 selects OSX, while 7 keeps the default Android.
  if (auto platform = Integer(lines, "TargetPlatform");
      platform && *platform >= static_cast<int>(BuildManagerSettings::Platform::Android) &&
      *platform <= static_cast<int>(BuildManagerSettings::Platform::OSX))
    settings.TargetPlatform = static_cast<BuildManagerSettings::Platform>(*platform);
  // "S3AccessKey" and "S3SecretKey" stay out: a settings file sits in the repository, and keys must
  // never live there.
  ReadText(lines, "S3BucketName", settings.S3BucketName);
  ReadText(lines, "S3Region", settings.S3Region);
  ReadBool(lines, "UploadToS3", [&](bool v) { settings.UploadToS3 = v; });
  return settings;
}

}  // namespace Game::ContentBuild
