// SIGINT and SIGTERM end the run cleanly: they only raise a flag that the frame loop and the test rig look at.
#pragma once

namespace mg {

/// Installs the handlers; call before the window opens, so that SDL leaves the signals to us.
void installQuitSignals();
/// A quit signal has arrived.
bool quitSignalled();

}  // namespace mg
