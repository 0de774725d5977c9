// The serial key's library linked with nothing but what it names itself: a program that uses
// only the serial key builds, and the key's failure reaches it as the platform's error.
#include <gtest/gtest.h>

#include <string>

#include "platform/run.h"
#include "platform/serial/serial_key.h"

namespace {

TEST(SerialKeyAlone, AMissingDeviceIsAnErrorNamingIt) {
    try {
        machine::SerialKey key(
            "/dev/velk-no-such-port", [] { return 0.0; }, [] {});
        FAIL() << "the missing device was opened";
    } catch (const platform::FatalError& e) {
        EXPECT_NE(std::string(e.what()).find("/dev/velk-no-such-port"), std::string::npos) << e.what();
    }
}

}  // namespace
