#pragma once
// Changing the settings: the settings dialog is shown the store's settings,
// and what its OK gives goes to the store.

#include <QObject>

class TConfigStore;
class TfrmSettings;

class TSettingsEditing : public QObject {
    Q_OBJECT
public:
    TSettingsEditing(TConfigStore& store, TfrmSettings& dialog, QObject* parent = nullptr);

    // Readies the dialog with the store's settings, folder and buttons.
    void Prepare();
    // Prepares the dialog and shows it, unless it shows already.
    void Edit();

Q_SIGNALS:
    // OK was pressed and the new settings handed to the store; the dialog
    // closes next.
    void Accepted();

private:
    void DialogAccepted();

    TConfigStore& store_;
    TfrmSettings& dialog_;
};
