// The real game reading real Morse: calls keyed as hams key them are taken from the first over
// with the shipped record, and the menu's word-gap factor parts words at its value while the
// over still ends by silence after the same time.
#include <gtest/gtest.h>

#include <string>

#include "qso/contact_session.h"

namespace {

using qso_test::opening;

// The menu's timer settings with the word-gap factor given, the others left at their defaults.
std::string wordGapFactor(double factor) {
    return "press F9\nuntil screen \"〔６〕　タイマー手動設定\" timeout 2\npress 6\n"
           "until screen \"文字間の基準値\" timeout 2\ntype \"\\n\"\n"
           "until screen \"語間の基準値\" timeout 2\ntype \"" +
           std::to_string(factor) +
           "\\n\"\nuntil screen \"キー入力用\" timeout 2\ntype \"\\n\"\n"
           "until screen \"OP: {OP}\" timeout 2\n";
}

TEST(KeyingSessions, AReportOverWithItsKRunIntoTheLastWordIsAnsweredWithoutARepeat) {
    GameSession game("keying-report-k");
    const std::string script =
        std::string(opening) + qso_test::callTheStation +
        "morse 20 \"R R UR 599 5NNK\" wordgap 9\nuntil sent \" MY NAME IS\" timeout 40\n";
    EXPECT_EQ(game.run(script, "2026-12-20 10:15:00", ""), 0) << game.read("transcript.txt");
}

TEST(KeyingSessions, AHesitationAfterTheKOfTheOperatorsCallIsNoEndOfTheOver) {
    GameSession game("keying-call-k");
    const std::string script =
        acceptDate +
        "until screen \"あなたのコールサインを入力してください\"\ntype \"7K1ABC\\n\"\n"
        "until screen \"OP: 7K1ABC\"\nuntil sent \"{DX} !\"\nuntil quiet\n"
        "morse 20 \"{DX} DE 7 K 1ABC K\" wordgap 9\nuntil sent \"7K1ABC DE {DX}\" timeout 30\n";
    EXPECT_EQ(game.run(script, "2026-12-20 10:15:00", ""), 0) << game.read("transcript.txt");
}

TEST(KeyingSessions, ACallKeyedAsHamsKeyItIsTakenInTheFirstOver) {
    const struct {
        const char* what;
        double wpm;
        double wordGap;
        double factor;  // set in the menu first; 0 leaves the default
        const char* options;
        const char* answer;
    } cases[] = {
        {"textbook word gap of 7 dots", 20, 7, 0, "", "{OP} DE {DX}"},
        {"the long word gap of 12", 20, 12, 0, "", "{OP} DE {DX}"},
        {"a word gap of 14 with the factor set to 12", 20, 14, 12, "", "{OP} DE {DX}"},
        {"8 WPM against the shipped record's 20", 8, 7, 0, "", "{OP} DE {DX}"},
        {"40 WPM against the shipped record's 20", 40, 7, 0, "", "{OP} DE {DX}"},
        {"paddles in iambic B at 30 WPM", 30, 7, 0, "--key-mode iambic-b --keyer-wpm 30", "{OP} DE {DX}"},
        {"the classic rule runs words 7 dots apart together", 20, 7, 0, "--decoder classic", "QRZ?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameSession game("keying-call");
        std::string script = opening;
        if (c.factor > 0) script += wordGapFactor(c.factor);
        script += "until sent \"{DX} !\"\nuntil quiet\nmorse " + std::to_string(c.wpm) +
                  " \"{DX} DE {OP} K\" wordgap " + std::to_string(c.wordGap) + " jitter 10\nuntil sent \"" +
                  c.answer + "\" timeout 30\n";
        EXPECT_EQ(game.run(script, "2026-12-20 10:15:00", c.options), 0) << game.read("transcript.txt");
    }
}

TEST(KeyingSessions, EachWordGapFactorPartsWordsAtItsValueAndTheOverEndsAfterTheSameSilence) {
    for (int factor = 5; factor <= 14; ++factor) {
        SCOPED_TRACE(factor);
        GameSession game("keying-factor");
        // Nobody on the frequency: only the decoder is at work. At 18 WPM 313 dot lengths
        // of silence are 20.9 s.
        const std::string script = std::string(opening) + wordGapFactor(factor) +
                                   "press F4\nwait 0.2\npress F4\nwait 1\n" + "morse 18 \"AB CD\" wordgap " +
                                   std::to_string(factor + 1) +
                                   "\nwait 19\nmorse 18 \"R\"\nwait 1\nexpect screen \"ＡＢ  ＣＤ  Ｒ\"\n" +
                                   "wait 21\nmorse 18 \"EF GH\" wordgap " + std::to_string(factor - 1) +
                                   "\nwait 1\nexpect screen \"   ＥＦＧＨ\"\nexpect-not screen \"ＡＢ\"\n";
        EXPECT_EQ(game.run(script), 0) << game.read("transcript.txt");
    }
}

}  // namespace

TEST(KeyingSessions, HumanHandsAreAnsweredInTheFirstOver) {
    const struct {
        const char* what;
        const char* morse;
    } cases[] = {
        {"a 1 ms bounce 2 ms after every make", "morse 20 \"{DX} DE {OP} K\" wordgap 7 bounce 1"},
        {"letter gaps of 4.5 dots", "morse 20 \"{DX} DE {OP} K\" wordgap 9 lettergap 4.5"},
        {"word gaps barely longer than the letter gaps",
         "morse 20 \"{DX} DE {OP} {OP} K\" wordgap 5.6 lettergap 4 jitter 15"},
        {"a QRS in mid-over: half speed from the third word",
         "morse 24 \"{DX} {DX} DE {OP} {OP} K\" wordgap 7 halfspeed 3"},
        {"a wrong call mended with an error sign of 7 dots",
         "morse 20 \"{DX} DE JH1XYQ <.......> {OP} K\" wordgap 7"},
        {"and of 10 dots keyed straight after the wrong letter",
         "morse 20 \"{DX} DE JH1XYQ<..........> {OP} K\" wordgap 7"},
        // The listening loop notices the first press late at any phase of its pass; the over
        // must count it from when the key went down.
        {"40 WPM from the shipped 20 WPM, first press 1 ms into a pass",
         "wait 0.001\nmorse 40 \"{DX} DE {OP} K\" wordgap 7"},
        {"40 WPM from the shipped 20 WPM, first press 7 ms into a pass",
         "wait 0.007\nmorse 40 \"{DX} DE {OP} K\" wordgap 7"},
        {"40 WPM from the shipped 20 WPM, first press 13 ms into a pass",
         "wait 0.013\nmorse 40 \"{DX} DE {OP} K\" wordgap 7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameSession game("keying-hand");
        const std::string script = std::string(opening) + "until sent \"{DX} !\"\nuntil quiet\n" + c.morse +
                                   "\nuntil sent \"{OP} DE {DX}\" timeout 30\n";
        EXPECT_EQ(game.run(script, "2026-12-20 10:15:00", ""), 0) << game.read("transcript.txt");
    }
}
