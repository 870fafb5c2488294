/*
 * Drives the main launcher window's commands through the shared fixture. Each test writes
 * Settings.cfg and Buttons.cfg, loads the store, builds TfrmMain, stops its start-up tick and
 * displays the buttons. It then uses the context menu, toolbar buttons, delete, the mouse wheel or
 * a reload of a file changed on disk, and checks the window, the config, the files and the
 * recorded messages.
 */
#include "launcher/GroupHeader.h"
#include "launcher/Main.h"

#include "LauncherFixture.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>

TEST_F(MainWindowTest, TheContextMenuIsGreyedOutOnlyWhileTheSettingsAreReadOnly) {
    Write("Settings.cfg", "Groups=\"G\"\r\n");
    // Each "||"-separated line is one button: its first field becomes the Caption, and its fifth
    // names the group, which must appear in Groups.
    Write("Buttons.cfg", "a||Folder||/a||0||G||\r\nb||Folder||/b||0||G||\r\n");
    store.Load();
    TfrmMain main(store, screen, messages);
    StopStartupTick(main);
    main.DisplayButtons(false);
    auto* menu = main.findChild<QMenu*>("popButton");
    ASSERT_NE(menu, nullptr);
    QStringList items;
    for (QAction* item : menu->actions()) items << item->text();
    EXPECT_EQ(items, QStringList({"Edit Button", "Move Button", "Delete Button"}));

    // Read-write runs first, then read-only, on the same window. So the menu items must follow
    // each LoadReadOnly, not the state at construction. popButtonPopup(1) must also select button
    // 1.
    for (bool readOnly : {false, true}) {
        LoadReadOnly(readOnly);
        main.popButtonPopup(1);
        EXPECT_EQ(main.SelectedButton(), 1);
        for (QAction* item : menu->actions()) EXPECT_EQ(item->isEnabled(), !readOnly) << item->text().toStdString();
    }
}

TEST_F(MainWindowTest, AddAndSettingsWarnWhileReadOnlyAndAskForTheirDialogsOtherwise) {
    Write("Settings.cfg", "Groups=\"G\"\r\n");
    Write("Buttons.cfg", "a||Folder||/a||0||G||\r\n");
    store.Load();
    TfrmMain main(store, screen, messages);
    StopStartupTick(main);
    main.DisplayButtons(false);
    QList<int> edits;
    int settings = 0;
    int about = 0;
    QObject::connect(&main, &TfrmMain::EditButtonRequested, [&](int index) { edits << index; });
    QObject::connect(&main, &TfrmMain::SettingsRequested, [&] { ++settings; });
    QObject::connect(&main, &TfrmMain::AboutRequested, [&] { ++about; });
    auto* add = main.findChild<QToolButton*>("sbAdd");
    auto* setup = main.findChild<QToolButton*>("sbSetup");

    // While read-only, Add and Setup only warn, each with its own message, and request no dialog.
    LoadReadOnly(true);
    add->click();
    setup->click();
    EXPECT_EQ(messages.warnings, QStringList({"You do not have access rights to add buttons.",
                                              "You do not have access rights to alter the settings."}));
    EXPECT_TRUE(edits.isEmpty());
    EXPECT_EQ(settings, 0);

    LoadReadOnly(false);
    add->click();
    setup->click();
    main.popButtonPopup(0);
    main.findChild<QMenu*>("popButton")->actions()[0]->trigger();
    // Add asks for the edit dialog with -1 (no existing button). The menu's first item asks for it
    // with the selected index 0.
    EXPECT_EQ(edits, QList<int>({-1, 0}));  // add, then edit the first button
    EXPECT_EQ(settings, 1);

    // A double click on the product's name opens About, even read-only.
    LoadReadOnly(true);
    // A double click at (2, 2) sent straight to htmTabrino, so it needs no shown window.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(main.findChild<QWidget*>("htmTabrino"), &dbl);
    EXPECT_EQ(about, 1);
}

// Deleting A's only button removes header A and shortens the window. b1, now index 0, must sit
// where a1 stood, with B's header in A's place. Buttons.cfg is rewritten after each delete.
// Deleting the last button is refused with a warning and leaves the list and the file as they
// were.
TEST_F(MainWindowTest, DeletingClosesUpSavesAndKeepsTheLastButton) {
    Write("Settings.cfg", "Groups=\"A\",\"B\"\r\n");
    Write("Buttons.cfg", "a1||Folder||/a||0||A||\r\nb1||Folder||/b1||0||B||\r\nb2||Folder||/b2||0||B||\r\n");
    store.Load();
    TfrmMain main(store, screen, messages);
    StopStartupTick(main);
    main.DisplayButtons(false);
    const int heightBefore = main.height();
    const QRect firstPlace = Geometry(main, 0);

    // The only button of A: its header goes and the window gets shorter.
    main.popButtonPopup(0);
    main.miDeleteButtonClick();
    EXPECT_EQ(main.FindGroupHeader("A"), nullptr);
    EXPECT_LT(main.height(), heightBefore);
    ASSERT_EQ(config.ButtonList.size(), 2u);
    EXPECT_EQ(Geometry(main, 0), firstPlace);
    EXPECT_EQ(Read("Buttons.cfg"), "b1||Folder||/b1||0||B||\r\nb2||Folder||/b2||0||B||\r\n");

    main.popButtonPopup(0);
    main.miDeleteButtonClick();
    ASSERT_EQ(config.ButtonList.size(), 1u);
    EXPECT_EQ(config.ButtonList[0]->Caption, "b2");
    main.popButtonPopup(0);
    main.miDeleteButtonClick();
    EXPECT_EQ(messages.warnings, QStringList{"You must have at least one button displayed."});
    EXPECT_EQ(config.ButtonList.size(), 1u);
    EXPECT_EQ(Read("Buttons.cfg"), "b2||Folder||/b2||0||B||\r\n");
    EXPECT_TRUE(messages.errors.isEmpty());
}

TEST_F(MainWindowTest, ADeleteThatCannotBeSavedIsReportedAndChangesNothing) {
    Write("Settings.cfg", "Groups=\"G\"\r\n");
    Write("Buttons.cfg", "a||Folder||/a||0||G||\r\nb||Folder||/b||0||G||\r\n");
    store.Load();
    TfrmMain main(store, screen, messages);
    StopStartupTick(main);
    main.DisplayButtons(false);
    // Buttons.cfg turned into a folder after start-up: no write can replace it.
    ASSERT_TRUE(QFile::remove(folder + "/Buttons.cfg"));
    ASSERT_TRUE(QDir(folder).mkdir("Buttons.cfg"));

    main.popButtonPopup(0);
    main.miDeleteButtonClick();
    ASSERT_EQ(messages.errors.size(), 1);
    // The error names the settings file by its full path.
    EXPECT_TRUE(messages.errors[0].startsWith("Tabrino cannot use its settings file\n" + folder + "/Buttons.cfg"));
    ASSERT_EQ(config.ButtonList.size(), 2u);
    // The layout is untouched: both buttons stay on the first line, 105 pixels apart, 3 pixels
    // under the group header.
    EXPECT_EQ(Geometry(main, 0).topLeft(), QPoint(8, main.FindGroupHeader("G")->height() + 3));
    EXPECT_EQ(Geometry(main, 1).topLeft(), QPoint(113, main.FindGroupHeader("G")->height() + 3));
}

TEST_F(MainWindowTest, EachWheelNotchOverTheScrollBoxScrollsOneLine) {
    QByteArray buttons;
    // 400 buttons overflow the scroll box, so the bar has room to move.
    for (int i = 0; i < 400; ++i) buttons += "x||Folder||/x||0||G||\r\n";
    Write("Settings.cfg", "Groups=\"G\"\r\n");
    Write("Buttons.cfg", buttons);
    store.Load();
    TfrmMain main(store, screen, messages);
    StopStartupTick(main);
    main.DisplayButtons(false);
    main.show();
    auto* box = main.findChild<QScrollArea*>("ScrollBox");
    QScrollBar* bar = box->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    const int line = bar->singleStep();

    // client is in main's coordinates. It is mapped to global and then into the target, so the
    // event carries matching local and global positions.
    auto turn = [&](QWidget* target, QPoint client, int delta) {
        const QPoint global = main.mapToGlobal(client);
        QWheelEvent wheel(target->mapFromGlobal(QPointF(global)), QPointF(global), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &wheel);
    };
    const QPoint inside = box->geometry().center();
    // -120 scrolls one line, -240 two more (3 lines), and +120 one back (2 lines).
    turn(box->viewport(), inside, -120);
    EXPECT_EQ(bar->value(), line);
    turn(box->viewport(), inside, -240);
    EXPECT_EQ(bar->value(), 3 * line);
    turn(box->viewport(), inside, 120);
    EXPECT_EQ(bar->value(), 2 * line);
    // On the scroll box's edge: nothing.
    turn(box->viewport(), QPoint(box->geometry().left(), inside.y()), -120);
    EXPECT_EQ(bar->value(), 2 * line);
}

// A change made elsewhere ends a move: said at once, so that the click meant
// for the drop does not open the button that now stands under the pointer.
TEST_F(MainWindowTest, AChangeMadeElsewhereThatEndsAMoveIsSaid) {
    // Each case changes one of the two files on disk while button 1 is being moved.
    const struct {
        TSettingsFile file;
        QByteArray bytes;
    } cases[] = {
        {TSettingsFile::Buttons, "a||Folder||/a||0||G||\r\nc||Folder||/c||0||G||\r\n"},
        {TSettingsFile::Settings, "Groups=\"G\"\r\nDisplayAnimation=None\r\nColCount=2\r\n"},
    };
    for (const auto& c : cases) {
        // Both files are rewritten and reloaded every round, so each case starts from the same two
        // buttons no matter what the previous case left.
        Write("Settings.cfg", "Groups=\"G\"\r\nDisplayAnimation=None\r\n");
        Write("Buttons.cfg", "a||Folder||/a||0||G||\r\nb||Folder||/b||0||G||\r\n");
        store.Load();
        messages.warnings.clear();
        TfrmMain main(store, screen, messages);
        StopStartupTick(main);
        main.DisplayButtons(false);
        main.DisplayTabrino();
        main.popButtonPopup(1);
        main.miMoveButtonClick();
        ASSERT_TRUE(main.Moving());
        Write(SettingsFileName(c.file), c.bytes);
        store.Reload(c.file);
        EXPECT_FALSE(main.Moving()) << SettingsFileName(c.file).toStdString();
        // Exactly one warning, the changed-elsewhere message, must be recorded.
        EXPECT_EQ(messages.warnings, QStringList{ChangedElsewhereMessage()}) << SettingsFileName(c.file).toStdString();
        // Without a move, a change elsewhere goes unsaid.
        messages.warnings.clear();
        Write("Buttons.cfg", "a||Folder||/a||0||G||\r\n");
        store.Reload(TSettingsFile::Buttons);
        EXPECT_TRUE(messages.warnings.isEmpty());
    }
}
