#include "flow/FSMCustom/FSMInstaller.h"

#include "flow/FSMCustom/FSMMap.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"

namespace Game::FSMCustom {

void FSMInstaller::InstallBindings(DI::Container& container) {
  // In an object's scope, that object's map; in the level's scope, every map of the level.
  std::vector<FSMMap*> maps;
  if (_context.Owner) {
    if (auto* map = _context.Owner->Get<FSMMap>()) maps.push_back(map);
    else _context.Owner->GetWorld().Log().Error("FSMInstaller: the object " + _context.Owner->Path() + " carries no FSMMap");
  } else {
    for (Engine::GameObject* root : _context.Roots)
      for (FSMMap* map : root->GetAllInChildren<FSMMap>(true)) maps.push_back(map);
  }
  for (FSMMap* map : maps) container.BindInterfacesAndSelfTo<FSMMap, DI::IInitializable>().FromInstance(*map);
}

}  // namespace Game::FSMCustom
