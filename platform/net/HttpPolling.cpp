#include "platform/net/HttpPolling.h"

#include "platform/core/Engine.h"
#include "platform/net/IHttp.h"

namespace Net {

HttpPolling::HttpPolling(Engine::Engine& engine, IHttp& http)
    : _engine(engine), _hook(engine.AddPhaseHook(Engine::FramePhase::Async, [&http] { http.Poll(); })) {}

HttpPolling::~HttpPolling() { _engine.RemovePhaseHook(_hook); }

}  // namespace Net
