#include "ui/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>

namespace {
// Without an owner a box goes over the dialog that is open, so that it
// never hides behind one that stays on top.
QWidget* Owner(QWidget* parent) { return parent ? parent : QApplication::activeModalWidget(); }
}  // namespace

void TMessageBoxes::ShowError(const QString& text) {
    QMessageBox::critical(Owner(parent_), QStringLiteral("Tabrino"), text, QMessageBox::Ok);
}

void TMessageBoxes::ShowWarning(const QString& text) {
    QMessageBox::warning(Owner(parent_), QStringLiteral("Tabrino"), text, QMessageBox::Ok);
}
