#include "app/app_host.h"

#include "platform/resources.h"

namespace mg {

AppHost::AppHost(const HostServices& services, AudioMixer mixer)
    : clocks(services.clock),
      seeding(random),
      ads(services.log, [&clock = services.clock] { return clock.steadySeconds(); }),
      mixer(std::move(mixer)),
      device{.clocks = clocks,
             .input = input,
             .store = services.store,
             .links = services.links,
             .ads = ads,
             .games = games,
             .resources = Resources::builtin(),
             .log = services.log,
             .random = seeding},
      app(scene, device),
      runner(scene, device, input, this->mixer, app) {}

}  // namespace mg
