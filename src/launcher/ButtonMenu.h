#pragma once
// The context menu of a launcher button: Edit, Move and Delete.

#include <QMenu>

class TButtonMenu : public QMenu {
    Q_OBJECT
public:
    explicit TButtonMenu(QWidget* parent);

    // Before showing: the entries work only where the settings can be
    // written; glyphs and font follow the dpi.
    void Prepare(bool writable, int ppi);

Q_SIGNALS:
    void EditRequested();
    void MoveRequested();
    void DeleteRequested();
};
