// What the benchmark reads of the machine and of the process: the processor, memory, the GL driver's shader cache,
// and the real program run in a window of its own.
#pragma once

#include <filesystem>
#include <string>

namespace mg {

/// The processor's model name, as the kernel reports it.
std::string cpuModel();
/// "N cores".
std::string coreCount();

/// Starts a new peak of the process's resident memory from what it holds now.
void resetPeakMemory();
/// The process's peak resident memory since the start or the last reset, in MB.
double peakMemoryMb();
/// The process's resident memory now, in MB.
double residentMemoryMb();

/// Regular files below a folder; 0 when there is none.
long filesUnder(const std::filesystem::path& folder);

/// The real program's own figures.
struct ProgramFigures {
    std::string summary;  ///< one line: launch to the collection, CPU while minimised, stripped size
};
/// Runs the real program in a window on a virtual X screen (when Xvfb and xdotool are there) and strips a copy.
ProgramFigures measureProgram();

}  // namespace mg
