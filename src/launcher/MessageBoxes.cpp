/*
 * Shows modal error and warning boxes over the parent window, both titled with the program's name
 * and offering only an OK button.
 */
#include "launcher/MessageBoxes.h"

#include <QMessageBox>

void TMessageBoxes::ShowError(const QString& text) {
    QMessageBox::critical(parent_, QStringLiteral("Tabrino"), text, QMessageBox::Ok);
}

void TMessageBoxes::ShowWarning(const QString& text) {
    QMessageBox::warning(parent_, QStringLiteral("Tabrino"), text, QMessageBox::Ok);
}
