/*
 * Hands a web link to SDL_OpenURL; a failure is logged with SDL's reason and returned as false.
 */
#include "platform/sdl/SdlLinkOpener.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace Sdl {

bool SdlLinkOpener::OpenWebLink(const std::string& link) {
  if (SDL_OpenURL(link.c_str()) == 0) return true;
  Log().Warning("Link opener: the system could not open \"" + link + "\": " + SDL_GetError());
  return false;
}

}  // namespace Sdl
