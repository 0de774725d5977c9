/*
 * Settles the language of the interface and words the window title that says where it came from.
 * pickLanguage tries the command line, then the file, then the locale it is given, and records
 * which one decided. windowTitle turns that record into a text in the chosen language.
 */
#include "app/language_choice.h"

#include <cstdlib>

#include "platform/run.h"
#include "screen/texts.h"

namespace app {
namespace {

// "C.UTF-8" is cut to "C" and so names none; text that starts with "." or "@" is cut to nothing.
bool namesNoLanguage(const std::string& locale) {
    const std::string base = locale.substr(0, locale.find_first_of(".@"));
    return base.empty() || base == "C" || base == "POSIX";
}

// The character after "ja" is checked so that a longer word beginning with these letters doesn't
// pass; "ja_JP.UTF-8" does.
bool namesJapanese(const std::string& locale) {
    return locale == "japanese" || (locale.rfind("ja", 0) == 0 && (locale.size() == 2 || locale[2] == '_' ||
                                                                   locale[2] == '.' || locale[2] == '@'));
}

// The environment's text as a title may show it: printable ASCII, and not too long.
std::string shownLocale(const std::string& locale) {
    // Counted in bytes, so a character outside ASCII shows as several question marks.
    constexpr std::size_t longest = 40;
    std::string shown;
    for (const char c : locale.substr(0, longest)) shown += c >= ' ' && c <= '~' ? c : '?';
    return shown;
}

}  // namespace

LanguagePick pickLanguage(const KeyerChoice& commandLine, const KeyerChoice& file,
                          const std::string& locale) {
    if (commandLine.language) return {*commandLine.language, LanguageSource::commandLine, ""};
    if (file.language) return {*file.language, LanguageSource::settingsFile, ""};
    if (namesNoLanguage(locale)) return {};
    // Any other named locale, "de_DE" for one, gives English.
    const auto language = namesJapanese(locale) ? platform::Language::japanese : platform::Language::english;
    return {language, LanguageSource::locale, locale};
}

// The first variable that isn't empty wins, even if it names no language: LC_ALL=C hides a
// Japanese LANG.
std::string messagesLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return "";
}

std::string windowTitle(const LanguagePick& pick) {
    Text why = Text::languageWithoutLocale;
    switch (pick.source) {
    case LanguageSource::commandLine: why = Text::languageFromCommandLine; break;
    case LanguageSource::settingsFile: why = Text::languageFromSettings; break;
    case LanguageSource::locale: why = Text::languageFromLocale; break;
    case LanguageSource::noLocale: break;
    }
    const TextTable& texts = textTable(pick.language);
    std::string reason = texts[static_cast<std::size_t>(why)].utf8;
    // Only a reason text with the mark {} shows the locale.
    if (const auto mark = reason.find("{}"); mark != std::string::npos)
        reason.replace(mark, 2, shownLocale(pick.locale));
    return std::string(texts[static_cast<std::size_t>(Text::windowTitle)].utf8) + " " + reason;
}

}  // namespace app
