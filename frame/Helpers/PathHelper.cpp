/*
 * Joins the packaged root and a path with "/", without normalising either part.
 */
#include "frame/Helpers/PathHelper.h"

#include "platform/core/PackagedData.h"

namespace Game::Helpers {

std::string PathHelper::GetPath(const Engine::IPackagedData& packaged, std::string_view path) {
  return packaged.RootPath() + "/" + std::string(path);
}

}  // namespace Game::Helpers
