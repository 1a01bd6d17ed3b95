#pragma once
#include "platform/core/Subscription.h"

namespace Engine {
class Engine;
}

namespace Net {

class IHttp;

// Polls an IHttp once a frame in the engine's async phase, for as long as it lives. The IHttp must
// outlive it.
class HttpPolling {
 public:
  HttpPolling(Engine::Engine& engine, IHttp& http);
  HttpPolling(const HttpPolling&) = delete;
  HttpPolling& operator=(const HttpPolling&) = delete;

 private:
  Engine::Subscription _hook;
};

}  // namespace Net
