#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/content_builder/ContentBuild/BuildManagerSettings.h"

namespace Game::ContentBuild {

// Where the upload goes and the key pair it signs with. The key pair comes from the environment
// (HEARTHVALE_S3_ACCESS_KEY, HEARTHVALE_S3_SECRET_KEY) or from a credentials file outside the
// repository (HEARTHVALE_S3_CREDENTIALS_FILE, else ~/.config/hearthvale/s3-credentials; lines
// "access_key=", "secret_key=", "endpoint=", "bucket=", "region=", "#" comments), never from a
// file in the repository. HEARTHVALE_S3_ENDPOINT, HEARTHVALE_S3_BUCKET and HEARTHVALE_S3_REGION
// override the file and the build settings.
struct S3Credentials {
  std::string AccessKey;
  std::string SecretKey;
  std::string Endpoint;  // empty: the cloud's own endpoint for the region
  std::string Bucket;
  std::string Region;

  using Lookup = std::function<std::optional<std::string>(std::string_view name)>;
  // The process environment.
  static Lookup ProcessEnvironment();
  // None, with `error` saying why, when no key pair is found, when the credentials file lies inside
  // `repositoryRoot`, or when no bucket is named.
  static std::optional<S3Credentials> Find(const Lookup& environment, const BuildManagerSettings& settings,
                                           const std::string& repositoryRoot, std::string* error = nullptr);
};

}  // namespace Game::ContentBuild
