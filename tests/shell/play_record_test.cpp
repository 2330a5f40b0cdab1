#include "shell/play_record.h"
#include "platform/store.h"
#include "shell/progress.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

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

TEST(PlayRecord, StoredTotalsAreTakenUnlessTheLettersHoldMore) {
    PlayRecord record;
    record.load("WW", 5, 1, 40, 46, 0);
    EXPECT_EQ(record.trackLevel(), 45);
    // Totals behind their letters (a build that stored none went on playing): the letters' counts.
    record.load("WSWL", 0, 0, 1, 1, 0);
    EXPECT_EQ(record.trackLevel(), 3);
    EXPECT_EQ(record.trackR, 4);
    EXPECT_EQ(record.trackL, 1);
    // Damaged totals read at their bounds, so that the level and the next record's count stay in range.
    record.load("WW", INT_MAX, -7, INT_MAX, 1, INT_MIN);
    EXPECT_EQ(record.trackLevel(), 2'000'000'000);
    EXPECT_EQ(record.trackA, 0);
    EXPECT_EQ(record.trackL, 0);
    record.addtrackrecord('W');
    EXPECT_EQ(record.trackW, 1'000'000'001);
}

// A record as a store of an earlier build leaves it (letters, no totals), played on and loaded again: the totals
// are stored with every change, so the load counts every win and skip, also those whose letters were cut.
TEST(Progress, ALoadCountsEveryWinAndSkipPastAThousandPlays) {
    struct Case {
        const char* what;
        std::string stored;  ///< newest first
        int level;           ///< after 11 wins and a skip
    };
    const Case cases[] = {
        {"a short record", "WLW", 14},
        {"a thousand wins", std::string(1000, 'W'), 1012},
        {"losses among the thousand, the oldest letters wins", std::string(100, 'L') + std::string(900, 'W'), 912},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store store = Store::inMemory();
        store.setString("moxc1_trackrecord", c.stored);
        Progress session(store);
        session.loadrecord("moxc1");
        EXPECT_EQ(session.record.trackLevel(), c.level - 12);  // as the earlier build counted it
        for (char result : std::string("SWWWWWWWWWWW")) {
            session.addtrackrecord("moxc1", 'A');
            session.modtrackrecord("moxc1", result);
        }
        EXPECT_EQ(session.record.trackLevel(), c.level);

        Progress relaunch(store);
        relaunch.loadrecord("moxc1");
        EXPECT_EQ(relaunch.record.trackLevel(), c.level);
        EXPECT_EQ(relaunch.record.trackR, session.record.trackR);
        EXPECT_EQ(relaunch.record.trackL, session.record.trackL);
        session.record.recalcstats();
        relaunch.record.recalcstats();  // the windows still come from the newest letters
        EXPECT_EQ(relaunch.record.W.n10, 10);
        EXPECT_EQ(relaunch.record.W.n1000, session.record.W.n1000);
        relaunch.addtrackrecord("moxc1", 'A');  // a new level counts nothing twice
        EXPECT_EQ(relaunch.record.trackLevel(), c.level);
        EXPECT_EQ(relaunch.record.trackR, session.record.trackR + 1);
    }
}

}  // namespace
}  // namespace mg
