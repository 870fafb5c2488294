#pragma once
// "Please wait..." over a whole dialog while it prepares something slow.

#include <QLabel>

class TPleaseWaitPanel : public QLabel {
    Q_OBJECT
public:
    explicit TPleaseWaitPanel(QWidget* dialog);

    // Covers the dialog and paints at once, before the slow work starts.
    void Cover();
};
