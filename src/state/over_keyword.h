// The keyword of the operator's latest over, part of the QSO engine's state: what it asks the
// station for. Each comment quotes the keyword by its name.
#pragma once

enum class OverKeyword {
    none,
    notCopied,    // "?": at most one character came through
    qsoEnd,       // "QSOEND": the operator signs off
    okQsl,        // "OKQSL": asks whether the card is OK
    qraQuestion,  // "QRA?": asks the name
    rigQuestion,  // "RIG?"
    qthQuestion,  // "QTH?"
    pseQsl,       // "PSEQSL": asks for a card
    qraBk,        // "QRABK": asks the name, short form
    qthBk,        // "QTHBK": asks the location, short form
};
