#pragma once
// Move mode as plain grid arithmetic: where every button, header and spacer
// stands while one button is being moved, and how the list is reordered
// when it is dropped. The launcher window mirrors these places onto its
// controls.

#include <QPoint>
#include <QString>

#include <algorithm>
#include <vector>

struct TMoveGrid {
    int W = 0, H = 0, S = 0, I = 0;  // cell width and height, spacing, left indent
    int C = 1;                       // columns
};

struct TMoveOption {
    QString Group;
    int Control = -1;      // index into TMoveScene::Controls; -1: the end marker
    int TempColIndex = 0;  // the column during move mode
    QPoint Orig;           // the place before the current preview's shift
};

struct TSpacerPlace {
    QPoint Pos;
    int Tag = 0;  // the list index a button dropped here is inserted at
    QString Group;
};

struct TMoveScene {
    TMoveGrid Grid;
    std::vector<QPoint> Controls;      // every header and button of the scroll box
    std::vector<TMoveOption> Options;  // in list order; Enter appends the end marker
    std::vector<TSpacerPlace> Spacers;
    int Selected = -1;                 // the option of the moving button
};

// Appends the end marker, gives every other group a spacer after its last
// button (opening a new row below a full one), closes up the moving
// button's group and gives it a spacer in the cell that frees.
void EnterMoveScene(TMoveScene& scene);

// Pointing at the button of option `target`: that button and the later
// ones of its group move one cell on. Returns the cell the picture of the
// moving button takes.
QPoint PreviewOnButton(TMoveScene& scene, int target);

// Puts the buttons of `group` that a preview shifted back in their cells.
void WithdrawButtonPreview(TMoveScene& scene, const QString& group);

