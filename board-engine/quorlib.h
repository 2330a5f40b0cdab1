// The board engine's two C entries. A client loads libquorlib.so by name and binds them one by one; nothing else
// is exported. The protocol they carry is described in docs/board_engine_protocol.md.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

/// A message from the engine to its client: one line of text, valid only during the call. For "create" the
/// client answers the id it gave the new piece; for every other message 0.
typedef int (*quor_callback)(const char* message);

/// Carries out one command line. Messages go to the registered callback while this call runs, on the caller's
/// thread. Returns 0 when the command was carried out, 1 when it is valid but has nothing to do now (a touch
/// while the board moves, a "happen" with nothing pending), -1 when it is unknown or malformed (the engine's
/// state is then unchanged), -2 when called from inside the callback.
int topel(const char* line);

/// Sets the callback that receives every message from now on; null drops messages (and "create" gets id 0).
void registercallback(quor_callback callback);

#ifdef __cplusplus
}
#endif
