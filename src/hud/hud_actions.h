// What the HUD asks of the running game: the few actions and values it cannot take from the game state record.
// The game base class implements it.
#pragma once

#include <string>

namespace mg {

class HudActions {
public:
    virtual ~HudActions() = default;

    /// Keeps drawing for at least `seconds` more of engine time (the HUD is still moving).
    virtual void happenmore(double seconds) = 0;
    /// The running game's catalogue name; empty for a game missing from the catalogue.
    virtual std::string thisgamename() = 0;
    /// The running game was started for a preview, outside any collection.
    virtual bool ispreview() = 0;
    /// Writes one line of the developer's debug log (only while it is on).
    virtual void zvdebug(const std::string& line) = 0;
};

}  // namespace mg
