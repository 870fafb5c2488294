/*
 * Finds skins in the configured folders on each call and applies one as the application's style
 * sheet and palette. Activate saves the palette once, before the first skin, so every skin's
 * palette is built from the same base and the plain look returns to it. Any failure falls back to
 * the plain look: no style sheet, and the saved palette if one was saved.
 */
#include "ui/SkinManager.h"

#include "config/SkinStyleSheet.h"
#include "platform/platform.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPalette>

#include <optional>

namespace {

// The application palette before the first skin, for the plain look. Kept
// for the process, as the palette itself is, whichever manager restores it.
std::optional<QPalette>& PlainPalette() {
    static std::optional<QPalette> palette;
    return palette;
}

}  // namespace

QStringList TSkinManager::DefaultSkinFolders() {
    const QString programFolder = QString::fromStdU16String(platform::GetProgramFolder());
    QStringList folders{programFolder + QStringLiteral("Skins")};
#ifdef TABRINO_INSTALLED_SKINS
    folders << QDir::cleanPath(programFolder + QStringLiteral(TABRINO_INSTALLED_SKINS));
#endif
    return folders;
}

TSkinManager::TSkinManager(QStringList folders) : folders_(std::move(folders)) {}

QStringList TSkinManager::SkinNames() const {
    QStringList names;
    for (const TSkinFile& skin : FindSkins(folders_)) names << skin.Name;
    return names;
}

bool TSkinManager::Activate(const QString& name) {
    const QList<TSkinFile> skins = FindSkins(folders_);
    const TSkinFile* skin = FindSkin(skins, name);
    QFile file(skin ? skin->Path : QString());
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    // Style sheets need a QApplication; a process with only a QCoreApplication gets the plain
    // look.
    if (!skin || !app || !file.open(QIODevice::ReadOnly)) {
        UsePlainLook();
        return false;
    }
    const QString styleSheet = QString::fromUtf8(file.readAll());
    // Saved only before the first skin, because later the application palette is already a skin's.
    if (!PlainPalette()) PlainPalette() = QApplication::palette();
    colors_ = ParseSkinColors(styleSheet);
    active_ = name;
    QApplication::setPalette(SkinPalette(colors_, *PlainPalette()));
    app->setStyleSheet(ResolveSkinUrls(styleSheet, QFileInfo(skin->Path).absolutePath()));
    return true;
}

void TSkinManager::UsePlainLook() {
    active_.clear();
    colors_.clear();
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app) return;
    // The empty sheet removes the skin's rules before the palette is reset.
    app->setStyleSheet(QString());
    if (PlainPalette()) QApplication::setPalette(*PlainPalette());
}

QColor TSkinManager::SkinColor(const QString& key, const QColor& fallback) const {
    return colors_.value(key.toLower(), fallback);
}

QColor TSkinManager::ButtonTextColor() const {
    return SkinColor(SkinButtonTextKey, QApplication::palette().color(QPalette::ButtonText));
}
