// The environment the program was started with. The program sets a few variables for the libraries it drives (the
// GL driver's count of drawing threads, the sound library's log level); the programs it starts, the link opener
// and the browser that one starts, are given the environment as it was before that.
#pragma once

#include <string>
#include <vector>

namespace mg {

/// The environment as "NAME=value" texts, as it stood at the first call: the program makes that call before it
/// sets any variable of its own (leaveACoreToTheProgram does).
const std::vector<std::string>& startEnvironment();

}  // namespace mg
