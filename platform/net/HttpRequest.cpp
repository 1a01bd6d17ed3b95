/*
 * Moves a request from pending to answered or failed just once; each change checks IsDone first,
 * so later calls leave the result alone.
 */
#include "platform/net/HttpRequest.h"

namespace Net {

void HttpRequest::Cancel() {
  if (IsDone()) return;
  // Abandon goes first, so the backend lets go of the transfer before the request counts as done.
  Abandon();
  _cancelled = true;
  Fail(CancelledError);
}

void HttpRequest::Answer(int status, std::string body) {
  if (IsDone()) return;
  _state = State::Answered;
  _status = status;
  _body = std::move(body);
}

void HttpRequest::ReportProgress(int64_t received, int64_t expected) {
  if (IsDone()) return;
  _bytesReceived = received < 0 ? 0 : received;
  _bytesExpected = expected < 0 ? -1 : expected;
}

void HttpRequest::Fail(std::string error) {
  if (IsDone()) return;
  _state = State::Failed;
  _transportError = error.empty() ? std::string("Transport failure") : std::move(error);
}

}  // namespace Net
