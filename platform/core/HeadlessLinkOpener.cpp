/*
 * Keeps the link before reporting it, so a report callback that throws loses no record.
 */
#include "platform/core/HeadlessLinkOpener.h"

#include "platform/core/Log.h"

namespace Engine {

bool HeadlessLinkOpener::OpenWebLink(const std::string& link) {
  _opened.push_back(link);
  const std::string line = "link opened: " + link;
  if (_report) _report(line);
  else Log().Info(line);
  return true;
}

}  // namespace Engine
