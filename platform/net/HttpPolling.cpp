/*
 * Ties an IHttp's Poll to the engine's async frame phase through a held subscription.
 */
#include "platform/net/HttpPolling.h"

#include "platform/core/Engine.h"
#include "platform/net/IHttp.h"

namespace Net {

HttpPolling::HttpPolling(Engine::Engine& engine, IHttp& http)
    : _hook(engine.AddPhaseHook(Engine::FramePhase::Async, [&http] { http.Poll(); })) {}

}  // namespace Net
