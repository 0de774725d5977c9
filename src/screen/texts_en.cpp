// The English texts, for hams who read no Japanese: each keeps the field of its Japanese
// text, so that the screens keep their layout.
#include "screen/texts.h"

// The extern declaration in the header gives this table external linkage; without it a constexpr
// table would be local to this file. Values fill the marks by position, so keep their order:
// readOutStatus gets band, dial, hour, minutes. Trailing blanks belong to a text and use cells of
// its field, as in "DX speed     cpm    ", which fills its 20 columns. Each help page is one
// string joined from adjacent literals, with "\n" ending a row. Count cells, not bytes: a
// half-width kana takes three bytes in UTF-8 but one byte in Shift-JIS and one cell.
constexpr TextTable englishTexts = {{
    {Text::windowTitle, "VELK - English"},
    {Text::languageFromCommandLine, "(--language en)"},
    {Text::languageFromSettings, "(language en in keyer.conf)"},
    {Text::languageFromLocale, "(as the locale {} asks; --language ja for Japanese)"},
    {Text::languageWithoutLocale, "(no locale is set; --language ja for Japanese)"},
    {Text::startTitle, "VELK CW contact practice  Ver."},
    {Text::todayIs, "Today is {}/{}/{} (year/month/day), and the time is {}:{}."},
    {Text::useClockDate, "Play on this date and hour? (Y/N)   "},
    {Text::askYear, "            Which year is it"},
    {Text::askMonth, "            Which month is it (1-12)"},
    {Text::askDay, "            Which day of the month is it (1-31)"},
    {Text::askHour, "            And the hour now, 0-23 (JST): "},
    {Text::loadingData, "***** Loading the data, one moment please *****        "},
    {Text::readingCountryList, "      Reading the country list                         "},
    {Text::readingPropagation, "      Reading the propagation table                    "},
    {Text::readingRecord, "      Reading the record ({})                           "},
    {Text::readingWabunTexts, "      Reading the wabun contact texts               "},
    {Text::propagationError, " **** The propagation table has an error ****"},
    {Text::mainTitle, "  V     E     L     K    Ver."},
    {Text::speedLabel, "DX speed     cpm    "},
    {Text::speedField, "DX speed ### cpm      "},
    {Text::dateField, " ####/##/##       "},
    {Text::clockField, " ##h ##m (JST)  "},
    {Text::keysSpeed, "   Fast   Slow "},
    {Text::keysRestWabun, "   Send   Wabun   Band    DXCCz    CQz    ITUz    Menu   Help"},
    {Text::keysRestEnglish, "   Send   Engl.   Band    DXCCz    CQz    ITUz    Menu   Help"},
    {Text::keysRestEnglishDimmed, "   Send   Engl.   Band    DXCCz    CQz    ITUz    Menu   Help"},
    {Text::inQsoWith, "{} in QSO "},
    {Text::contactCounted, "{} counted: {} MHz, {}"},
    {Text::keysHeldWhileSending, " (F3-F10, Up wait for the station)"},
    {Text::keysHeldInContact, " (the keys wait for the QSO's end)"},
    {Text::upKeyHeldInContact, " (Up: once the QSO is over)"},
    {Text::stormQuestion, "    Has the storm passed? (Y/N) "},
    {Text::readOutBand, "{} MHz band"},
    {Text::readOutDial, "{} MHz"},
    {Text::readOutStatus, "{} MHz band, {} MHz, {}:{} JST."},
    {Text::readOutCounts, "Worked: {} countries, {} CQ zones, {} ITU zones."},
    {Text::readOutLastOver, "Your last over: {}"},
    {Text::readOutNoOver, "No over decoded yet."},
    {Text::readOutSpeed, "The stations at {} characters a minute"},
    {Text::readOutEnglish, "English contacts with the world"},
    {Text::readOutWabun, "Wabun contacts with Japanese stations"},
    {Text::fistTitle, "  How you sent your last over"},
    {Text::fistSentTitle, "  What was sent in your last contact: the stations, and you as read"},
    {Text::fistHeadings, "  Figure          You             Standard"},
    {Text::fistSpeed, "  Speed"},
    {Text::fistRatio, "  Dash:dot"},
    {Text::fistWeight, "  Weight"},
    {Text::fistLetterGap, "  Letter gap"},
    {Text::fistWordGap, "  Word gap"},
    {Text::fistSpread, "  Spread"},
    {Text::fistDots, "dots"},
    {Text::fistDashes, "dashes"},
    {Text::fistElementGaps, "elements"},
    {Text::fistLetterGaps, "letters"},
    {Text::fistWordGaps, "words"},
    {Text::fistCpm, "cpm"},
    {Text::fistDotLengths, "dots"},
    {Text::fistRead, "  Characters read {}   codes unread {}"},
    {Text::fistDecoded, "  Read: "},
    {Text::fistPressTitle, "Key down (ms)"},
    {Text::fistGapTitle, "Gaps (ms)"},
    {Text::fistLegend, "  Yellow: dot|dash, element|letter gap   Red: letter|word gap"},
    {Text::fistNoOver, "  Nothing keyed yet: key an over, and it is measured here."},
    {Text::fistNoContact, "  No contact yet."},
    {Text::fistOperator, "You"},
    {Text::fistStation, "DX"},
    {Text::fistNextPrompt, "  Press any key for the next page"},
    {Text::fistLastPrompt, "  Press any key to return to the main screen"},
    {Text::fistStandard, "standard"},
    {Text::fistLongDashes, "long dashes"},
    {Text::fistShortDashes, "short dashes"},
    {Text::fistHeavy, "heavy"},
    {Text::fistLight, "light"},
    {Text::fistTightLetters, "letters crowded"},
    {Text::fistWideLetters, "letters wide apart"},
    {Text::fistTightWords, "words crowded"},
    {Text::fistWideWords, "words wide apart"},
    {Text::fistEven, "an even hand"},
    {Text::fistUneven, "somewhat uneven"},
    {Text::fistVeryUneven, "very uneven"},
    {Text::callSignQuestion, "  What is your call sign"},
    {Text::noCallSign, "No call sign given"},
    {Text::callBadCharacter, "Call sign {}: only letters, digits and / please"},
    {Text::callLength, "A call sign has 4 to 8 characters"},
    {Text::callIsTemplate, "{} names the file temp.qso and cannot be a call"},
    {Text::callNeedsLetterAndDigit, "Call sign {} needs a letter and a digit"},
    {Text::driveNotLetter, "Record drive {} is not a single letter"},
    {Text::dxccTitle, "***** DXCC worked ***( 0: not yet )********* OP:{} *******"},
    {Text::dxccHeads, "  No. Prefix Country                   MHz 3.5   7  14  21  28  Rarity"},
    {Text::cqTitle, "***** CQ zones worked ***( 0: not yet )************"},
    {Text::ituTitle, "***** ITU zones worked ***( 0: not yet )***************"},
    {Text::nextPagePrompt, " Press a key for the next page (E: back to the band) "},
    {Text::lastPagePrompt, " Press a key to go back to the band "},
    {Text::menuTitle, "             *********** VELK  Ver.{}  M  E  N  U  ****************"},
    {Text::menuQuit, "                    [1]   Quit"},
    {Text::menuSave, "                    [2]   Save your record"},
    {Text::menuOperator, "                    [3]   Change the operator"},
    {Text::menuStartCall, "                    [4]   Call sign the game starts with"},
    {Text::menuMerge, "                    [5]   Merge a record from drive A"},
    {Text::menuTimers, "                    [6]   Decoder timing by hand"},
    {Text::menuSpeedTimer, "                    [7]   Measure the speed display again"},
    {Text::menuBack, "                    [0]   Back to the band (or Esc)"},
    {Text::menuChoose, "                     Press the number of your choice "},
    {Text::quitQuestion, "Quit now? (Y/N)  "},
    {Text::noCallYet, "No call sign has been given yet"},
    {Text::recordNotSaved, "The record cannot be saved"},
    {Text::driveAMissing, "The folder {} of drive A is not there"},
    {Text::nothingChanged, "Nothing is changed"},
    {Text::recordUpdated, "The record of {} is saved"},
    {Text::saveToDriveA, "Save the record of {} on drive A too (Y/N)  "},
    {Text::readyDriveA, "Make drive A ready (a USB stick, say), then press a key "},
    {Text::saveBeforeChange, ": save this record first (Y/N)  "},
    {Text::newCallQuestion, "The new call sign"},
    {Text::confirmQuestion, "Is that right (Y/N) "},
    {Text::startCallHead, "******* Start-up call sign *******"},
    {Text::startCallQuestion, "The call sign to start with next time"},
    {Text::mergeWhat, "The record on drive A is merged into the one you play with."},
    {Text::mergeLarger, "Of each pair of counts the larger one is kept. "},
    {Text::mergeReady, "Make drive A ready with the record to merge."},
    {Text::mergeKey, "Press a key when it is ready "},
    {Text::valueNow, "The value now is{}"},
    {Text::newValue, "The new value "},
    {Text::timersHead, "The timing of the decoder, in your dot lengths."},
    {Text::charGapHead, "The gap that ends a character (an empty answer: 2)."},
    {Text::wordGapHead, "The gap that ends a word (an empty answer: {})."},
    {Text::dotTicksHead1, "Your dot length, in key ticks of 0.8 ms (75 is about 20 WPM)."},
    {Text::dotTicksHead2, "The game follows your speed by itself; when your dots come out"},
    {Text::dotTicksHead3, "as T, give a larger value."},
    {Text::speedTimerHead1, "The stations' speed display rests on a timer the game measures."},
    {Text::speedTimerHead2, "Measure it again when the speed shown looks wrong."},
    {Text::speedTimerQuestion, "Measure it again ? (Y/N)  "},
    {Text::pressKeyToGoOn, "Press a key to go on"},
    {Text::diskFull, "There is no room left on the disk     "},
    {Text::deviceNotReady, "The device is not ready               "},
    {Text::diskWriteProtected, "The disk is write-protected           "},
    {Text::diskNotReady, "The disk is not ready                 "},
    {Text::diskFailed, "The disk has failed                   "},
    {Text::pathNotFound, "The path is not found                 "},
    {Text::diskOtherError, "An error occurred; look into its cause"},
    {Text::recordFromTemplate, "The record is read from temp.qso"},
    {Text::noRecordAtAll, "Neither the record {} nor temp.qso is there"},
    {Text::countsFromZero, "Every count starts from 0"},
    {Text::recordEndsEarly, "The record {} ends before its item {}"},
    {Text::recordBadItem, "The record {}: item {} is not a right value"},
    {Text::recordKeepsRead, "Only the values read are used (a missing count is 0)"},
    {Text::recordCopiedAside, "The file is copied to {}.bak before the next save"},
    {Text::logNotWritten, "Cannot write the practice log {}: {}  "},
    {Text::logNotAdif, "The practice log {} is no ADIF: not logging  "},
    {Text::fistLogNotWritten, "Cannot write the sending record {}: {}  "},
    {Text::recordNotSavedNow, "Cannot save the record {} now: {}; tried again later  "},
    {Text::recordUnreadable, "The record {} cannot be read: {}"},
    {Text::startFromZeroKeepingIt, "Start from empty counts, keeping the file aside? (Y/N)"},
    {Text::recordMovedAside, "The file is kept as {}"},
    {Text::whyTooLarge, "it is too large for the game"},
    {Text::whyNotANumber, "a value in it is no number"},
    {Text::whyNotFound, "it is not there"},
    {Text::whyNotItsKind, "it is no file of its kind"},
    {Text::whyDiskFull, "the disk is full"},
    {Text::whyEndsEarly, "it ends early"},
    {Text::whyBadName, "its name cannot be used"},
    {Text::whyDeviceNotReady, "the device is not ready"},
    {Text::whyNotPermitted, "access is not permitted"},
    {Text::whyDiskNotReady, "the disk is not ready"},
    {Text::whyDiskFailed, "the disk has failed"},
    {Text::whyNotRegular, "it is no regular file"},
    {Text::whyPathNotFound, "its folder is not there"},
    {Text::whyOther, "the system refused it"},
    {Text::helpCommands,
     "\n"
     "                                                                        1/3\n"
     "    [ The commands ]\n"
     "\n"
     "    Keyed in Morse on your key\n"
     "      AR  (.-.-.)         ends your over: the station answers\n"
     "      KN  (-.--.)         ends your over\n"
     "       K  (-.-)           ends your over, as a word of its own\n"
     "       E E  (. .)         ends your over, at the close of a contact\n"
     "      QRS                 the station sends slower from its next over\n"
     "      73                  closes the contact\n"
     "      88                  closes the contact\n"
     "      HH  (........)      erases: the last word you sent is dropped\n"
     "      HORE  (-..---)      starts Japanese text (wabun)\n"
     "      RATA  (...-.)       ends Japanese text\n"
     "      CL                  closes your own CQ: no more callers\n"
     "\n"
     "    On the keyboard\n"
     "      Left arrow (or keypad 4)    turns the receiver's dial to the left\n"
     "      Right arrow (or keypad 6)   turns the receiver's dial to the right\n"
     "      Down arrow, keypad 0, left or right Ctrl   your straight key\n"
     "      F1 / F2   the stations faster / slower   F3   start sending, as the key\n"
     "      F4   English or wabun   F5   band   F9   menu   F10   this help\n"
     "      F6 / F7 / F8   what you worked by country / CQ zone / ITU zone\n"
     "      F11   full screen   F12   storm pause (the band comes back after it)\n"
     "      Up arrow   your last over measured, and what was sent in your last QSO\n"
     ""},
    {Text::helpHowToPlay,
     "\n"
     "  ******************* How to play ************************************  2/3 \n"
     "\n"
     "  Here you work CW contacts (QSOs) with stations the computer plays.\n"
     "  Turn the dial with the arrow keys until you hear somebody call CQ.\n"
     "  When the CQ has ended (its AR), call the station on your key, its call,\n"
     "  DE and yours, ended with K:  LU5DBP DE JH1XYZ K\n"
     "  Your keying is read as you send, and shown on the screen.\n"
     "  Call right and the station comes back to you: its call and country show\n"
     "  on the status row, and it sends its report. A call that is not quite\n"
     "  right gets QRZ?. You may also leave a CQ alone and tune on to another.\n"
     "  Give your report (R R UR 599 K): it sends its name, rig and antenna.\n"
     "  Then ask what you like, one question an over, each ended with K:\n"
     "  QTH? (its town), QRA? (its name), RIG?, PSE QSL or QSL?.\n"
     "  Your over ends with AR, KN or K, or E E at the close of a contact.\n"
     "  HH (eight dots) erases the last word you sent.\n"
     "  F1 and F2 set the stations' speed; PSE QRS in an over slows them down\n"
     "  from their next over. Key at the speed you like: the game follows you.\n"
     "  On a new computer your first words may read wrong: start slowly and\n"
     "  speed up. Your speeds are kept in your record for the next time.\n"
     ""},
    {Text::helpMoreToPlay,
     "\n"
     "  ******************* More to play ***********************************  3/3\n"
     "\n"
     "  Send 73 (or 88) and the station sends its closing; end with your own 73\n"
     "  and E E. The contact is counted for its country, CQ zone and ITU zone.\n"
     "  Then tune on with the arrow keys and look for the next CQ.\n"
     "  Which countries come through follows the month and the Japanese hour\n"
     "  (JST): at some hours a band such as 3.5 MHz brings nothing but noise.\n"
     "  On an empty frequency call CQ yourself (CQ CQ DE JH1XYZ K): callers come\n"
     "  one after the other; send each its call and a report (LU5DBP 599 K) and\n"
     "  see how many you can work. Send CL when you want no more callers.\n"
     "  F6, F7 and F8 show what you have worked by country, CQ zone and ITU zone\n"
     "  on each band; a key turns the page, E goes back to the band.\n"
     "  F4: wabun (Japanese Morse). Key kana between HORE (-..---) and RATA (...-.):\n"
     "    ONAMAEHA  ｵﾅﾏｴﾊ   .-... .-. -..- -.--- -...             its name?\n"
     "    DOKO      ﾄﾞｺ     ..-.. .. ----                         its town?\n"
     "    KA-DO     ｶｰﾄﾞ    .-.. .--.- ..-.. ..                   its QSL card?\n"
     "    NAMAEHA   ﾅﾏｴﾊ    .-. -..- -.--- -...           + BK    its name alone\n"
     "    ZIYUUSIYO ｼﾞﾕｳｼﾖ  --.-. .. -..-- ..- --.-. --   + BK    its town alone\n"
     "    SAYOUNARA ｻﾖｳﾅﾗ   -.-.- -- ..- .-. ...                  signs off, as 73\n"
     "  Leave a CQ unanswered and another station may call it: the two then hold\n"
     "  a whole contact while you copy, good practice for your ear.\n"
     "  With band conditions on, W steps the receiver's filter (500, 250, 2400 Hz)\n"
     "  and , or . moves the RIT 10 Hz down or up to zero-beat a station (/ resets).\n"
     "\n"
     "  Good DX, and work as many countries as you can!\tVELK developers\n"
     "\tDecember 2026"},
    {Text::helpKeyPrompt, "  Press a key "},
    {Text::helpReadOutKeys, "      Read-outs: Home says the last again, End the status, Delete your over"},
}};
// Stops the build unless entry i is named Text(i) and its text is not null, which text() relies on
// when it indexes by name. Two entries swapped fail at the first of them; one left out shifts the
// next name onto its index, or at the end leaves a zeroed entry with a null text. A new Text value
// therefore needs an entry at its place in each language's table and in the fields of texts.cpp.
// Only names and pointers are compared: the width and rows of a changed text must be held against
// its field separately.
static_assert(completeInOrder(englishTexts), "an English text is missing or out of order");
