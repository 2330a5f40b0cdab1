/*
 * Gathers figures as text or numbers from Linux's /proc files, from a walk over a folder, and from
 * a probe command whose key=value output becomes one summary line. Figures that can't be read
 * mostly turn into 0 or a phrase such as "not measured". For the peak of one stretch of work,
 * resetPeakMemory() has to run before it and peakMemoryMb() after it.
 */
#include "bench/machine.h"

#include <fmt/format.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <thread>

namespace mg {

namespace {

/// A field of /proc/self/status in kB ("VmHWM"), or 0.
double statusKb(const std::string& field) {
    // The colon makes the name match whole. For "VmHWM:   20480 kB", stod skips the blanks and
    // stops at the unit, giving 20480.
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(field + ":")) return std::stod(line.substr(field.size() + 1));
    return 0;
}

/// The key=value lines a command prints.
std::map<std::string, std::string> keyValues(const std::string& command) {
    std::map<std::string, std::string> out;
    // pclose runs on every return and waits for the command to end; its exit status is not looked
    // at.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return out;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe.get())) {
        std::string line(buffer);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        // Splits at the first '=', so "a=b=c" gives a the value "b=c". Lines without one are
        // dropped, and a repeated key keeps its last value.
        if (auto eq = line.find('='); eq != std::string::npos) out[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return out;
}

std::string quoted(const std::string& s) {
    std::string q = "'";
    // A single quote can't stand inside a single-quoted shell word, so it closes the word, adds an
    // escaped quote and reopens it: it's becomes 'it'\''s'.
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

}  // namespace

std::string cpuModel() {
    std::ifstream in("/proc/cpuinfo");
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("model name"))
            if (auto colon = line.find(':'); colon != std::string::npos) return line.substr(colon + 2);
    return "an unknown processor";
}

std::string coreCount() { return fmt::format("{} cores", std::thread::hardware_concurrency()); }

void resetPeakMemory() {
    // Writing 5 makes the kernel set VmHWM back to the present VmRSS. The stream flushes it when
    // it closes at the end of the function.
    std::ofstream out("/proc/self/clear_refs");
    out << "5";
}

double peakMemoryMb() { return statusKb("VmHWM") / 1024; }

double residentMemoryMb() { return statusKb("VmRSS") / 1024; }

long filesUnder(const std::filesystem::path& folder) {
    std::error_code ec;
    long n = 0;
    // With ec passed, a missing folder ends the loop at once instead of throwing. increment() sets
    // ec anew, so an entry whose type can't be read counts as 0 and the walk goes on.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        n += it->is_regular_file(ec);
    return n;
}

ProgramFigures measureProgram() {
    auto v = keyValues(quoted(BENCH_PROGRAM_PROBE) + " " + quoted(MINIGAMES_PROGRAM) + " 2>/dev/null");
    // Looks before it reads, since v[key] alone would add an empty entry.
    auto get = [&](const std::string& key) { return v.count(key) ? v[key] : std::string("not measured"); };
    std::string size = "not measured";
    // Decimal megabytes, unlike the memory figures' 1024: 12345678 bytes print as "12.35 MB".
    if (v.count("stripped_bytes")) size = fmt::format("{:.2f} MB", std::stod(v["stripped_bytes"]) / 1e6);
    std::string line = fmt::format("stripped {}", size);
    // The stripped size is still reported when the probe gives a reason for skipping the window.
    if (v.count("skipped")) return {line + "; no window measured: " + v["skipped"]};
    line += fmt::format(
        "; launch to the collection {} ms (median of three launches on a warm shader cache: {} ms; its main thread's "
        "CPU {} ms)",
        get("launch_ms"), get("launch_all_ms"), get("launch_cpu_ms"));
    line +=
        fmt::format("; CPU shown {}%, minimised {}% of a core", get("shown_cpu_percent"), get("minimised_cpu_percent"));
    if (v.count("minimised_by")) line += ", minimised by " + v["minimised_by"];
    return {line};
}

}  // namespace mg
