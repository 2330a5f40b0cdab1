#include "platform/games_service.h"

#include <gtest/gtest.h>

namespace mg {
namespace {

TEST(GamesService, TheStandInReportsNobodySignedIn) {
    StandInGamesService standIn;
    const GamesService& service = standIn;
    EXPECT_FALSE(service.signedIn());
}

}  // namespace
}  // namespace mg
