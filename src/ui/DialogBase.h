#pragma once
// What every dialog of the program does alike: it scales itself by the dpi
// of its monitor, stands in the middle of that monitor, closes when another
// program becomes active, and may end in a row of OK and Cancel.

#include <QDialog>

class QHBoxLayout;
class QPushButton;
class QScreen;
class TScreenContext;

class TDialogBase : public QDialog {
    Q_OBJECT
public:
    // A dialog over another window (parent) takes that window's monitor;
    // one of its own takes the current monitor of `screen`.
    TDialogBase(const TScreenContext& screen, QWidget* parent, Qt::WindowFlags flags);

    // A length at 96 dpi, at the dpi the dialog last scaled itself by.
    int Scaled(int value) const;
    int Ppi() const { return ppi_; }

    // The program stopped being the active application: closes the dialog
    // as Cancel does, unless it must stay open now.
    void ApplicationEventsDeactivate();

    // Made by AddOkCancelRow; null in dialogs without that row.
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

Q_SIGNALS:
    // Closed by ApplicationEventsDeactivate.
    void ClosedOnDeactivation();

protected:
    const TScreenContext& Screen() const { return screen_; }
    // The monitor the dialog shows on; null only without any monitor.
    QScreen* Monitor() const;
    // Scales to the monitor's dpi (ApplyScale) and remembers it.
    void ScaleToMonitor();
    // Lays the dialog's lengths and fonts out for a dpi.
    virtual void ApplyScale(int ppi) = 0;
    // Fills the controls before a showing; after ApplyScale.
    virtual void FormShow() {}
    // True while the dialog must outlive a turn to another program.
    virtual bool StaysOpenOnDeactivation() const { return false; }

    // Scales, fills the controls and centres the dialog on its monitor.
    void showEvent(QShowEvent* event) override;

    // Right-aligned OK and Cancel in a new row; Cancel rejects, OK is left
    // for the dialog to connect.
    QHBoxLayout* AddOkCancelRow();

private:
    const TScreenContext& screen_;
    int ppi_ = 96;
};
