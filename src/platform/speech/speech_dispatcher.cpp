/*
 * Turns a read-out into an SSML document and hands it to speech-dispatcher over one connection.
 * makeSpeechDispatcherSpeaker opens that connection and sets its mode and language before anything
 * is said. The speaker it returns then owns the connection and closes it when destroyed, and each
 * text passes through speechMarkup on its way out.
 */
#include "platform/speech/speech_dispatcher.h"
#include "platform/run.h"

#include <libspeechd.h>

#include <cstdlib>
#include <iostream>

namespace machine {
namespace {

// Comparing single bytes cannot hit the inside of a multi-byte UTF-8 character, whose bytes are
// all 0x80 or above. The three bytes A<B become six.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        default: out += c;
        }
    }
    return out;
}

class SpeechDispatcherSpeaker : public Speaker {
public:
    explicit SpeechDispatcherSpeaker(SPDConnection* connection) : connection_(connection) {}
    ~SpeechDispatcherSpeaker() override { spd_close(connection_); }
    SpeechDispatcherSpeaker(const SpeechDispatcherSpeaker&) = delete;
    SpeechDispatcherSpeaker& operator=(const SpeechDispatcherSpeaker&) = delete;

    // A message, queued after the game's last one; a screen reader's own speech goes on beside.
    void say(const std::string& utf8Text) override {
        spd_say(connection_, SPD_MESSAGE, speechMarkup(utf8Text).c_str());
    }
    // Cancelling drops the messages still queued on this connection as well as the one being said.
    void stop() override { spd_cancel(connection_); }

private:
    SPDConnection* connection_;
};

}  // namespace

// The text is split before it is escaped, so readOutParts sees the plain characters and the tags
// added here stay markup.
std::string speechMarkup(const std::string& utf8Text) {
    std::string ssml = "<speak>";
    for (const ReadOutPart& part : readOutParts(utf8Text))
        ssml += part.spelt ? "<say-as interpret-as=\"characters\">" + escaped(part.utf8Text) + "</say-as>"
                           : escaped(part.utf8Text);
    return ssml + "</speak>";
}

std::unique_ptr<Speaker> makeSpeechDispatcherSpeaker(platform::Language language) {
    char* error = nullptr;
    // The address comes from SPEECHD_ADDRESS when set, else the user's default.
    SPDConnection* connection = spd_open2("velk", "read-outs", nullptr, SPD_MODE_SINGLE, nullptr, 1, &error);
    if (!connection) {
        std::cerr << "velk: no speech, the read-outs stay silent: " << (error ? error : "speech-dispatcher")
                  << '\n';
        // The library allocates the message and leaves it to the caller to free; freeing null does
        // nothing.
        std::free(error);
        return nullptr;
    }
    // Without this mode the tags would be taken as plain text to be said.
    spd_set_data_mode(connection, SPD_DATA_SSML);
    spd_set_language(connection, language == platform::Language::japanese ? "ja" : "en");
    return std::make_unique<SpeechDispatcherSpeaker>(connection);
}

}  // namespace machine
