#pragma once
#include "config/Messages.h"

class QWidget;

// The user-facing messages as modal boxes with a single OK button, over
// the parent, or without one over the dialog that is open.
class TMessageBoxes : public IMessages {
public:
    explicit TMessageBoxes(QWidget* parent = nullptr) : parent_(parent) {}
    void ShowError(const QString& text) override;
    void ShowWarning(const QString& text) override;

private:
    QWidget* parent_;
};
