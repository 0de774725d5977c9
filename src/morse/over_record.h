// The record of the over being read, kept for the sending figures: the key sampling notes
// every tick here, and the finished over is measured, kept as lastOver and logged.
#pragma once

struct CoreState;

void beginOverRecord(CoreState& s);
void noteOverTick(CoreState& s, bool down);
// Takes the thresholds (overTimings) and the text the decoder ended the over with.
void finishOverRecord(CoreState& s);

// The figures of the last over read, its codes read in the decoder's tables.
struct FistFigures;
FistFigures lastOverFigures(const CoreState& s);
