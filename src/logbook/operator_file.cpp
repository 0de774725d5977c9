#include "logbook/operator_file.h"

#include <sstream>

#include "logbook/record_name.h"
#include "platform/files.h"
#include "platform/run.h"
#include "state/core_state.h"
#include "state/data_file.h"

namespace {

// The sound mode is a 16-bit whole number, as it always was; a number beyond that range is no
// value the game can hold, the fault the old machine stopped at.
constexpr double soundModeLow = -32768;
constexpr double soundModeHigh = 32767;

int soundModeOf(double value) {
    if (!(value >= soundModeLow && value <= soundModeHigh))
        platform::fatal(platform::systemPath("op.dat") + ": line 3: the sound mode " +
                        (std::ostringstream() << value).str() + " is outside -32768..32767");
    return static_cast<int>(value);
}

}  // namespace

void readOperatorFile(CoreState& s) {
    openDataFile("op.dat");
    s.operatorCall = platform::readItem();
    // A call sign the start-up question would refuse is none: the question asks for one. The
    // template's name, which marks a first start, stays as it is.
    if (!isOperatorCall(s.operatorCall) && !isTemplateCall(s.operatorCall)) s.operatorCall.clear();
    s.recordDrive = platform::readItem();
    s.soundMode = soundModeOf(readDataNumber("op.dat", "line 3, sound mode"));
    closeDataFile();
}

void writeOperatorFile(const std::string& call, const std::string& drive, int soundMode) {
    if (platform::openOutput("op.dat") && platform::writeLine({call}) && platform::writeLine({drive}) &&
        platform::writeLine({double(soundMode)}) && platform::close())
        return;
    // A step the handler in force gave up, and told of: the output goes, op.dat stays as it was.
    (void)platform::close();
}
