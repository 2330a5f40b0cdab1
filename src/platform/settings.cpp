/*
 * Turns a JSON file of settings into a Settings value or a one-line error. loadSettings picks the
 * file, reads it up to a size limit and hands the text to parseSettings, which looks up each key
 * in kKeys and lets apply check and store its value. The first problem ends the parse, and the
 * result then carries plain defaults. The lists and ranges in the messages come from the same
 * table as the checks, so the two stay in step.
 */
#include "platform/settings.h"

#include "platform/plain_file.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>

namespace mg {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr std::size_t kMaxFileBytes = 1 << 20;  // a settings file is a few lines; this stops /dev/zero

/// What a key accepts.
enum class Kind {
    text,  ///< a string; null is the same as absent
    host,  ///< host or host:port; null is the same as absent
    file,  ///< a readable file, relative to the settings file's folder; null is the same as absent
    whole  ///< an integer from `lo` to `hi`
};

// One row of the table. `kind` decides which member pointer apply follows, so that one must be
// set: `number` for whole, `text` for the other three. `lo` and `hi` are inclusive and matter only
// for whole.
struct Key {
    const char* name;
    Kind kind;
    std::string Settings::*text = nullptr;
    int Settings::*number = nullptr;
    int lo = INT_MIN;
    int hi = INT_MAX;
};

// A new setting needs a row here, or parseSettings refuses its key as unknown.
const Key kKeys[] = {
    {.name = "service_host", .kind = Kind::host, .text = &Settings::service_host},
    {.name = "ca_file", .kind = Kind::file, .text = &Settings::ca_file},
    {.name = "share_multiplier", .kind = Kind::whole, .number = &Settings::share_multiplier},
    {.name = "package_prefix", .kind = Kind::text, .text = &Settings::package_prefix},
    {.name = "ad_publisher_key", .kind = Kind::text, .text = &Settings::ad_publisher_key},
    {.name = "banner_width", .kind = Kind::whole, .number = &Settings::banner_width, .lo = 0},
    {.name = "banner_height", .kind = Kind::whole, .number = &Settings::banner_height, .lo = 0},
    {.name = "debug_pattern", .kind = Kind::whole, .number = &Settings::debug_pattern, .lo = 1, .hi = 255},
};

std::string acceptedKeys() {
    std::string names;
    for (const Key& key : kKeys) names += (names.empty() ? "" : ", ") + std::string(key.name);
    return names;
}

// Words the range by which bounds were narrowed: share_multiplier gives "a whole number",
// banner_width "a whole number, 0 or more", debug_pattern "a whole number from 1 to 255".
std::string wholeNumber(const Key& key) {
    if (key.lo == INT_MIN && key.hi == INT_MAX) return "a whole number";
    if (key.hi == INT_MAX) return fmt::format("a whole number, {} or more", key.lo);
    return fmt::format("a whole number from {} to {}", key.lo, key.hi);
}

/// "a string", "an array": the JSON type of a value, never the value itself (it may be the publisher key).
std::string typeOf(const json& value) {
    // type_name() says "number" for integers and fractions alike, which would give the useless
    // message "must be a whole number, not a number".
    if (value.is_number_float()) return "a fractional number";
    std::string name = value.type_name();
    return (name == "array" || name == "object" ? "an " : "a ") + name;
}

/// Whether `host` is a host name or address with an optional port: "example.org", "10.0.0.2:8443", "[::1]:443".
bool validHost(std::string_view host) {
    std::string_view name = host, port;
    if (host.starts_with('[')) {
        auto end = host.find(']');
        // Refuses a bracket that is never closed, and "[]", where the closing one is at index 1.
        if (end == std::string_view::npos || end == 1) return false;
        name = host.substr(1, end - 1);
        if (name.find_first_not_of("0123456789abcdefABCDEF:.") != std::string_view::npos) return false;
        std::string_view rest = host.substr(end + 1);
        if (!rest.empty() && !rest.starts_with(':')) return false;
        if (!rest.empty()) port = rest.substr(1);
        // "[::1]:" would leave `port` empty, which further down means that no port was given.
        if (rest == ":") return false;
    } else {
        auto colon = host.find(':');
        if (colon != std::string_view::npos) {
            name = host.substr(0, colon);
            port = host.substr(colon + 1);
            if (port.empty()) return false;
        }
        if (name.empty() ||
            name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-_") !=
                std::string_view::npos)
            return false;
    }
    if (port.empty()) return true;
    // Five digits at most keep the number at 99999 or below, so atoi cannot overflow; the range
    // check then drops 0 and 65536 upwards.
    if (port.size() > 5 || port.find_first_not_of("0123456789") != std::string_view::npos) return false;
    // atoi needs a terminated string, which a view into the middle of a text does not promise.
    int number = std::atoi(std::string(port).c_str());
    return number >= 1 && number <= 65535;
}

/// Why `file` cannot serve as a file of settings' data, or nothing when it is a regular file this process can read.
/// It is opened without waiting: a FIFO, or a device that answers only once something happens, would otherwise
/// hold up the start for ever.
std::string unreadableFile(const fs::path& file) {
    const PlainFile opened = PlainFile::open(file, O_RDONLY);
    if (opened.ok()) return {};
    if (opened.systemError() != 0) return "not a file that can be read";
    return "not a regular file: " + opened.error();
}

/// Applies one key's value, or says why it cannot.
std::string apply(const Key& key, const json& value, const fs::path& folder, Settings& settings) {
    if (key.kind == Kind::whole) {
        if (!value.is_number_integer())
            return fmt::format("\"{}\" must be {}, not {}", key.name, wholeNumber(key), typeOf(value));
        // The unsigned value is compared before any conversion to a signed type:
        // 18446744073709551615 read as int64_t would become -1 and pass for a key without a lower
        // bound.
        bool tooBig = value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(INT_MAX);
        bool inRange = !tooBig && value.get<int64_t>() >= key.lo && value.get<int64_t>() <= key.hi;
        if (!inRange) return fmt::format("\"{}\" must be {}, not {}", key.name, wholeNumber(key), value.dump());
        settings.*key.number = value.get<int>();
        return {};
    }
    // Whole numbers were dealt with above, so null is an error for them; for the other kinds the
    // default stays.
    if (value.is_null()) return {};  // the same as leaving the key out
    if (!value.is_string()) return fmt::format("\"{}\" must be a string, not {}", key.name, typeOf(value));
    std::string text = value.get<std::string>();
    if (key.kind == Kind::host && !text.empty() && !validHost(text))
        return fmt::format(
            "\"{}\" must be a host or host:port, such as \"example.org\" or \"example.org:8443\" (no scheme or path), "
            "not {}",
            key.name, json(text).dump());
    if (key.kind == Kind::file && !text.empty()) {
        fs::path file = fs::path(text).is_absolute() ? fs::path(text) : folder / text;
        if (std::string why = unreadableFile(file); !why.empty())
            return fmt::format("\"{}\" names {}, which is {}", key.name, file.string(), why);
        // The joined path is stored, not the text as written: "ca.pem" with the folder /home/p/mg
        // becomes /home/p/mg/ca.pem.
        text = file.string();
    }
    // An empty string skips the host and file checks and is stored, so unlike null it replaces a
    // default such as that of package_prefix.
    settings.*key.text = text;
    return {};
}

/// nlohmann's message without its tag and without the text it last read, which may be the publisher key.
std::string jsonProblem(const json::parse_error& e) {
    std::string what = e.what();
    if (auto tag = what.find("] "); what.starts_with("[json.exception") && tag != std::string::npos)
        what = what.substr(tag + 2);
    if (auto read = what.find("; last read"); read != std::string::npos) what.resize(read);
    // Line breaks become spaces because the error must stay on one line.
    for (char& c : what)
        if (c == '\n' || c == '\r') c = ' ';
    return what;
}

}  // namespace

fs::path defaultSettingsFile() {
    // A relative XDG_CONFIG_HOME is ignored, and the search goes on with the home folder.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/')
        return fs::path(xdg) / "minigames/config.json";
    const char* home = std::getenv("HOME");
    // An unset or empty HOME falls back to the user's entry in the password database; without one
    // the path stays empty.
    if (!home || !home[0]) {
        const passwd* user = getpwuid(getuid());
        home = user ? user->pw_dir : nullptr;
    }
    if (!home || !home[0]) return {};
    return fs::path(home) / ".config/minigames/config.json";
}

SettingsResult parseSettings(std::string_view text, std::string_view source, const fs::path& folder) {
    SettingsResult result;
    json document;
    try {
        document = json::parse(text);
    } catch (const json::parse_error& e) {
        result.error = fmt::format(
            "{}: not valid JSON ({}); accepted: one JSON object, such as "
            "{{\"service_host\": \"example.org\"}}",
            source, jsonProblem(e));
        return result;
    }
    if (!document.is_object()) {
        result.error = fmt::format("{}: the settings must be one JSON object, not {}; accepted keys: {}", source,
                                   typeOf(document), acceptedKeys());
        return result;
    }
    // Filled on the side and copied to the result only after the last key, so an error never
    // returns half-applied settings.
    Settings settings;
    // The json object keeps its keys sorted, so with several mistakes the one reported is the
    // first by key name, not by place in the file.
    for (const auto& [name, value] : document.items()) {
        const Key* key = nullptr;
        for (const Key& k : kKeys)
            if (name == k.name) key = &k;
        if (!key) {
            // dump() puts the name in quotes and escapes control characters, so a key holding a
            // line break cannot split the message.
            result.error =
                fmt::format("{}: unknown key {}; accepted keys: {}", source, json(name).dump(), acceptedKeys());
            return result;
        }
        if (std::string problem = apply(*key, value, folder, settings); !problem.empty()) {
            result.error = fmt::format("{}: {}", source, problem);
            return result;
        }
    }
    result.settings = settings;
    return result;
}

SettingsResult loadSettings(const fs::path& given) {
    fs::path file = given.empty() ? defaultSettingsFile() : given;
    SettingsResult result;
    // No home folder is known, which is no error: the defaults are returned.
    if (file.empty()) return result;
    std::error_code ec;
    if (given.empty() && !fs::exists(file, ec)) return result;  // the default file is optional
    auto cannotRead = [&](const std::string& why) {
        result.error =
            fmt::format("cannot read the settings file {}: {}; accepted: a JSON file of settings", file.string(), why);
        return result;
    };
    PlainFile in = PlainFile::open(file, O_RDONLY);
    if (!in.ok()) return cannotRead(in.error());
    // One byte more than the limit tells a full file from one too large: 1048576 bytes pass, while
    // a read that reaches 1048577 is refused.
    std::string text(kMaxFileBytes + 1, '\0');
    std::size_t size = 0;
    // read() may return less than asked, so the loop goes on until the end of the file or a full
    // buffer; a call interrupted by a signal is repeated.
    while (size < text.size()) {
        ssize_t got = ::read(in.fd(), text.data() + size, text.size() - size);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return cannotRead(std::strerror(errno));
        if (got == 0) break;
        size += static_cast<std::size_t>(got);
    }
    text.resize(size);
    if (text.size() > kMaxFileBytes) return cannotRead("it is larger than 1 MiB");
    return parseSettings(text, file.string(), file.parent_path());
}

// Empty values are printed as what they mean, "none" or "system", so no field in the log line
// looks cut off.
std::string describeSettings(const Settings& s) {
    return fmt::format(
        "settings: service_host={} ca_file={} share_multiplier={} package_prefix={} ad_publisher_key={} "
        "banner={}x{} debug_pattern={}",
        s.service_host.empty() ? "none" : s.service_host, s.ca_file.empty() ? "system" : s.ca_file, s.share_multiplier,
        s.package_prefix, s.ad_publisher_key.empty() ? "none" : "set", s.banner_width, s.banner_height,
        s.debug_pattern);
}

}  // namespace mg
