/*
 * Wires one run together: the constructor hands the scene, the workers and the borrowed services
 * to the device, then builds the app and the frame runner on top of them.
 */
#include "app/app_host.h"

#include "platform/resources.h"
#include "platform/settings.h"
#include "shell/camera_rig.h"

namespace mg {

namespace {
WebClient::Options webOptions(const HostServices& services) {
    WebClient::Options o;
    o.serviceHost = services.settings.service_host;
    o.caFile = services.settings.ca_file;
    o.network = services.network;
    return o;
}
}  // namespace

// Members are built in the order the class declares them, whatever the order written here, so a
// member may use only those declared before it. this->mixer is needed for the runner because the
// plain name means the parameter, which has already been moved from.
AppHost::AppHost(const HostServices& services, AudioMixer mixer, const std::vector<GameRow>& extra)
    : physics(~CameraRig::kHudMask),  // the HUD hangs before the camera: nothing of the world may meet it
      mixer(std::move(mixer)),
      clocks(services.time),
      web(webOptions(services)),
      seeding(random),
      ads(services.log, [&time = services.time] { return time.realSeconds(); }),
      device{.clocks = clocks,
             .input = input,
             .settings = services.settings,
             .store = services.store,
             .web = web,
             .links = services.links,
             .ads = ads,
             .games = games,
             .resources = Resources::builtin(),
             .log = services.log,
             .random = seeding},
      app(scene, device, renderer, extra),
      runner(scene, device, input, {.physics = physics, .mixer = this->mixer, .renderer = renderer}, app) {}

}  // namespace mg
