/*
 * Sends files to S3-compatible storage through libcurl. Both upload calls build object keys from a
 * prefix and a file name, issue a delete first, then hand the files to PutAll, which drives the
 * parallel transfers from one loop on a multi handle. NewTransfer sets the options that deletes
 * and uploads share, and each Transfer owns what its easy handle points at until the request is
 * over. Outcome turns a finished request into a failure text, which the callers throw or log.
 */
#include "app/content_builder/ContentBuild/BundleS3Uploader.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/core/Log.h"

namespace Game::ContentBuild {

namespace {

constexpr size_t MaxResponseBytes = 64 * 1024;
// The payload hash the signature covers: uploads stream from disk unhashed; a delete has no body.
constexpr const char* UnsignedPayload = "x-amz-content-sha256: UNSIGNED-PAYLOAD";
constexpr const char* EmptyPayload =
    "x-amz-content-sha256: e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";

// The slash stays plain, so folders in a key remain path segments. Bytes outside the plain set
// become "%" and two hex digits: a space gives "%20", and the UTF-8 bytes C3 A9 give "%C3%A9".
std::string EncodeKey(const std::string& key) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : key) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
                 c == '.' || c == '~' || c == '/';
    if (plain) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(hex[c >> 4]);
      out.push_back(hex[c & 0x0F]);
    }
  }
  return out;
}

// libcurl takes any return value other than the byte count it offered as a write error, so the
// full count is returned even when text past the limit is dropped. With 65000 bytes held and 1000
// offered, 536 are kept and 1000 reported.
size_t CollectBody(char* data, size_t size, size_t count, void* user) {
  auto* body = static_cast<std::string*>(user);
  size_t n = size * count;
  if (body->size() < MaxResponseBytes) body->append(data, std::min(n, MaxResponseBytes - body->size()));
  return n;
}

// The storage's own error code from its XML answer, e.g. "SignatureDoesNotMatch".
std::string ErrorCode(const std::string& body) {
  auto start = body.find("<Code>");
  auto end = body.find("</Code>");
  if (start == std::string::npos || end == std::string::npos || end < start) return {};
  return body.substr(start + 6, end - start - 6);
}

struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};

// One request: its easy handle and everything the handle points at.
struct Transfer {
  std::string Label;
  CURL* Easy = nullptr;
  curl_slist* Headers = nullptr;
  std::unique_ptr<std::FILE, FileCloser> File;
  std::string Body;
  // The easy handle goes first, as it still refers to the header list; File and Body are destroyed
  // after this body has run and so outlive it too. A handle that was added to a multi handle must
  // be removed from it before this point.
  ~Transfer() {
    if (Easy) curl_easy_cleanup(Easy);
    if (Headers) curl_slist_free_all(Headers);
  }
};

// A failure text for a finished request, or empty when the storage accepted it.
std::string Outcome(Transfer& t, CURLcode result) {
  // A transport error is judged first, since there may be no HTTP status then. Only 2xx is
  // accepted; a refusal reads like "delete 1.4/a.bundle: HTTP 403 SignatureDoesNotMatch".
  if (result != CURLE_OK) return t.Label + ": " + curl_easy_strerror(result);
  long status = 0;
  curl_easy_getinfo(t.Easy, CURLINFO_RESPONSE_CODE, &status);
  if (status >= 200 && status < 300) return {};
  std::string code = ErrorCode(t.Body);
  return t.Label + ": HTTP " + std::to_string(status) + (code.empty() ? "" : " " + code);
}

}  // namespace

BundleS3Uploader::BundleS3Uploader(std::string accessKey, std::string secretKey, std::string bucketName,
                                   std::string region, Engine::ILog& log, std::string endpoint)
    : _bucketName(std::move(bucketName)),
      _regionEndpoint(region.empty() ? "eu-central-1" : std::move(region)),
      _accessKey(std::move(accessKey)),
      _secretKey(std::move(secretKey)),
      _endpoint(std::move(endpoint)),
      _log(log) {
  if (_endpoint.empty()) _endpoint = "https://s3." + _regionEndpoint + ".amazonaws.com";
  while (!_endpoint.empty() && _endpoint.back() == '/') _endpoint.pop_back();
}

std::string BundleS3Uploader::DirectoryPrefix(const std::string& version, const std::string& platform) {
  return platform.empty() ? version + "/" : version + "/" + platform + "/";
}

std::string BundleS3Uploader::FilePrefix(const std::string& targetDirectory, const std::string& platform) {
  // Without this case two empty parts would give "/", and the key would start with a slash.
  if (targetDirectory.empty() && platform.empty()) return {};
  return platform.empty() ? targetDirectory + "/" : targetDirectory + "/" + platform + "/";
}

std::string BundleS3Uploader::ObjectUrl(const std::string& key) const {
  return _endpoint + "/" + EncodeKey(_bucketName) + "/" + EncodeKey(key);
}

namespace {

// Null when libcurl gives no easy handle. libcurl copies string options, so the arguments and the
// local sigv4 may go afterwards, but it keeps the bare pointer to Body. The Transfer therefore
// lives on the heap, where moving its unique_ptr leaves that address valid.
std::unique_ptr<Transfer> NewTransfer(const std::string& url, const std::string& region, const std::string& access,
                                      const std::string& secret, std::string label) {
  auto t = std::make_unique<Transfer>();
  t->Label = std::move(label);
  t->Easy = curl_easy_init();
  if (!t->Easy) return nullptr;
  std::string sigv4 = "aws:amz:" + region + ":s3";
  curl_easy_setopt(t->Easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(t->Easy, CURLOPT_AWS_SIGV4, sigv4.c_str());
  curl_easy_setopt(t->Easy, CURLOPT_USERNAME, access.c_str());
  curl_easy_setopt(t->Easy, CURLOPT_PASSWORD, secret.c_str());
  curl_easy_setopt(t->Easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(t->Easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(t->Easy, CURLOPT_CONNECTTIMEOUT, 30L);
  // A stalled transfer ends instead of hanging the build.
  curl_easy_setopt(t->Easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(t->Easy, CURLOPT_LOW_SPEED_TIME, 60L);
  curl_easy_setopt(t->Easy, CURLOPT_WRITEFUNCTION, CollectBody);
  curl_easy_setopt(t->Easy, CURLOPT_WRITEDATA, &t->Body);
  return t;
}

}  // namespace

// Blocks until the answer is in. S3 answers 204 for a key that does not exist, so a first upload
// gets past this step.
void BundleS3Uploader::DeleteObject(const std::string& key) {
  auto t = NewTransfer(ObjectUrl(key), _regionEndpoint, _accessKey, _secretKey, "delete " + key);
  if (!t) throw UploadError("delete " + key + ": no transfer handle");
  curl_easy_setopt(t->Easy, CURLOPT_CUSTOMREQUEST, "DELETE");
  t->Headers = curl_slist_append(t->Headers, EmptyPayload);
  curl_easy_setopt(t->Easy, CURLOPT_HTTPHEADER, t->Headers);
  std::string failure = Outcome(*t, curl_easy_perform(t->Easy));
  if (!failure.empty()) throw UploadError(failure);
}

// A failed file does not stop the others. With 12 uploads the first pass starts 5, and later
// passes fill the slots that finished transfers have freed; transfer failures are therefore listed
// in order of completion, not of input.
std::vector<std::string> BundleS3Uploader::PutAll(const std::vector<Upload>& uploads) {
  std::vector<std::string> failures;
  CURLM* multi = curl_multi_init();
  if (!multi) return {"no transfer handle"};
  std::vector<std::unique_ptr<Transfer>> active;
  size_t next = 0;
  while (next < uploads.size() || !active.empty()) {
    while (active.size() < MaxParallelUploads && next < uploads.size()) {
      const Upload& up = uploads[next++];
      std::error_code ec;
      auto size = std::filesystem::file_size(up.Path, ec);
      std::unique_ptr<std::FILE, FileCloser> file(ec ? nullptr : std::fopen(up.Path.c_str(), "rb"));
      if (!file) {
        failures.push_back(up.Key + ": cannot read " + up.Path);
        continue;
      }
      auto t = NewTransfer(ObjectUrl(up.Key), _regionEndpoint, _accessKey, _secretKey, up.Key);
      if (!t) {
        failures.push_back(up.Key + ": no transfer handle");
        continue;
      }
      t->File = std::move(file);
      // Public read: the game downloads without credentials. No "Expect: 100-continue" round trip.
      for (const char* h : {"x-amz-acl: public-read", UnsignedPayload, "Content-Type: application/octet-stream", "Expect:"})
        t->Headers = curl_slist_append(t->Headers, h);
      curl_easy_setopt(t->Easy, CURLOPT_HTTPHEADER, t->Headers);
      curl_easy_setopt(t->Easy, CURLOPT_UPLOAD, 1L);
      // With no read callback set, libcurl reads the body from this FILE with fread, so File has
      // to stay open until the transfer is done.
      curl_easy_setopt(t->Easy, CURLOPT_READDATA, t->File.get());
      curl_easy_setopt(t->Easy, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
      curl_multi_add_handle(multi, t->Easy);
      active.push_back(std::move(t));
    }
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      auto it = std::find_if(active.begin(), active.end(), [&](auto& t) { return t->Easy == msg->easy_handle; });
      if (it == active.end()) continue;
      // Read before the handle is removed, because removal invalidates msg. Removal in turn comes
      // before the erase, which destroys the Transfer and with it the easy handle.
      std::string failure = Outcome(**it, msg->data.result);
      if (!failure.empty()) failures.push_back(failure);
      curl_multi_remove_handle(multi, (*it)->Easy);
      active.erase(it);
    }
    // Waits up to 100 ms for socket activity instead of spinning; with nothing running the loop
    // goes straight on to start more files.
    if (!active.empty() && running > 0) curl_multi_poll(multi, nullptr, 0, 100, nullptr);
  }
  curl_multi_cleanup(multi);
  return failures;
}

void BundleS3Uploader::UploadDirectory(const std::string& directoryPath, const std::string& version,
                                       const std::string& platform) {
  std::string prefix = DirectoryPrefix(version, platform);
  _log.Info("Upload " + directoryPath + " into " + prefix + " using " + _regionEndpoint);
  std::error_code ec;
  if (!std::filesystem::is_directory(directoryPath, ec)) throw UploadError("no folder at " + directoryPath);
  // Addresses the one key equal to the prefix, such as "1.4/Android/"; a refusal throws before any
  // file is sent.
  DeleteObject(prefix);

  std::vector<Upload> uploads;
  for (auto& entry : std::filesystem::recursive_directory_iterator(directoryPath, ec)) {
    if (!entry.is_regular_file()) continue;
    // The generic form has forward slashes on every platform: with the folder "out",
    // "out/ui/a.bundle" becomes "1.4/Android/ui/a.bundle".
    std::string relative = std::filesystem::relative(entry.path(), directoryPath).generic_string();
    uploads.push_back({entry.path().string(), prefix + relative});
  }
  if (ec) throw UploadError("cannot list " + directoryPath + ": " + ec.message());
  // Directory iteration has no defined order; sorting makes uploads start in a repeatable one.
  std::sort(uploads.begin(), uploads.end(), [](const Upload& a, const Upload& b) { return a.Key < b.Key; });
  auto failures = PutAll(uploads);
  if (!failures.empty()) {
    std::string text = "upload of " + directoryPath + " failed:";
    for (auto& f : failures) text += "\n  " + f;
    throw UploadError(text);
  }
}

void BundleS3Uploader::UploadFile(const std::string& fileName, const std::string& sourceDirectory,
                                  const std::string& targetDirectory, const std::string& platform) {
  std::string prefix = FilePrefix(targetDirectory, platform);
  std::string key = prefix + fileName;
  _log.Info("Upload " + fileName + " from " + sourceDirectory + " into " + prefix + " using " + _regionEndpoint +
            " with key " + key);
  // The delete is inside the try as well, so when it is refused the put is skipped and a warning
  // is logged. One upload yields at most one failure, hence front().
  try {
    DeleteObject(key);
    auto failures = PutAll({{sourceDirectory + "/" + fileName, key}});
    if (!failures.empty()) throw UploadError(failures.front());
  } catch (const std::exception& e) {
    _log.Warning(std::string("Can't upload file to S3 ") + e.what());
  }
}

}  // namespace Game::ContentBuild
