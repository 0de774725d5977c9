// Reading a decimal number: the same results as std::from_chars of the standard library,
// which some C++ libraries lack for floating-point numbers; and writing one as std::to_chars does.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/text.h"

namespace {

// These tests pass the same input to the platform function and to the standard library's
// conversion and compare the two results, so the library in use is the reference. byFromChars is
// the reference for reading and reduces its possible failures to an empty optional; byToChars is
// the reference for writing. Read values are compared for presence, value and sign, written ones
// as whole strings. The one test with fixed numbers checks where reading stops.
std::optional<double> byFromChars(const std::string& text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // All three conditions are needed. from_chars accepts a leading part, so "1.2.3" ends after
    // "1.2" without an error; "1e309" reports out of range; "inf" is read whole without an error
    // and is only caught by isfinite.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

TEST(DecimalValue, TakesWhatFromCharsTakesWithTheSameBits) {
    // Among the edge values, 9007199254740993 is 2^53 + 1, halfway between two doubles, and goes
    // to the even one, 9007199254740992. 1.7976931348623159e308 rounds past the largest double,
    // while 0e99999 is plain zero in spite of its exponent.
    const char* const cases[] = {"0", "-0", "5", "-5", "51.5", ".5", "5.", "-.5", "007", "0.1",
                                 "0.30000000000000004", "123456789012345678901234567890", "1e5", "1E5",
                                 "1e+5", "1e-5", "-2.5E-3", "1.7976931348623157e308",
                                 "1.7976931348623159e308", "1e309", "-1e309", "2.2250738585072014e-308",
                                 "4.9e-324", "2e-324", "1e-400", "0e-400", "0e99999", "0.000",
                                 "9007199254740993", "2.5000000000000001",
                                 // not numbers, or not wholly
                                 "", "-", "+5", ".", "-.", "..5", "5..", "1.2.3", "e5", "1e", "1e+", "1e-",
                                 "5 ", " 5", "5x", "0x10", "1,5", "inf", "-inf", "infinity", "nan", "NaN",
                                 "1d5", "--5", "5-"};
    for (const std::string text : cases) {
        const std::optional<double> expected = byFromChars(text);
        const std::optional<double> got = platform::decimalValue(text);
        // This has to be an ASSERT: the lines below dereference got, which is undefined when it is
        // empty.
        ASSERT_EQ(got.has_value(), expected.has_value()) << '"' << text << '"';
        if (!expected) continue;
        EXPECT_EQ(*got, *expected) << '"' << text << '"';
        // -0.0 == 0.0 holds, so only the sign bit tells "-0" from "0".
        EXPECT_EQ(std::signbit(*got), std::signbit(*expected)) << '"' << text << '"';
    }
}

TEST(DecimalValue, ReadsOnlyTheTextItIsGiven) {
    const std::string line = "12.5,7";
    EXPECT_EQ(platform::decimalValue(std::string_view(line).substr(0, 4)), 12.5);
    // The view covers "12." while the next character in memory is 5. Reading past the view's
    // length would give 12.5.
    EXPECT_EQ(platform::decimalValue(std::string_view(line).substr(0, 3)), 12.0);
    EXPECT_EQ(platform::decimalValue(std::string_view(line).substr(5)), 7.0);
}

}  // namespace

namespace {

std::string byToChars(double value) {
    char text[64];
    // to_chars writes no terminating zero, so the string's length comes from result.ptr. The
    // shortest form of a double needs at most 24 characters, which fits the buffer.
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

TEST(ShortestDecimal, WritesWhatToCharsWrites) {
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1,
                                  -1,
                                  0.5,
                                  0.1,
                                  0.3,
                                  0.1 + 0.2,
                                  1.0 / 3,
                                  2.0 / 3,
                                  20,
                                  20.5,
                                  1500,
                                  1e-7,
                                  1.5e20,
                                  1e21,
                                  1e22,
                                  1e23,
                                  123456789012345680.0,
                                  1e15,
                                  1e16,
                                  1e17,
                                  9007199254740993.0,
                                  5e-324,
                                  2.2250738585072014e-308,
                                  1.7976931348623157e308,
                                  0.001,
                                  0.0001,
                                  0.00001,
                                  123.456,
                                  1234567.0,
                                  12345678.5,
                                  0.000123,
                                  100,
                                  1e100,
                                  12e-5};
    // These are all the powers of two a double can hold, from the smallest subnormal to 2^1023. At
    // a power of two the gap to the next lower double is usually half the gap above, a special
    // case when looking for the shortest digits.
    for (int k = -1074; k <= 1023; ++k) values.push_back(std::ldexp(1.0, k));
    std::mt19937_64 generator(25);
    std::uniform_int_distribution<std::uint64_t> bits;
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t b = bits(generator);
        double value = 0;
        // Copying random bits spreads the values over the whole range of exponents, which a
        // uniform choice of numbers would not.
        std::memcpy(&value, &b, sizeof value);
        if (std::isfinite(value)) values.push_back(value);
    }
    // Values such as timers and speeds: a few decimals.
    for (int i = 0; i < 20000; ++i) values.push_back(static_cast<double>(bits(generator) % 100000000) / 1000);
    // The ASSERT ends the test at the first difference instead of reporting up to some 40,000 of
    // them.
    for (const double value : values) ASSERT_EQ(platform::shortestDecimal(value), byToChars(value)) << value;
}

}  // namespace
