#pragma once
#include "config/Messages.h"

#include <QStringList>

// Records the messages a test run would have shown.
class RecordingMessages : public IMessages {
public:
    void ShowError(const QString& text) override { errors << text; }
    void ShowWarning(const QString& text) override { warnings << text; }
    QStringList errors;
    QStringList warnings;
};
