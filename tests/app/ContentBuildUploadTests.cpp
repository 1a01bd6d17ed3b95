/*
 * Runs the S3 uploader against a test storage server and checks what lands there. The fixture
 * starts the server and makes uploaders that point at its endpoint and write to a captured log.
 * Tests upload files from a temporary folder, then fetch the objects with an unsigned GET and
 * compare status and bytes. A failed folder upload throws, while a failed single file only logs a
 * warning, so callers must look in different places. The last test runs the built content_builder
 * as its own process and compares the stored objects with its local output.
 */
#include <gtest/gtest.h>

#include <curl/curl.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;

#include "app/content_builder/ContentBuild/BundleS3Uploader.h"
#include "platform/core/Log.h"
#include "tests/services/S3rverPeer.h"

using Game::ContentBuild::BundleS3Uploader;
using Game::ContentBuild::UploadError;

namespace {

struct Answer {
  // Stays 0 when the transfer itself fails, which no HTTP answer can give.
  long Status = 0;
  std::string Body;
};

// An anonymous GET, as the game downloads: no credentials.
Answer Get(const std::string& url) {
  Answer answer;
  CURL* curl = curl_easy_init();
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  // The unary plus turns the lambda into a plain function pointer. curl_easy_setopt is variadic,
  // so without it the closure object would be passed instead.
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, +[](char* d, size_t s, size_t n, void* u) {
    static_cast<std::string*>(u)->append(d, s * n);
    // curl takes any count other than the one it handed over as a write error and stops the
    // transfer.
    return s * n;
  });
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer.Body);
  // An HTTP error such as 404 still counts as a completed transfer here, because
  // CURLOPT_FAILONERROR is not set, so its status reaches the test.
  if (curl_easy_perform(curl) == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.Status);
  curl_easy_cleanup(curl);
  return answer;
}

// A signed PUT straight to the storage, for objects the uploader itself would never make.
long Put(const std::string& url, const std::string& body) {
  CURL* curl = curl_easy_init();
  // This value declares that the body is not covered by the signature.
  curl_slist* headers = curl_slist_append(nullptr, "x-amz-content-sha256: UNSIGNED-PAYLOAD");
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  // The region and service named here become part of the signature, so they have to match what the
  // storage expects.
  curl_easy_setopt(curl, CURLOPT_AWS_SIGV4, "aws:amz:eu-central-1:s3");
  curl_easy_setopt(curl, CURLOPT_USERPWD, "S3RVER:S3RVER");
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  // CURLOPT_POSTFIELDS alone would send a POST; this replaces the method word and keeps the body.
  curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "PUT");
  // curl keeps the pointer and measures the text up to its first zero byte, so `body` must outlive
  // the transfer and hold no zero bytes.
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, +[](char*, size_t s, size_t n, void*) { return s * n; });
  long status = 0;
  if (curl_easy_perform(curl) == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  // curl does not copy the header list, so it can be freed only once the transfer is over.
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return status;
}

// Owns a new folder for the length of a scope and removes it with its content, also when an
// assertion leaves the test early.
struct TempFolder {
  std::filesystem::path Path;
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "upload-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    Path = pattern;
  }
  ~TempFolder() {
    // Errors while removing are dropped, as a destructor must not throw.
    std::error_code ec;
    std::filesystem::remove_all(Path, ec);
  }
  void Write(const std::string& name, const std::string& text) const {
    std::filesystem::create_directories((Path / name).parent_path());
    std::ofstream(Path / name, std::ios::binary) << text;
  }
};

struct UploadTest : ::testing::Test {
  void SetUp() override {
    std::string why = server.Start();
    // GTEST_SKIP returns from SetUp, and the test body is then not run, so a machine that cannot
    // start the server reports a skip and not a failure.
    if (!why.empty()) GTEST_SKIP() << why;
    log.AddSink(sink);
  }
  // Passing another access key keeps the valid secret, which gives an uploader that the storage
  // refuses.
  std::unique_ptr<BundleS3Uploader> Uploader(const std::string& accessKey = S3rverPeer::AccessKey) {
    return std::make_unique<BundleS3Uploader>(accessKey, S3rverPeer::SecretKey, S3rverPeer::Bucket, "", log,
                                              server.Endpoint());
  }
  S3rverPeer server;
  Engine::Log log;
  // Shared with `log`, so a test can read here what the uploader reported.
  std::shared_ptr<Engine::CapturingLogSink> sink = std::make_shared<Engine::CapturingLogSink>();
};

}  // namespace

TEST(BundleS3UploaderKeys, PrefixesFollowVersionTargetAndPlatform) {
  // Each part brings its own trailing slash, so a file name can be appended directly.
  EXPECT_EQ(BundleS3Uploader::DirectoryPrefix("1.2.0", "Android"), "1.2.0/Android/");
  EXPECT_EQ(BundleS3Uploader::DirectoryPrefix("1.2.0", ""), "1.2.0/");
  EXPECT_EQ(BundleS3Uploader::FilePrefix("", ""), "");
  EXPECT_EQ(BundleS3Uploader::FilePrefix("a", ""), "a/");
  EXPECT_EQ(BundleS3Uploader::FilePrefix("a", "IOS"), "a/IOS/");
  Engine::Log log;
  EXPECT_EQ(BundleS3Uploader("k", "s", "b", "", log).Region(), "eu-central-1");
}

// Twelve files (more than the five sent at once), one in a subfolder, land under the version and
// platform where the game's download addresses point, readable without credentials; a stale object
// under the folder key itself is deleted first.
TEST_F(UploadTest, AFolderLandsUnderVersionAndPlatformReadableByAnyone) {
  TempFolder built;
  built.Write("levelpack2", "scene bundle bytes");
  built.Write("levelpack2_settings", "settings bundle bytes");
  built.Write("levelpack2_checksum", "levelpack2:ABC\nlevelpack2_settings:DEF\n");
  built.Write("extra/readme.txt", "in a subfolder");
  // Each file has its own length, from 1000 bytes for file0 to 8000 for file7, so content stored
  // under the wrong key would show in the size check below.
  for (int i = 0; i < 8; ++i) built.Write("file" + std::to_string(i), std::string(1000 * (i + 1), char('a' + i)));
  auto uploader = Uploader();
  // No file on disk can have a name ending in a slash, so this object is put there directly.
  // Reading it back first proves that there was something to delete.
  ASSERT_EQ(Put(server.ObjectUrl("1.2.0/Windows/"), "stale folder object"), 200);
  ASSERT_EQ(Get(server.ObjectUrl("1.2.0/Windows/")).Body, "stale folder object");

  uploader->UploadDirectory(built.Path.string(), "1.2.0", "Windows");

  EXPECT_TRUE(sink->Contains(Engine::LogLevel::Info,
                             "Upload " + built.Path.string() + " into 1.2.0/Windows/ using eu-central-1"));
  auto pack = Get(server.ObjectUrl("1.2.0/Windows/levelpack2"));
  EXPECT_EQ(pack.Status, 200);
  EXPECT_EQ(pack.Body, "scene bundle bytes");
  EXPECT_EQ(Get(server.ObjectUrl("1.2.0/Windows/levelpack2_settings")).Body, "settings bundle bytes");
  EXPECT_EQ(Get(server.ObjectUrl("1.2.0/Windows/levelpack2_checksum")).Body, "levelpack2:ABC\nlevelpack2_settings:DEF\n");
  EXPECT_EQ(Get(server.ObjectUrl("1.2.0/Windows/extra/readme.txt")).Body, "in a subfolder");
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(Get(server.ObjectUrl("1.2.0/Windows/file" + std::to_string(i))).Body.size(), size_t(1000 * (i + 1)));
  // This file was never written, so the 404 shows that the storage does tell missing objects from
  // present ones.
  EXPECT_EQ(Get(server.ObjectUrl("1.2.0/Windows/levelpack3")).Status, 404);
  // Only the body is compared, which leaves open what the storage answers for the bare folder key.
  EXPECT_NE(Get(server.ObjectUrl("1.2.0/Windows/")).Body, "stale folder object");
}

TEST_F(UploadTest, AFileGoesUnderTargetAndPlatformAndReplacesTheOldObject) {
  TempFolder source;
  source.Write("patch_level.json", "{\"levels\": {}}");
  auto uploader = Uploader();
  struct Case {
    std::string Target, Platform, Key;
  };
  // The key is the prefix plus the file name: 1.2.0 and Android give
  // 1.2.0/Android/patch_level.json.
  for (const Case& c : {Case{"", "", "patch_level.json"}, Case{"a", "", "a/patch_level.json"},
                        Case{"1.2.0", "Android", "1.2.0/Android/patch_level.json"}}) {
    uploader->UploadFile("patch_level.json", source.Path.string(), c.Target, c.Platform);
    auto answer = Get(server.ObjectUrl(c.Key));
    EXPECT_EQ(answer.Status, 200) << c.Key;
    EXPECT_EQ(answer.Body, "{\"levels\": {}}") << c.Key;
  }
  EXPECT_TRUE(sink->Contains(Engine::LogLevel::Info, "Upload patch_level.json from " + source.Path.string() +
                                                         " into a/ using eu-central-1 with key a/patch_level.json"));
  source.Write("patch_level.json", "{\"levels\": {\"1\": {}}}");
  // Goes to the same key as the second case above, so reading the new text back shows a
  // replacement.
  uploader->UploadFile("patch_level.json", source.Path.string(), "a", "");
  EXPECT_EQ(Get(server.ObjectUrl("a/patch_level.json")).Body, "{\"levels\": {\"1\": {}}}");
  // UploadFile does not throw for a failed upload, so the log is the place where one would show.
  EXPECT_EQ(sink->Count("Can't upload file to S3 "), 0);
  for (auto& e : sink->Entries()) EXPECT_NE(e.Level, Engine::LogLevel::Warning) << e.Text;
}

TEST_F(UploadTest, RefusedUploadsAreReportedToTheCallerOrAsAWarning) {
  TempFolder built;
  built.Write("levelpack2", "bytes");
  auto stranger = Uploader("NOBODY");
  try {
    stranger->UploadDirectory(built.Path.string(), "1.2.0", "Windows");
    // FAIL returns from the test and is reached only if the upload did not throw.
    FAIL() << "no error";
  } catch (const UploadError& e) {
    EXPECT_NE(std::string(e.what()).find("403 InvalidAccessKeyId"), std::string::npos) << e.what();
  }
  // The same refusal must not throw here; an escaping exception would fail the test.
  stranger->UploadFile("levelpack2", built.Path.string(), "1.2.0", "Windows");
  auto entries = sink->Entries();
  // Stops the test before back() is called on an empty list, which would be undefined.
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries.back().Level, Engine::LogLevel::Warning);
  // A search from position 0 backwards can match only at the start, so this is a prefix test.
  EXPECT_EQ(entries.back().Text.rfind("Can't upload file to S3 ", 0), 0u) << entries.back().Text;
  EXPECT_EQ(Get(server.ObjectUrl("1.2.0/Windows/levelpack2")).Status, 404);

  // A file that is not there fails on its own and the build goes on.
  Uploader()->UploadFile("missing", built.Path.string(), "1.2.0", "Windows");
  // This uploader has the valid access key, so the warning is about the local file and not the
  // refusal above.
  EXPECT_NE(sink->Entries().back().Text.find("cannot read"), std::string::npos) << sink->Entries().back().Text;
}

// Needs no fixture, so it runs even where the storage server cannot be started.
TEST(BundleS3UploaderOffline, AnUnreachableStorageIsAFailureNotAHang) {
  Engine::Log log;
  auto sink = std::make_shared<Engine::CapturingLogSink>();
  log.AddSink(sink);
  TempFolder built;
  built.Write("levelpack2", "bytes");
  // Port 9 on loopback: nothing listens there.
  BundleS3Uploader uploader("k", "s", "b", "", log, "http://127.0.0.1:9");
  EXPECT_THROW(uploader.UploadDirectory(built.Path.string(), "1", "Windows"), UploadError);
  uploader.UploadFile("levelpack2", built.Path.string(), "1", "Windows");
  EXPECT_EQ(sink->Entries().back().Level, Engine::LogLevel::Warning);
}

// The builder's --upload puts the downloadable packs where the game's download addresses point,
// with the key pair taken from the environment.
TEST_F(UploadTest, TheContentBuilderUploadsTheServerFolder) {
  fs::path builder = fs::path(GAME_BINARY_DIR) / "bin" / "content_builder";
  ASSERT_TRUE(fs::exists(builder)) << "build the content_builder target first";
  TempFolder out;
  // Variables written before a command apply to that child process only. The credentials path
  // points at no file, so the keys have to come from the variables. Single quotes keep paths with
  // spaces whole.
  std::string command = "HEARTHVALE_S3_ACCESS_KEY=S3RVER HEARTHVALE_S3_SECRET_KEY=S3RVER HEARTHVALE_S3_BUCKET=content "
                        "HEARTHVALE_S3_ENDPOINT=" + server.Endpoint() + " HEARTHVALE_S3_CREDENTIALS_FILE=/nonexistent '" +
                        builder.string() + "' --content '" + GAME_SOURCE_DIR + "/content' --out '" +
                        (out.Path / "data").string() + "' --version 9.9.9 --upload > '" + (out.Path / "log").string() +
                        "' 2>&1";
  // Returns after the builder has exited, so its log is complete when it is read below.
  int rc = std::system(command.c_str());
  std::ifstream logFile(out.Path / "log");
  std::string output{std::istreambuf_iterator<char>(logFile), std::istreambuf_iterator<char>()};
  ASSERT_EQ(rc, 0) << output;
  for (const char* file : {"levelpack2", "levelpack2_settings", "levelpack2_checksum", "levelpack1_checksum"}) {
    // --out names the data folder, while the packs for download are in server/9.9.9/Windows beside
    // it.
    std::ifstream local(out.Path / "server" / "9.9.9" / "Windows" / file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(local), std::istreambuf_iterator<char>()};
    auto answer = Get(server.ObjectUrl(std::string("9.9.9/Windows/") + file));
    EXPECT_EQ(answer.Status, 200) << file;
    EXPECT_EQ(answer.Body, bytes) << file;
  }
}
