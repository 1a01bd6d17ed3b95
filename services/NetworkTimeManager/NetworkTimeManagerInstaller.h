#pragma once
#include "kernel/Helpers/NtpTime.h"
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}
namespace Engine {
class FieldReader;
}

namespace Game::Managers::NetworkTimeManager {

// Declares NetworkTimeReloadedSignal and binds NetworkTimeManager (one instance, made when the
// scope is built, as itself and its interfaces) with the authored time server. The scope chain
// must already bind Net::IUdp and the signal bus with ApplicationPauseSignal declared.
class NetworkTimeManagerInstaller final : public DI::Installer {
 public:
  NetworkTimeManagerInstaller(Helpers::NtpTime::Settings timeServer, Context::InstallContext& context)
      : _timeServer(std::move(timeServer)), _context(context) {}
  void InstallBindings(DI::Container& container) override;

  // Authored fields: "TimeServerHost" (text, default "pool.ntp.org"), "TimeServerPort" (default 123).
  static Helpers::NtpTime::Settings ReadSettings(const Engine::FieldReader& fields);

 private:
  Helpers::NtpTime::Settings _timeServer;
  Context::InstallContext& _context;
};

}  // namespace Game::Managers::NetworkTimeManager
