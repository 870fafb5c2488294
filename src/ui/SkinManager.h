#pragma once
// Finds the skins and restyles every window of the application with one.

#include "config/SkinCatalog.h"
#include "config/SkinColors.h"

#include <QColor>
#include <QString>
#include <QStringList>

class TSkinManager {
public:
    // "Skins" beside the program, then, on a Linux install,
    // <prefix>/share/tabrino/Skins (found from <prefix>/bin).
    static QStringList DefaultSkinFolders();

    explicit TSkinManager(QStringList folders = DefaultSkinFolders());

    const QStringList& SkinFolders() const { return folders_; }

    // The skins found now, sorted by name. Read afresh on every call, so that
    // the settings dialog sees skins added while the program runs.
    QStringList SkinNames() const;

    // Restyles the application with the named skin: its style sheet, and the
    // application palette with the colours it declares. A skin that is not
    // found or cannot be read gives the built-in plain look and false.
    bool Activate(const QString& name);

    // The active skin's name; empty for the plain look.
    const QString& ActiveSkin() const { return active_; }

    // The colour the active skin declares under the key, or the fallback.
    QColor SkinColor(const QString& key, const QColor& fallback) const;

    // The normal text colour of buttons, used for header rules, spacer frames
    // and the sample frame. Without a declaration: the palette's button text.
    QColor ButtonTextColor() const;

private:
    void UsePlainLook();

    QStringList folders_;
    QString active_;
    TSkinColors colors_;
};
