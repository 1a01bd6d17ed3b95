#pragma once
#include <cstdint>
#include <string>

namespace Net {

// One HTTP GET. Its IHttp fills it in during Poll, never inside Get, and once done it stays as it
// is. Any HTTP status is an answer (a 404 means the server was reached); a transport failure (no
// connection, a name lookup failure, a broken connection, a time-out, a cancel) is the other end.
// Destroying a pending request cancels it. Main thread only.
class HttpRequest {
 public:
  enum class State : int32_t { Pending = 0, Answered = 1, Failed = 2 };

  virtual ~HttpRequest() = default;
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  const std::string& Url() const { return _url; }
  State GetState() const { return _state; }
  bool IsDone() const { return _state != State::Pending; }
  bool HasTransportError() const { return _state == State::Failed; }
  // Why the transport failed; empty otherwise.
  const std::string& TransportError() const { return _transportError; }
  // The answer's HTTP status; 0 until answered and after a transport failure.
  int Status() const { return _status; }
  bool IsSuccess() const { return _status >= 200 && _status <= 299; }
  // The answer's body as it came (after content decoding).
  const std::string& Body() const { return _body; }
  bool WasCancelled() const { return _cancelled; }

  // Ends a pending request now, as a transport failure "Cancelled"; nothing once done.
  void Cancel();

  static constexpr const char* CancelledError = "Cancelled";

 protected:
  explicit HttpRequest(std::string url) : _url(std::move(url)) {}
  // The backend's side. Each does nothing once the request is done.
  void Answer(int status, std::string body);
  void Fail(std::string error);
  // Lets go of the transfer of a pending request that is being cancelled.
  virtual void Abandon() = 0;

 private:
  std::string _url;
  State _state = State::Pending;
  std::string _transportError;
  int _status = 0;
  std::string _body;
  bool _cancelled = false;
};

}  // namespace Net
