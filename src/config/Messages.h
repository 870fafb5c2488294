#pragma once
#include <QString>

// How the configuration store shows the messages a user must see. The
// program shows them in message boxes; tests record them.
class IMessages {
public:
    virtual ~IMessages() = default;
    virtual void ShowError(const QString& text) = 0;
    virtual void ShowWarning(const QString& text) = 0;
};
