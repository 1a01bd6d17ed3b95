#include "platform/di/Installer.h"

namespace DI {

Installer::~Installer() = default;

}  // namespace DI
