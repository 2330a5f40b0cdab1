/*
 * Copies progress between the fields and the key-value store. Per-game values go through
 * `localkey`, so each game id has its own set, while the mute setting, the start count and the
 * first start use fixed global keys. The play record is changed in memory first and then written
 * back whole.
 */
#include "shell/progress.h"

#include "platform/store.h"

namespace mg {

std::string Progress::localkey(std::string_view id, std::string_view tag) {
    std::string key(id);
    key += '_';
    key += tag;
    return key;
}

int Progress::loadlocalint(std::string_view id, std::string_view tag) const { return store_.getInt(localkey(id, tag)); }

std::string Progress::loadlocalstring(std::string_view id, std::string_view tag) const {
    return store_.getString(localkey(id, tag));
}

void Progress::setlocalint(std::string_view id, std::string_view tag, int value) {
    store_.setInt(localkey(id, tag), value);
}

void Progress::setlocalstring(std::string_view id, std::string_view tag, std::string_view value) {
    store_.setString(localkey(id, tag), value);
}

void Progress::savesettings() { store_.setInt("sfxmute", setting_sfxmute ? 1 : 0); }

namespace {
/// The stored form of the seed: its low 32 bits as a signed int.
int storedSeed(uint64_t seed) { return static_cast<int>(static_cast<uint32_t>(seed)); }
}  // namespace

void Progress::savelifeinfo(std::string_view id) {
    setlocalint(id, "regeneratestart", lives_regeneratestart);
    setlocalint(id, "lives", lives);
    setlocalint(id, "coins", coins);
    // A seed of 2^32 + 5 is stored as 5, and one of 0xFFFFFFFF as -1.
    setlocalint(id, "seed_game", storedSeed(seed_game));
}

void Progress::savelifeinfoifchanged(std::string_view id) {
    auto put = [&](std::string_view tag, int value) {
        std::string key = localkey(id, tag);
        // A missing key reads as 0, so a field that is 0 leaves an absent key absent.
        if (store_.getInt(key) != value) store_.setInt(key, value);
    };
    put("regeneratestart", lives_regeneratestart);
    put("lives", lives);
    put("coins", coins);
    put("seed_game", storedSeed(seed_game));
}

void Progress::loadrecord(std::string_view id) {
    // The five totals are all ints, so the compiler would not notice two of them swapped; their
    // order must match the parameters of `load`.
    record.load(loadlocalstring(id, "trackrecord"), loadlocalint(id, "trackS"), loadlocalint(id, "trackA"),
                loadlocalint(id, "trackW"), loadlocalint(id, "trackR"), loadlocalint(id, "trackL"));
}

void Progress::storerecord(std::string_view id) {
    setlocalstring(id, "trackrecord", record.trackrecord());
    setlocalint(id, "trackS", record.trackS);
    setlocalint(id, "trackA", record.trackA);
    setlocalint(id, "trackW", record.trackW);
    setlocalint(id, "trackR", record.trackR);
    setlocalint(id, "trackL", record.trackL);
}

// Works on the record in memory, so `loadrecord` must have run for the same id; otherwise another
// game's record would be stored under this one.
void Progress::addtrackrecord(std::string_view id, char letter) {
    record.addtrackrecord(letter);
    storerecord(id);
}

void Progress::modtrackrecord(std::string_view id, char letter) {
    if (record.trackrecord().empty()) return;
    record.modtrackrecord(letter);
    storerecord(id);
}

// With 2000 stored and a clock at 1500, it stores and returns 1500; a stored 1000 comes back
// without a write.
int Progress::loadtimestamp(const std::string& key, int64_t unixnow) {
    const int stored = store_.getInt(key);
    const int stamp = saturatedint(notlaterthan(stored, unixnow));
    if (stamp != stored) store_.setInt(key, stamp);
    return stamp;
}

int Progress::getappstarts() const { return store_.getInt("appstarts"); }

// Without a stored first start the base is 0 and the result is `unixnow` itself.
int Progress::installago(int64_t unixnow) const {
    return static_cast<int>(unixnow - static_cast<int64_t>(store_.getInt("appfirstut")));
}

}  // namespace mg
