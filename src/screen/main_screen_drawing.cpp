/*
 * Carries out on the main screen what the engines ask for through MainScreenView. Most methods
 * pass straight on to the screen routine of the same name; the contact's fields, messages, problem
 * notices and the left meter's needle are handled here. Drawing keeps no data of its own and works
 * from the CoreState it is given. The needle methods draw in panel units, so they need the panel
 * system selected, as drawFrames leaves it.
 */
#include "screen/main_screen_drawing.h"

#include <string>

#include "platform/screen.h"
#include "platform/sound.h"
#include "screen/controls.h"
#include "screen/main_screen.h"
#include "screen/main_screen_layout.h"
#include "screen/operator_text.h"
#include "screen/radio_panel.h"
#include "screen/read_outs.h"
#include "screen/texts.h"
#include "state/core_state.h"
#include "state/country_list.h"

namespace {

// The status row's station in contact: its call, then its country.
constexpr int statusRow = 20;
constexpr int callColumn = 4;
constexpr int countryColumn = 25;

// Must equal the colour leftCabinet fills the meter's face with, because a needle is wiped by
// drawing it again in this colour.
constexpr int meterFaceColour = 7;

constexpr int problemColumn = 15;
constexpr int problemPromptRow = 23;

// Each row cleared first: what stood there (a menu's prompt) would show through a shorter line.
void clearProblemRow(int row) {
    platform::locate(row, problemColumn);
    // The blanks end one column short of the row's end, so printing them does not carry the cursor
    // onto the next row.
    platform::printText(std::string(platform::textColumns - problemColumn, ' '));
    platform::locate(row, problemColumn);
}

void drawNeedle(PanelPoint end, int colour) {
    platform::drawLine(meterPivot.x, meterPivot.y, end.x, end.y, colour);
}

class Drawing final : public MainScreenView {
public:
    // Here and below the leading :: is needed: without it the name would find this member, which
    // would call itself without end.
    void showSendSpeed(CoreState& s) override { ::showSendSpeed(s); }
    void showClock(CoreState& s) override { ::showClock(s); }
    void showBand(CoreState& s) override { ::showBand(s); }
    void showWorkedCounts(CoreState& s) override { ::showWorkedCounts(s); }
    void showContactStatus(CoreState& s) override {
        platform::locate(statusRow, callColumn);
        platform::printText(text(Text::inQsoWith, {s.station.dxCall}), true);
        platform::locate(statusRow, countryColumn);
        platform::printText(countryName(s, s.station.dxCountry), true);
        ::drawFrames(s);
        readOutStation(s);
    }
    void clearContactStatus(CoreState& s) override {
        platform::locate(statusRow, callColumn);
        // The blanks cover columns 4-21 and then 25-55, which stops short of the DXCC count at
        // column 57.
        platform::printText(std::string(18, ' '), true);
        platform::locate(statusRow, countryColumn);
        platform::printText(std::string(31, ' '));
        ::drawFrames(s);
    }
    void drawFrames(CoreState& s) override { ::drawFrames(s); }

    void homeTextCursor(CoreState& s) override { ::homeTextCursor(s); }
    void clearOperatorText(CoreState& s) override { ::clearOperatorText(s); }
    void showReadCharacter(CoreState& s, const ReadCharacter& read) override { ::showReadCharacter(s, read); }
    void showAfterOperatorText(CoreState& s, const std::string& line) override {
        ::showAfterOperatorText(s, line);
    }
    // The cursor goes home afterwards, so the next text is written over the message instead of
    // behind it.
    void showTextAreaMessage(CoreState& s, const std::string& message) override {
        platform::locate(textAreaTopRow, textAreaFirstColumn);
        platform::printText(message);
        ::homeTextCursor(s);
    }

    void showProblem(CoreState&, const std::vector<std::string>& lines, const std::string& prompt) override {
        platform::resetTextViewport();
        // The lines stand directly above the prompt: three of them take rows 20, 21 and 22, with
        // the prompt on 23. With no lines only the prompt is shown.
        int row = problemPromptRow - static_cast<int>(lines.size());
        for (const std::string& line : lines) {
            clearProblemRow(row++);
            platform::printText(line, true);
            platform::readOut(line);
        }
        clearProblemRow(problemPromptRow);
        platform::printText(prompt);
        platform::readOut(prompt);
    }
    void showLoadingLine(CoreState&, const std::string& line) override { ::showLoadingLine(line); }
    void showLoadingFault(CoreState&, const std::string& fault) override {
        // Printed wherever the cursor stands; straight after showLoadingLine that is behind the
        // line being read.
        platform::printText(fault, true);
        platform::readOut(fault);
    }

    void showLeverRaised(CoreState& s) override { ::showLeverRaised(s); }
    void showLeverLowered(CoreState& s) override { ::showLeverLowered(s); }
    void eraseTuningNeedle(CoreState& s) override { ::eraseTuningNeedle(s); }
    void drawTuningDial(CoreState& s) override { ::drawTuningDial(s); }
    void showNeedleSending(const CoreState&) override {
        drawNeedle(needleAtRest, meterFaceColour);
        drawNeedle(needleKeyed, meterNeedleColour);
    }
    // The needle may come from rest or from its place between elements, so both are wiped. Wiping
    // comes first: the needles share the pivot, and two of them end only half a unit apart, so
    // wiping last would eat into the new one.
    void showNeedleKeyed(const CoreState&) override {
        drawNeedle(needleAtRest, meterFaceColour);
        drawNeedle(needleBetweenElements, meterFaceColour);
        drawNeedle(needleKeyed, meterNeedleColour);
    }
    void showNeedleBetweenElements(const CoreState&) override {
        drawNeedle(needleKeyed, meterFaceColour);
        drawNeedle(needleBetweenElements, meterNeedleColour);
    }
    // Wiping a needle also takes out the parts of the scale it crossed. The stored image brings
    // back the whole face with the needle at rest.
    void restoreMeter(const CoreState& s) override {
        platform::putImage(meterImageFrom.x, meterImageFrom.y, s.meterImage);
    }

    void readOutBand(const CoreState& s) override { ::readOutBand(s); }
    void readOutDial(const CoreState& s) override { ::readOutDial(s); }

    void disableControlsForDxSending(CoreState& s) override { ::disableControlsForDxSending(s); }
    void disableControlsForTransmit(CoreState& s) override { ::disableControlsForTransmit(s); }
    void enableControls(CoreState& s) override { ::enableControls(s); }
};

}  // namespace

MainScreenView& mainScreenDrawing() {
    // Made on the first call and kept until the program ends, so the reference may be stored;
    // every call returns the same object.
    static Drawing drawing;
    return drawing;
}
