/*
 * Tests for the launcher window TfrmMain, built over the fixture's store, screen and message sink.
 * Each test writes Settings.cfg and Buttons.cfg, loads the store and builds the window. It then
 * either stops the start-up tick or waits for StartupFinished before it lays out, shows or hides
 * the window. Each Buttons.cfg line holds fields split by "||": caption, kind, location, a number
 * and group. Offscreen-monitor helpers swap screens or work areas, and scope guards put them back.
 * The last test checks when ShowAnimated calls back.
 */
#include "config/Config.h"
#include "edgepanel/Balloon.h"
#include "edgepanel/Hover.h"
#include "launcher/GroupHeader.h"
#include "launcher/Main.h"
#include "launcher/ShowAnimation.h"
#include "platform/icons.h"

#include "GroupHeaderControls.h"
#include "LauncherFixture.h"
#include "OffscreenMonitors.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QDialog>
#include <QElapsedTimer>
#include <QPixmapCache>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>

TEST_F(MainWindowTest, LaysTheButtonsOutInTheirGroups) {
    Write("Settings.cfg", "Groups=\"Work\",\"Play & Fun\"\r\n");
    Write("Buttons.cfg",
          "a||Folder||/a||0||Work||\r\nb||Folder||/b||0||Work||\r\nc||Folder||/c||0||Work||\r\n"
          "d||Folder||/d||0||Work||\r\ne||Folder||/e||0||Work||\r\nf||Folder||/f||0||Play & Fun||\r\n");
    store.Load();
    TfrmMain main(store, screen, messages);
    StopStartupTick(main);
    // The pixel constants below are only right at 96 ppi, so the test stops here instead of
    // reporting wrong geometry.
    ASSERT_EQ(screen.PixelsPerInch(), 96);
    main.DisplayButtons(false);

    ASSERT_EQ(config.ButtonList.size(), 6u);
    TfraGroupHeader* work = main.FindGroupHeader("Work");
    TfraGroupHeader* play = main.FindGroupHeader("Play & Fun");
    ASSERT_TRUE(work && play);
    EXPECT_EQ(Controls(*play).lblHeader->text(), "Play & Fun");
    const int h = work->height();
    // Worked numbers: the header sits at -2 and is h tall, so the first row at h+3 starts 5 pixels
    // below the header's bottom edge.
    EXPECT_EQ(work->y(), -2);
    // Columns are 105 apart, a 100-wide button plus a 5-pixel gap; the fifth button wraps back to
    // column 0 on the second row.
    const int lefts[] = {8, 113, 218, 323, 8};
    for (int i = 0; i < 5; ++i) {
        // Rows are 85 apart, an 80-high button plus 5, so the second row sits at h+3+85 = h+88.
        EXPECT_EQ(Geometry(main, i), QRect(lefts[i], i < 4 ? h + 3 : h + 88, 100, 80)) << i;
        EXPECT_EQ(Grid(main)->ColIndex(size_t(i)), i % 4);
    }
    // The second group starts after a partial row: H + S + 3 further down.
    EXPECT_EQ(play->y(), h + 88 + 88);
    // The same 5-pixel gap under a header holds for the second group: its first button is at
    // play->y() + h + 5.
    EXPECT_EQ(Geometry(main, 5).topLeft(), QPoint(8, play->y() + h + 5));
    // The fourth column's right edge is 323+100 = 423, so the window is 20 pixels wider than its
    // last column.
    EXPECT_EQ(main.width(), 443);
    EXPECT_EQ(main.ActualFormWidth(), 443);
}

TEST_F(MainWindowTest, ArrangingAfterADeleteMovesButtonsAndDropsEmptyHeaders) {
    Write("Settings.cfg", "Groups=\"A\",\"B\"\r\n");
    Write("Buttons.cfg", "a1||Folder||/a||0||A||\r\nb1||Folder||/b||0||B||\r\nb2||Folder||/b||0||B||\r\n");
    store.Load();
    TfrmMain main(store, screen, messages);
    StopStartupTick(main);
    main.DisplayButtons(false);
    const QRect firstPlace = Geometry(main, 0);
    const int heightBefore = main.height();

    // No call on main follows the removal, so the rearranging checked below comes from the store's
    // own notification.
    ASSERT_TRUE(store.RemoveButton(0));
    // Group A has lost its only button, so its header is gone and B's header takes the top place
    // at -2.
    EXPECT_EQ(main.FindGroupHeader("A"), nullptr);
    ASSERT_NE(main.FindGroupHeader("B"), nullptr);
    EXPECT_EQ(main.FindGroupHeader("B")->y(), -2);
    // Indices shift down by one: index 0 is now b1, standing where a1 stood, and b2 sits beside it
    // at 113.
    EXPECT_EQ(Geometry(main, 0), firstPlace);
    EXPECT_EQ(Geometry(main, 1).left(), 113);
    EXPECT_LT(main.height(), heightBefore);
}

// Cached pixmaps would keep memory and Qt's 30 s flush timer alive while
// nothing else runs.
TEST_F(MainWindowTest, HidingTheLauncherDropsCachedPixmaps) {
    store.Load();
    TfrmMain main(store, screen, messages);
    StopStartupTick(main);
    main.DisplayTabrino();
    const QString key = QStringLiteral("probe");
    // The probe key is not one the launcher inserts, so finding it gone shows the whole cache is
    // cleared, not only the launcher's own entries.
    ASSERT_TRUE(QPixmapCache::insert(key, QPixmap(8, 8)));
    main.HideTabrino();
    QPixmap found;
    EXPECT_FALSE(QPixmapCache::find(key, &found));
}

TEST_F(MainWindowTest, ShowingAndHidingReadNoIcons) {
    Write("Settings.cfg", "Groups=\"G\"\r\n");
    Write("Buttons.cfg", "a||Folder||/tmp||0||G||\r\nb||File||/bin/sh||0||G||\r\n");
    platform::InitIconTheme();
    store.Load();
    TfrmMain main(store, screen, messages);
    StopStartupTick(main);
    main.DisplayButtons(true);
    // QPixmap::cacheKey changes whenever a pixmap is created anew, so keys that stay equal show
    // the images were not read again.
    std::vector<qint64> keys;
    for (size_t i = 0; i < config.ButtonList.size(); ++i) {
        ASSERT_FALSE(Grid(main)->Image(i).isNull());
        keys.push_back(Grid(main)->Image(i).cacheKey());
    }
    for (int i = 0; i < 3; ++i) {
        main.DisplayTabrino();
        main.HideTabrino();
    }
    for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(Grid(main)->Image(i).cacheKey(), keys[i]);

    // After a change of settings the next showing reads them anew.
    Q_EMIT store.SettingsChanged();
    main.DisplayTabrino();
    EXPECT_NE(Grid(main)->Image(0).cacheKey(), keys[0]);
}

// Whoever changes the store, the launcher follows its signal alone.
TEST_F(MainWindowTest, AChangeOfTheStoreShowsAtTheNextShowingAndAFailedOneChangesNothing) {
    // Groups are listed A then B, while Buttons.cfg lists a (group B) before b (group A); the list
    // follows the Groups order.
    Write("Settings.cfg", "Groups=\"A\",\"B\"\r\nDisplayAnimation=None\r\n");
    Write("Buttons.cfg", "a||Folder||/a||0||B||\r\nb||Folder||/b||0||A||\r\n");
    store.Load();
    TfrmMain main(store, screen, messages);
    StopStartupTick(main);
    main.DisplayButtons(true);
    // Shown and hidden once, so the addition below happens while the launcher is hidden and must
    // appear at the next DisplayTabrino.
    main.DisplayTabrino();
    main.HideTabrino();
    TButtonOption added;
    added.Caption = "c";
    added.Location = "/c";
    added.Group = "A";
    ASSERT_TRUE(store.AddButton(added));
    main.DisplayTabrino();
    QStringList captions;
    for (size_t i = 0; i < config.ButtonList.size(); ++i) {
        captions << config.ButtonList[i]->Caption;
        ASSERT_NE(ButtonOf(main, i), nullptr) << i;
        // Each widget's tooltip matching its entry's caption shows the widgets were bound again
        // after the list was reordered.
        EXPECT_EQ(ButtonOf(main, i)->toolTip(), config.ButtonList[i]->Caption);
    }
    // c joins the end of group A, so it falls between b and a.
    EXPECT_EQ(captions, QStringList({"b", "c", "a"}));
    EXPECT_EQ(Geometry(main, 1).left(), 113);  // beside b, in A's row

    // A folder in the file's place cannot be replaced, not even by root.
    ASSERT_TRUE(QFile::remove(folder + "/Buttons.cfg"));
    // A directory under the file's name makes the write fail, so AddButton returns false and one
    // error is reported. The list keeps its 3 entries and no widget appears at index 3.
    ASSERT_TRUE(QDir(folder).mkdir("Buttons.cfg"));
    added.Caption = "d";
    EXPECT_FALSE(store.AddButton(added));
    EXPECT_EQ(messages.errors.size(), 1);
    EXPECT_EQ(config.ButtonList.size(), 3u);
    EXPECT_EQ(ButtonOf(main, 3), nullptr);
}

TEST_F(MainWindowTest, HugeListsStayInsideTheWorkAreaAndScroll) {
    QByteArray groups = "Groups=";
    QByteArray buttons;
    // 40 groups of 13 buttons give 520 entries, each with a 1000-character caption.
    for (int g = 0; g < 40; ++g) {
        // Builds "G0","G1",…, with a comma before each name except the first.
        groups += (g ? ",\"G" : "\"G") + QByteArray::number(g) + "\"";
        for (int i = 0; i < 13; ++i)
            buttons += QByteArray(1000, 'x') + "||Folder||/x||0||G" + QByteArray::number(g) + "||\r\n";
    }
    // An unknown theme name is included; the errors check at the end shows it is not reported as
    // an error.
    Write("Settings.cfg", groups + "\r\nTheme=No Such Skin\r\n");
    Write("Buttons.cfg", buttons);
    store.Load();
    TfrmMain main(store, screen, messages);
    StopStartupTick(main);
    main.DisplayButtons(false);
    EXPECT_EQ(config.ButtonList.size(), 520u);
    // The window is capped at MaxScreenHeight and made wider than the four-column 443 instead of
    // growing past the work area.
    EXPECT_EQ(main.height(), main.MaxScreenHeight());
    EXPECT_GT(main.width(), 443);
    EXPECT_TRUE(messages.errors.isEmpty());
}

TEST_F(MainWindowTest, NoKeyButEscDoesAnythingAfterAClickOnEmptySpaceOrTheScrollBar) {
    QByteArray buttons;
    // 80 buttons in one group are enough to give the scroll box a nonzero maximum.
    for (int i = 0; i < 80; ++i) buttons += "b" + QByteArray::number(i) + "||Folder||/tmp||0||G||\r\n";
    Write("Settings.cfg", "Groups=\"G\"\r\nDisplayAnimation=None\r\n");
    Write("Buttons.cfg", buttons);
    store.Load();
    TfrmMain main(store, screen, messages);
    // Opened after the start-up tick, as a user does: the tick hides the
    // launcher, and waiting below for the window may let it run.
    QSignalSpy started(&main, &TfrmMain::StartupFinished);
    ASSERT_TRUE(started.wait(5000));
    main.DisplayTabrino();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    auto* box = main.findChild<QScrollArea*>(QStringLiteral("ScrollBox"));
    ASSERT_TRUE(box);
    QScrollBar* bar = box->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the list must scroll for this test";

    // The left indent beside the first button is empty space.
    const std::pair<QWidget*, QPoint> clicks[] = {{box->widget(), QPoint(3, 60)},
                                                  {bar, QPoint(bar->width() / 2, 3)}};
    for (const auto& [target, point] : clicks) {
        QTest::mouseClick(target, Qt::LeftButton, {}, point);
        // Reset after each click, so every key check starts from 0 whatever the click on the bar
        // did to the scroll position.
        bar->setValue(0);
        for (const Qt::Key key : {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Space, Qt::Key_Tab,
                                  Qt::Key_Return}) {
            // When no widget has focus, keys go to the window itself.
            QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : &main;
            QTest::keyClick(focus, key);
            EXPECT_EQ(bar->value(), 0) << target->metaObject()->className() << " key " << key;
            EXPECT_TRUE(main.isVisible());
        }
    }
    // After all the other keys left it shown, Escape alone hides the launcher.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &main, Qt::Key_Escape);
    EXPECT_FALSE(main.isVisible());
}

TEST_F(MainWindowTest, TurningToAnotherProgramHidesTheLauncherUnlessAnEditingDialogIsOpen) {
    Write("Settings.cfg", "DisplayAnimation=None\r\n");
    Write("Buttons.cfg", "a||Folder||/tmp||0||My Applications||\r\n");
    store.Load();
    TfrmMain main(store, screen, messages);
    StopStartupTick(main);
    main.DisplayButtons(false);
    struct Case {
        const char* over;  // what is open over the launcher
        bool modal;
        bool editingDialog;
        bool staysShown;
    };
    const Case cases[] = {
        {"nothing", false, false, false},
        {"About or a message box", true, false, false},
        {"the settings or Edit Button dialog", true, true, true},
    };
    for (const Case& c : cases) {
        main.DisplayTabrino();
        ASSERT_TRUE(main.isVisible());
        // The dialog is made modal in every case, but it is only shown in the two modal cases and
        // only registered through WatchEditingDialog in the last.
        QDialog over(&main);
        over.setModal(true);
        if (c.editingDialog) main.WatchEditingDialog(over);
        if (c.modal) over.show();
        // Emitting the application-inactive state stands for the user turning to another program.
        Q_EMIT qApp->applicationStateChanged(Qt::ApplicationInactive);
        EXPECT_EQ(main.isVisible(), c.staysShown) << c.over;
        // Hidden again so each case starts from a freshly shown launcher.
        main.HideTabrino();
    }
}

TEST_F(MainWindowTest, TheTrayIconShowsTheLauncherOnASingleActivationOnLinux) {
    Write("Settings.cfg", "DisplayAnimation=None\r\n");
    Write("Buttons.cfg", "a||Folder||/tmp||0||My Applications||\r\n");
    store.Load();
    TfrmMain main(store, screen, messages);
    StopStartupTick(main);
    main.DisplayButtons(false);
    auto* tray = main.findChild<QSystemTrayIcon*>();
    ASSERT_TRUE(tray);
    const std::pair<QSystemTrayIcon::ActivationReason, bool> reasons[] = {
        {QSystemTrayIcon::Trigger, true},
        {QSystemTrayIcon::DoubleClick, false},  // its first click has shown it
        {QSystemTrayIcon::Context, false},
        {QSystemTrayIcon::MiddleClick, false},
    };
    for (const auto& [reason, shows] : reasons) {
        // Hidden before each reason, so a reason that shows nothing is seen as a hidden window.
        main.HideTabrino();
        Q_EMIT tray->activated(reason);
        EXPECT_EQ(main.isVisible(), shows) << reason;
    }
}

// Plugged in, pulled out or set to another resolution while the launcher
// shows: the launcher is laid out again for its monitor's work area at
// once, not only at a showing after a change of settings.
TEST_F(MainWindowTest, AMonitorChangedWhileTheLauncherShowsFitsItToTheNewMonitor) {
    QByteArray buttons;
    for (int i = 0; i < 60; ++i) buttons += "b" + QByteArray::number(i) + "||Folder||/tmp||0||G||\r\n";
    Write("Settings.cfg", "Groups=\"G\"\r\nDisplayAnimation=None\r\n");
    Write("Buttons.cfg", buttons);
    store.Load();
    // The first monitor is 800×800 at the origin; the second is 1000×700 to its right, from x 800
    // to 1800.
    const TOffscreenMonitor first{QString(), QRect(0, 0, 800, 800)};
    const TOffscreenMonitor second{"B", QRect(800, 0, 1000, 700)};
    struct Case {
        const char* change;
        std::vector<TOffscreenMonitor> after;
        QRect monitor;  // where the launcher is to stand then
    };
    const Case cases[] = {
        {"replaced", {first, {"C", QRect(800, 0, 1000, 500)}}, QRect(800, 0, 1000, 500)},
        {"resized smaller", {first, {"B", QRect(800, 0, 900, 450)}}, QRect(800, 0, 900, 450)},
        {"resized larger", {first, {"B", QRect(800, 0, 1200, 900)}}, QRect(800, 0, 1200, 900)},
        {"removed", {first}, first.Geometry},
    };
    // Puts the monitors back when the test ends, even when an assertion stops it early.
    const TOffscreenMonitorsRestored restored;
    for (const Case& c : cases) {
        // (1000,300) lies in the second monitor, so the launcher opens there and is 700 high.
        QCursor::setPos(1000, 300);
        // A new window per case, so each starts on the two-monitor layout.
        TfrmMain main(store, screen, messages);
        StopStartupTick(main);
        main.DisplayButtons(false);
        ASSERT_TRUE(SetOffscreenMonitors({first, second})) << "the offscreen platform takes monitors";
        main.DisplayTabrino();
        ASSERT_TRUE(main.isVisible());
        ASSERT_EQ(main.height(), 700) << "the list is longer than the monitor";
        ASSERT_TRUE(second.Geometry.contains(main.geometry()));

        // In the "removed" case the launcher must move to the first monitor and become 800 high.
        SetOffscreenMonitors(c.after);
        EXPECT_TRUE(main.isVisible()) << c.change;
        EXPECT_EQ(main.height(), c.monitor.height()) << c.change;
        EXPECT_TRUE(c.monitor.contains(main.geometry())) << c.change;
        // And so it stays at the next showing.
        main.HideTabrino();
        // Hiding and showing again must keep the new fit rather than go back to the old monitor.
        main.DisplayTabrino();
        EXPECT_EQ(main.height(), c.monitor.height()) << c.change;
    }
}

// Panels and docks that reserve a strip of the monitor: the launcher stays
// inside what is left, the work area.
TEST_F(MainWindowTest, TheLauncherStaysInsideTheWorkArea) {
    QByteArray buttons;
    for (int i = 0; i < 60; ++i) buttons += "b" + QByteArray::number(i) + "||Folder||/tmp||0||G||\r\n";
    Write("Settings.cfg", "Groups=\"G\"\r\nDisplayAnimation=None\r\n");
    Write("Buttons.cfg", buttons);
    store.Load();
    QScreen* monitor = QGuiApplication::primaryScreen();
    const QRect whole = monitor->geometry();
    // Resets the work area to the whole monitor at scope end, so later tests see no panels.
    struct Restore {
        QScreen* monitor;
        ~Restore() { SetOffscreenWorkArea(monitor, monitor->geometry()); }
    } restore{monitor};
    // The offsets are a 30-pixel strip at the top and a 50-pixel strip at the bottom.
    const struct {
        const char* panels;
        QRect workArea;
    } cases[] = {
        {"a panel along the top and a dock along the bottom", whole.adjusted(0, 30, 0, -50)},
        {"a dock along the bottom", whole.adjusted(0, 0, 0, -50)},
        {"a panel along the top", whole.adjusted(0, 30, 0, 0)},
    };
    for (const auto& c : cases) {
        SetOffscreenWorkArea(monitor, c.workArea);
        TfrmMain main(store, screen, messages);
        QSignalSpy started(&main, &TfrmMain::StartupFinished);
        // Waits for the start-up tick instead of stopping it, as a user would open the launcher.
        ASSERT_TRUE(started.wait(5000));
        main.DisplayTabrino();
        // 60 buttons are more than fit, so the launcher fills the work area's height exactly.
        EXPECT_EQ(main.height(), c.workArea.height()) << c.panels;
        EXPECT_TRUE(c.workArea.contains(main.geometry())) << c.panels << ": " << main.geometry().y();
    }
}

// The welcome balloon points at the tab: it goes when the tab moves, and
// only then.
TEST_F(MainWindowTest, TheWelcomeBalloonStaysUntilItsTabMoves) {
    Write("Buttons.cfg", "a||Folder||/tmp||0||My Applications||\r\n");
    store.Load();
    // Only Buttons.cfg is written, and the test needs FirstRun to be true, since the balloon
    // depends on it.
    ASSERT_TRUE(config.Settings.FirstRun);
    const TOffscreenMonitor first{QString(), QRect(0, 0, 800, 800)};
    const TOffscreenMonitor added{"B", QRect(800, 0, 1000, 700)};
    const struct {
        const char* change;
        std::vector<TOffscreenMonitor> monitors;
        bool stays;
    } cases[] = {
        {"a monitor added beside it", {first, added}, true},
        {"that monitor removed again", {first}, true},
        {"its monitor resized", {{QString(), QRect(0, 0, 640, 480)}}, false},
    };
    const TOffscreenMonitorsRestored restored;
    // The pointer is in the first monitor, which is where the launcher and its tab start.
    QCursor::setPos(100, 100);
    TfrmMain main(store, screen, messages);
    TfrmHover hover(screen, store.Settings());
    // The hover panel is attached as the edge panel the balloon points at.
    main.SetEdgePanel(&hover);
    QSignalSpy started(&main, &TfrmMain::StartupFinished);
    ASSERT_TRUE(started.wait(5000));
    // The cases run in sequence on one window; only the last changes the first monitor, to
    // 640×480, which must remove the balloon.
    for (const auto& c : cases) {
        ASSERT_TRUE(SetOffscreenMonitors(c.monitors));
        EXPECT_EQ(main.findChild<TfrmBalloon*>() != nullptr, c.stays) << c.change;
    }
}

TEST(ShowAnimationWindow, TellsWhenTheWholeWindowShows) {
    // Runs once for each animation kind, each on a fresh 300×200 window.
    for (const int animation : {saAero, saDropDown, saFadeIn, saNone}) {
        QWidget window;
        window.resize(300, 200);
        int calls = 0;
        // The callback checks the fully shown state: the window is visible, has no mask and is
        // fully opaque.
        ShowAnimated(&window, animation, platform::ttpBottomOrSide, [&] {
            ++calls;
            EXPECT_TRUE(window.isVisible()) << animation;
            EXPECT_TRUE(window.mask().isEmpty()) << animation;
            EXPECT_EQ(window.windowOpacity(), 1.0) << animation;
        });
        // Only saNone calls back before ShowAnimated returns; every animated kind must wait for
        // the event loop.
        EXPECT_EQ(calls, animation == saNone ? 1 : 0) << "at once only without an animation: " << animation;
        QElapsedTimer timer;
        timer.start();
        while (calls == 0 && timer.elapsed() < 3000) QApplication::processEvents(QEventLoop::AllEvents, 20);
        // A further 150 ms, so a second, unwanted call would be counted before the check.
        QTest::qWait(150);
        EXPECT_EQ(calls, 1) << animation;
    }
}
