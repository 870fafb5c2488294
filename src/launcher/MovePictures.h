#pragma once
// The two pictures of move mode: the moving button framed in yellow, and
// the dashed frame of a free cell.

#include <QColor>
#include <QPixmap>

// Draws the yellow 2-pixel frame of the moving button's picture into it.
void DrawMoveFrame(QPixmap& picture);

// A transparent picture of w × h with a dashed 2-pixel frame (6 drawn,
// 6 left out) in `color`.
QPixmap PaintSpacerImage(int w, int h, const QColor& color);
