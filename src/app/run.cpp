/*
 * Carries one run from the parsed options to an exit status. The script is loaded first, so a
 * mistake in it ends the run before the data directory is touched. Then come the lock, the
 * settings, the transcript and the devices, and last the machine, on which the game runs.
 * ProgramEnd is the game's ordinary way out, FatalError a failure. The order of the local
 * variables matters, since the machine must stop before the objects it was given are destroyed.
 */
#include "app/run.h"

#include <iostream>
#include <memory>
#include <string>

#include "app/backend.h"
#include "app/data_dir.h"
#include "app/script.h"
#include "app/session.h"
#include "app/settings_file.h"
#include "app/shipped_data.h"
#include "app/transcript.h"
#include "platform/machine/machine.h"
#include "platform/run.h"

namespace app {
namespace {

machine::Config machineConfig(const Options& options) {
    machine::Config config;
    config.dataDir = options.dataDir ? *options.dataDir : defaultDataDir();
    config.fontFile = editionFontFile();
    if (!options.drives.empty()) {
        const auto drives = options.drives;
        const auto dataDir = config.dataDir;
        // The lambda holds copies because the config outlives this function. A letter without a
        // directory of its own falls back to the data directory: 'c' gives drives/c.
        config.driveDir = [drives, dataDir](char letter) {
            const auto found = drives.find(letter);
            return found != drives.end() ? found->second : dataDir / "drives" / std::string(1, letter);
        };
    }
    return config;
}

// A save takes milliseconds: a temporary file this old belongs to no save still running.
constexpr double leftoverAgeSeconds = 60;

// Detaches the session and the backend from the machine however the run ends.
struct MachineRun {
    ~MachineRun() { machine::stop(); }
};

}  // namespace

int runProgram(const Options& options, const std::function<void(const PlayerSettings&)>& game,
               std::function<ScriptNames()> names) {
    std::vector<Command> commands;
    if (options.script) {
        try {
            commands = loadScript(*options.script);
        } catch (const ScriptError& e) {
            // An error without a file is put down to the script named in the options; a line of 0
            // means that no single line is to blame.
            std::cerr << "velk: " << (e.file.empty() ? *options.script : e.file).string();
            if (e.line > 0) std::cerr << ':' << e.line;
            std::cerr << ": " << e.what() << '\n';
            return exitUsage;
        }
    }
    // These are declared outside the try block because the machine goes on using them after the
    // setup is done.
    std::unique_ptr<Transcript> transcript;
    std::unique_ptr<machine::Backend> backend;
    std::unique_ptr<machine::Speaker> speaker;
    machine::Config config;
    KeyingSettings keyer;
    BandSettings band;
    ReadOutSettings readOut;
    // Held until the record is saved at the close, after the machine has stopped.
    machine::DirectoryLock lock;
    try {
        config = machineConfig(options);
        installShippedData(shippedDataDir(), config.dataDir);
        // The process is named only when holder comes back above 0.
        if (long holder = 0; !lock.take(config.dataDir, holder)) {
            std::cerr << "velk: another game"
                      << (holder > 0 ? " (process " + std::to_string(holder) + ")" : std::string())
                      << " is playing on the data directory " << config.dataDir.string()
                      << "; two games at once would lose each other's contacts. Close it first, or "
                         "give this one another directory with --data-dir.\n";
            return exitFailed;
        }
        // Comes after the lock, so leftovers are not cleared from a directory that another game
        // holds.
        machine::removeLeftoverTemporaries(config.dataDir, leftoverAgeSeconds);
        const FileSettings file = readSettingsFile(config.dataDir / settingsFile);
        keyer = keyerSettings(options.keyer, file.keyer);
        // The language is picked before the backend and the speaker are made, since both take it.
        const LanguagePick language = pickLanguage(options.keyer, file.keyer, editionLocale());
        config.language = language.language;
        band = bandSettings(options.band, file.band);
        readOut = readOutSettings(options.readOut, file.readOut);
        transcript = std::make_unique<Transcript>(options.transcript);
        backend = makeBackend(options, language, midiSource(options.keyer, file.keyer));
        speaker = makeSpeaker(options, readOut, config.language);
    } catch (const platform::FatalError& e) {
        std::cerr << "velk: " << e.what() << '\n';
        return exitFailed;
    }

    // A headless run counts as scripted even without a script; its command list is then empty.
    const bool scripted = options.script || options.headless;
    ScriptSession session(std::move(commands), *transcript, scripted, std::move(names));
    // Declared after the session, the speaker and the backend, so it is destroyed before them. It
    // also stands before start(), so stop() runs even when start() throws.
    MachineRun run;
    try {
        machine::start(*backend, config);
        machine::setKeyerSettings(keyer);
        machine::setReadOut(readOut.mode, speaker.get());
        machine::setTraceListener(&session);
        machine::setInputSource(&session);
        // The game gets only the band and the decoder choice; the other keyer settings and the
        // read-out have gone to the machine above.
        game({band, keyer.classicDecoder});
    } catch (const machine::ProgramEnd&) {
        session.programEnded();
    } catch (const platform::FatalError& e) {
        std::cerr << "velk: " << e.what() << '\n';
        session.programFailed(e.what());
        return exitFailed;
    }
    // A record kept in a rescue file was not saved: never a success.
    return session.failed() || machine::dataRescued() ? exitFailed : exitOk;
}

}  // namespace app
