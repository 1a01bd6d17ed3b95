/*
 * Plays scripted HTTP answers back without a network. Get records the URL and queues a raw pointer
 * to the request it hands out; Poll takes the due requests off that queue and completes each from
 * the script found at that moment. A pending request and its client point at each other, and
 * whichever goes first cuts the link.
 */
#include "platform/net/FakeHttp.h"

#include <algorithm>

namespace Net {

class FakeHttp::Request final : public HttpRequest {
 public:
  Request(FakeHttp& owner, std::string url) : HttpRequest(std::move(url)), _owner(&owner) {}
  ~Request() override { Abandon(); }

  void Complete(const Script* script) {
    _owner = nullptr;
    if (!script)
      Fail(UnscriptedError);
    else if (script->Error)
      Fail(*script->Error);
    else {
      const auto size = static_cast<int64_t>(script->Body.size());
      // Progress comes before Answer, because ReportProgress does nothing once the request is
      // done.
      ReportProgress(size, size);
      Answer(script->Status, script->Body);
    }
  }
  void Advance(int64_t received, int64_t expected) { ReportProgress(received, expected); }
  bool Released = false;

  void Shutdown() {
    _owner = nullptr;
    Fail("The HTTP client was shut down");
  }

 protected:
  void Abandon() override {
    // A null owner means the request was completed or shut down, so no pending list holds it any
    // more.
    if (!_owner) return;
    auto& pending = _owner->_pending;
    pending.erase(std::remove(pending.begin(), pending.end(), this), pending.end());
    _owner = nullptr;
  }

 private:
  FakeHttp* _owner;
};

FakeHttp::FakeHttp() = default;

FakeHttp::~FakeHttp() {
  for (Request* request : _pending) request->Shutdown();
}

void FakeHttp::Respond(const std::string& url, int status, std::string body) {
  _scripts[url] = Script{status, std::move(body), std::nullopt};
}

void FakeHttp::FailWith(const std::string& url, std::string error) { _scripts[url] = Script{0, {}, std::move(error)}; }

void FakeHttp::Hold(const std::string& url) { _held.insert(url); }

void FakeHttp::Release(const std::string& url) {
  auto it = _held.find(url);
  if (it != _held.end()) _held.erase(it);
}

void FakeHttp::ReleaseOldest(const std::string& url) {
  for (Request* request : _pending) {
    // Requests already released are passed over, so two calls before one Poll let go of the two
    // oldest.
    if (request->Url() == url && !request->Released) {
      request->Released = true;
      return;
    }
  }
}

void FakeHttp::Progress(const std::string& url, int64_t received, int64_t expected) {
  _progress[url] = {received, expected};
}

std::unique_ptr<HttpRequest> FakeHttp::Get(std::string url) {
  _requested.push_back(url);
  auto request = std::make_unique<Request>(*this, std::move(url));
  _pending.push_back(request.get());
  return request;
}

void FakeHttp::Poll() {
  // Due requests are gathered first, since completing them erases from _pending, which would
  // invalidate a loop running over it.
  std::vector<Request*> due;
  for (Request* request : _pending)
    if (request->Released || _held.find(request->Url()) == _held.end()) due.push_back(request);
  for (Request* request : due) {
    _pending.erase(std::remove(_pending.begin(), _pending.end(), request), _pending.end());
    auto script = _scripts.find(request->Url());
    request->Complete(script != _scripts.end() ? &script->second : nullptr);
  }
  // Whatever is left here is held, so scripted progress never reaches a request that this Poll
  // completed.
  for (Request* request : _pending) {
    auto progress = _progress.find(request->Url());
    if (progress != _progress.end()) request->Advance(progress->second.first, progress->second.second);
  }
}

}  // namespace Net
