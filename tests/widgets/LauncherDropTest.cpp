// Drops on the launcher window as the window system delivers them: real
// drag and drop events carrying what file managers and browsers send,
// through to the Edit Button dialog and Buttons.cfg.
#include "editor/ButtonEditing.h"
#include "editor/EditButtonDialog.h"
#include "launcher/GroupHeader.h"
#include "launcher/LauncherDrop.h"
#include "launcher/Main.h"
#include "launcher/MoveMode.h"

#include "DropData.h"
#include "EditButtonControls.h"
#include "LauncherFixture.h"
#include "TempDir.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QStringEncoder>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace {

// One button in Work and two in Games. With() finds a line's group at the ninth '|'-split field.
const QByteArray kButtons =
    "Mail||Folder||/mail||0||Work||\r\n"
    "Chess||Folder||/chess||0||Games||\r\n"
    "Site||Website||https://example.org/||0||Games||\r\n";

// All three actions are offered. Drag() counts a reply as accepted only when the launcher chose
// CopyAction from them.
constexpr Qt::DropActions kOffered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;

// What the dialog showed when it opened.
struct Shown {
    // The objectName of the checked, visible kind button, such as "rbnOpenFile".
    QString kind;  // the checked radio button's name
    // For the application kind this is AppLinkFile, not the displayed name.
    QString location;
    QString caption;
    QString group;
};

class LauncherDrop : public SettingsFolderTest {
protected:
    void SetUp() override {
        SettingsFolderTest::SetUp();
        Write("Settings.cfg", "Groups=\"Work\",\"Games\"\r\nDisplayAnimation=None\r\n");
        Write("Buttons.cfg", kButtons);
        // The test files: a PDF file, an application entry, an owner-executable script and a
        // folder whose name contains a space.
        files.write("Report.pdf", "%PDF");
        files.write("editor.desktop", "[Desktop Entry]\nType=Application\nName=Probe Editor\nExec=/bin/true\n");
        files.write("tool", "#!/bin/sh\n");
        // The execute bit is what turns the script into the application kind in the drop cases.
        QFile::setPermissions(files.file("tool"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir(files.path()).mkpath("Photo Album");
    }
    void TearDown() override {
        // The controller goes first, then the dialog, then the launcher, since the controller
        // refers to the dialog.
        editing_.reset();
        dialog_.reset();
        main_.reset();
        SettingsFolderTest::TearDown();
    }
    TfrmMain& Main() {
        if (!main_) {
            store.Load();
            main_ = std::make_unique<TfrmMain>(store, screen, messages);
            main_->DisplayButtons(false);
            main_->show();
            // The drop handler gets the launcher and the store. Its ItemsDropped signal feeds the
            // controller below.
            drop_ = new TLauncherDrop(*main_, store);
            dialog_ = std::make_unique<TfrmEditButton>(screen, messages);
            editing_ = std::make_unique<TButtonEditing>(store, *dialog_);
            // As the program wires them.
            QObject::connect(drop_, &TLauncherDrop::ItemsDropped, editing_.get(), &TButtonEditing::AddDroppedItems);
            QObject::connect(editing_.get(), &TButtonEditing::Accepted, main_.get(), &TfrmMain::DisplayTabrino);
            dialog_->installEventFilter(&showWatch_);
            // A zero-time timer defers Answer until the Show event has been handled, so it reads
            // the dialog as filled in and shown.
            showWatch_.onShow = [this] { QTimer::singleShot(0, [this] { Answer(); }); };
        }
        return *main_;
    }
    // A point of the launcher window just below a group's header.
    QPoint In(const QString& group) {
        TfraGroupHeader* header = Main().FindGroupHeader(group);
        // A point 20 pixels in and 4 pixels below the header, mapped into the launcher's
        // coordinates because the drag events are sent to the launcher.
        return header->mapTo(main_.get(), QPoint(20, header->height() + 4));
    }
    // A point 5 pixels above the launcher's bottom edge, below every group.
    QPoint BelowTheLastGroup() { return QPoint(20, Main().height() - 5); }

    // Each showing of the dialog records what it shows, then takes the next answer.
    void Answer() {
        TfrmEditButton& d = *dialog_;
        QString kind;
        QString location;
        // Only a kind that is both checked and visible counts, because the website kind is hidden
        // unless it applies.
        for (auto [button, box] : {std::pair{Controls(d).rbnOpenApp, Controls(d).edtApp}, {Controls(d).rbnOpenFile, Controls(d).edtFileLocation},
                                   {Controls(d).rbnOpenFolder, Controls(d).edtFolderLocation}, {Controls(d).rbnOpenWebsite, Controls(d).edtWebsiteLocation}})
            if (button->isChecked() && button->isVisible()) {
                kind = button->objectName();
                location = button == Controls(d).rbnOpenApp ? Controls(d).AppLinkFile : box->text();
            }
        shown.push_back({kind, location, Controls(d).edtCaption->text(), Controls(d).cbxGroup->currentText()});
        appBox = Controls(d).edtApp->text();
        // With no answer queued, the dialog is cancelled. An unexpected extra dialog is still
        // recorded in `shown` but adds nothing.
        const bool ok = !answers.empty() && answers.front();
        if (!answers.empty()) answers.pop_front();
        (ok ? d.btnOK : d.btnCancel)->click();
    }

    // Enters, moves and drops at a point; whether each was accepted as a copy.
    struct Reply {
        bool enter = false, move = false, drop = false;
    };
    Reply Drag(const QMimeData& data, QPoint at) {
        TfrmMain& main = Main();
        Reply reply;
        // Enter, move and drop are sent in that order, as a window system delivers them. Each
        // reply records whether that event was accepted as a copy.
        QDragEnterEvent enter(at, kOffered, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&main, &enter);
        reply.enter = enter.isAccepted() && enter.dropAction() == Qt::CopyAction;
        QDragMoveEvent move(at, kOffered, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&main, &move);
        reply.move = move.isAccepted() && move.dropAction() == Qt::CopyAction;
        QDropEvent drop(at, kOffered, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&main, &drop);
        reply.drop = drop.isAccepted() && drop.dropAction() == Qt::CopyAction;
        // The dialogs open once the drop has returned.
        const QDeadlineTimer deadline(5000);
        // Runs the event loop until every queued answer has been used, or 5 seconds pass. With no
        // answers queued, it runs once.
        do QApplication::processEvents(); while (!answers.empty() && !deadline.hasExpired());
        // One more pass lets the last dialog's OK or Cancel finish its work before the test reads
        // the file.
        QApplication::processEvents();
        return reply;
    }

    // A button list file with a line added after the last line of its group.
    static QByteArray With(const QByteArray& file, const QByteArray& line) {
        // For example, "Mail||Folder||/mail||0||Work||" splits into Mail, "", Folder, "", /mail,
        // "", 0, "", Work, so index 8 is the group.
        const QByteArray group = line.split('|').value(8);
        // Splitting on '\n' leaves the '\r' on each line, which is why the new line gets "\r"
        // added. If no line has the group, `last` stays -1 and the line goes first.
        QList<QByteArray> lines = file.split('\n');
        qsizetype last = -1;
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines[i].split('|').value(8) == group) last = i;
        lines.insert(last + 1, line + "\r");
        return lines.join('\n');
    }

    class ShowWatch : public QObject {
    public:
        std::function<void()> onShow;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Show && onShow) onShow();
            // Returning false lets the dialog handle its Show event as usual.
            return false;
        }
    };

    TempDir files;
    std::deque<bool> answers;  // true: OK, false: Cancel
    std::vector<Shown> shown;
    // The application box's text at the last showing.
    QString appBox;
    ShowWatch showWatch_;
    std::unique_ptr<TfrmMain> main_;
    std::unique_ptr<TfrmEditButton> dialog_;
    std::unique_ptr<TButtonEditing> editing_;
    TLauncherDrop* drop_ = nullptr;
};

}  // namespace

TEST_F(LauncherDrop, EachKindOpensTheDialogFilledInAndOKAddsItLastInTheGroup) {
    auto link = std::make_unique<QMimeData>();
    link->setUrls({QUrl("https://www.example.org/docs/")});
    // This MIME type carries the address and then the title, split by a newline, as UTF-16LE. The
    // dialog takes its text from the title.
    link->setData("text/x-moz-url",
                  QStringEncoder(QStringEncoder::Utf16LE)(u"https://www.example.org/docs/\nThe Docs"));
    link->setText("https://www.example.org/docs/");
    auto addressBar = std::make_unique<QMimeData>();
    addressBar->setText("https://news.example.org/");
    const QString report = files.file("Report.pdf");
    const QString album = files.file("Photo Album");
    const QString entry = files.file("editor.desktop");
    const QString tool = files.file("tool");

    struct Case {
        std::unique_ptr<QMimeData> data;
        // Dropping below the last group puts the button in that group, Games, as the entry case
        // expects.
        QString over;  // the group under the pointer; empty: below the last group
        Shown expected;
        QByteArray line;
    } cases[] = {
        {FileManagerData({report}), "Work", {"rbnOpenFile", report, "Report", "Work"},
         "Report||File||" + report.toUtf8() + "||0||Work||"},
        {FileManagerData({album}), "Games", {"rbnOpenFolder", album, "Photo Album", "Games"},
         "Photo Album||Folder||" + album.toUtf8() + "||0||Games||"},
        {FileManagerData({entry}), "", {"rbnOpenApp", entry, "Probe Editor", "Games"},
         "Probe Editor||App||" + entry.toUtf8() + "||0||Games||"},
        {FileManagerData({tool}), "Work", {"rbnOpenApp", tool, "tool", "Work"},
         "tool||App||" + tool.toUtf8() + "||0||Work||"},
        {std::move(link), "Games", {"rbnOpenWebsite", "https://www.example.org/docs/", "The Docs", "Games"},
         "The Docs||Website||https://www.example.org/docs/||0||Games||"},
        {std::move(addressBar), "Work", {"rbnOpenWebsite", "https://news.example.org/", "news.example.org", "Work"},
         "news.example.org||Website||https://news.example.org/||0||Work||"},
    };
    for (Case& c : cases) {
        const std::string name = c.expected.caption.toStdString();
        // Builds the launcher on the first case only; later cases reuse it.
        Main();
        const QByteArray before = Read("Buttons.cfg");
        const size_t count = config.ButtonList.size();
        // Cancel first: nothing is written.
        answers = {false};
        shown.clear();
        // Cancelling the first dialog checks what it showed and leaves both the file and the list
        // unchanged.
        const Reply reply = Drag(*c.data, c.over.isEmpty() ? BelowTheLastGroup() : In(c.over));
        EXPECT_TRUE(reply.enter && reply.move && reply.drop) << name;
        ASSERT_EQ(shown.size(), 1u) << name;
        EXPECT_EQ(shown[0].kind, c.expected.kind) << name;
        EXPECT_EQ(shown[0].location, c.expected.location) << name;
        EXPECT_EQ(shown[0].caption, c.expected.caption) << name;
        EXPECT_EQ(shown[0].group, c.expected.group) << name;
        // The application box names the application, and is empty for other kinds.
        EXPECT_EQ(appBox, c.expected.kind == "rbnOpenApp" ? c.expected.caption : QString()) << name;
        EXPECT_EQ(Read("Buttons.cfg"), before) << name;
        EXPECT_EQ(config.ButtonList.size(), count) << name;

        // Then OK: the button is stored last in its group.
        answers = {true};
        shown.clear();
        Drag(*c.data, c.over.isEmpty() ? BelowTheLastGroup() : In(c.over));
        EXPECT_EQ(shown.size(), 1u) << name;
        EXPECT_EQ(Read("Buttons.cfg"), With(before, c.line)) << name;
        EXPECT_EQ(config.ButtonList.size(), count + 1) << name;
    }
}

TEST_F(LauncherDrop, SeveralItemsOpenOneDialogEachAndCancelStopsTheRest) {
    const QString report = files.file("Report.pdf");
    const QString album = files.file("Photo Album");
    // Each item gets its own dialog. Cancelling the second one must stop the third from opening.
    answers = {true, false};  // a third dialog would be cancelled and counted
    const Reply reply = Drag(*FileManagerData({report, album, files.file("tool")}), In("Work"));
    EXPECT_TRUE(reply.drop);
    ASSERT_EQ(shown.size(), 2u) << "the cancelled second dialog ends the drop";
    EXPECT_EQ(shown[0].location, report);
    EXPECT_EQ(shown[1].location, album);
    EXPECT_EQ(shown[1].group, "Work");
    // Only the first item, accepted with OK, is written.
    EXPECT_EQ(Read("Buttons.cfg"), With(kButtons, "Report||File||" + report.toUtf8() + "||0||Work||"));
}

TEST_F(LauncherDrop, TheGroupUnderThePointerIsMarkedInTheHighlightColour) {
    TfrmMain& main = Main();
    const QColor highlight = main.palette().color(QPalette::Highlight);
    // The middle of the rule, at the header's right end.
    auto ruleColour = [&](const QString& group) {
        TfraGroupHeader* header = main.FindGroupHeader(group);
        // Reads a pixel 3 pixels from the header's right edge, halfway down.
        return header->grab().toImage().pixelColor(header->width() - 3, header->height() / 2);
    };
    const QColor normal = ruleColour("Work");
    ASSERT_NE(normal, highlight);
    const auto data = FileManagerData({files.file("Report.pdf")});
    QDragEnterEvent enter(In("Games"), kOffered, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&main, &enter);
    EXPECT_EQ(ruleColour("Games"), highlight);
    EXPECT_EQ(ruleColour("Work"), normal);
    // Moving over another group takes the highlight from the first one.
    QDragMoveEvent move(In("Work"), kOffered, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&main, &move);
    EXPECT_EQ(ruleColour("Work"), highlight);
    EXPECT_EQ(ruleColour("Games"), normal);
    QDragLeaveEvent leave;
    // Leaving the window clears the highlight.
    QApplication::sendEvent(&main, &leave);
    EXPECT_EQ(ruleColour("Work"), normal);
}

TEST_F(LauncherDrop, WhatCannotBeAddedIsRefusedAndDropsNothing) {
    auto mixed = std::make_unique<QMimeData>();
    // A URL among other words is refused; the text must be a URL on its own.
    mixed->setText("read https://example.org today");
    auto remote = std::make_unique<QMimeData>();
    // A file URL with a host name is refused, even though the path names a real local file.
    remote->setData("text/uri-list",
                    "file://fileserver.example.org" + QUrl::toPercentEncoding(files.file("Report.pdf"), "/"));
    std::unique_ptr<QMimeData> cases[] = {std::move(mixed), std::move(remote),
                                          FileManagerData({files.file("Report.pdf"), files.file("missing.pdf")})};
    TfrmMain& main = Main();
    for (const auto& data : cases) {
        const Reply reply = Drag(*data, In("Games"));
        EXPECT_FALSE(reply.enter || reply.move || reply.drop) << data->text().toStdString();
        TfraGroupHeader* header = main.FindGroupHeader("Games");
        // A refused drag leaves the group unhighlighted.
        EXPECT_NE(header->grab().toImage().pixelColor(header->width() - 3, header->height() / 2),
                  main.palette().color(QPalette::Highlight));
    }
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(Read("Buttons.cfg"), kButtons);
}

TEST_F(LauncherDrop, MoveModeRefusesDrops) {
    TfrmMain& main = Main();
    // Opens the first button's popup and starts move mode from it.
    main.popButtonPopup(0);
    main.miMoveButtonClick();
    ASSERT_TRUE(main.findChild<TMoveMode*>()->Active());
    const Reply reply = Drag(*FileManagerData({files.file("Report.pdf")}), In("Games"));
    EXPECT_FALSE(reply.enter || reply.move || reply.drop);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(Read("Buttons.cfg"), kButtons);
}

// Nothing is read while the drag passes; what the files hold is seen at the
// drop. A link entry opens the dialog as a website; an entry that starts
// nothing adds nothing, and the drop is refused.
TEST_F(LauncherDrop, EntriesAreReadAtTheDrop) {
    // The \t escape in Name shows as a space in the text, as the expected "Project Pages" shows.
    files.write("link.desktop", "[Desktop Entry]\nType=Link\nName=Project\\tPages\nURL=https://pages.example.org/\n");
    // A Directory entry starts nothing.
    files.write("games.desktop", "[Desktop Entry]\nType=Directory\nName=Games\n");
    Main();
    answers = {false};
    Reply reply = Drag(*FileManagerData({files.file("link.desktop")}), In("Work"));
    EXPECT_TRUE(reply.enter && reply.move && reply.drop);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, "rbnOpenWebsite");
    EXPECT_EQ(shown[0].location, "https://pages.example.org/");
    EXPECT_EQ(shown[0].caption, "Project Pages");

    shown.clear();
    // No answers are queued, because no dialog should open.
    answers = {};
    reply = Drag(*FileManagerData({files.file("Report.pdf"), files.file("games.desktop")}), In("Work"));
    // The drag is accepted because nothing is read until the drop.
    EXPECT_TRUE(reply.enter && reply.move);
    // At the drop, the entry is read and found to start nothing, so the whole drop is refused, the
    // PDF file with it.
    EXPECT_FALSE(reply.drop);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(Read("Buttons.cfg"), kButtons);
}
