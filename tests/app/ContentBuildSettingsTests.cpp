/*
 * Checks how build settings are read from an asset text and how S3 keys are found, using real
 * files in throwaway folders. The parser tests write an asset below a temporary root, parse it by
 * its relative path and compare the fields with the defaults or the written values. The credential
 * tests pass a lookup backed by a map, so no real environment variable has to be set. A failed
 * search is checked through the text it leaves in the error string.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "app/content_builder/ContentBuild/BuildManagerSettingsParser.h"
#include "app/content_builder/ContentBuild/S3Credentials.h"

using namespace Game::ContentBuild;

namespace {

struct TempDir {
  std::filesystem::path Path;
  TempDir() {
    // mkdtemp fills in the six X's in place, so the pattern has to be a writable string, and the
    // finished name is read back from it.
    std::string pattern = (std::filesystem::temp_directory_path() / "contentbuild-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    Path = pattern;
  }
  ~TempDir() {
    // The error_code overload reports file system errors instead of throwing, since an exception
    // leaving a destructor would end the test run.
    std::error_code ec;
    std::filesystem::remove_all(Path, ec);
  }
  void Write(const std::string& name, const std::string& text) const {
    // A name may hold subfolders, and ofstream does not create them.
    std::filesystem::create_directories((Path / name).parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // test parses it.
    std::ofstream(Path / name, std::ios::binary) << text;
  }
};

S3Credentials::Lookup FakeEnvironment(std::map<std::string, std::string> values) {
  // The closure owns the map, so the lookup stays usable after this function returns. An unknown
  // name gives nullopt, which differs from a variable set to an empty text.
  return [values = std::move(values)](std::string_view name) -> std::optional<std::string> {
    auto it = values.find(std::string(name));
    if (it == values.end()) return std::nullopt;
    return it->second;
  };
}

}  // namespace

TEST(BuildManagerSettingsParser, AMissingFileGivesTheDefaults) {
  TempDir dir;
  auto s = BuildManagerSettingsParser::Parse("BuildManagerSettings.asset", dir.Path.string());
  EXPECT_EQ(s.LengthPack, 30);
  EXPECT_EQ(s.NameBuild, "f2p");
  EXPECT_TRUE(s.RebuildingLevelPack);
  EXPECT_TRUE(s.RebuildingLPInCloud);
  EXPECT_TRUE(s.IncludeAllLevelPack());
  EXPECT_EQ(s.S3Region, "eu-central-1");
  EXPECT_EQ(s.TargetPlatform, BuildManagerSettings::Platform::Android);
  EXPECT_FALSE(s.UploadToS3);
}

TEST(BuildManagerSettingsParser, ReadsTheEditorsAssetText) {
  TempDir dir;
  dir.Write("Settings/Build.asset",
            "%YAML 1.1\r\n"
            "MonoBehaviour:\r\n"
            "  m_ObjectHideFlags: 0\r\n"
            "  m_LengthPack: 99\r\n"          // holds the key, but "m_" lines are the editor's own
            "LengthPack: 5\r\n"               // not indented by two spaces
            "  LengthPack: 30\r\n"
            "  NameBuild: my  build\r\n"      // every pair of spaces goes
            "  RebuildingLevelPack: 0\r\n"
            "  RebuildingLPInCloud: 2\r\n"
            "  _includeAllLevelPack: 0\r\n"
            "  TargetPlatform: 3\r\n"
            "  S3AccessKey: AKIAEXAMPLEEXAMPLE12\r\n"
            "  S3SecretKey: secretsecretsecretsecretsecretsecret1234\r\n"
            "  S3BucketName: hearthvale-content\r\n"
            "  S3Region: us-east-2\r\n"
            "  UploadToS3: 1\r\n"
            "  Webpify: 1\r\n");
  auto s = BuildManagerSettingsParser::Parse("Settings/Build.asset", dir.Path.string());
  // 30 is also the default, so this shows that neither decoy, 99 or 5, was taken.
  EXPECT_EQ(s.LengthPack, 30);
  // The lines end in CRLF, so an exact match also shows that no carriage return stays in the
  // value.
  EXPECT_EQ(s.NameBuild, "mybuild");
  EXPECT_FALSE(s.RebuildingLevelPack);
  EXPECT_TRUE(s.RebuildingLPInCloud);
  EXPECT_FALSE(s.IncludeAllLevelPack());
  EXPECT_EQ(s.TargetPlatform, BuildManagerSettings::Platform::Windows);
  EXPECT_EQ(s.S3BucketName, "hearthvale-content");
  EXPECT_EQ(s.S3Region, "us-east-2");
  EXPECT_TRUE(s.UploadToS3);
  EXPECT_FALSE(s.Webpify);  // not read
  // Keys never come from a file in the repository.
  EXPECT_EQ(s.S3AccessKey, "");
  EXPECT_EQ(s.S3SecretKey, "");
}

TEST(BuildManagerSettingsParser, UnreadableValuesKeepTheirDefaults) {
  TempDir dir;
  // A word where a number is due, a platform number out of range and a key without a colon leave
  // 30, Android and false. An empty name is different: it counts as a value and replaces f2p.
  dir.Write("b.asset", "  LengthPack: thirty\n  TargetPlatform: 9\n  UploadToS3\n  NameBuild: \n");
  auto s = BuildManagerSettingsParser::Parse("b.asset", dir.Path.string());
  EXPECT_EQ(s.LengthPack, 30);
  EXPECT_EQ(s.TargetPlatform, BuildManagerSettings::Platform::Android);
  EXPECT_FALSE(s.UploadToS3);
  EXPECT_EQ(s.NameBuild, "");
}

TEST(BuildManagerSettings, PlatformFolders) {
  using P = BuildManagerSettings::Platform;
  EXPECT_EQ(PlatformFolder(P::Android), "Android");
  EXPECT_EQ(PlatformFolder(P::IOS), "IOS");
  EXPECT_EQ(PlatformFolder(P::OSX), "OSX");
  EXPECT_EQ(PlatformFolder(P::Windows), "Windows");
  // The editor has no folder of its own and shares the one for Windows.
  EXPECT_EQ(PlatformFolder(P::Editor), "Windows");
  EXPECT_THROW(PlatformFolder(static_cast<P>(7)), std::logic_error);
}

TEST(S3Credentials, TheEnvironmentGivesTheKeysAndOverridesTheSettings) {
  BuildManagerSettings settings;
  settings.S3BucketName = "from-settings";
  std::string error;
  // No variable names a bucket here, so the one from the settings is used.
  auto found = S3Credentials::Find(FakeEnvironment({{"HEARTHVALE_S3_ACCESS_KEY", "AK"},
                                                    {"HEARTHVALE_S3_SECRET_KEY", "SK"},
                                                    {"HEARTHVALE_S3_ENDPOINT", "http://127.0.0.1:9"}}),
                                   settings, "/nonexistent-repo", &error);
  ASSERT_TRUE(found) << error;
  EXPECT_EQ(found->AccessKey, "AK");
  EXPECT_EQ(found->SecretKey, "SK");
  EXPECT_EQ(found->Endpoint, "http://127.0.0.1:9");
  EXPECT_EQ(found->Bucket, "from-settings");
  EXPECT_EQ(found->Region, "eu-central-1");
  // One key without the other is not enough, and the error has to name the variable to set.
  EXPECT_FALSE(S3Credentials::Find(FakeEnvironment({{"HEARTHVALE_S3_ACCESS_KEY", "AK"}}), settings, "", &error));
  EXPECT_NE(error.find("HEARTHVALE_S3_SECRET_KEY"), std::string::npos);
}

TEST(S3Credentials, ACredentialsFileCountsOnlyOutsideTheRepository) {
  TempDir home;
  TempDir repo;
  // One line has spaces around its equals sign and the others have none; AK2 must come out without
  // them.
  const std::string text = "# storage\naccess_key = AK2\nsecret_key=SK2\nbucket=b2\nregion=us-west-1\n";
  home.Write(".config/hearthvale/s3-credentials", text);
  BuildManagerSettings settings;
  std::string error;
  auto found = S3Credentials::Find(FakeEnvironment({{"HOME", home.Path.string()}}), settings, repo.Path.string(), &error);
  ASSERT_TRUE(found) << error;
  EXPECT_EQ(found->AccessKey, "AK2");
  EXPECT_EQ(found->SecretKey, "SK2");
  EXPECT_EQ(found->Bucket, "b2");
  EXPECT_EQ(found->Region, "us-west-1");

  repo.Write("content/s3-credentials", text);
  auto inside = (repo.Path / "content" / "s3-credentials").string();
  // The same text was accepted from the home folder, so its place alone gets it refused.
  EXPECT_FALSE(S3Credentials::Find(FakeEnvironment({{"HEARTHVALE_S3_CREDENTIALS_FILE", inside}}), settings,
                                   repo.Path.string(), &error));
  EXPECT_NE(error.find("inside the repository"), std::string::npos) << error;
  // Writing truncates the earlier file. With the bucket line gone and none set in the settings,
  // the keys alone do not suffice.
  home.Write(".config/hearthvale/s3-credentials", "access_key=AK2\nsecret_key=SK2\n");
  EXPECT_FALSE(S3Credentials::Find(FakeEnvironment({{"HOME", home.Path.string()}}), settings, repo.Path.string(), &error));
  EXPECT_NE(error.find("no bucket"), std::string::npos) << error;
}
