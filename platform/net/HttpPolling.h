#pragma once

namespace Engine {
class Engine;
}

namespace Net {

class IHttp;

// Polls an IHttp once a frame in the engine's async phase, for as long as it lives. Both must
// outlive it.
class HttpPolling {
 public:
  HttpPolling(Engine::Engine& engine, IHttp& http);
  ~HttpPolling();
  HttpPolling(const HttpPolling&) = delete;
  HttpPolling& operator=(const HttpPolling&) = delete;

 private:
  Engine::Engine& _engine;
  int _hook;
};

}  // namespace Net
