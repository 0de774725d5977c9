/*
 * Turns the name of a text into the Shift-JIS string for the screen, in the language of the run or
 * a given one, and fills values into it. The name's number is the index into the language tables
 * and into the table of fields here, so these must follow the order of Text. A lookup picks the
 * table and passes its UTF-8 entry through platform::sjis; the form with values copies that result
 * and puts a value at each "{}" in turn. The fields are checked while compiling, but nothing here
 * cuts a text to its field when it is fetched.
 */
#include "screen/texts.h"
#include "platform/run.h"
#include "platform/text.h"

namespace {

// The name is kept beside the size so that fieldsInOrder can compare it with the entry's index;
// textField reads the field alone.
struct NamedField {
    Text name;
    TextField field;
};

// A single number sets the columns and leaves rows at its default of 1, so {40} is one row of 40
// cells, while {78, 27} is a page of 27 rows. One field serves every language, so narrowing an
// entry binds the texts of all of them. A new Text value needs its entry here at the same place as
// in the enum.
constexpr std::array<NamedField, textCount> fields = {{
    {Text::windowTitle, {40}},
    {Text::languageFromCommandLine, {40}},
    {Text::languageFromSettings, {40}},
    {Text::languageFromLocale, {60}},
    {Text::languageWithoutLocale, {60}},
    {Text::startTitle, {33}},
    {Text::todayIs, {56}},
    {Text::useClockDate, {37}},
    {Text::askYear, {49}},
    {Text::askMonth, {51}},
    {Text::askDay, {51}},
    {Text::askHour, {59}},
    {Text::loadingData, {55}},
    {Text::readingCountryList, {55}},
    {Text::readingPropagation, {55}},
    {Text::readingRecord, {54}},
    {Text::readingWabunTexts, {52}},
    {Text::propagationError, {45}},
    {Text::mainTitle, {29}},
    {Text::speedLabel, {20}},
    {Text::speedField, {22}},
    {Text::dateField, {18}},
    {Text::clockField, {16}},
    {Text::keysSpeed, {15}},
    {Text::keysRestWabun, {61}},
    {Text::keysRestEnglish, {61}},
    {Text::keysRestEnglishDimmed, {61}},
    {Text::inQsoWith, {10}},
    {Text::contactCounted, {72}},
    {Text::keysHeldWhileSending, {36}},
    {Text::keysHeldInContact, {36}},
    {Text::upKeyHeldInContact, {36}},
    {Text::stormQuestion, {32}},
    {Text::readOutBand, {70}},
    {Text::readOutDial, {70}},
    {Text::readOutStatus, {70}},
    {Text::readOutCounts, {70}},
    {Text::readOutLastOver, {70}},
    {Text::readOutNoOver, {70}},
    {Text::readOutSpeed, {70}},
    {Text::readOutEnglish, {70}},
    {Text::readOutWabun, {70}},
    {Text::fistTitle, {40}},
    {Text::fistSentTitle, {72}},
    {Text::fistHeadings, {44}},
    {Text::fistSpeed, {16}},
    {Text::fistRatio, {16}},
    {Text::fistWeight, {16}},
    {Text::fistLetterGap, {16}},
    {Text::fistWordGap, {16}},
    {Text::fistSpread, {11}},
    {Text::fistDots, {8}},
    {Text::fistDashes, {8}},
    {Text::fistElementGaps, {8}},
    {Text::fistLetterGaps, {8}},
    {Text::fistWordGaps, {8}},
    {Text::fistCpm, {8}},
    {Text::fistDotLengths, {6}},
    {Text::fistRead, {40}},
    {Text::fistDecoded, {8}},
    {Text::fistPressTitle, {20}},
    {Text::fistGapTitle, {20}},
    {Text::fistLegend, {72}},
    {Text::fistNoOver, {72}},
    {Text::fistNoContact, {30}},
    {Text::fistOperator, {8}},
    {Text::fistStation, {4}},
    {Text::fistNextPrompt, {44}},
    {Text::fistLastPrompt, {52}},
    {Text::fistStandard, {20}},
    {Text::fistLongDashes, {20}},
    {Text::fistShortDashes, {20}},
    {Text::fistHeavy, {20}},
    {Text::fistLight, {20}},
    {Text::fistTightLetters, {20}},
    {Text::fistWideLetters, {20}},
    {Text::fistTightWords, {20}},
    {Text::fistWideWords, {20}},
    {Text::fistEven, {20}},
    {Text::fistUneven, {20}},
    {Text::fistVeryUneven, {20}},
    {Text::callSignQuestion, {41}},
    {Text::noCallSign, {24}},
    {Text::callBadCharacter, {52}},
    {Text::callLength, {34}},
    {Text::callIsTemplate, {48}},
    {Text::callNeedsLetterAndDigit, {48}},
    {Text::driveNotLetter, {42}},
    {Text::dxccTitle, {56}},
    {Text::dxccHeads, {70}},
    {Text::cqTitle, {51}},
    {Text::ituTitle, {55}},
    {Text::nextPagePrompt, {55}},
    {Text::lastPagePrompt, {38}},
    {Text::menuTitle, {67}},
    {Text::menuQuit, {60}},
    {Text::menuSave, {60}},
    {Text::menuOperator, {60}},
    {Text::menuStartCall, {60}},
    {Text::menuMerge, {60}},
    {Text::menuTimers, {60}},
    {Text::menuSpeedTimer, {60}},
    {Text::menuBack, {60}},
    {Text::menuChoose, {54}},
    {Text::quitQuestion, {21}},
    {Text::noCallYet, {56}},
    {Text::recordNotSaved, {56}},
    {Text::driveAMissing, {56}},
    {Text::nothingChanged, {56}},
    {Text::recordUpdated, {56}},
    {Text::saveToDriveA, {52}},
    {Text::readyDriveA, {67}},
    {Text::saveBeforeChange, {35}},
    {Text::newCallQuestion, {37}},
    {Text::confirmQuestion, {22}},
    {Text::startCallHead, {40}},
    {Text::startCallQuestion, {45}},
    {Text::mergeWhat, {68}},
    {Text::mergeLarger, {68}},
    {Text::mergeReady, {68}},
    {Text::mergeKey, {68}},
    {Text::valueNow, {18}},
    {Text::newValue, {29}},
    {Text::timersHead, {68}},
    {Text::charGapHead, {68}},
    {Text::wordGapHead, {68}},
    {Text::dotTicksHead1, {68}},
    {Text::dotTicksHead2, {68}},
    {Text::dotTicksHead3, {68}},
    {Text::speedTimerHead1, {68}},
    {Text::speedTimerHead2, {68}},
    {Text::speedTimerQuestion, {28}},
    {Text::pressKeyToGoOn, {38}},
    {Text::diskFull, {38}},
    {Text::deviceNotReady, {38}},
    {Text::diskWriteProtected, {38}},
    {Text::diskNotReady, {38}},
    {Text::diskFailed, {38}},
    {Text::pathNotFound, {38}},
    {Text::diskOtherError, {38}},
    {Text::recordFromTemplate, {56}},
    {Text::noRecordAtAll, {56}},
    {Text::countsFromZero, {56}},
    {Text::recordEndsEarly, {56}},
    {Text::recordBadItem, {56}},
    {Text::recordKeepsRead, {56}},
    {Text::recordCopiedAside, {56}},
    {Text::logNotWritten, {44}},
    {Text::logNotAdif, {44}},
    {Text::fistLogNotWritten, {44}},
    {Text::recordNotSavedNow, {60}},
    {Text::recordUnreadable, {56}},
    {Text::startFromZeroKeepingIt, {56}},
    {Text::recordMovedAside, {56}},
    {Text::whyTooLarge, {30}},
    {Text::whyNotANumber, {30}},
    {Text::whyNotFound, {30}},
    {Text::whyNotItsKind, {30}},
    {Text::whyDiskFull, {30}},
    {Text::whyEndsEarly, {30}},
    {Text::whyBadName, {30}},
    {Text::whyDeviceNotReady, {30}},
    {Text::whyNotPermitted, {30}},
    {Text::whyDiskNotReady, {30}},
    {Text::whyDiskFailed, {30}},
    {Text::whyNotRegular, {30}},
    {Text::whyPathNotFound, {30}},
    {Text::whyOther, {30}},
    {Text::helpCommands, {78, 27}},
    {Text::helpHowToPlay, {78, 26}},
    {Text::helpMoreToPlay, {78, 27}},
    {Text::helpKeyPrompt, {27}},
    {Text::helpReadOutKeys, {76}},
}};

// Entry i must carry the name Text(i), because textField finds an entry by index and never
// compares the name. A width of 0 is refused as well, which catches an entry written with empty
// braces for its field.
constexpr bool fieldsInOrder() {
    // An entry dropped from the middle moves the next name onto its index and fails there. One
    // dropped at the end leaves a zeroed entry whose name is Text(0), which does not match the
    // last index.
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name != static_cast<Text>(i) || fields[i].field.columns == 0) return false;
    return true;
}
// The check runs in the compiler, so a table out of step with Text stops the build and costs
// nothing in the game.
static_assert(fieldsInOrder(), "a text's field is missing or out of order");

}  // namespace

// The index is not checked at run time: name must be a real text, never Text::count, which lies
// one past the last entry.
TextField textField(Text name) { return fields[static_cast<std::size_t>(name)].field; }

// Every language value other than english gets the Japanese table, so a language added to the enum
// shows Japanese texts until it has a case here.
const TextTable& textTable(platform::Language language) {
    return language == platform::Language::english ? englishTexts : japaneseTexts;
}

// The entry is found by position alone, which relies on the table's own order check. As in
// textField, Text::count must not be passed.
const std::string& text(platform::Language language, Text name) {
    // The reference is the one platform::sjis hands back; no string is kept here. Marks such as
    // "{}" and "#" are still in it as written in the table.
    return platform::sjis(textTable(language)[static_cast<std::size_t>(name)].utf8);
}

// The language is asked for at each call rather than remembered, so the next text fetched follows
// whatever platform::language() then says.
const std::string& text(Text name) { return text(platform::language(), name); }

// Fills the marks by position, not by name: the first value goes to the first "{}" in every
// language, so a translation cannot change the order of its marks. "{} MHz band, {} MHz" with "14"
// and "14.050" gives "14 MHz band, 14.050 MHz". With too few values the marks left over stay in
// the text as "{}"; values beyond the last mark are ignored. The result is a new string, and the
// looked-up text is not changed.
std::string text(Text name, std::initializer_list<std::string_view> values) {
    const std::string& pattern = text(name);
    // Points at the next value to use and moves on only when a mark is filled.
    const auto* value = values.begin();
    std::string filled;
    // Character by character: the second byte of a double-byte character may be a "{".
    for (std::size_t i = 0; i < pattern.size();) {
        // The values are tested first, so that value is not read past the end once they are used
        // up. A lone "{" as the last byte does not match, since compare then sees a single byte
        // against two.
        if (value != values.end() && pattern.compare(i, 2, "{}") == 0) {
            // The value goes straight into the result and is not scanned, so a "{}" inside a
            // value, such as a decoded over, is kept as it is and uses up no other value.
            filled += *value++;
            // Steps over both bytes of the mark; the continue below keeps the copying of
            // characters from running on the position just reached.
            i += 2;
            continue;
        }
        // The loop depends on this length being at least 1, or i would not move on. A double-byte
        // character gives 2, so both its bytes are copied together and the search for a mark
        // resumes at the start of a character.
        const std::size_t length = platform::characterLength(pattern, i);
        // append stops at the end of the pattern, so a length reaching past it copies only the
        // bytes that are there; i then lies beyond the size and the loop ends.
        filled.append(pattern, i, length);
        i += length;
    }
    return filled;
}
