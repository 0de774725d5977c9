// op.dat read at start-up: its three items, and a sound mode that is no number.
#include <gtest/gtest.h>

#include <memory>

#include "logbook/operator_file.h"
#include "state/core_state.h"
#include "support/test_machine.h"

namespace {

TEST(OperatorFile, ReadsCallDriveAndSoundMode) {
    TestMachine machine;
    auto s = std::make_unique<CoreState>();
    // The sound mode sits between spaces, as in the record files the game writes, and must still
    // read as 1.
    machine.writeFile("op.dat", "JA1ABC\r\na\r\n 1 \r\n");
    // An empty message means the read ran to its end; otherwise the fields below prove nothing,
    // hence ASSERT.
    ASSERT_EQ(fatalMessageOf([&] { readOperatorFile(*s); }), "");
    EXPECT_EQ(s->operatorCall, "JA1ABC");
    EXPECT_EQ(s->recordDrive, "a");
    EXPECT_EQ(s->soundMode, 1);
}

TEST(OperatorFile, ASoundModeThatIsNoNumberEndsTheStartUpNamingIt) {
    TestMachine machine;
    auto s = std::make_unique<CoreState>();
    // "3x" and "0x1" start with a digit, so a reader stopping at the first bad character would
    // take them as 3 and 0.
    for (const char* mode : {"abc", "3x", "0x1"}) {
        SCOPED_TRACE(mode);
        machine.writeFile("op.dat", std::string("JA1ABC\r\nc\r\n") + mode + "\r\n");
        EXPECT_EQ(fatalMessageOf([&] { readOperatorFile(*s); }), "op.dat: line 3, sound mode: not a number");
    }
}

}  // namespace
