#pragma once
// The tray icon and its menu. It only asks: the launcher decides what each
// entry does.

#include <QObject>

class QMenu;
class QSystemTrayIcon;
class TScreenContext;

class TTrayIcon : public QObject {
    Q_OBJECT
public:
    // Shows the icon at once; without a tray (a bare X server) it simply
    // does not show. The menu's font follows the current monitor's dpi.
    TTrayIcon(const TScreenContext& screen, QObject* parent);
    ~TTrayIcon() override;

Q_SIGNALS:
    // "Show Tabrino", or the click that shows the launcher on this system.
    void ShowRequested();
    void SettingsRequested();
    void AboutRequested();
    void ExitRequested();

private:
    void popTrayPopup();

    const TScreenContext& screen_;
    // A tray menu has no parent window; it goes with the icon.
    QMenu* popTray_ = nullptr;
    QSystemTrayIcon* coolTrayIcon_ = nullptr;
};
