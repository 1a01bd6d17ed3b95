/*
 * Gathers the upload target and key pair from three layers, later ones winning: the build
 * settings, the credentials file, then the environment. Find reads variables through the Lookup it
 * is given, so a caller can supply values without touching the process environment. The key pair
 * and the bucket are required only after the layers are merged; an empty region or endpoint passes
 * through.
 */
#include "app/content_builder/ContentBuild/S3Credentials.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace Game::ContentBuild {

namespace {

// The "\r" matters for files with Windows line endings, where getline can leave it at the end of
// the value.
std::string Trim(std::string_view text) {
  size_t start = text.find_first_not_of(" \t\r");
  if (start == std::string_view::npos) return {};
  size_t end = text.find_last_not_of(" \t\r");
  return std::string(text.substr(start, end - start + 1));
}

bool IsInside(const std::filesystem::path& file, const std::filesystem::path& folder) {
  std::error_code ec;
  auto f = std::filesystem::weakly_canonical(file, ec);
  auto d = std::filesystem::weakly_canonical(folder, ec);
  if (d.empty()) return false;
  // Compares whole path elements, so a shared name prefix is not enough: seen from "/src/game",
  // "/src/game2/k" is "../game2/k" and counts as outside.
  auto rel = f.lexically_relative(d);
  return !rel.empty() && *rel.begin() != "..";
}

void Fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

}  // namespace

S3Credentials::Lookup S3Credentials::ProcessEnvironment() {
  return [](std::string_view name) -> std::optional<std::string> {
    const char* value = std::getenv(std::string(name).c_str());
    // A variable set to nothing counts as unset, so it does not override a lower layer.
    if (!value || !*value) return std::nullopt;
    return std::string(value);
  };
}

std::optional<S3Credentials> S3Credentials::Find(const Lookup& environment, const BuildManagerSettings& settings,
                                                 const std::string& repositoryRoot, std::string* error) {
  S3Credentials found;
  found.Bucket = settings.S3BucketName;
  found.Region = settings.S3Region;

  std::filesystem::path file;
  // A named file replaces the home one even when it does not exist. A missing file is skipped, as
  // the environment may hold everything needed.
  if (auto named = environment("HEARTHVALE_S3_CREDENTIALS_FILE")) file = *named;
  else if (auto home = environment("HOME")) file = std::filesystem::path(*home) / ".config/hearthvale/s3-credentials";
  std::error_code ec;
  if (!file.empty() && std::filesystem::is_regular_file(file, ec)) {
    // Refused before reading, even when the environment would supply the key pair.
    if (!repositoryRoot.empty() && IsInside(file, repositoryRoot)) {
      Fail(error, "the credentials file " + file.string() + " lies inside the repository; keep it outside");
      return std::nullopt;
    }
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
      std::string trimmed = Trim(line);
      if (trimmed.empty() || trimmed[0] == '#') continue;
      // Splits at the first "=", so a value may contain more of them: "secret_key=ab=cd" gives
      // "ab=cd".
      auto eq = trimmed.find('=');
      if (eq == std::string::npos) continue;
      std::string key = Trim(std::string_view(trimmed).substr(0, eq));
      std::string value = Trim(std::string_view(trimmed).substr(eq + 1));
      if (key == "access_key") found.AccessKey = value;
      else if (key == "secret_key") found.SecretKey = value;
      else if (key == "endpoint") found.Endpoint = value;
      else if (key == "bucket") found.Bucket = value;
      else if (key == "region") found.Region = value;
    }
  }
  if (auto v = environment("HEARTHVALE_S3_ACCESS_KEY")) found.AccessKey = *v;
  if (auto v = environment("HEARTHVALE_S3_SECRET_KEY")) found.SecretKey = *v;
  if (auto v = environment("HEARTHVALE_S3_ENDPOINT")) found.Endpoint = *v;
  if (auto v = environment("HEARTHVALE_S3_BUCKET")) found.Bucket = *v;
  if (auto v = environment("HEARTHVALE_S3_REGION")) found.Region = *v;

  if (found.AccessKey.empty() || found.SecretKey.empty()) {
    Fail(error,
         "no storage key pair: set HEARTHVALE_S3_ACCESS_KEY and HEARTHVALE_S3_SECRET_KEY, or write them to a "
         "credentials file outside the repository");
    return std::nullopt;
  }
  if (found.Bucket.empty()) {
    Fail(error, "no bucket: set S3BucketName in the build settings or HEARTHVALE_S3_BUCKET");
    return std::nullopt;
  }
  return found;
}

}  // namespace Game::ContentBuild
