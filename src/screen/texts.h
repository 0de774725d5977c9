// The interface's texts by name, one table per language: the questions, labels, messages and
// pages the game shows. A "{}" in a text is filled in turn with the values given; "#" and
// "&" runs are the fields of a formatted print. A text keeps to its field, the cells it may
// fill on the screen, in every language. The Morse sent and decoded is no such text.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/run.h"

enum class Text {
    windowTitle,
    // why the title's language was taken ("{}" the locale's name)
    languageFromCommandLine,
    languageFromSettings,
    languageFromLocale,
    languageWithoutLocale,
    // start-up
    startTitle,
    todayIs,
    useClockDate,
    askYear,
    askMonth,
    askDay,
    askHour,
    loadingData,
    readingCountryList,
    readingPropagation,
    readingRecord,
    readingWabunTexts,
    propagationError,
    // main screen
    mainTitle,
    speedLabel,
    speedField,
    dateField,
    clockField,
    keysSpeed,
    keysRestWabun,
    keysRestEnglish,
    keysRestEnglishDimmed,
    inQsoWith,
    contactCounted,
    keysHeldWhileSending,
    keysHeldInContact,
    upKeyHeldInContact,
    stormQuestion,
    // the read-outs for a player who cannot see the screen
    readOutBand,
    readOutDial,
    readOutStatus,
    readOutCounts,
    readOutLastOver,
    readOutNoOver,
    readOutSpeed,
    readOutEnglish,
    readOutWabun,
    // the coach's page and the sending history
    fistTitle,
    fistSentTitle,
    fistHeadings,
    fistSpeed,
    fistRatio,
    fistWeight,
    fistLetterGap,
    fistWordGap,
    fistSpread,
    fistDots,
    fistDashes,
    fistElementGaps,
    fistLetterGaps,
    fistWordGaps,
    fistCpm,
    fistDotLengths,
    fistRead,
    fistDecoded,
    fistPressTitle,
    fistGapTitle,
    fistLegend,
    fistNoOver,
    fistNoContact,
    fistOperator,
    fistStation,
    fistNextPrompt,
    fistLastPrompt,
    fistStandard,
    fistLongDashes,
    fistShortDashes,
    fistHeavy,
    fistLight,
    fistTightLetters,
    fistWideLetters,
    fistTightWords,
    fistWideWords,
    fistEven,
    fistUneven,
    fistVeryUneven,
    // the call sign question and its refusals
    callSignQuestion,
    noCallSign,
    callBadCharacter,
    callLength,
    callIsTemplate,
    callNeedsLetterAndDigit,
    driveNotLetter,
    dxccTitle,
    dxccHeads,
    cqTitle,
    ituTitle,
    nextPagePrompt,
    lastPagePrompt,
    menuTitle,
    menuQuit,
    menuSave,
    menuOperator,
    menuStartCall,
    menuMerge,
    menuTimers,
    menuSpeedTimer,
    menuBack,
    menuChoose,
    quitQuestion,
    noCallYet,
    recordNotSaved,
    driveAMissing,
    nothingChanged,
    recordUpdated,
    saveToDriveA,
    readyDriveA,
    saveBeforeChange,
    newCallQuestion,
    confirmQuestion,
    startCallHead,
    startCallQuestion,
    mergeWhat,
    mergeLarger,
    mergeReady,
    mergeKey,
    valueNow,
    newValue,
    timersHead,
    charGapHead,
    wordGapHead,
    dotTicksHead1,
    dotTicksHead2,
    dotTicksHead3,
    speedTimerHead1,
    speedTimerHead2,
    speedTimerQuestion,
    pressKeyToGoOn,
    diskFull,
    deviceNotReady,
    diskWriteProtected,
    diskNotReady,
    diskFailed,
    pathNotFound,
    diskOtherError,
    recordFromTemplate,
    noRecordAtAll,
    countsFromZero,
    recordEndsEarly,
    recordBadItem,
    recordKeepsRead,
    recordCopiedAside,
    logNotWritten,
    logNotAdif,
    fistLogNotWritten,
    recordNotSavedNow,
    recordUnreadable,
    startFromZeroKeepingIt,
    recordMovedAside,
    whyTooLarge,
    whyNotANumber,
    whyNotFound,
    whyNotItsKind,
    whyDiskFull,
    whyEndsEarly,
    whyBadName,
    whyDeviceNotReady,
    whyNotPermitted,
    whyDiskNotReady,
    whyDiskFailed,
    whyNotRegular,
    whyPathNotFound,
    whyOther,
    helpCommands,
    helpHowToPlay,
    helpMoreToPlay,
    helpKeyPrompt,
    helpReadOutKeys,
    count
};

inline constexpr std::size_t textCount = static_cast<std::size_t>(Text::count);

struct TextEntry {
    Text name;
    const char* utf8;
};
// Entry i is the text named Text(i).
using TextTable = std::array<TextEntry, textCount>;

extern const TextTable japaneseTexts;
extern const TextTable englishTexts;

constexpr bool completeInOrder(const TextTable& table) {
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].name != static_cast<Text>(i) || table[i].utf8 == nullptr) return false;
    return true;
}

// The cells a text may fill: its widest row, "{}" not counted, and its number of rows.
struct TextField {
    int columns;
    int rows = 1;
};
TextField textField(Text name);

const TextTable& textTable(platform::Language language);

// Shift-JIS, as the screen takes it.
const std::string& text(platform::Language language, Text name);
// In the language of the run.
const std::string& text(Text name);
// With each "{}" replaced in turn by the next value.
std::string text(Text name, std::initializer_list<std::string_view> values);
