#pragma once

class QColorDialog;

// What a screen reader is told of the two colour grids of Qt's own colour
// dialog, its basic colours and its custom colours. Qt tells a reader of
// each grid as one widget with no children, so that the arrow keys move
// through it in silence. Here each grid is a list with one item per
// colour, named in words and by its hex value ("red, #ff0000", as
// SpokenColour words it), in rows as the grid shows them, each item with
// its row and column as the items of Qt's own list views have theirs; the
// grid's current cell is focused while the grid has the focus, and the cell
// whose colour the player picked is selected. When the current cell moves, a reader is told
// that the new cell has the focus, and when the grid gets the focus, which
// cell has it; a pick is told as a change of selection.
//
// Call on a dialog that does not use the native dialog, once its grids
// exist and before its colour is set: the grids tell where their current
// cell is only when it moves, which setting the colour does. A dialog
// without the two grids (a Qt that builds its dialog otherwise) is left as
// Qt made it.
void MakeColourGridsAccessible(QColorDialog* dialog);
