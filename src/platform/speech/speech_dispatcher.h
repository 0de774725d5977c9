// The read-outs said by the desktop's speech service, speech-dispatcher (which screen readers
// such as Orca use), so that the player's own voice, rate and language settings apply.
#pragma once

#include <memory>
#include <string>

#include "platform/machine/machine.h"
#include "platform/run.h"

namespace machine {

// The SSML sent for a read-out: its call signs and abbreviations spelt, the rest said as
// words, the text's own <, > and & escaped.
std::string speechMarkup(const std::string& utf8Text);

// Connects to the service (started when it is not running, as the service allows) in the
// interface's language. Nothing, with a line on standard error saying why, when it cannot:
// the game then plays on with the read-outs in its transcript only.
std::unique_ptr<Speaker> makeSpeechDispatcherSpeaker(platform::Language language);

}  // namespace machine
