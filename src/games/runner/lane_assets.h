// The two-lane runner's sounds and pictures, made from code: four clips generated sample by sample and the eight
// pictures of the track pieces (slab ends and tops, rails, walls, pickups).
#pragma once

#include "games/runner/rhythm_assets.h"

#include <functional>
#include <span>
#include <string>

namespace mg {

/// A sample generator in the form of a clip callback: fills data with samples pos .. of a clip totlen long.
using LaneSampler = void (*)(int pos, int totlen, std::span<float> data, const std::function<void(std::string)>& debug);

/// 880 Hz fading out: a pickup collected.
void mksoundblip(int pos, int totlen, std::span<float> data, const std::function<void(std::string)>& debug);
/// Coarse hashed noise fading out: the wheel hit a wall.
void mksoundcrash(int pos, int totlen, std::span<float> data, const std::function<void(std::string)>& debug);
/// A falling tone under a swell: no floor under the wheel.
void mksoundfall(int pos, int totlen, std::span<float> data, const std::function<void(std::string)>& debug);
/// A rising and falling tone: a hop starts.
void mksoundjump(int pos, int totlen, std::span<float> data, const std::function<void(std::string)>& debug);

/// The two-lane runner's four clips.
struct LaneClips {
    AudioClip snd_blip, snd_crash, snd_fall, snd_jump;
};
/// Builds the four clips; `debug` receives the generators' debug lines.
LaneClips makelaneclips(const std::function<void(std::string)>& debug);

/// The eight pictures in atlas order: t0 (slab ends), t1 (side-0 top), t1b (side-1 top), t2 (pickup), t6 (wall),
/// t5 (rail), the unused diagonal bands and the vertical bands (slab sides). `noise2d` is a smooth noise in 0..1.
std::vector<Picture> lanepictures(const std::function<float(float, float)>& noise2d);

}  // namespace mg
