#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/LinkOpener.h"

namespace Engine {

// The link opener of a run without a desktop: nothing is opened; each link that would have been is
// kept and reported as "link opened: " + link (to the log unless a report line is given).
class HeadlessLinkOpener final : public LinkOpener {
 public:
  using ReportLine = std::function<void(const std::string&)>;
  explicit HeadlessLinkOpener(ILog& log, ReportLine report = {}) : LinkOpener(log), _report(std::move(report)) {}

  const std::vector<std::string>& OpenedLinks() const { return _opened; }

 protected:
  bool OpenWebLink(const std::string& link) override;

 private:
  ReportLine _report;
  std::vector<std::string> _opened;
};

}  // namespace Engine
