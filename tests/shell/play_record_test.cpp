#include "shell/play_record.h"

#include <gtest/gtest.h>

#include <climits>

namespace mg {
namespace {

TEST(PlayRecord, WindowsRunAndNewestLettersOfAShortRecord) {
    PlayRecord record;
    record.load("WWLW", 0, 0, 0, 0, 0);
    record.recalcstats();
    EXPECT_EQ(record.winarow, 2);
    EXPECT_EQ(record.W.n1, 1);
    EXPECT_EQ(record.W.n10, 3);
    EXPECT_EQ(record.L.n10, 1);
    EXPECT_EQ(record.R.n10, 4);
    EXPECT_EQ(record.trackZ, "WWLW");
    EXPECT_EQ(record.trackW, 3);  // totals count every record, the newest included
    EXPECT_EQ(record.trackR, 4);
    EXPECT_EQ(record.trackLevel(), 3);
}

TEST(PlayRecord, KeepsTheNewestThousandLetters) {
    PlayRecord record;
    std::string stored = std::string(600, 'W') + std::string(500, 'L');  // newest first
    record.load(stored, 0, 0, 0, 0, 0);
    EXPECT_EQ(record.trackrecord().size(), 1000u);
    record.addtrackrecord('S');
    EXPECT_EQ(record.trackrecord().size(), 1000u);
    EXPECT_EQ(record.trackrecord().substr(0, 2), "SW");
    EXPECT_EQ(record.R.n1000, 1000);
    EXPECT_EQ(record.trackZ, "SWWWWWWWWW");
    EXPECT_EQ(record.winarow, 0);
}

TEST(PlayRecord, EachRecordCountsOnceInSessionAndAfterALoad) {
    // One session: three levels, won, lost, skipped.
    PlayRecord session;
    session.load("", 0, 0, 0, 0, 0);
    for (char result : {'W', 'L', 'S'}) {
        session.addtrackrecord('A');
        session.modtrackrecord(result);
    }
    EXPECT_EQ(session.trackrecord(), "SLW");
    EXPECT_EQ(session.trackLevel(), 2);

    // The same record loaded at the next launch gives the same figures, and a new level changes none of them.
    PlayRecord relaunch;
    relaunch.load(session.trackrecord(), 0, 0, 0, 0, 0);
    EXPECT_EQ(relaunch.trackLevel(), session.trackLevel());
    EXPECT_EQ(relaunch.trackL, 1);
    EXPECT_EQ(relaunch.trackR, 3);
    relaunch.addtrackrecord('A');
    session.addtrackrecord('A');
    EXPECT_EQ(relaunch.trackLevel(), 2);
    EXPECT_EQ(relaunch.trackA, session.trackA);
    EXPECT_EQ(relaunch.trackR, 4);
}

TEST(PlayRecord, ReplacingTheNewestMovesTheTotalsAndAnEmptyRecordStaysEmpty) {
    PlayRecord record;
    record.load("", 0, 0, 0, 0, 0);
    record.modtrackrecord('W');
    EXPECT_EQ(record.trackrecord(), "");
    EXPECT_EQ(record.trackW, 0);
    EXPECT_EQ(record.trackR, 0);

    record.addtrackrecord('A');
    record.modtrackrecord('L');  // lost
    EXPECT_EQ(record.trackLevel(), 0);
    record.modtrackrecord('S');  // then skipped: the level number moves on
    EXPECT_EQ(record.trackLevel(), 1);
    EXPECT_EQ(record.trackL, 0);
    EXPECT_EQ(record.trackA, 0);
    record.recalcstats();
    EXPECT_EQ(record.S.n1, 1);
}

TEST(PlayRecord, StoredTotalsAreTakenAsTheyAre) {
    PlayRecord record;
    record.load("WW", 5, 1, 40, 46, 0);
    EXPECT_EQ(record.trackLevel(), 45);
    // Damaged totals read at their bounds, so that the level and the next record's count stay in range.
    record.load("WW", INT_MAX, -7, INT_MAX, 1, INT_MIN);
    EXPECT_EQ(record.trackLevel(), 2'000'000'000);
    EXPECT_EQ(record.trackA, 0);
    EXPECT_EQ(record.trackL, 0);
    record.addtrackrecord('W');
    EXPECT_EQ(record.trackW, 1'000'000'001);
}

}  // namespace
}  // namespace mg
