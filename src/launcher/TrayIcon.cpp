/*
 * Builds the tray icon and a four-entry menu whose actions only emit request signals, and turns a
 * tray activation into a show request. The menu has no parent, so the destructor deletes it.
 * Before each popup, its font is sized for the current monitor's dpi.
 */
#include "launcher/TrayIcon.h"

#include "config/Scaling.h"
#include "platform/desktop.h"
#include "ui/Fonts.h"
#include "ui/ProductIcon.h"
#include "ui/ScreenContext.h"

#include <QMenu>
#include <QSystemTrayIcon>

TTrayIcon::TTrayIcon(const TScreenContext& screen, QObject* parent) : QObject(parent), screen_(screen) {
    popTray_ = new QMenu();
    popTray_->setObjectName(QStringLiteral("popTray"));
    // This 13-pixel font is replaced before the menu first pops up.
    popTray_->setFont(OpenSansPixels(13));
    connect(popTray_->addAction(tr("Show Tabrino")), &QAction::triggered, this,
            &TTrayIcon::ShowRequested);
    connect(popTray_->addAction(tr("Settings")), &QAction::triggered, this,
            &TTrayIcon::SettingsRequested);
    connect(popTray_->addAction(tr("About")), &QAction::triggered, this, &TTrayIcon::AboutRequested);
    connect(popTray_->addAction(tr("Exit")), &QAction::triggered, this, &TTrayIcon::ExitRequested);
    connect(popTray_, &QMenu::aboutToShow, this, &TTrayIcon::popTrayPopup);

    coolTrayIcon_ = new QSystemTrayIcon(ProductIcon(), this);
    coolTrayIcon_->setToolTip(QStringLiteral("Tabrino"));
    coolTrayIcon_->setContextMenu(popTray_);
    connect(coolTrayIcon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // Where one click shows it, a double-click (a click first) shows it once.
        const auto shows = platform::TrayClickShowsLauncher() ? QSystemTrayIcon::Trigger : QSystemTrayIcon::DoubleClick;
        if (reason == shows) Q_EMIT ShowRequested();
    });
    coolTrayIcon_->show();
}

TTrayIcon::~TTrayIcon() { delete popTray_; }

void TTrayIcon::popTrayPopup() {
    // The size is 10 at 96 dpi, scaled in proportion to the monitor's dpi: 15 at 144 dpi.
    popTray_->setFont(MakeFont(TFontSpec(), MulDiv(10, screen_.PixelsPerInch(), 96)));
}
