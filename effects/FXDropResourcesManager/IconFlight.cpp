/*
 * Moves an icon along a curved path and, when asked, turns and resizes it, all within a single
 * tween. CaptureStart records where the icon stands, GotoPoint sets its state for a given time,
 * and Rewind puts the recorded state back. The turn and the resize have durations of their own and
 * let go of the icon once they are done. FlyIcon builds the tween and passes its ownership to the
 * tween system.
 */
#include "effects/FXDropResourcesManager/IconFlight.h"

#include <algorithm>
#include <array>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/tween/Path.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/detail/PathCurve.h"
#include "platform/tween/detail/TweenCore.h"

namespace Game::FX {

namespace {

// Both parts run on the tween's ease, as two tweens made at the same moment would.
class IconFlightTween final : public Tween::detail::TweenCore {
 public:
  IconFlightTween(Engine::GameObject& icon, Engine::Vec3 control, Engine::Vec3 target, float seconds,
                  std::optional<IconTurn> turn, std::optional<IconResize> resize = std::nullopt)
      : _icon(icon),
        _duration(std::max(0.0f, seconds)),
        _turns(turn.has_value()),
        _turnEnd(turn ? turn->ZDegrees : 0),
        _turnDuration(turn ? std::max(0.0f, turn->Seconds) : 0),
        _resize(resize) {
    // Node 0, the start, stays unset until CaptureStart, so the path cannot be measured here.
    _nodes[1] = control;
    _nodes[2] = target;
  }

  // Only the movement counts: a turn or resize that lasts longer does not lengthen the tween.
  double CycleDuration() const override { return _duration; }

  void CaptureStart() override {
    // Read here and not in the constructor, so the icon may still be moved between the making of
    // the tween and its start.
    _nodes[0] = _icon.Position();
    Tween::detail::MeasurePath(_nodes, Tween::PathResolution, false, _segments, _lengths);
    if (_turns) _turnStart = _icon.LocalRotation().ZDegrees();
  }

  void GotoPoint(Tween::detail::LoopPoint point, bool /*withCallbacks*/) override {
    if (_turns && !_turned) Turn(point.Local);
    if (_resize && !_resized) Resize(point.Local);
    // A flight without duration goes straight to the target, which also avoids a division by zero.
    // On a reversed cycle 0.25 becomes 0.75 before the ease is applied.
    float t = _duration > 0 ? static_cast<float>(std::clamp(point.Local / _duration, 0.0, 1.0)) : 1.0f;
    if (IsReversed(point.Cycle)) t = 1 - t;
    _icon.SetPosition(
        Tween::detail::PathPointAt(_nodes, _segments, _lengths, Tween::PathResolution, Evaluate(Curve, t),
                                   _lastSample));
  }

  void Rewind() override {
    if (!Captured) return;
    _turned = false;
    // The size is put back only if the resize had begun, as `_scaleStart` holds nothing useful
    // before that. Clearing the flags lets both parts run again.
    if (_resize && _resizeStarted) _icon.SetLocalScale(_scaleStart);
    _resizeStarted = _resized = false;
    if (_turns) SetTurn(_turnStart);
    _icon.SetPosition(_nodes[0]);
  }

 private:
  // The turn ends (exactly on its angle) once its seconds are up, and leaves the rotation alone after.
  void Turn(double local) {
    const bool done = local >= _turnDuration - Tween::detail::TimeEpsilon;
    // A turn of 0.4 seconds is at t = 0.25 after 0.1 seconds, before the ease.
    float t = done || _turnDuration <= 0 ? 1.0f : static_cast<float>(std::clamp(local / _turnDuration, 0.0, 1.0));
    const float k = Evaluate(Curve, t);
    // At exactly 0 or 1 the stored angle is used, since the interpolation could miss it by a
    // rounding error.
    SetTurn(k == 0 ? _turnStart : k == 1 ? _turnEnd : _turnStart + (_turnEnd - _turnStart) * k);
    _turned = done;
  }
  void SetTurn(float z) { _icon.SetLocalRotation(Engine::Quat::FromZDegrees(z)); }
  // The size starts changing at its delay, from the size it has then, and ends exactly on its scale.
  void Resize(double local) {
    if (local < _resize->Delay) return;
    if (!_resizeStarted) {
      _resizeStarted = true;
      _scaleStart = _icon.LocalScale();
    }
    // With a delay of 0.2 and 0.3 seconds of change, a local time of 0.35 gives 0.15 elapsed and t
    // = 0.5.
    const double elapsed = local - _resize->Delay;
    const bool done = elapsed >= _resize->Seconds - Tween::detail::TimeEpsilon;
    const float t = done || _resize->Seconds <= 0 ? 1.0f : static_cast<float>(std::clamp(elapsed / _resize->Seconds, 0.0, 1.0));
    const float k = Evaluate(Curve, t);
    const Engine::Vec3 end{_resize->Scale, _resize->Scale, _resize->Scale};
    _icon.SetLocalScale(k == 1 ? end : _scaleStart + (end - _scaleStart) * k);
    _resized = done;
  }

  Engine::GameObject& _icon;
  double _duration;
  bool _turns;
  bool _turned = false;
  float _turnStart = 0;
  float _turnEnd;
  double _turnDuration;
  std::optional<IconResize> _resize;
  bool _resizeStarted = false;
  bool _resized = false;
  Engine::Vec3 _scaleStart;
  // The start, the control point and the target.
  std::array<Engine::Vec3, 3> _nodes{};
  std::array<Tween::detail::PathSegment, 2> _segments{};
  std::array<float, 2 * Tween::PathResolution + 1> _lengths{};
  size_t _lastSample = 1;
};

}  // namespace

Tween::TweenHandle FlyIcon(Tween::TweenSystem& tweens, Engine::GameObject& icon, Engine::Vec3 control,
                           Engine::Vec3 target, float seconds, std::optional<IconTurn> turn) {
  auto flight = std::make_unique<IconFlightTween>(icon, control, target, seconds, turn);
  // The tween holds the icon by plain reference and does not check that it still exists; Target
  // and HasTarget tell the system which object it belongs to.
  flight->Target = Engine::Handle<Engine::Object>(&icon);
  flight->HasTarget = true;
  return tweens.Add(std::move(flight));
}

Tween::TweenHandle FlyIcon(Tween::TweenSystem& tweens, Engine::GameObject& icon, Engine::Vec3 control,
                           Engine::Vec3 target, float seconds, std::optional<IconTurn> turn, IconResize resize) {
  auto flight = std::make_unique<IconFlightTween>(icon, control, target, seconds, turn, resize);
  flight->Target = Engine::Handle<Engine::Object>(&icon);
  flight->HasTarget = true;
  return tweens.Add(std::move(flight));
}

}  // namespace Game::FX
