#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/net/IHttp.h"

namespace Net {

// IHttp over libcurl's multi interface: each request owns its easy handle, every transfer moves
// on in Poll without waiting (names resolve on libcurl's own threads), and redirects are followed
// within http and https. An answer larger than MaxBodyBytes, a connection not made within
// ConnectTimeoutSeconds, or a transfer stalled for StallTimeoutSeconds fails. Poll also brings each
// request's byte counts up to date.
class CurlHttp final : public IHttp {
 public:
  struct Options {
    long ConnectTimeoutSeconds = 15;
    long StallTimeoutSeconds = 30;
    size_t MaxBodyBytes = 32u * 1024 * 1024;
    std::string UserAgent = "Hearthvale";
  };

  CurlHttp();
  explicit CurlHttp(Options options);
  // Pending requests fail ("The HTTP client was shut down") and let go of their transfers.
  ~CurlHttp() override;
  CurlHttp(const CurlHttp&) = delete;
  CurlHttp& operator=(const CurlHttp&) = delete;

  std::unique_ptr<HttpRequest> Get(std::string url) override;
  void Poll() override;
  size_t PendingCount() const override { return _pending.size(); }

 private:
  class Request;

  Options _options;
  std::string _noProxy;  // CURLOPT_NOPROXY: loopback plus the environment's list
  void* _multi = nullptr;  // CURLM*, kept out of this header
  std::vector<Request*> _pending;
  std::vector<Request*> _failedAtStart;  // failed in Get; reported by the next Poll
};

}  // namespace Net
