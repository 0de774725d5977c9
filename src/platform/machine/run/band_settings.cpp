// The band conditions chosen for the run, set by the application and read by the game.
#include "platform/machine/machine.h"
#include "platform/run.h"

namespace machine {
namespace {

platform::BandSettings& current() {
    static platform::BandSettings settings;
    return settings;
}

}  // namespace

void setBandSettings(const platform::BandSettings& settings) { current() = settings; }

}  // namespace machine

namespace platform {

const BandSettings& bandSettings() { return machine::current(); }

}  // namespace platform
