#include "app/app_host.h"

namespace mg {

AppHost::AppHost(const HostServices& services)
    : clocks(services.clock),
      seeding(random),
      device{.clocks = clocks, .input = input, .store = services.store, .links = services.links, .random = seeding},
      app(scene, device),
      runner(scene, clocks, input, services.store, app) {}

}  // namespace mg
