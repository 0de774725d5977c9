// The run's language: the command line over the settings file over the locale, and the
// window's title that says which was taken and why.
#pragma once

#include <string>

#include "app/keyer_options.h"
#include "platform/run.h"

namespace app {

enum class LanguageSource { commandLine, settingsFile, locale, noLocale };

struct LanguagePick {
    platform::Language language = platform::Language::japanese;
    LanguageSource source = LanguageSource::noLocale;
    std::string locale;  // the locale's name, when the locale decided
};

// `locale` is the name the environment gives ("en_US.UTF-8"), empty for none. A Japanese
// locale gives Japanese, any other language English; none, C and POSIX give the game's own
// Japanese, so that scripted sessions read the same everywhere.
LanguagePick pickLanguage(const KeyerChoice& commandLine, const KeyerChoice& file, const std::string& locale);

// LC_ALL, LC_MESSAGES, LANG: the first that is set and not empty, as the C library takes
// them for messages; empty when none is.
std::string messagesLocale();

// "VELK - English (as the locale en_US.UTF-8 asks; --language ja for Japanese)", in UTF-8.
std::string windowTitle(const LanguagePick& pick);

}  // namespace app
