// Where the running program's file is, so that it can find what was installed beside it.
#pragma once

#include <filesystem>

namespace machine {

// The directory of the running program's file, links resolved; empty when the system does
// not tell.
std::filesystem::path programDirectory();

}  // namespace machine
