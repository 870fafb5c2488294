/*
 * Drives the main window's move mode through whole gestures and checks what each leaves behind.
 * Each test writes settings and button files, loads the store, builds the window, lays out the
 * buttons and shows it. It then starts a move on a button by index, through its popup and the Move
 * menu item. Pointer entries, drops and cancels are called on the move-mode object directly. The
 * checks compare widget places, the caption order in the config, the saved file and which toolbar
 * controls show.
 */
#include "launcher/GroupHeader.h"
#include "launcher/Main.h"
#include "launcher/MoveImage.h"
#include "launcher/MoveMode.h"
#include "launcher/UpdateNotice.h"

#include "LauncherFixture.h"

#include <QToolButton>

namespace {


// Lists each button as "Group:Caption" in config order, so one comparison catches both a changed
// order and a changed group.
QStringList Captions(const TConfig& config) {
    QStringList captions;
    for (const auto& option : config.ButtonList) captions << option->Group + ":" + option->Caption;
    return captions;
}

// Every control of the scroll box with its place.
std::vector<std::pair<QWidget*, QRect>> Places(TfrmMain& main) {
    // Only direct children of the scroll content count, and hidden ones are skipped, so a button
    // hidden for the move and shown again afterwards compares equal to the layout taken before.
    std::vector<std::pair<QWidget*, QRect>> places;
    for (auto* widget : main.findChild<QWidget*>("ScrollContent")->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!widget->isHidden()) places.emplace_back(widget, widget->geometry());
    // Raising a control changes the order of the children, not its place.
    std::sort(places.begin(), places.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return places;
}

// Dereferences the first move-mode child without a check, so every test here relies on the window
// owning one.
TMoveMode& Move(TfrmMain& main) { return *main.findChild<TMoveMode*>(); }

// Returns the first spacer picture of the given group, or nullptr when the move made none there;
// callers check with ASSERT_NE before use.
TMoveImage* SpacerOf(TfrmMain& main, const QString& group) {
    for (TMoveImage* spacer : Move(main).SpacerImages())
        if (spacer->Group == group) return spacer;
    return nullptr;
}

}  // namespace

// Four buttons fill group A's row, so moving b1 out of B makes A's spacer start a second row. The
// test checks the layout during the move, and that a cancel puts back every place, the window
// size, the order and the file.
TEST_F(MainWindowTest, CancellingAMoveRestoresEveryPlaceAndTheBottomBar) {
    // A full row in A: its spacer opens a new row and pushes B down.
    Write("Settings.cfg", "Groups=\"A\",\"B\"\r\n");
    Write("Buttons.cfg",
          "a1||Folder||/a||0||A||\r\na2||Folder||/a||0||A||\r\na3||Folder||/a||0||A||\r\na4||Folder||/a||0||A||\r\n"
          "b1||Folder||/b||0||B||\r\nb2||Folder||/b||0||B||\r\n");
    store.Load();
    TfrmMain main(store, screen, messages);
    StopStartupTick(main);
    main.DisplayButtons(false);
    main.show();
    const auto before = Places(main);
    const QSize sizeBefore = main.size();
    const QStringList order = Captions(config);
    auto* add = main.findChild<QWidget*>("sbAdd");
    auto* cancel = main.findChild<QToolButton*>("sbCancelMove");
    const int headerB = main.FindGroupHeader("B")->y();

    // Index 4 is b1, the first button after a1 to a4.
    main.popButtonPopup(4);
    main.miMoveButtonClick();
    ASSERT_TRUE(Move(main).Active());
    EXPECT_TRUE(add->isHidden());
    EXPECT_FALSE(cancel->isHidden());
    EXPECT_TRUE(ButtonOf(main, 4)->isHidden());
    ASSERT_EQ(Move(main).SpacerImages().size(), 2u);
    // Resting the pointer on a spacer pops nothing up.
    for (TMoveImage* spacer : Move(main).SpacerImages())
        EXPECT_EQ(spacer->toolTip(), QString()) << spacer->Group.toStdString();
    TMoveImage* spacerA = SpacerOf(main, "A");
    ASSERT_NE(spacerA, nullptr);
    // The spacer sits at the 8-pixel left margin, one row below a1's top (85 pixels here), and
    // header B shifts down by the same 85.
    EXPECT_EQ(spacerA->pos(), QPoint(8, Geometry(main, 0).top() + 85));
    EXPECT_EQ(main.FindGroupHeader("B")->y(), headerB + 85);
    // B closed up: b2 in b1's cell.
    EXPECT_EQ(Geometry(main, 5).topLeft(), ButtonOf(main, 4)->pos());

    // A preview on a1, withdrawn by moving over empty space, then a cancel.
    Move(main).LauncherButtonMouseEnter(0);
    // Entering a1 makes it the target and shifts it right to preview the drop. A move over empty
    // scroll space withdraws the preview, and a1 returns to x = 8.
    EXPECT_EQ(Move(main).MovedToIndex(), 0);
    EXPECT_NE(Geometry(main, 0).left(), 8);
    Move(main).ScrollBoxMouseMove();
    EXPECT_EQ(Geometry(main, 0).left(), 8);
    cancel->click();

    EXPECT_FALSE(Move(main).Active());
    EXPECT_TRUE(Move(main).SpacerImages().empty());
    // Any control left displaced or still hidden after the cancel makes this comparison fail.
    EXPECT_EQ(Places(main), before);
    EXPECT_EQ(main.size(), sizeBefore);
    EXPECT_EQ(Captions(config), order);
    EXPECT_FALSE(add->isHidden());
    EXPECT_TRUE(cancel->isHidden());
    // Still six lines: the cancel wrote nothing new.
    EXPECT_EQ(Read("Buttons.cfg").count('\n'), 6);
}

// a1, alone in A, is dropped on B's spacer, so it joins the end of B, A's header goes, and the
// file records group B for it. A second move then reorders within B.
TEST_F(MainWindowTest, DroppingTheOnlyButtonOfAGroupIntoAnotherSavesItThereAndDropsTheHeader) {
    Write("Settings.cfg", "Groups=\"A\",\"B\"\r\n");
    Write("Buttons.cfg", "a1||Folder||/a||0||A||\r\nb1||Folder||/b||0||B||\r\nb2||Folder||/b||0||B||\r\n");
    store.Load();
    TfrmMain main(store, screen, messages);
    StopStartupTick(main);
    main.DisplayButtons(false);
    main.show();

    main.popButtonPopup(0);
    main.miMoveButtonClick();
    TMoveImage* spacerB = SpacerOf(main, "B");
    ASSERT_NE(spacerB, nullptr);
    Move(main).SpacerImageMouseEnter(spacerB);
    // Entering a spacer puts the moving picture, panMoveFrom, on the spacer's place, and clicking
    // that picture commits the drop.
    EXPECT_EQ(main.findChild<QWidget*>("panMoveFrom")->pos(), spacerB->pos());
    Move(main).imgMoveFromClick();

    EXPECT_FALSE(Move(main).Active());
    EXPECT_EQ(Captions(config), QStringList({"B:b1", "B:b2", "B:a1"}));
    EXPECT_EQ(main.FindGroupHeader("A"), nullptr);
    EXPECT_FALSE(ButtonOf(main, 2)->isHidden());
    // b1, b2 and a1 share B's row; with the 8-pixel margin and the 105-pixel cell step seen below,
    // a1's third cell starts at 8 + 2 × 105 = 218.
    EXPECT_EQ(Geometry(main, 2).left(), 218);
    EXPECT_EQ(Read("Buttons.cfg"), "b1||Folder||/b||0||B||\r\nb2||Folder||/b||0||B||\r\na1||Folder||/a||0||B||\r\n");

    // Pointing at b1 with b2 moving: the picture takes b1's cell, b1 the next.
    main.popButtonPopup(1);
    main.miMoveButtonClick();
    // This move is b2's; b1's place is taken first so the preview shift can be measured against
    // it.
    const QPoint b1 = ButtonOf(main, 0)->pos();
    Move(main).LauncherButtonMouseEnter(0);
    EXPECT_EQ(main.findChild<QWidget*>("panMoveFrom")->pos(), b1);
    EXPECT_EQ(ButtonOf(main, 0)->pos(), b1 + QPoint(105, 0));
    // The moving button itself is never a target.
    Move(main).LauncherButtonMouseEnter(1);
    EXPECT_EQ(Move(main).EnteredControl(), nullptr);
    Move(main).LauncherButtonMouseEnter(0);
    Move(main).imgMoveFromClick();
    EXPECT_EQ(Captions(config), QStringList({"B:b2", "B:b1", "B:a1"}));
    EXPECT_TRUE(messages.errors.isEmpty());
}

// A ready download shows both update labels. Move mode hides them, and ending the move through the
// window's hide call shows them again.
TEST_F(MainWindowTest, MoveModeHidesTheUpdateNoticeAndBringsItBack) {
    Write("Settings.cfg", "Groups=\"G\"\r\n");
    Write("Buttons.cfg", "a||Folder||/a||0||G||\r\nb||Folder||/b||0||G||\r\n");
    store.Load();
    TfrmMain main(store, screen, messages);
    StopStartupTick(main);
    main.DisplayButtons(false);
    main.show();
    auto* notice = main.findChild<QWidget*>("lblUpdate1");
    auto* link = main.findChild<QWidget*>("lblUpdate2");
    main.findChild<TUpdateNotice*>()->ReportDownloadReady(folder + "/Tabrino114_1.exe");

    main.popButtonPopup(0);
    main.miMoveButtonClick();
    EXPECT_TRUE(notice->isHidden());
    EXPECT_TRUE(link->isHidden());
    main.HideTabrino();  // Esc and deactivation end move mode this way
    EXPECT_FALSE(Move(main).Active());
    EXPECT_FALSE(notice->isHidden());
    EXPECT_FALSE(link->isHidden());
}

// A settings change during an open move must end the move before the new layout, show the hidden
// button again and leave the order as it was.
TEST_F(MainWindowTest, AFreshLayoutDuringAMoveEndsItFirst) {
    Write("Settings.cfg", "Groups=\"G\"\r\n");
    Write("Buttons.cfg", "a||Folder||/a||0||G||\r\nb||Folder||/b||0||G||\r\n");
    store.Load();
    TfrmMain main(store, screen, messages);
    StopStartupTick(main);
    main.DisplayButtons(false);
    main.show();
    main.popButtonPopup(0);
    main.miMoveButtonClick();
    Move(main).LauncherButtonMouseEnter(1);

    // New settings from the tray's settings dialog lay the window out anew.
    Q_EMIT store.SettingsChanged();
    main.DisplayTabrino();
    EXPECT_FALSE(Move(main).Active());
    EXPECT_TRUE(Move(main).SpacerImages().empty());
    EXPECT_FALSE(ButtonOf(main, 0)->isHidden());
    EXPECT_EQ(Captions(config), QStringList({"G:a", "G:b"}));
    main.HideTabrino();
}

// After the buttons file is read again mid-move, indexes held by the move may name other buttons.
// The reload therefore ends the move, and a late drop changes neither the file nor the list.
TEST_F(MainWindowTest, AListReadAgainDuringAMoveEndsItAndMovesNothing) {
    Write("Settings.cfg", "Groups=\"G\"\r\n");
    Write("Buttons.cfg", "a||Folder||/a||0||G||\r\nb||Folder||/b||0||G||\r\n");
    store.Load();
    TfrmMain main(store, screen, messages);
    StopStartupTick(main);
    main.DisplayButtons(false);
    main.show();
    main.popButtonPopup(0);
    main.miMoveButtonClick();
    ASSERT_TRUE(Move(main).Active());

    // Another machine adds x before a; the list is read again.
    const QByteArray outside = "x||Folder||/x||0||G||\r\na||Folder||/a||0||G||\r\nb||Folder||/b||0||G||\r\n";
    Write("Buttons.cfg", outside);
    store.Reload(TSettingsFile::Buttons);
    EXPECT_FALSE(Move(main).Active());
    // A drop that still came would have moved x, which now holds a's index.
    Move(main).LauncherButtonMouseEnter(2);
    Move(main).imgMoveFromClick();
    EXPECT_EQ(Read("Buttons.cfg"), outside);
    EXPECT_EQ(Captions(config), QStringList({"G:x", "G:a", "G:b"}));
    // All three buttons show, including the one hidden for the move.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(ButtonOf(main, i)->isHidden()) << i;
}
