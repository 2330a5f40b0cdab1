/*
 * Builds 300 boards for each variant from 1 to 5 and prints the slowest build and the count
 * reporting startswon; nothing is asserted, so the figures must be read.
 */
#include "games/puzzle/puzzle_rules.h"
#include <gtest/gtest.h>
#include <chrono>
#include <cstdio>
using namespace mg::puzzle;
TEST(Smoke, sweep) {
    for (int g = 1; g <= 5; g++) {
        double worst = 0;
        int won = 0;
        for (int lvl = 0; lvl < 300; lvl++) {
            PuzzleRules p;
            p.gametype = g;
            p.didtutorial = 1;
            // The last field cycles through 0 to 10 while the first two keep growing: lvl 25 gives
            // {25, 25, 0, 3}.
            p.record = {lvl, lvl, 0, lvl % 11};
            auto t0 = std::chrono::steady_clock::now();
            p.reallypopulate();
            double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            worst = std::max(worst, ms);
            if (p.startswon()) won++;
        }
        printf("variant %d worst %.2f ms won %d\n", g, worst, won);
    }
}
