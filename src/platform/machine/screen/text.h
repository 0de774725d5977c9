// The 80x30 text grid over the picture: what the other screen modules need of it.
#pragma once

namespace machine {

// Empty cells, cursor at row 1 column 1 and hidden, white text, text viewport rows 1..25.
void resetTextGrid();

// Rows scrolled away since start-up, so that a caller that remembered a cursor position can
// tell where that row went.
long scrolledRows();

}  // namespace machine
