/*
 * Checks that GameSound plays through one AudioSource on its owner object, and only while the mute
 * flag is off. load has to come first, since it fills in the clips. Effects are added as one-shots
 * and so can overlap, whereas playobjsound makes a play request on the source it is given; a null
 * clip adds nothing.
 */
#include "framework/game_sound.h"

#include "engine/components.h"

#include <gtest/gtest.h>

namespace mg {
namespace {

TEST(GameSound, EffectsPlayOnTheSharedSourceUnlessMuted) {
    Scene scene;
    GameObject owner = scene.create("GameController");
    bool muted = true;
    GameSound sound(muted);
    sound.load(owner);
    ASSERT_TRUE(sound.audio_fail && sound.audio_turnblock && sound.audio_tock && sound.audio_gold);
    AudioSource* source = owner.audioSource();
    ASSERT_NE(source, nullptr);
    EXPECT_FLOAT_EQ(source->volume, 0.25f);
    EXPECT_FALSE(source->playOnAwake);

    sound.playsound(sound.audio_gold);
    sound.playobjsound(*source);
    EXPECT_TRUE(source->oneShots.empty());
    EXPECT_EQ(source->playRequests, 0u);

    muted = false;  // the setting is read at every play
    sound.playsound(sound.audio_gold);
    sound.playsound(sound.audio_tock);
    sound.playsound(nullptr);
    sound.playobjsound(*source);
    ASSERT_EQ(source->oneShots.size(), 2u);  // overlapping plays
    EXPECT_EQ(source->oneShots[0].clip, sound.audio_gold);
    EXPECT_EQ(source->playRequests, 1u);
}

}  // namespace
}  // namespace mg
