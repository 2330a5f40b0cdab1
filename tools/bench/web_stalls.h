// The frame steps of the app while its beacons fail and are tried again every second, against a loopback HTTPS
// service that answers badly or not at all, with certificate bundles of a real size and of a large one.
#pragma once

#include <string>

namespace mg {

/// Runs the collection on the rig for `frames` frames in each case and returns a Markdown table of its steps.
std::string webStalls(int frames);

}  // namespace mg
