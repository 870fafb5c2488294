// The application search dialog: the list, the search box, and what OK,
// double-click and Cancel hand back.
#include "editor/AppListModel.h"
#include "editor/SearchForAppDialog.h"
#include "ui/ScreenContext.h"

#include "AppEntries.h"
#include "SearchForAppControls.h"
#include "TempDir.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Each test gets a fresh temporary folder with six application entries, a dialog that scans that
// folder, and counters for the dialog's three signals.
class SearchForApp : public ::testing::Test {
protected:
    SearchForApp() : dialog(screen, nullptr) {
        // Mixed case, an all-capitals name and a name with a space give the search tests case
        // folding and blank handling to exercise.
        for (const char* name : {"Notepad", "Keynote", "GNOTES", "Calculator", "My notes", "Terminal"})
            AddEntry(name);
        dialog.AppFolders = {Folder()};
        Record(dialog);
    }
    // What the dialog hands out.
    void Record(TfrmSearchForApp& d) {
        // ApplicationChosen appends the name and entry path, while ClosedWithoutChoice and
        // ListReady are only counted; tests read these after exec returns.
        QObject::connect(&d, &TfrmSearchForApp::ApplicationChosen,
                         [this](const QString& name, const QString& link) { chosen.push_back({name, link}); });
        QObject::connect(&d, &TfrmSearchForApp::ClosedWithoutChoice, [this] { ++closed; });
        QObject::connect(&d, &TfrmSearchForApp::ListReady, [this] { ++ready; });
    }
    QString Folder() const { return root.file("applications"); }
    // "Painter", whose entry names a 16 × 16 red picture as its icon.
    void AddPainterWithARedIcon() {
        QImage picture(16, 16, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        ASSERT_TRUE(picture.save(root.file("red.png")));
        const QString program = root.file("bin/Painter");
        WriteProgram(program);
        WriteAppEntry(Folder(), "painter.desktop", "Painter", program, "Icon=" + root.file("red.png") + "\n");
    }
    void AddEntry(const QString& name) {
        // The program and the entry file are named after the caption with spaces removed, so "My
        // notes" becomes Mynotes.desktop, the path the OK test expects.
        const QString program = root.file("bin/" + QString(name).remove(' '));
        WriteProgram(program);
        WriteAppEntry(Folder(), QString(name).remove(' ') + ".desktop", name, program);
    }

    // Opens the dialog; `whileShown` runs once it shows, and the dialog is
    // cancelled afterwards unless it closed.
    int Open(const std::function<void()>& whileShown) {
        // ListReady fires once exec has filled the list. The zero-delay timer then hands the
        // actions to the dialog's running event loop instead of running them inside the signal.
        const auto connection = QObject::connect(&dialog, &TfrmSearchForApp::ListReady, [&] {
            QTimer::singleShot(0, &dialog, [&] {
                whileShown();
                // Whatever the actions leave open is rejected, so exec returns and the test goes
                // on.
                leftOpen = dialog.isVisible();
                if (leftOpen) dialog.reject();
            });
        });
        const int result = dialog.exec();
        // The connection captures this call's whileShown by reference; left connected, the next
        // Open's ListReady would run this outdated action too.
        QObject::disconnect(connection);
        return result;
    }

    // Typing only starts the search timer. The loop pumps events in 20 ms slices until the timer
    // has fired, giving up after 5 seconds so a stuck timer fails the checks instead of blocking.
    void Search(const QString& text) {
        controls.edtSearch->setText(text);
        EXPECT_TRUE(controls.tmrSearch->isActive());
        QElapsedTimer clock;
        clock.start();
        while (controls.tmrSearch->isActive() && clock.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    // Reads the visible rows of the name column. Each name carries two leading characters (the
    // Painter row reads "  Painter"), which mid(2) strips.
    QStringList ListedNames() const {
        QStringList names;
        const QAbstractItemModel* model = controls.asgApps->model();
        for (int row = 0; row < model->rowCount(); ++row)
            if (!controls.asgApps->isRowHidden(row))
                names << model->index(row, TAppListModel::colName).data().toString().mid(2);
        return names;
    }

    void SelectRow(int row) {
        controls.asgApps->setCurrentIndex(controls.asgApps->model()->index(row, TAppListModel::colName));
    }

    TempDir root;
    TScreenContext screen;
    TfrmSearchForApp dialog;
    TSearchForAppControls controls{dialog};
    // Pairs of caption and entry path, in the order chosen.
    std::vector<std::pair<QString, QString>> chosen;
    int closed = 0;
    int ready = 0;
    bool leftOpen = false;  // the dialog was still open after the last Open's actions
};

// Names appear sorted without regard to case, the first row is current and the search box has
// focus. Down typed in the box moves the current row.
TEST_F(SearchForApp, ListsTheApplicationsSortedWithTheFirstSelected) {
    QStringList listed;
    bool okEnabled = false;
    Open([&] {
        listed = ListedNames();
        okEnabled = dialog.btnOK->isEnabled();
        EXPECT_EQ(dialog.windowTitle(), "Search For Application");
        EXPECT_TRUE(controls.asgApps->isColumnHidden(TAppListModel::colAppIndex));
        EXPECT_EQ(dialog.CurrentApp(), 0);
        EXPECT_EQ(dialog.focusWidget(), controls.edtSearch);
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(controls.edtSearch, &down);  // moves through the list while typing
        EXPECT_EQ(dialog.CurrentApp(), 1);
    });
    EXPECT_EQ(listed, QStringList({"Calculator", "GNOTES", "Keynote", "My notes", "Notepad", "Terminal"}));
    EXPECT_TRUE(okEnabled);
    EXPECT_EQ(ready, 1);
}

// Upper, lower and mixed case all match the same four names, and the first match becomes current.
TEST_F(SearchForApp, SearchFoldsAsciiCaseAndTreatsBlanksAsTheDesignSays) {
    const QStringList notes{"GNOTES", "Keynote", "My notes", "Notepad"};
    Open([&] {
        for (const char* text : {"NOTE", "note", "Note"}) {
            Search(text);
            EXPECT_EQ(ListedNames(), notes) << text;
            EXPECT_EQ(dialog.CurrentApp(), 1) << text;  // the first one listed
            EXPECT_TRUE(controls.panNoneFound->isHidden());
        }
        // The leading blank stays part of the search, so only the name with a blank before "note"
        // matches; blanks alone list all six.
        Search(" note");
        EXPECT_EQ(ListedNames(), QStringList({"My notes"}));
        Search("   ");
        EXPECT_EQ(ListedNames().size(), 6);
        EXPECT_TRUE(dialog.btnOK->isEnabled());
    });
}

// No match covers the list's viewport with a message and disables OK. Calling the OK handler then
// leaves the dialog open, and clearing the search lists all six again.
TEST_F(SearchForApp, NothingFoundShowsThePanelAndOKGivesNothing) {
    Open([&] {
        Search("zzz");
        EXPECT_TRUE(controls.panNoneFound->isVisible());
        EXPECT_EQ(controls.panNoneFound->text(), "No applications found matching your search.");
        EXPECT_EQ(controls.panNoneFound->geometry(), controls.asgApps->viewport()->rect());
        EXPECT_FALSE(dialog.btnOK->isEnabled());
        dialog.btnOKClick();
        EXPECT_TRUE(dialog.isVisible());
        Search("");
        EXPECT_TRUE(controls.panNoneFound->isHidden());
        EXPECT_EQ(ListedNames().size(), 6);
    });
    EXPECT_EQ(int(chosen.size()), 0);
}

// A choice closes the dialog as accepted and emits one ApplicationChosen carrying the entry path,
// with no ClosedWithoutChoice.
TEST_F(SearchForApp, OKHandsBackTheChosenApplication) {
    const int result = Open([&] {
        Search("NOTE");
        SelectRow(2);  // My notes
        dialog.btnOK->click();
    });
    EXPECT_FALSE(leftOpen);
    EXPECT_EQ(result, QDialog::Accepted);
    ASSERT_EQ(int(chosen.size()), 1);
    EXPECT_EQ(chosen[0].first, "My notes");
    EXPECT_EQ(chosen[0].second, Folder() + "/Mynotes.desktop");
    EXPECT_EQ(closed, 0);
}

// Return in the search box with the Terminal match, and a double-click on row 3, each choose as OK
// does.
TEST_F(SearchForApp, EnterInTheSearchBoxAndDoubleClickActAsOK) {
    Open([&] {
        Search("term");
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(controls.edtSearch, &enter);
    });
    Open([&] {
        QWidget* viewport = controls.asgApps->viewport();
        const QPoint at =
            controls.asgApps->visualRect(controls.asgApps->model()->index(3, TAppListModel::colName)).center();
        // Press, release, double-click, release is the sequence a real double-click delivers;
        // release events report no button held.
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                  QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &event);
        }
    });
    ASSERT_EQ(int(chosen.size()), 2);
    EXPECT_EQ(chosen[0].first, "Terminal");
    EXPECT_EQ(chosen[1].first, "My notes");
}

// ClosedWithoutChoice counts Cancel and the close box but not an earlier OK, and chosen keeps only
// that OK's pick.
TEST_F(SearchForApp, CancelRestoresThePlaceholderEvenAfterAnEarlierOK) {
    Open([&] { dialog.btnOK->click(); });
    EXPECT_FALSE(leftOpen);
    EXPECT_EQ(closed, 0);
    const int result = Open([&] { dialog.btnCancel->click(); });
    EXPECT_FALSE(leftOpen);
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(int(chosen.size()), 1);
    EXPECT_EQ(closed, 1);
    Open([&] { dialog.close(); });  // the close box
    EXPECT_FALSE(leftOpen);
    EXPECT_EQ(closed, 2);
}

// With no entries at all, OK stays disabled and neither its handler nor Return closes the dialog.
// The timer slot, called directly for "x", keeps the none-found panel hidden for an empty list.
// Only the final reject counts as closed.
TEST_F(SearchForApp, AnEmptyListHasNothingToHandBack) {
    TempDir empty;
    TfrmSearchForApp none(screen, nullptr);
    none.AppFolders = {empty.file("applications")};
    Record(none);
    bool okEnabled = true;
    const auto connection = QObject::connect(&none, &TfrmSearchForApp::ListReady, [&] {
        QTimer::singleShot(0, &none, [&] {
            okEnabled = none.btnOK->isEnabled();
            none.btnOKClick();
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(Controls(none).edtSearch, &enter);
            EXPECT_TRUE(none.isVisible());
            Controls(none).edtSearch->setText("x");
            none.tmrSearchTimer();
            EXPECT_TRUE(Controls(none).panNoneFound->isHidden());
            none.reject();
        });
    });
    EXPECT_EQ(none.exec(), QDialog::Rejected);
    QObject::disconnect(connection);
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(int(chosen.size()), 0);
    EXPECT_EQ(closed, 1);
}

// A startup scan at lowest priority may still run when the dialog opens, and Open waits for it. A
// later opening adds Atlas but keeps Terminal even though its entry file is gone.
TEST_F(SearchForApp, OpeningWaitsForTheStartUpScanAndLaterOpeningsAddWhatIsNew) {
    dialog.StartScan(QThread::LowestPriority);
    EXPECT_TRUE(dialog.ScanRunning());
    QStringList first;
    Open([&] { first = ListedNames(); });
    EXPECT_EQ(first.size(), 6);
    EXPECT_FALSE(dialog.ScanRunning());

    QFile::remove(Folder() + "/Terminal.desktop");
    AddEntry("Atlas");
    QStringList second;
    Open([&] { second = ListedNames(); });
    EXPECT_EQ(second, QStringList({"Atlas", "Calculator", "GNOTES", "Keynote", "My notes", "Notepad", "Terminal"}));
}

// The wait lasts at least 500 ms and until the scan ends, with a 10-second cap. The background
// scan decodes no icon; icons start loading only once the dialog shows.
TEST_F(SearchForApp, TheStartUpScanReadsNoIconsUntilTheDialogOpens) {
    AddPainterWithARedIcon();
    dialog.StartScan(QThread::LowestPriority);
    QElapsedTimer clock;
    clock.start();
    while ((dialog.ScanRunning() || clock.elapsed() < 500) && clock.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_FALSE(dialog.ScanRunning());
    ASSERT_FALSE(dialog.Apps.empty());
    for (const TApp& app : dialog.Apps) EXPECT_TRUE(app.Image.isNull()) << app.AppName.toStdString();

    bool someIcon = false;
    Open([&] {
        clock.restart();
        while (!someIcon && clock.elapsed() < 5000) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
            for (const TApp& app : dialog.Apps) someIcon = someIcon || !app.Image.isNull();
        }
    });
    EXPECT_TRUE(someIcon);
}

TEST_F(SearchForApp, ClosingTheProgramDuringAScanStopsIt) {
    // Three hundred extra entries keep the scan busy long enough for it to still be running when
    // the dialog is destroyed.
    for (int i = 0; i < 300; ++i) AddEntry(QStringLiteral("Extra %1").arg(i));
    auto other = std::make_unique<TfrmSearchForApp>(screen, nullptr);
    other->AppFolders = {Folder()};
    other->StartScan(QThread::NormalPriority);
    EXPECT_TRUE(other->ScanRunning());
    other.reset();  // waits for the scan, which ends at the next entry
    SUCCEED();
}

TEST_F(SearchForApp, LosingTheActivationClosesItWithoutAChoice) {
    // Losing application activation rejects the dialog and counts as a close without a choice.
    const int result = Open([&] { Q_EMIT qApp->applicationStateChanged(Qt::ApplicationInactive); });
    EXPECT_FALSE(leftOpen);
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(chosen.empty());
}

TEST_F(SearchForApp, IconsArriveWhileTheDialogShows) {
    AddPainterWithARedIcon();
    QImage shown;
    Open([&] {
        const QAbstractItemModel* model = controls.asgApps->model();
        int row = 0;
        while (row < model->rowCount() && model->index(row, TAppListModel::colName).data() != "  Painter") ++row;
        QElapsedTimer clock;
        clock.start();
        while (shown.isNull() && clock.elapsed() < 5000) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
            // Polls the icon column's decoration until an image appears. The 16 × 16 picture comes
            // back at 32 × 32, red in the middle.
            shown = model->index(row, TAppListModel::colHasImage).data(Qt::DecorationRole).value<QImage>();
        }
    });
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.size(), QSize(32, 32));
    EXPECT_EQ(shown.pixelColor(16, 16), QColor(Qt::red));
}

}  // namespace
