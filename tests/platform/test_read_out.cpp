// How a read-out is parted for the speech service: what is spelt and what is said as words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/speech/speech_dispatcher.h"

namespace {

// Checks how a read-out is cut into spelt and spoken parts, and the markup made for the speech
// service. `marked` joins the parts back into one string with square brackets round the spelt
// ones, so a single comparison covers both the text and the places where it is cut.
std::string marked(const std::vector<machine::ReadOutPart>& parts) {
    std::string text;
    // Only spelt parts leave a mark, so two spoken parts side by side look like one in the joined
    // string.
    for (const auto& part : parts) text += part.spelt ? "[" + part.utf8Text + "]" : part.utf8Text;
    return text;
}

TEST(ReadOutParts, CallSignsAndAbbreviationsAreSpeltAndWordsSaid) {
    const struct {
        const char* text;
        const char* parts;
    } cases[] = {
        {"LU5DBP in QSO, Argentina", "[LU5DBP] in [QSO], Argentina"},
        {"Your last over: LU5DBP DE JA1ABC K", "Your last over: [LU5DBP] [DE] [JA1ABC] [K]"},
        {"Play on this date and hour? (Y/N)", "Play on this date and hour? ([Y/N])"},
        {"14 MHz band, 14.035 MHz, 10:15 JST.", "14 MHz band, 14.035 MHz, 10:15 [JST]."},
        {"UR RST 5NN", "[UR] [RST] [5NN]"},
        {"j", "[j]"},
        {"Press a key", "Press a key"},
        {"E E (. .) ends your over", "[E] [E] (. .) ends your over"},
        {"keypad 0, F1 / F2", "keypad 0, [F1] / [F2]"},
        {"JH1XYZ/1", "[JH1XYZ/1]"},
        {"14 MHz バンド、日本時間", "14 MHz バンド、日本時間"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(marked(machine::readOutParts(c.text)), c.parts) << c.text;
}

TEST(ReadOutParts, TheSpeechServiceGetsSpeltSignsAndEscapedText) {
    // The angle brackets and the ampersand of the text must come out as entities, or they would be
    // read as markup.
    EXPECT_EQ(machine::speechMarkup("QRZ? <AR> & 73"),
              "<speak><say-as interpret-as=\"characters\">QRZ</say-as>? &lt;<say-as "
              "interpret-as=\"characters\">AR</say-as>&gt; &amp; 73</speak>");
}

}  // namespace
