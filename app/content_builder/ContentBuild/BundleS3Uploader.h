#pragma once
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {
class ILog;
}

namespace Game::ContentBuild {

// A folder upload that did not fully succeed; the message lists every failed file.
class UploadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Uploads built bundles to S3-compatible object storage, laid out as the game downloads them:
// under the game version and the platform folder, each object readable by anyone. Requests are
// signed with AWS signature version 4 through libcurl and sent path-style.
class BundleS3Uploader {
 public:
  static constexpr int MaxParallelUploads = 5;

  // An empty region means "eu-central-1"; an empty endpoint means the cloud's own endpoint for the
  // region (an S3-compatible server names its own, e.g. "http://127.0.0.1:4568").
  BundleS3Uploader(std::string accessKey, std::string secretKey, std::string bucketName, std::string region,
                   Engine::ILog& log, std::string endpoint = {});

  // Throws UploadError when the storage refuses or cannot be reached.
  void DeleteObject(const std::string& key);
  // Every file under the folder, subfolders included, under version + "/" + platform + "/" (or
  // version + "/" for no platform). Throws UploadError naming every file that failed.
  void UploadDirectory(const std::string& directoryPath, const std::string& version, const std::string& platform);
  // The one file sourceDirectory + "/" + fileName under targetDirectory + "/" + platform + "/" +
  // fileName (see FilePrefix). A failure is logged as a warning and the build goes on.
  void UploadFile(const std::string& fileName, const std::string& sourceDirectory, const std::string& targetDirectory,
                  const std::string& platform);

  static std::string DirectoryPrefix(const std::string& version, const std::string& platform);
  // targetDirectory + "/" + platform + "/", or targetDirectory + "/" for no platform, or empty when
  // both are empty.
  static std::string FilePrefix(const std::string& targetDirectory, const std::string& platform);
  const std::string& Region() const { return _regionEndpoint; }

 private:
  struct Upload {
    std::string Path;
    std::string Key;
  };
  // Sends the uploads, at most MaxParallelUploads at a time; the failures, one line each.
  std::vector<std::string> PutAll(const std::vector<Upload>& uploads);
  std::string ObjectUrl(const std::string& key) const;

  std::string _bucketName;
  std::string _regionEndpoint;
  std::string _accessKey;
  std::string _secretKey;
  std::string _endpoint;
  Engine::ILog& _log;
};

}  // namespace Game::ContentBuild
