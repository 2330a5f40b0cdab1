/*
 * Drives a level from button presses and taps to its end. Each frame moxupdate hands the clock to
 * the rules, serves the buttons, checks for the end, turns screen positions into cells for the
 * rules, then plays the queued animations and publishes the move counters. regenerate starts a new
 * level or a retry: it charges a life and refreshes the record before the rules build anything,
 * because level and move limit depend on it. The rules hold the board, while this class keeps
 * lives, record and game state in step with it.
 */
#include "games/puzzle/puzzle_controller.h"

#include "engine/raycast.h"
#include "shell/game_controller.h"

#include <algorithm>
#include <cmath>

namespace mg::puzzle {

namespace {

// Reading a press clears it, so it acts once. A missing button counts as not pressed.
bool takehit(const HudItemPtr& item) {
    if (!item || !item->hit) return false;
    item->hit = false;
    return true;
}

/// "n word" or "n words".
std::string plural(int n, const char* word) {
    std::string s = std::to_string(n);
    s += ' ';
    s += word;
    if (n != 1) s += 's';
    return s;
}

}  // namespace

MoxCController::MoxCController(const ZevContext& context, Variant variant) : ZevController(context) {
    rules.gametype = variant;
    rules.destroyobject = [](GameObject o) { ZevController::hdestroy(o); };
}

void MoxCController::preset() {
    theme.guiprimary = {0, 0, 1, 0.5f};
    theme.guifgprimary = {0.3f, 0.3f, 0.3f, 0.75f};
}

void MoxCController::fixsettings(bool upgrade) {
    // An upgrade keeps the lives the player has left.
    if (!upgrade) control.progress.lives = kMaxLives;
}

void MoxCController::makeMaterials() {
    zvdebug("makeMaterials() moxc");
    // tids must be set here before makePrefab and realStart use it.
    tids = addTilePictures(paintTilePictures(atlas.normalqual), atlas);
}

void MoxCController::makePrefab() { go_ma = buildCubeTemplates(shapes, tids); }

void MoxCController::realStart() {
    zvdebug("realStart");
    meshes = buildTileMeshes(shapes, tids, rules.brickheight);
    zvdebug("jack2b");
}

void MoxCController::moxstart() {
    rules.didtutorial = control.loadlocalint("didtutorial");
    Progress& progress = control.progress;
    progress.lives_enabled = true;
    progress.lives_max = kMaxLives;
    progress.lives_regenerate = kLifeSeconds;
    control.rig.mcam().backgroundColor = {1, 1, 1, 1};
    control.rig.lightq = eulerToQuat({50, 50, 0});
    state.score = control.loadlocalint("score");
    state.is_restartable = true;
    realStart();
}

void MoxCController::readrecord() {
    control.recalcstats();
    const PlayRecord& record = control.progress.record;
    // The order follows RecordInputs. The last value sets the pipe scramble: 7 wins among the
    // newest 10 give 10 slides.
    rules.record = {record.trackLevel(), record.trackW, record.trackS, record.W.n10};
}

void MoxCController::publish() {
    state.moves = rules.moves;
    state.moves_max = rules.moves_max;
    state.moves_enabled = rules.moves_enabled;
}

void MoxCController::recalcandreport() {
    control.recalcstats();
    zvdebug(state.leaderboard_available ? "games service: signed in" : "games service: nobody signed in");
}

void MoxCController::updatestuff() { control.setlocalint("score", state.score); }

void MoxCController::moxupdate() {
    rules.nowg = clocks.nowg;
    const int trackLevel = control.progress.record.trackLevel();
    state.want_share =
        state.gameover != gamestate::playing && state.gameover != gamestate::notstarted && trackLevel > 0;
    state.is_restartable = state.gameover < 1 && !rules.intutorial;
    if (takehit(hud.button_share)) {
        share();
        return;
    }
    if (takehit(hud.button_toplist)) {
        zvdebug("top list");
        return;
    }
    const int lives = control.progress.lives;
    if (takehit(hud.button_play)) {
        if (lives > 0) {
            // The argument is read before gameover is overwritten: above 0 a new level is built,
            // otherwise the saved one is replayed.
            regenerate(state.gameover > 0);
            state.gameover = gamestate::playing;
        }
        publish();
        return;
    }
    // takehit comes first so that a press without lives is still used up instead of firing later.
    if (takehit(hud.button_restart) && lives > 0) {
        state.gameover = gamestate::playing;
        control.modtrackrecord('L');
        regenerate(false);
    }
    if (takehit(hud.button_nextlevel) && lives > 0) {
        state.gameover = gamestate::playing;
        // The mark must precede regenerate, which adds the next play's record and reads the level
        // number. A skip counts toward that number, so level 12 is followed by 13.
        control.modtrackrecord('S');
        regenerate(true);
    }
    // The end states wait here until the last animations have left the queue.
    if (rules.lanim.empty()) {
        if (state.gameover == gamestate::wonending) state.gameover = gamestate::won;
        if (state.gameover == gamestate::lostending) state.gameover = gamestate::lost;
    }
    if (showingunscrambled) {
        rules.tutmove();
        showingunscrambled = false;
        publish();
        return;
    }
    recalc();
    if (state.gameover != gamestate::playing) {
        // Taps made outside play are dropped, or they would hit the next level.
        input.tapatlist.clear();
    } else {
        if (input.tapatlist.empty() && rules.mahit > 0) {  // a drag carries the selected cube
            const int k = cp2i(input.dragposscreen);
            // Without the comparison with mahit, a resting finger would tap the selected cube
            // again every frame.
            if (k > 0 && k != rules.mahit) handletap(k);
        }
        // The end check has already run, so a winning or last move made here is noticed in the
        // next frame.
        while (!input.tapatlist.empty()) {
            const ctapat tap = input.tapatlist.front();
            input.tapatlist.pop_front();
            const int k = cp2i(tap.screenpos);
            if (k > 0) handletap(k);
        }
    }
    myanimator();
    placecamera();
    state.strtopright.clear();
    state.strtopleft.clear();
    publish();
}

void MoxCController::handletap(int k) {
    rules.doanim = true;
    // moves must rise before matchit, whose pipe pass looks for cells stamped with moves - 1. The
    // settle pass runs even when the tap made no move.
    if (rules.reallyhit(k)) rules.moves++;
    rules.matchit();
}

void MoxCController::placecamera() {
    control.rig.originalFOV = 53;
    control.rig.mcamo.setPosition({0, 0, -5});
    control.rig.mcamo.setRotation(Quat{1, 0, 0, 0});
    const float w = static_cast<float>(rules.s.blocksw), h = static_cast<float>(rules.s.blocksh);
    // Before a board exists 5 stands in for its width and height. With a brickheight of 0.45 the
    // last value is 4.775, reaching from the camera at z -5 to z -0.225.
    control.rig.lookat = {w < 1 ? 5 : w, h < 1 ? 5 : h, 5 - rules.brickheight / 2};
}

int MoxCController::cp2i(Vec2 cp) const {
    if (!plane) return 0;
    const auto hit =
        raycastFromCamera(control.services().scene, control.rig.mcamo, cp, kUnlimitedDistance, CameraRig::kWorldMask);
    // Anything else in front of the plate blocks the tap.
    if (!hit || !(hit->object == plane)) return 0;
    const int w = rules.s.blocksw, h = rules.s.blocksh;
    // The board is centred on the origin with rows counted downward. On a 4 x 4 board a hit at
    // (-0.5, 1.2) gives column 1, row 0 and so cell 2.
    const int col = static_cast<int>(w / 2.0f + hit->point.x);  // truncated toward zero
    const int row = static_cast<int>(h / 2.0f - hit->point.y);
    if (col < 0 || row < 0 || col >= w || row >= h) return 0;
    return col + row * w + 1;
}

Vec2 MoxCController::cellscreen(int i) const {
    const Vec3 world{rules.getrfloatxof(i), rules.getrfloatyof(i), 0};
    const Vec3 p = control.services().scene.worldToScreenPoint(control.rig.mcamo, world);
    return {p.x, p.y};
}

void MoxCController::regenerate(bool reallynew) {
    // Queued animations hold handles to tiles that a rebuild destroys, so they go first.
    rules.lanim.clear();
    reallyplaying = false;
    recalcandreport();
    control.addtrackrecord('A');
    Progress& progress = control.progress;
    progress.lives = std::max(progress.lives - 1, 0);  // never below 0, even when two buttons act in one frame
    updatestuff();
    rules.nowg = clocks.nowg;
    readrecord();  // the move limit of a retry too follows the record as it stands now
    if (reallynew) {
        // Scrambling uses the same move primitives as play, so animations stay off until the tiles
        // exist and the reveal is queued.
        rules.doanim = false;
        rules.reallypopulate();
        makeplane();
        fillobj();
        rules.doanim = true;
        rules.thawit();
        // Levelling the animation ends makes the settle turns wait for the whole reveal; the
        // second call does the same for the first tap.
        rules.STOPhammertime();
        rules.matchit();
        // Saved after the settle pass, so a retry starts from the settled board.
        saveit();
        rules.STOPhammertime();
        rules.setmaxmoves();
    } else {
        restoreit();
        rules.suhit = rules.mahit = 0;  // a retry starts with nothing selected
        rules.activatedtile = 0;
        rules.setmaxmoves();
        rules.doanim = true;
        rules.thawit();
        rules.STOPhammertime();
        rules.matchit();
        rules.STOPhammertime();
        rules.moves = 0;
        state.gameover = gamestate::playing;
    }
    showingunscrambled = true;
    reallyplaying = true;
    publish();
}

void MoxCController::recalc() {
    if (!reallyplaying || state.gameover != gamestate::playing) return;
    // The win is tested before the limit, so solving the board with the last move wins. It returns
    // the life charged at the start, and leaving the playing state keeps this from happening
    // twice.
    if (rules.iswon()) {
        control.progress.lives += 1;
        control.modtrackrecord('W');
        updatestuff();
        state.gameover = gamestate::wonending;
        if (hud.button_share) hud.button_share->attention(now(), 3);
        if (rules.intutorial) {
            rules.didtutorial = 1;
            control.setlocalint("didtutorial", 1);
        }
        recalcandreport();
        return;
    }
    // Several taps can be handled between two checks, so moves may already be past the limit.
    if (rules.moves_enabled && rules.moves >= rules.moves_max) {
        state.gameover = gamestate::lostending;
        control.modtrackrecord('L');
        recalcandreport();
    }
}

std::string MoxCController::text_gameover() {
    std::string t = "GAME OVER";
    if (rules.flipunfinished >= 1) {
        t += '\n';
        t += plural(rules.flipunfinished, "reversed tile");
        t += " left";
    }
    t += "\ntry again or skip";
    return t;
}

std::string MoxCController::text_won() {
    std::string t = "YOU WON";
    const int left = rules.moves_max - rules.moves;
    // With 12 moves allowed and 11 made this adds "1 move left"; with none left the line is
    // omitted.
    if (rules.moves_enabled && left >= 1) {
        t += '\n';
        t += plural(left, "move");
        t += " left";
    }
    control.recalcstats();
    const PlayRecord& record = control.progress.record;
    if (record.winarow >= 2) {
        t += '\n';
        t += std::to_string(record.winarow);
        t += " wins in a row!";
    }
    t += "\n\nWins last 100 plays:";
    t += std::to_string(record.W.n100);
    if (control.is_shareable()) t += "\nShare your success\nwith your friends";
    zvdebug("GAMEWONTEXT" + t);
    return t;
}

std::string MoxCController::getshareamp() {
    // With trackLevel at 4 this gives "&l=5", or "&l=6" once gameover is above 0.
    return "&l=" + std::to_string(control.progress.record.trackLevel() + 1 + (state.gameover > 0 ? 1 : 0));
}

}  // namespace mg::puzzle
