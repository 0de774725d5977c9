// What the engines ask of the main screen while they decide: each part is drawn from the
// state. The game puts the screen's own drawing here at start-up (screen/main_screen_drawing.h);
// until then, as in the engines' tests, nothing is drawn.
#pragma once

#include <string>

struct CoreState;
struct ReadCharacter;

class MainScreenView {
public:
    virtual ~MainScreenView() = default;

    // The status fields: speed, clock, band, the worked counts, the station in contact (read
    // out once shown).
    virtual void showSendSpeed(CoreState&) {}
    virtual void showClock(CoreState&) {}
    virtual void showBand(CoreState&) {}
    virtual void showWorkedCounts(CoreState&) {}
    virtual void showContactStatus(CoreState&) {}
    virtual void clearContactStatus(CoreState&) {}
    virtual void drawFrames(CoreState&) {}

    // The operator-text area: its cursor back to the start, what the decoder read, a line
    // after the over, a message over the area.
    virtual void homeTextCursor(CoreState&) {}
    virtual void clearOperatorText(CoreState&) {}
    virtual void showReadCharacter(CoreState&, const ReadCharacter&) {}
    virtual void showAfterOperatorText(CoreState&, const std::string&) {}
    virtual void showTextAreaMessage(CoreState&, const std::string&) {}
    // What is being read, on the loading page, and a fault found in it (said too) before the
    // program ends.
    virtual void showLoadingLine(CoreState&, const std::string&) {}
    virtual void showLoadingFault(CoreState&, const std::string&) {}

    // The radio panel: the lever while the operator keys, the tuning dial as it turns, the
    // left meter's needle while a station sends.
    virtual void showLeverRaised(CoreState&) {}
    virtual void showLeverLowered(CoreState&) {}
    virtual void eraseTuningNeedle(CoreState&) {}
    virtual void drawTuningDial(CoreState&) {}
    virtual void showNeedleSending(const CoreState&) {}
    virtual void showNeedleKeyed(const CoreState&) {}
    virtual void showNeedleBetweenElements(const CoreState&) {}
    virtual void restoreMeter(const CoreState&) {}

    // What the read-outs say of the band and the dial after a change (screen/read_outs.h).
    virtual void readOutBand(const CoreState&) {}
    virtual void readOutDial(const CoreState&) {}

    // The live keys, and the key bar's labels that show them: while a station sends, while
    // the operator transmits, and all while the operator listens.
    virtual void disableControlsForDxSending(CoreState&) {}
    virtual void disableControlsForTransmit(CoreState&) {}
    virtual void enableControls(CoreState&) {}
};

// The view that draws nothing, which a new state starts with.
MainScreenView& noMainScreen();
