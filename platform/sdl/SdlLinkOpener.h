#pragma once
#include "platform/core/LinkOpener.h"

namespace Sdl {

// Opens web links with the desktop's own opener through SDL (no shell is involved, so nothing in a
// link is ever run as a command).
class SdlLinkOpener final : public Engine::LinkOpener {
 public:
  using LinkOpener::LinkOpener;

 protected:
  bool OpenWebLink(const std::string& link) override;
};

}  // namespace Sdl
