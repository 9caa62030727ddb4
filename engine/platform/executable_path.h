#pragma once
// Where the running program's file is, so that what ships beside it (the
// level files) is found wherever it was installed.
#include <filesystem>

namespace korvo {

/// The folder of the running executable; empty when the system does not say.
std::filesystem::path ExecutableDirectory();

}  // namespace korvo
