#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "platform/net/HttpRequest.h"

namespace Net {

// The HTTP seam. Get starts a request and returns at once; the transfers move on, without ever
// blocking, in Poll, which the engine calls once a frame in its async phase (see HttpPolling).
// Requests run side by side. A request may outlive its IHttp: it then fails.
class IHttp {
 public:
  virtual ~IHttp() = default;
  // http and https only; anything else fails at the next Poll.
  virtual std::unique_ptr<HttpRequest> Get(std::string url) = 0;
  // Moves every transfer on and completes those that ended.
  virtual void Poll() = 0;
  // Requests started and not yet done.
  virtual size_t PendingCount() const = 0;
};

}  // namespace Net
