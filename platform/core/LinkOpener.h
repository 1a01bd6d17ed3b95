#pragma once
#include <string>
#include <string_view>

namespace Engine {

class ILog;

// Hands a web link to the system's browser. Only "http" and "https" links are handed on: anything
// else (a file, a custom scheme, a command line) is refused with a warning naming it, since links
// also come from outside the game (the promotion feed).
class LinkOpener {
 public:
  explicit LinkOpener(ILog& log) : _log(log) {}
  virtual ~LinkOpener() = default;
  LinkOpener(const LinkOpener&) = delete;
  LinkOpener& operator=(const LinkOpener&) = delete;

  // True when the link was handed on; false (logged) when it was refused or the system failed.
  bool Open(std::string_view link);
  // An "http://" or "https://" link (the scheme in any case) with something after the scheme, and
  // nothing in it that is a space or a control character.
  static bool IsWebLink(std::string_view link);

 protected:
  // The link has passed IsWebLink. False when the system could not open it (the back end logs why).
  virtual bool OpenWebLink(const std::string& link) = 0;
  ILog& Log() const { return _log; }

 private:
  ILog& _log;
};

}  // namespace Engine
