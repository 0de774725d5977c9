// op.dat: who is operating and how the machine makes sound.
#pragma once

#include <string>

struct CoreState;

void readOperatorFile(CoreState& s);
void writeOperatorFile(const std::string& call, const std::string& drive, int soundMode);
