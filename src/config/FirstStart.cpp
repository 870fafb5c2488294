#include "config/FirstStart.h"

#include "config/Errors.h"
#include "config/TextFile.h"
#include "platform/platform.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QByteArray kDue = "due\n";
const QByteArray kTaken = "taken\n";

QString MarkerPath() {
    const QString state = QString::fromStdU16String(platform::GetStateFolder());
    return state.isEmpty() ? QString() : state + QStringLiteral("/FirstStart");
}

QByteArray Marker() {
    const QString path = MarkerPath();
    if (path.isEmpty()) return {};
    return ReadFileBytes(path).value_or(QByteArray());
}

// A marker that cannot be written leaves things as they were: at worst a
// first start is not taken, or taken again.
void SetMarker(const QByteArray& marker) {
    const QString path = MarkerPath();
    if (path.isEmpty() || Marker() == marker) return;
    QDir().mkpath(QFileInfo(path).absolutePath());
    try {
        WriteFileBytes(path, marker);
    } catch (const TFileError&) {
    }
}

}  // namespace

bool IsFirstStartDue(bool settingsMade) {
    const QByteArray marker = Marker();
    if (marker == kTaken) return false;
    return settingsMade || marker == kDue;
}

void FirstStartTaken() { SetMarker(kTaken); }

void FirstStartDue() {
    if (Marker() != kTaken) SetMarker(kDue);
}
