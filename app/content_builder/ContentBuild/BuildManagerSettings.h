#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Game::ContentBuild {

// The settings of one content build. The tooling only holds and parses them; the content builder
// gives the switches their meaning.
class BuildManagerSettings {
 public:
  enum class Platform : int32_t { Android = 0, IOS = 1, Editor = 2, Windows = 3, OSX = 4 };

  static constexpr std::string_view AnalyticsAssetPath = "Assets/Installers/ProjectInstallers/AnalyticsInstaller.asset";
  static constexpr std::string_view DevModeManagerAssetPath =
      "Assets/Installers/ProjectInstallers/DevModeManagerInstaller.asset";
  static constexpr std::string_view PackManagerAssetPath = "Assets/Installers/ProjectInstallers/PackManagerInstaller.asset";
  static constexpr std::string_view VersionManagerAssetPath =
      "Assets/Installers/ProjectInstallers/VersionManagerInstaller.asset";

  bool IncludeAllLevelPack() const { return _includeAllLevelPack; }
  void SetIncludeAllLevelPack(bool value) { _includeAllLevelPack = value; }

  int LengthPack = 30;
  std::string NameBuild = "f2p";
  bool RebuildingLevelPack = true;
  bool RebuildingLPInCloud = true;
  // The storage account's key pair. Never read from a settings file (those live in the
  // repository): S3Credentials fills them from the environment or a file outside it.
  std::string S3AccessKey;
  std::string S3SecretKey;
  std::string S3BucketName;
  std::string S3Region = "eu-central-1";
  Platform TargetPlatform = Platform::Android;
  bool UploadToS3 = false;
  bool Webpify = false;
  bool AndroidAab = false;

 private:
  bool _includeAllLevelPack = true;
};

// The folder name the game uses for a target: "Android", "IOS", "OSX", and "Windows" for Windows and
// the editor.
std::string_view PlatformFolder(BuildManagerSettings::Platform platform);

}  // namespace Game::ContentBuild
