// The page's program lies at the root of its packed files, the shipped data beside it.
#include "platform/sdl/program_dir.h"

namespace machine {

std::filesystem::path programDirectory() { return "/"; }

}  // namespace machine
