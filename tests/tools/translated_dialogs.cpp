// Shows every dialog in a language and reports each text that does not fit
// its control; saves a PNG of each for looking at it by eye. The dpi is the
// X server's (Xft.dpi); the language is TABRINO_LANGUAGE, as for the program
// ("pseudo": every text 40 % longer, with accents).
//
//   translated_dialogs <skins folder> <out prefix>
//
// Prints one line per clipped control and exits with 1 when there is one.
// HOME and the XDG folders must point at a scratch folder.
#include "config/ConfigStore.h"
#include "config/GroupList.h"
#include "edgepanel/Balloon.h"
#include "editor/EditButtonDialog.h"
#include "editor/SearchForAppDialog.h"
#include "settings/EditGroupDialog.h"
#include "settings/SettingsDialog.h"
#include "ui/About.h"
#include "ui/LauncherButton.h"
#include "ui/MessageBoxes.h"
#include "ui/ScreenContext.h"
#include "ui/SkinManager.h"
#include "ui/Translations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>

namespace {

int clipped = 0;

void Settle() {
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

// A text control whose text needs more room than it has. The launcher
// buttons' captions are the user's and are cut by design; a label that
// wraps grows downwards.
void CheckTexts(QWidget* window, const QString& name) {
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || qobject_cast<TLauncherButton*>(w)) continue;
        QSize needed;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->text().isEmpty() || label->wordWrap() || label->pixmap().isNull() == false) continue;
            needed = label->sizeHint();
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            // A button's height is the dialog's choice; its text needs a line.
            if (button->text().isEmpty()) continue;
            needed = QSize(button->sizeHint().width(), button->fontMetrics().height());
        } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
            needed = QSize(box->fontMetrics().horizontalAdvance(box->title()) + 8, 0);
        } else {
            continue;
        }
        if (needed.width() > w->width() || needed.height() > w->height()) {
            ++clipped;
            const QString text = w->property("text").toString() + w->property("title").toString();
            std::printf("%s: %s \"%s\" needs %dx%d, has %dx%d\n", qPrintable(name), w->metaObject()->className(),
                        qPrintable(text), needed.width(), needed.height(), w->width(), w->height());
        }
    }
}

void Shoot(QWidget* window, const QString& prefix, const QString& name) {
    Settle();
    CheckTexts(window, name);
    window->grab().save(prefix + "-" + name + ".png");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: translated_dialogs <skins folder> <out prefix>\n");
        return 2;
    }
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    InstallTranslations(app);
    const QString prefix = QString::fromLocal8Bit(argv[2]);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Tabrino";
    QDir().mkpath(folder);
    WriteFile(folder + "/Settings.cfg", "Groups=\"Work\",\"Games\"\r\n");
    WriteFile(folder + "/Buttons.cfg", "Report||File||/usr/bin/report-tool||1||Work||\r\n");

    TMessageBoxes messages;
    TSkinManager skins({QString::fromLocal8Bit(argv[1])});
    skins.Activate(QStringLiteral("Windows 10"));
    TConfigStore store(messages);
    store.Load();
    TScreenContext screen;

    {
        TfrmSettings dialog(screen, skins);
        dialog.SetSettings(store.Settings(), store.Config().SettingsFolder(), {});
        dialog.show();
        auto* pages = dialog.findChild<QTabWidget*>(QStringLiteral("pcSettings"));
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            Shoot(&dialog, prefix, QStringLiteral("settings-%1").arg(page));
        }
        dialog.reject();
    }
    {
        TfrmEditGroup dialog(screen, nullptr, &messages);
        dialog.Prepare({QStringLiteral("Work")}, -1);
        dialog.show();
        Shoot(&dialog, prefix, QStringLiteral("edit-group"));
        dialog.reject();
    }
    {
        TfrmEditButton dialog(screen, messages);
        const QStringList groups = SplitGroups(store.Settings().Groups);
        dialog.AddButton(groups);
        dialog.show();
        Shoot(&dialog, prefix, QStringLiteral("add-button"));
        dialog.reject();
        dialog.EditButton(*store.Buttons()[0], groups);
        dialog.show();
        Shoot(&dialog, prefix, QStringLiteral("edit-button"));
        dialog.reject();
    }
    {
        TfrmSearchForApp dialog(screen, nullptr);
        dialog.show();
        Shoot(&dialog, prefix, QStringLiteral("search"));
        dialog.reject();
    }
    {
        TfrmAbout dialog(screen);
        dialog.show();
        Shoot(&dialog, prefix, QStringLiteral("about"));
        dialog.reject();
    }
    {
        QWidget panel(nullptr, Qt::Tool | Qt::FramelessWindowHint);
        panel.setGeometry(QRect(400, 0, 80, 5));
        QWidget owner;
        TfrmBalloon balloon(&owner, panel, platform::ttpBottomOrSide, screen.PixelsPerInch());
        balloon.show();
        Shoot(&balloon, prefix, QStringLiteral("balloon"));
    }
    std::printf("dpi %d, %d clipped\n", TScreenContext::PixelsPerInch(QGuiApplication::primaryScreen()), clipped);
    return clipped ? 1 : 0;
}
