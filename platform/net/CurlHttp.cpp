/*
 * Runs HTTP GET requests side by side through libcurl's multi interface, moving them on when Poll
 * is called. Get starts a transfer and gives the request to its caller, while the client notes it
 * in a list of running requests or of failed starts. Poll reports the failed starts, drives
 * libcurl, matches finished transfers to their requests and updates the progress of the others.
 * Client and request point at each other, and whichever goes first cuts the link: a request
 * through Abandon, the client through Shutdown.
 */
#include "platform/net/CurlHttp.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdlib>

namespace Net {

namespace {

CURLM* Multi(void* multi) { return static_cast<CURLM*>(multi); }

// Loopback never goes through a proxy, whatever the environment says of the others.
std::string NoProxyList() {
  std::string list = "localhost,127.0.0.1,::1";
  // The first of the two variables that is set and not empty is appended; the other is then not
  // read.
  for (const char* name : {"NO_PROXY", "no_proxy"}) {
    const char* value = std::getenv(name);
    if (value && *value) {
      list += ',';
      list += value;
      break;
    }
  }
  return list;
}

}  // namespace

class CurlHttp::Request final : public HttpRequest {
 public:
  // The error buffer starts empty so that Finish can tell whether libcurl wrote a message into it.
  Request(CurlHttp& owner, std::string url) : HttpRequest(std::move(url)), _owner(&owner) { _error[0] = '\0'; }
  ~Request() override { Abandon(); }

  // False when libcurl would not take the request; the reason is kept for the next Poll.
  bool Start(const Options& options, const std::string& noProxy) {
    _maxBytes = options.MaxBodyBytes;
    _easy = curl_easy_init();
    if (!_easy) {
      _startError = "Cannot start a transfer";
      return false;
    }
    // Lets Poll get from a finished easy handle back to this request.
    curl_easy_setopt(_easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(_easy, CURLOPT_ERRORBUFFER, _error);
    // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
    curl_easy_setopt(_easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(_easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(_easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects get the same limit, so an answer cannot send the transfer on to another scheme
    // such as file.
    curl_easy_setopt(_easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(_easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(_easy, CURLOPT_MAXREDIRS, 8L);
    curl_easy_setopt(_easy, CURLOPT_CONNECTTIMEOUT, options.ConnectTimeoutSeconds);
    // Together with the next option this ends a transfer that stays below 1 byte per second for
    // the stall time. No limit on the total time is set, so a slow but moving download may go on.
    curl_easy_setopt(_easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(_easy, CURLOPT_LOW_SPEED_TIME, options.StallTimeoutSeconds);
    curl_easy_setopt(_easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(_easy, CURLOPT_USERAGENT, options.UserAgent.c_str());
    curl_easy_setopt(_easy, CURLOPT_NOPROXY, noProxy.c_str());
    curl_easy_setopt(_easy, CURLOPT_WRITEFUNCTION, &Request::OnBody);
    curl_easy_setopt(_easy, CURLOPT_WRITEDATA, this);
    if (curl_easy_setopt(_easy, CURLOPT_URL, Url().c_str()) != CURLE_OK) {
      _startError = "Malformed URL: " + Url();
      return false;
    }
    if (curl_multi_add_handle(Multi(_owner->_multi), _easy) != CURLM_OK) {
      _startError = "Cannot start a transfer";
      return false;
    }
    // From here on the handle must leave the multi handle before it is cleaned up; Release checks
    // this flag.
    _added = true;
    return true;
  }

  // Reads how far the transfer has come from libcurl's own counters.
  void UpdateProgress() {
    if (!_easy) return;
    curl_off_t received = 0;
    curl_off_t expected = -1;
    if (curl_easy_getinfo(_easy, CURLINFO_SIZE_DOWNLOAD_T, &received) != CURLE_OK) received = 0;
    // An expected size of -1 stands for unknown, as when the server sends no Content-Length.
    if (curl_easy_getinfo(_easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected) != CURLE_OK) expected = -1;
    ReportProgress(static_cast<int64_t>(received), static_cast<int64_t>(expected));
  }

  // Reads the counters and the status before Release, which frees the handle they come from.
  void Finish(CURLcode result) {
    UpdateProgress();
    long status = 0;
    curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &status);
    std::string error;
    if (result != CURLE_OK) {
      // Checked first because libcurl itself would just report a write error when OnBody stops the
      // transfer.
      if (_tooLarge)
        error = "The answer is larger than " + std::to_string(_maxBytes) + " bytes";
      else
        error = _error[0] ? std::string(_error) : std::string(curl_easy_strerror(result));
    } else if (status <= 0) {
      error = "No HTTP answer";
    }
    // Released before the outcome is passed on, so a later Abandon finds no owner and does
    // nothing.
    Release();
    if (error.empty())
      Answer(static_cast<int>(status), std::move(_received));
    else
      Fail(std::move(error));
  }
  void FailStart() {
    Release();
    Fail(_startError);
  }
  void Shutdown() {
    Release();
    Fail("The HTTP client was shut down");
  }

 protected:
  // Leaves both lists of the owner, since they hold bare pointers that would outlast the request.
  void Abandon() override {
    if (!_owner) return;
    auto& pending = _owner->_pending;
    pending.erase(std::remove(pending.begin(), pending.end(), this), pending.end());
    auto& failed = _owner->_failedAtStart;
    failed.erase(std::remove(failed.begin(), failed.end(), this), failed.end());
    Release();
  }

 private:
  static size_t OnBody(char* data, size_t size, size_t count, void* self) {
    auto* request = static_cast<Request*>(self);
    const size_t bytes = size * count;
    // Counts the bytes as delivered, after any decompression. With a limit of 100 and 90 received,
    // 10 more are accepted, but a chunk of 20 is dropped whole and ends the transfer.
    if (request->_received.size() + bytes > request->_maxBytes) {
      request->_tooLarge = true;
      return 0;  // ends the transfer with a write error
    }
    request->_received.append(data, bytes);
    return bytes;
  }

  // Gives the easy handle back; the request no longer belongs to its owner.
  void Release() {
    if (_easy) {
      // libcurl wants the easy handle out of the multi handle before cleanup. This needs the
      // owner, so the pointer is cleared last.
      if (_added) curl_multi_remove_handle(Multi(_owner->_multi), _easy);
      curl_easy_cleanup(_easy);
      _easy = nullptr;
    }
    _added = false;
    _owner = nullptr;
  }

  CurlHttp* _owner;
  CURL* _easy = nullptr;
  bool _added = false;
  bool _tooLarge = false;
  size_t _maxBytes = 0;
  std::string _received;
  std::string _startError;
  char _error[CURL_ERROR_SIZE];
};

CurlHttp::CurlHttp() : CurlHttp(Options()) {}

CurlHttp::CurlHttp(Options options) : _options(std::move(options)), _noProxy(NoProxyList()) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  _multi = curl_multi_init();
}

CurlHttp::~CurlHttp() {
  // Works on copies, as the members are emptied before the requests are told.
  auto pending = _pending;
  auto failed = _failedAtStart;
  _pending.clear();
  _failedAtStart.clear();
  for (Request* request : pending) request->Shutdown();
  for (Request* request : failed) request->Shutdown();
  // Comes after the Shutdown calls, which still take their easy handles out of this multi handle.
  if (_multi) curl_multi_cleanup(Multi(_multi));
  curl_global_cleanup();
}

// The caller owns the request. A failed start is not reported here but at the next Poll, so the
// caller gets a request object either way.
std::unique_ptr<HttpRequest> CurlHttp::Get(std::string url) {
  auto request = std::make_unique<Request>(*this, std::move(url));
  if (_multi && request->Start(_options, _noProxy))
    _pending.push_back(request.get());
  else
    _failedAtStart.push_back(request.get());
  return request;
}

void CurlHttp::Poll() {
  // The list is taken out first, so a start that fails while these are reported waits for the next
  // Poll.
  auto failed = std::move(_failedAtStart);
  _failedAtStart.clear();
  for (Request* request : failed) request->FailStart();
  if (!_multi || _pending.empty()) return;

  int running = 0;
  curl_multi_perform(Multi(_multi), &running);
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(Multi(_multi), &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    char* self = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &self);
    auto* request = reinterpret_cast<Request*>(self);
    if (!request) continue;
    // Copied before Finish, because the message is no longer valid once its handle leaves the
    // multi handle.
    const CURLcode result = message->data.result;
    // Must happen before Finish, which clears the owner; after that Abandon could not take the
    // pointer out.
    _pending.erase(std::remove(_pending.begin(), _pending.end(), request), _pending.end());
    request->Finish(result);
  }
  for (Request* request : _pending) request->UpdateProgress();
}

}  // namespace Net
