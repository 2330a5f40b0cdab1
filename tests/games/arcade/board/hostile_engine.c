/* A board engine library that misbehaves on purpose, built as libquorlib.so in a folder of its own. The variable
 * HOSTILE_ENGINE, read at every command, picks how:
 *   silent      carries out nothing and sends no message, ever
 *   garbage     answers with messages of the wrong shape: rubbish numbers, unknown words, binary bytes
 *   huge        answers with messages of several megabytes
 *   flood       answers every turn with a hundred new pieces and asks for the next turn at once
 *   neverready  deals a board, says it is busy and never says it is ready
 *   farfuture   places and moves pieces at the edge of the float range and asks for a turn that never comes
 * Unset or unknown, it behaves as "silent". */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define EXPORT __attribute__((visibility("default")))

typedef int (*quor_callback)(const char* message);

static quor_callback callback;

static int say(const char* message) { return callback ? callback(message) : 0; }

static int starts(const char* line, const char* word) { return strncmp(line, word, strlen(word)) == 0; }

static const char* mode(void) {
    const char* m = getenv("HOSTILE_ENGINE");
    return m ? m : "silent";
}

/* A message of `size` bytes: `head`, then `fill` repeated. */
static void sayhuge(const char* head, char fill, size_t size) {
    char* text = malloc(size + 1);
    if (!text) return;
    size_t n = strlen(head);
    memcpy(text, head, n);
    memset(text + n, fill, size - n);
    text[size] = '\0';
    say(text);
    free(text);
}

static void garbage(void) {
    static const char* const lines[] = {
        "killsprites",
        "create",
        "create \x01\x02\xff\xfe",
        "create a|",
        "create zz",
        "create a.",
        "put",
        "put 1",
        "put 1 abc def",
        "put 2 nan -nan",
        "put 3 1e39 -1e39",
        "put 999999999999999999999 1 1",
        "put -1 2 2",
        "put 4 0x10 1e-45",
        "at",
        "at x",
        "at 0 0 1 move",
        "at 0 nan inf move 1 1 1 1 1",
        "at 0 -5 -3 usermove 2 w 1 1 2 2 3 3 4 4",
        "at 0 1 1 pocus 3 w 1 1 2 2 q q q q q q 5 5 6 6",
        "at 0 0 0 transform 1",
        "at 0 0 0 transform 1 \xc3",
        "at 0 0 1 away 999",
        "at 0 0 1 hocus 2 w",
        "at 0 0 1 userfail 3",
        "at 0 1 1 sound 1 boom",
        "at 0 0 1 \x7f\x80",
        "happ",
        "happ nan",
        "happ -1e30",
        "\t\t",
        "ready ready ready",
        "READY",
        "ready",
    };
    for (size_t i = 0; i < sizeof lines / sizeof lines[0]; ++i) say(lines[i]);
}

static void flood(void) {
    char line[96];
    say("killsprites");
    for (int i = 0; i < 120; ++i) {
        snprintf(line, sizeof line, "create %c%c", "abcdefg^#!o"[i % 11], ".|-+'"[i % 5]);
        int id = say(line);
        snprintf(line, sizeof line, "put %d %d %d", id, i % 9, (i / 9) % 9);
        say(line);
        snprintf(line, sizeof line, "at 0 0 3 move %d %d %d %d %d", id, i % 9, 0, (i + 3) % 9, 8);
        say(line);
    }
    say("happ 0");
}

static void farfuture(void) {
    char line[160];
    say("killsprites");
    for (int i = 0; i < 12; ++i) {
        snprintf(line, sizeof line, "create %c.", "abcdef"[i % 6]);
        int id = say(line);
        snprintf(line, sizeof line, "put %d %s %s", id, i % 2 ? "3.4e38" : "-3.4e38", i % 3 ? "3.4e38" : "1");
        say(line);
        snprintf(line, sizeof line, "at 0 3e38 3e38 move %d 3.4e38 -3.4e38 -3.4e38 3.4e38 1e38 1e38", id);
        say(line);
        snprintf(line, sizeof line, "at 0 -3e38 1e-40 hocus %d w 1 1 -3.4e38 3.4e38", id);
        say(line);
    }
    say("happ 3e38");
}

static void deal(int busy) {
    char line[64];
    say("killsprites");
    for (int i = 0; i < 81; ++i) {
        int id = say(i % 2 ? "create b." : "create c|");
        snprintf(line, sizeof line, "put %d %d %d", id, i % 9, i / 9);
        say(line);
    }
    if (busy) say("happ 1");
}

EXPORT void registercallback(quor_callback c) { callback = c; }

EXPORT int topel(const char* line) {
    const char* m = mode();
    if (!line) return -1;
    int turn = starts(line, "gload") || starts(line, "happen") || starts(line, "user");
    if (!turn) return 0;
    if (strcmp(m, "garbage") == 0) {
        garbage();
    } else if (strcmp(m, "huge") == 0) {
        if (starts(line, "user")) return 0;
        sayhuge("create a", '.', 1 << 20);
        sayhuge("put 1 1", '0', 4 << 20);
        sayhuge("at 0 0 1 move 1 ", '9', 2 << 20);
        sayhuge("", 'x', 8 << 20);
        sayhuge("happ 1", ' ', 1 << 20);
    } else if (strcmp(m, "flood") == 0) {
        if (!starts(line, "user")) flood();
    } else if (strcmp(m, "neverready") == 0) {
        if (starts(line, "gload")) deal(1);
        if (starts(line, "happen")) say("happ 1");
    } else if (strcmp(m, "farfuture") == 0) {
        if (starts(line, "gload")) farfuture();
    }
    return 0;
}
