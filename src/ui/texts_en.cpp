// The English texts, for hams who read no Japanese: each keeps the field of its Japanese
// text, so that the screens keep their layout.
#include "ui/texts.h"

// Pairs the Text keys with their English wording in a table built at compile time. A pair of
// braces is a place where a value goes in: todayIs has five, for year, month, day, hour and
// minute, so new wording must keep their number and order. The field texts use # signs for digit
// places instead. Blanks inside the quotes are part of the text and count towards its width.
// keysRestEnglish and keysRestEnglishDimmed share one wording but need an entry apiece, being
// separate keys.
constexpr TextTable englishTexts = {{
    {Text::windowTitle, "VELK - English"},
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
    {Text::stormQuestion, "    Has the storm passed? (Y/N) "},
    {Text::callSignQuestion, "  What is your call sign"},
    {Text::noCallSign, "No call sign given"},
    {Text::callBadCharacter, "Call sign {}: only letters, digits and / please"},
    {Text::callLength, "A call sign has 4 to 8 characters"},
    {Text::callIsTemplate, "{} names the file temp.qso and cannot be a call"},
    {Text::driveNotLetter, "Record drive {} is not a single letter"},
}};
// Runs while compiling, so a key left out or an entry in the wrong place stops the build instead
// of putting a wrong text on the screen. A new Text key needs its line at the matching position.
static_assert(completeInOrder(englishTexts), "an English text is missing or out of order");
