#include "platform/net/HttpRequest.h"

namespace Net {

void HttpRequest::Cancel() {
  if (IsDone()) return;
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

void HttpRequest::Fail(std::string error) {
  if (IsDone()) return;
  _state = State::Failed;
  _transportError = error.empty() ? std::string("Transport failure") : std::move(error);
}

}  // namespace Net
