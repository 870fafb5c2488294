/*
 * Tests the edge panel (TfrmHover) and its balloon (TfrmBalloon) on the offscreen screen. Each
 * test starts from an emptied settings folder and edits settings the way the settings dialog's OK
 * does. The panel tests check its size, place and mask under a loud stylesheet, clamping of bad
 * sizes, which input asks for the launcher, and live updates from Settings.cfg. The balloon test
 * checks its position next to the panel, its width, its text colour and that a click closes it.
 */
#include "edgepanel/Balloon.h"
#include "ui/EdgePanelImage.h"
#include "edgepanel/Hover.h"
#include "config/ConfigStore.h"
#include "ui/ScreenContext.h"

#include "BalloonControls.h"
#include "RecordingMessages.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>
#include <gtest/gtest.h>

#include <memory>

namespace {

// QRegion keeps its rectangles non-overlapping, so their summed areas give the region's area.
// qint64 keeps large regions from overflowing int.
qint64 Area(const QRegion& region) {
    qint64 area = 0;
    for (const QRect& r : region) area += qint64(r.width()) * r.height();
    return area;
}

// Sends only a press, no release. The tests expect a request, or the balloon closing, on the press
// alone.
void Click(QWidget& widget, QPoint at) {
    QMouseEvent press(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
}

void Enter(QWidget& widget) {
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), widget.mapToGlobal(QPointF(1, 1)));
    QApplication::sendEvent(&widget, &enter);
}

// The settings of a fresh settings folder, on the offscreen screen.
class EdgePanelWindows : public ::testing::Test {
protected:
    void SetUp() override {
        // With the folder gone, Load finds no files, so every test starts from the same settings.
        QDir(Folder()).removeRecursively();
        store_.Load();
        monitor_ = screen_.CurrentMonitor()->geometry();
    }
    void TearDown() override {
        // Clears any stylesheet a test set, so a skin does not leak into later tests.
        qApp->setStyleSheet(QString());
        QDir(Folder()).removeRecursively();
    }
    static QString Folder() {
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Tabrino";
    }
    // Changes the settings as the settings dialog's OK does.
    template <class Edit>
    void Change(const Edit& edit) {
        // Each call is a separate apply, so three calls in a row store three separate changes.
        TSettings settings = store_.Settings();
        edit(settings);
        store_.ApplySettings(settings, {});
    }

    RecordingMessages messages_;
    TConfigStore store_{messages_};
    TScreenContext screen_;
    QRect monitor_;
};

}  // namespace

TEST_F(EdgePanelWindows, PanelIsTheShapedStripOnItsMonitorWhateverTheSkin) {
    // A skin that would paint every widget if it could reach the panel.
    qApp->setStyleSheet("* { background: #00ff00; color: white; font-size: 40px; border: 3px solid blue; }");
    TfrmHover hover(screen_, store_.Settings());
    hover.show();
    EXPECT_EQ(hover.size(), QSize(80, 5));
    // The strip is top-centred: on a 1920-pixel-wide monitor starting at 0, x = (1920 - 80) / 2 =
    // 920.
    EXPECT_EQ(hover.pos(), QPoint(monitor_.left() + (monitor_.width() - 80) / 2, monitor_.top()));
    // 400 - 2: only the two bottom corner pixels, (0, 4) and (79, 4), are cut from the shape.
    EXPECT_EQ(Area(hover.mask()), 80 * 5 - 2);
    EXPECT_FALSE(hover.mask().contains(QPoint(0, 4)));
    EXPECT_FALSE(hover.mask().contains(QPoint(79, 4)));
    // The grab equals the panel's own bitmap, so the stylesheet painted nothing on it.
    EXPECT_EQ(hover.grab().toImage().convertToFormat(QImage::Format_RGB32), hover.BackBitmap());
}

TEST_F(EdgePanelWindows, HandWrittenSizesAndOffsetsKeepThePanelOnItsMonitor) {
    struct Case {
        int width, height, offset;
    };
    // Oversized, zero, negative and one-pixel values. Each case sets all three settings, so none
    // carries over from the case before.
    for (const Case& c :
         {Case{5000, 5, 50}, Case{80, 5000, 150}, Case{0, -3, -20}, Case{1, 1, 100}, Case{80, 5, 100}}) {
        Change([&](TSettings& s) { s.EdgePanelWidth = c.width; });
        Change([&](TSettings& s) { s.EdgePanelHeight = c.height; });
        Change([&](TSettings& s) { s.EdgePanelOffset = c.offset; });
        TfrmHover hover(screen_, store_.Settings());
        hover.show();
        EXPECT_TRUE(monitor_.contains(hover.geometry())) << c.width << "x" << c.height << " at " << c.offset;
        EXPECT_FALSE(hover.mask().isEmpty());
    }
}

TEST_F(EdgePanelWindows, ClickOrPointingAsksForTheLauncherByTheSetting) {
    struct Case {
        int action;
        int byClick, byPointing;  // requests
    };
    // Action 1 asks on a click, 0 on pointing, and 7 on neither.
    for (const Case& c : {Case{1, 1, 0}, Case{0, 0, 1}, Case{7, 0, 0}}) {
        Change([&](TSettings& s) { s.MouseDisplayAction = c.action; });
        TfrmHover hover(screen_, store_.Settings());
        int requests = 0;
        QObject::connect(&hover, &TfrmHover::ShowRequested, [&requests] { ++requests; });
        hover.show();
        Click(hover, QPoint(40, 2));
        EXPECT_EQ(requests, c.byClick) << "action " << c.action;
        requests = 0;
        Enter(hover);
        EXPECT_EQ(requests, c.byPointing) << "action " << c.action;
    }
}

TEST_F(EdgePanelWindows, ADragOverThePanelAsksForTheLauncherWhateverTheSetting) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QDir::homePath())});
    for (int action : {0, 1}) {
        Change([&](TSettings& s) { s.MouseDisplayAction = action; });
        TfrmHover hover(screen_, store_.Settings());
        int requests = 0;
        QObject::connect(&hover, &TfrmHover::ShowRequested, [&requests] { ++requests; });
        hover.show();
        EXPECT_TRUE(hover.acceptDrops());
        // Offers copy, move and link so the panel may accept whichever it likes, yet it must
        // accept none.
        QDragEnterEvent enter(QPoint(40, 2), Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(&hover, &enter);
        EXPECT_EQ(requests, 1) << "action " << action;
        EXPECT_FALSE(enter.isAccepted()) << "the panel itself takes nothing";
    }
}

TEST_F(EdgePanelWindows, HiddenPanelDoesNotAskForTheLauncher) {
    Change([&](TSettings& s) { s.MouseDisplayAction = 1; });
    TfrmHover hover(screen_, store_.Settings());
    int requests = 0;
    QObject::connect(&hover, &TfrmHover::ShowRequested, [&requests] { ++requests; });
    hover.show();
    hover.hide();
    // The press goes straight to the hidden widget. It must still not ask for the launcher.
    Click(hover, QPoint(40, 2));
    EXPECT_EQ(requests, 0);
}

// Changed here or in Settings.cfg elsewhere, the tab shows its new colour,
// size and place at once, not at its next showing.
TEST_F(EdgePanelWindows, NewTabSettingsShowAtOnce) {
    const int centre = monitor_.left() + (monitor_.width() - 80) / 2;
    const struct {
        QByteArray line;
        QRect geometry;
        bool red;  // the fill
    } cases[] = {
        {"EdgePanelColor=#FF0000", QRect(centre, 0, 80, 5), true},
        // Each line alone: the colour is the default again.
        {"EdgePanelOffset=0", QRect(monitor_.left(), 0, 80, 5), false},
        {"EdgePanelWidth=200", QRect(monitor_.left() + (monitor_.width() - 200) / 2, 0, 200, 5), false},
        {"EdgePanelHeight=9", QRect(centre, 0, 80, 9), false},
    };
    TfrmHover hover(screen_, store_.Settings());
    QObject::connect(&store_, &TConfigStore::SettingsChanged, &hover, &TfrmHover::SettingsChanged);
    hover.show();
    for (const auto& c : cases) {
        // Each round truncates Settings.cfg to one line, so every setting not on that line returns
        // to its default.
        QFile file(Folder() + "/Settings.cfg");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.line + "\r\n");
        file.close();
        store_.Reload(TSettingsFile::Settings);
        EXPECT_EQ(hover.geometry(), c.geometry) << c.line.constData();
        // Samples the middle of the bitmap's third pixel row.
        EXPECT_EQ(QColor(hover.BackBitmap().pixel(hover.width() / 2, 2)) == QColor(255, 0, 0), c.red)
            << c.line.constData();
    }
}

TEST_F(EdgePanelWindows, BalloonPointsAtThePanelAndClosesOnAClick) {
    qApp->setStyleSheet("* { background: #00ff00; color: white; font-size: 40px; }");
    for (const auto taskbar : {platform::ttpBottomOrSide, platform::ttpTop}) {
        QWidget panel(nullptr, Qt::Tool | Qt::FramelessWindowHint);
        // For ttpTop the panel stands at y 1075..1079, otherwise at y 0..4.
        panel.setGeometry(taskbar == platform::ttpTop ? QRect(920, 1075, 80, 5) : QRect(920, 0, 80, 5));
        QWidget owner;
        TfrmBalloon balloon(&owner, panel, taskbar, 144);
        balloon.show();
        const QRect g = balloon.geometry();
        SCOPED_TRACE(int(taskbar));
        // The balloon must end at 1074, just above a ttpTop panel, or start at 6, below a panel
        // ending at 4.
        EXPECT_EQ(g.left(), 936);
        if (taskbar == platform::ttpTop)
            EXPECT_EQ(g.bottom(), 1074);
        else
            EXPECT_EQ(g.top(), 6);
        // The longer text sets the width, with P = 20 at 144 dpi on each side.
        EXPECT_EQ(g.width(), 20 + Controls(balloon).lblMsg2->width() + 20);
        EXPECT_GT(Controls(balloon).lblMsg2->width(), Controls(balloon).lblMsg1->width());
        EXPECT_LT(Controls(balloon).lblMsg1->height(), 30);  // 13 pixels, not the skin's 40
        // The balloon's shape is what remains of its bitmap once the transparent key colour is cut
        // away.
        EXPECT_EQ(balloon.mask(), ShapeFromKeyColor(balloon.BackBitmap(), TransparentColor));

        // The text is black on the balloon's fill, never the skin's colours.
        const QImage shot = balloon.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect text = Controls(balloon).lblMsg1->geometry();
        bool dark = false;
        // Every pixel of lblMsg1 is checked: none may be the skin's green, and at least one must
        // be near black (all channels under 60).
        for (int y = text.top(); y <= text.bottom(); ++y)
            for (int x = text.left(); x <= text.right(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                ASSERT_NE(c, QColor(0, 255, 0)) << x << "," << y;
                dark = dark || (c.red() < 60 && c.green() < 60 && c.blue() < 60);
            }
        EXPECT_TRUE(dark);

        // A click on the text or on the body closes it.
        Click(*Controls(balloon).lblMsg2, QPoint(2, 2));
        EXPECT_FALSE(balloon.isVisible());
        // Shown again so that the second click, on the body, has something to close.
        balloon.show();
        Click(balloon, QPoint(g.width() / 2, g.height() / 2));
        EXPECT_FALSE(balloon.isVisible());
    }
}
