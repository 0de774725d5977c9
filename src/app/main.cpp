// velk: the game in a window, or a scripted session on the virtual machine.
#include <csignal>
#include <iostream>
#include <memory>

#include "app/key_test.h"
#include "app/options.h"
#include "app/report_command.h"
#include "app/run.h"
#include "core/startup.h"
#include "platform/machine/machine.h"
#include "platform/text.h"
#include "state/core_state.h"
#include "state/player_settings.h"

namespace {

// SIGINT, SIGTERM and SIGHUP end here as a request to close; the handler itself neither exits nor
// frees anything.
void closeOnSignal(int) { machine::requestClose(); }

// The zeroed struct leaves SA_RESTART off, so a system call that one of these signals interrupts
// may return early with EINTR.
void installSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = closeOnSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    app::Options options;
    try {
        // Leaves out the program's own name, so args[0] is the first option.
        options = app::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const app::UsageError& e) {
        std::cerr << "velk: " << e.what() << "\nTry 'velk --help'.\n";
        return app::exitUsage;
    }
    if (options.help) {
        std::cout << app::helpText();
        return app::exitOk;
    }
    if (options.version) {
        std::cout << "velk " << VELK_VERSION << '\n';
        return app::exitOk;
    }
    // Comes before the signal handlers are installed, since a report has no game to close.
    if (options.report) return app::writeProgressReport(options);
    if (options.keyTest) {
        installSignalHandlers();
        // No CoreState exists in a key test, so the script names are empty.
        return app::runProgram(
            options, [](const PlayerSettings&) { app::runKeyTest(); }, [] { return app::ScriptNames{}; });
    }
    installSignalHandlers();
    // Both lambdas below hold references to these two, so they must live until runProgram returns.
    const auto state = std::make_unique<CoreState>();
    const auto data = std::make_unique<GameData>();
    return app::runProgram(
        options, [&state, &data](const PlayerSettings& settings) { startUp(*state, *data, settings); },
        [&state] {
            // "temp" is the name of the record a new call starts from, not a call.
            const std::string call = platform::upperCase(state->operatorCall);
            // Compared after upperCase, so "temp" in either case gives an empty call.
            return app::ScriptNames{state->station.dxCall, call == "TEMP" ? "" : call};
        });
}
