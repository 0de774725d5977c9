/*
 * Reads and writes op.dat as three items: call sign, record drive, sound mode. Nothing in the file
 * labels them, so both functions must keep the same order.
 */
#include "core/operator_file.h"

#include "core/core_state.h"
#include "core/data_file.h"
#include "platform/platform.h"

void readOperatorFile(CoreState& s) {
    platform::openInput("op.dat");
    s.operatorCall = platform::readItem();
    s.recordDrive = platform::readItem();
    s.soundMode = static_cast<int>(readDataNumber("op.dat", "line 3, sound mode"));
    platform::close();
}

void writeOperatorFile(const std::string& call, const std::string& drive, int soundMode) {
    platform::openOutput("op.dat");
    platform::writeLine({call});
    platform::writeLine({drive});
    platform::writeLine({double(soundMode)});
    platform::close();
}
