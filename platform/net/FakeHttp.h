#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/IHttp.h"

namespace Net {

// A scripted IHttp for tests: each URL gets the answer or the transport failure it was given,
// read when the request completes, at the first Poll after Get (or after Release when held).
// An unscripted URL fails like an unknown host. Nothing touches the network. An answer arrives
// whole, its length announced, unless a test scripts the bytes of a held one with Progress.
class FakeHttp final : public IHttp {
 public:
  static constexpr const char* UnscriptedError = "Could not resolve host";

  FakeHttp();
  ~FakeHttp() override;

  void Respond(const std::string& url, int status, std::string body = {});
  void FailWith(const std::string& url, std::string error);
  // Requests for `url` stay pending through Polls until released: all of them, or the oldest
  // one still held.
  void Hold(const std::string& url);
  void Release(const std::string& url);
  void ReleaseOldest(const std::string& url);
  // From the next Poll on, the pending requests for `url` report `received` bytes of `expected`
  // (negative: no length announced) until they complete.
  void Progress(const std::string& url, int64_t received, int64_t expected);

  // Every URL asked for, in order.
  const std::vector<std::string>& Requested() const { return _requested; }

  std::unique_ptr<HttpRequest> Get(std::string url) override;
  void Poll() override;
  size_t PendingCount() const override { return _pending.size(); }

 private:
  class Request;
  struct Script {
    int Status = 0;
    std::string Body;
    std::optional<std::string> Error;
  };

  std::map<std::string, Script, std::less<>> _scripts;
  std::set<std::string, std::less<>> _held;
  std::map<std::string, std::pair<int64_t, int64_t>, std::less<>> _progress;
  std::vector<std::string> _requested;
  std::vector<Request*> _pending;  // in start order
};

}  // namespace Net
