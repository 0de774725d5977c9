/*
 * Runs the machine on a virtual backend inside a temporary directory of its own. Construction
 * makes the directory before it starts the machine there, and destruction stops the machine before
 * deleting the directory. The file helpers work on that same directory, while the text helpers
 * turn the screen or a fatal error into strings a test can compare.
 */
#include "support/test_machine.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/data_dir.h"
#include "app/options.h"
#include "platform/files.h"
#include "platform/run.h"

namespace fs = std::filesystem;

namespace {

fs::path makeTemporaryDirectory() {
    // An unset or empty TMPDIR falls back to /tmp.
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = (fs::path(tmp && *tmp ? tmp : "/tmp") / "velk-test-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so pattern then holds the real name.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
    return pattern;
}

}  // namespace

double testWallClock(const std::string& dateTime) {
    const auto t = app::parseDateTime(dateTime);
    if (!t) throw std::invalid_argument("bad test start time: " + dateTime);
    return *t;
}

TestMachine::TestMachine(const TestMachineOptions& options)
    : dataDir_(makeTemporaryDirectory()), backend_(testWallClock(options.start)) {
    if (options.shippedData) app::installShippedData(VELK_SHIPPED_DATA, dataDir_);
    machine::Config config;
    config.dataDir = dataDir_;
    config.randomSeed = options.randomSeed;
    config.language = options.language;
    machine::start(backend_, config);
}

TestMachine::~TestMachine() {
    machine::stop();
    // With an error_code a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(dataDir_, ec);
}

void TestMachine::writeFile(const std::string& relativePath, const std::string& bytes) const {
    const fs::path path = dataDir_ / relativePath;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A file that cannot be opened reads as "", just like an empty one.
std::string TestMachine::readFile(const std::string& relativePath) const {
    std::ifstream in(dataDir_ / relativePath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string TestMachine::screenText() const {
    std::string text;
    for (int row = 1; row <= machine::textRows; ++row) text += machine::textRowUtf8(row) + "\n";
    return text;
}

std::string fatalMessageOf(const std::function<void()>& step) {
    try {
        step();
    } catch (const platform::FatalError& e) {
        std::string message = e.what();
        // Dropping the "x" leaves the directory with its separator: "/tmp/d/x" gives "/tmp/d/",
        // and "/tmp/d/op.dat" is then reported as "op.dat".
        const std::string marker = platform::systemPath("x");
        const std::string dataDir = marker.substr(0, marker.size() - 1);
        for (std::size_t at; (at = message.find(dataDir)) != std::string::npos;)
            message.erase(at, dataDir.size());
        return message;
    }
    return "";
}
