// The game's levels against the independent model, cell by cell, and a sweep over many levels of each variant.
#include "drive/bots/level_model.h"
#include "games/puzzle/puzzle_rules.h"

#include <gtest/gtest.h>

#include <string>

using namespace mg::puzzle;

namespace {

/// A play record with the given wins, skips and recent wins.
RecordInputs recordOf(int wins, int skips, int wins10) { return {wins + skips, wins, skips, wins10}; }

PuzzleRules generated(int variant, RecordInputs rec, bool didtutorial = true) {
    PuzzleRules p;
    p.gametype = variant;
    p.didtutorial = didtutorial ? 1 : 0;
    p.record = rec;
    p.reallypopulate();
    p.setmaxmoves();
    return p;
}

/// Empty when the game's level equals the model's, else the first difference.
std::string compare(const PuzzleRules& p, const model::Level& m) {
    const Situation& s = p.s;
    if (s.blocksw != m.w || s.blocksh != m.h)
        return "size " + std::to_string(s.blocksw) + "x" + std::to_string(s.blocksh) + " vs " + std::to_string(m.w) +
               "x" + std::to_string(m.h);
    for (int i = 1; i <= s.blockswh; i++) {
        if (s[i].objtype != m.kind[i] || s[i].tcnt != m.tcnt[i] || s[i].orgpos != m.orgpos[i])
            return "cell " + std::to_string(i) + ": kind " + std::to_string(s[i].objtype) + "/" +
                   std::to_string(m.kind[i]) + " side " + std::to_string(s[i].tcnt) + "/" + std::to_string(m.tcnt[i]) +
                   " from " + std::to_string(s[i].orgpos) + "/" + std::to_string(m.orgpos[i]);
    }
    if (p.intutorial != m.intutorial) return "tutorial flag";
    if (!m.intutorial && (p.moves_enabled != m.moves_enabled || p.moves_max != m.moves_max))
        return "move limit " + std::to_string(p.moves_enabled) + "/" + std::to_string(p.moves_max) + " vs " +
               std::to_string(m.moves_enabled) + "/" + std::to_string(m.moves_max);
    return "";
}

constexpr const char* kVariantNames[] = {"", "flip", "ring", "pipes", "digits", "match-three"};

}  // namespace

// Records from a beginner's to a seasoned player's: the size, the kinds and the limit all depend on them.
TEST(LevelGeneration, LevelsMatchTheModelCellByCell) {
    for (int variant = kFlip; variant <= kMatch; variant++) {
        for (int level = 0; level < 120; level++) {
            const int skips = level % 7 == 3 ? level / 4 : 0;
            const RecordInputs rec = recordOf(level - skips, skips, (level * 7) % 11);
            const PuzzleRules p = generated(variant, rec);
            const model::Level m =
                model::generate(variant, {rec.trackLevel, rec.trackW, rec.trackS, rec.trackW10}, true);
            ASSERT_EQ(compare(p, m), "") << kVariantNames[variant] << " level " << level;
        }
    }
}

// With no recent wins these levels were won before a move; they are generated again, as the model is.
TEST(LevelGeneration, LevelsThatWouldStartWonAreGeneratedAgainLikeTheModel) {
    struct Case {
        int variant, level;
    };
    for (Case c : {Case{kRing, 1}, Case{kRing, 6}, Case{kRing, 23}, Case{kPipes, 40}, Case{kDigits, 50},
                   Case{kDigits, 79}, Case{kMatch, 1363}}) {
        const RecordInputs rec = recordOf(c.level, 0, 0);
        const PuzzleRules p = generated(c.variant, rec);
        EXPECT_FALSE(p.startswon()) << kVariantNames[c.variant] << " level " << c.level;
        EXPECT_EQ(compare(p, model::generate(c.variant, {c.level, c.level, 0, 0}, true)), "")
            << kVariantNames[c.variant] << " level " << c.level;
    }
}

TEST(LevelGeneration, TutorialBoardsAreTheFixedSolvedBoards) {
    for (int variant : {kFlip, kPipes}) {
        const PuzzleRules p = generated(variant, recordOf(0, 0, 0), false);
        ASSERT_TRUE(p.intutorial);
        EXPECT_FALSE(p.moves_enabled);
        EXPECT_EQ(compare(p, model::generate(variant, {0, 0, 0, 0}, false)), "");
        EXPECT_TRUE(model::wonatstart(variant, model::generate(variant, {0, 0, 0, 0}, false)));
    }
    // The digit and match-three variants have no tutorial.
    EXPECT_FALSE(generated(kDigits, recordOf(0, 0, 0), false).intutorial);
    EXPECT_FALSE(generated(kMatch, recordOf(0, 0, 0), false).intutorial);
}

// Among them the levels that once started won: ring 1 and 6 and every 4 x 4 ring, pipes 40, digits 50 and 79,
// the empty match-three board 1363.
TEST(LevelGeneration, NoLevelStartsWonAndEachIsBuiltTheSameTwice) {
    struct Sweep {
        int variant, first, last;
    };
    for (Sweep sw : {Sweep{kFlip, 0, 400}, Sweep{kRing, 0, 400}, Sweep{kPipes, 0, 400}, Sweep{kDigits, 0, 400},
                     Sweep{kMatch, 0, 300}, Sweep{kMatch, 1350, 1370}}) {
        for (int level = sw.first; level < sw.last; level++) {
            const RecordInputs rec = recordOf(level, 0, level % 2 ? 0 : level % 11);
            const PuzzleRules a = generated(sw.variant, rec), b = generated(sw.variant, rec);
            ASSERT_FALSE(a.startswon()) << kVariantNames[sw.variant] << " level " << level;
            model::Level m;
            m.w = a.s.blocksw;
            m.h = a.s.blocksh;
            m.kind.push_back(0);
            m.tcnt.push_back(0);
            m.orgpos.push_back(0);
            for (int i = 1; i <= a.s.blockswh; i++) {
                m.kind.push_back(a.s[i].objtype);
                m.tcnt.push_back(a.s[i].tcnt);
                m.orgpos.push_back(a.s[i].orgpos);
            }
            ASSERT_FALSE(model::wonatstart(sw.variant, m)) << kVariantNames[sw.variant] << " level " << level;
            m.intutorial = b.intutorial;
            m.moves_enabled = b.moves_enabled;
            m.moves_max = b.moves_max;
            ASSERT_EQ(compare(b, m), "") << kVariantNames[sw.variant] << " level " << level << " built twice";
        }
    }
}
