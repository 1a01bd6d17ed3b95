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

  // How far the answer's body has come, as the backend last saw it in Poll: bytes received so far,
  // and the length the answer announced (its Content-Length). BytesExpected is -1 while no length
  // is known: before the answer's headers, and for an answer that announces none (a chunked one).
  // Both count the bytes as they travel, before any content decoding, so a compressed answer's
  // Body() may be longer. They keep their last values once the request is done.
  int64_t BytesReceived() const { return _bytesReceived; }
  int64_t BytesExpected() const { return _bytesExpected; }

  // Ends a pending request now, as a transport failure "Cancelled"; nothing once done.
  void Cancel();

  static constexpr const char* CancelledError = "Cancelled";

 protected:
  explicit HttpRequest(std::string url) : _url(std::move(url)) {}
  // The backend's side. Each does nothing once the request is done.
  void Answer(int status, std::string body);
  void Fail(std::string error);
  // What has arrived so far; a negative `expected` means no length is known. Nothing once done.
  void ReportProgress(int64_t received, int64_t expected);
  // Lets go of the transfer of a pending request that is being cancelled.
  virtual void Abandon() = 0;

 private:
  std::string _url;
  State _state = State::Pending;
  std::string _transportError;
  int _status = 0;
  std::string _body;
  bool _cancelled = false;
  int64_t _bytesReceived = 0;
  int64_t _bytesExpected = -1;
};

}  // namespace Net
