// The launcher with a long list: widgets exist only for the part of the
// grid that shows, and whatever acts on a widget acts on the button it is
// bound to now.
#include "launcher/GroupHeader.h"
#include "launcher/Main.h"
#include "launcher/MoveMode.h"
#include "ui/LauncherButton.h"

#include "LauncherFixture.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

namespace {

constexpr int kCount = 20000;  // groups A and B, half each


class ManyButtonsTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Write("Settings.cfg", "Groups=\"A\",\"B\"\r\n");
        QByteArray lines;
        for (int i = 0; i < kCount; ++i)
            lines += QStringLiteral("b%1||Folder||/missing/%1||0||%2||\r\n").arg(i).arg(i < kCount / 2 ? "A" : "B").toUtf8();
        Write("Buttons.cfg", lines);
    }

    QScrollBar* Bar(TfrmMain& main) { return main.findChild<QScrollArea*>("ScrollBox")->verticalScrollBar(); }

    // Every widget that shows is bound to one button, shows its caption and
    // lies in or next to the scroll box's view; returns their list indices.
    std::vector<int> ShownButtons(TfrmMain& main) {
        auto* box = main.findChild<QScrollArea*>("ScrollBox");
        const QList<TLauncherButton*> widgets = box->widget()->findChildren<TLauncherButton*>();
        EXPECT_LT(widgets.size(), 200) << "widgets only for what shows";
        std::vector<int> shown;
        for (TLauncherButton* widget : widgets) {
            if (widget->isHidden()) continue;
            const int index = Grid(main)->IndexOf(widget);
            EXPECT_GE(index, 0);
            if (index < 0) continue;
            EXPECT_EQ(widget->toolTip(), config.ButtonList[size_t(index)]->Caption);
            const QRect inView(widget->mapTo(box->viewport(), QPoint(0, 0)), widget->size());
            EXPECT_TRUE(box->viewport()->rect().adjusted(0, -widget->height() * 2, 0, widget->height() * 2).intersects(inView))
                << index;
            shown.push_back(index);
        }
        std::sort(shown.begin(), shown.end());
        return shown;
    }

    // The pointer moved onto the button widget nearest the middle of the
    // box, as the window system reports it; that widget.
    TLauncherButton* PointAtTheMiddle(TfrmMain& main) {
        QWidget* viewport = main.findChild<QScrollArea*>("ScrollBox")->viewport();
        const QPoint middle = viewport->mapToGlobal(viewport->rect().center());
        TLauncherButton* nearest = nullptr;
        for (TLauncherButton* widget : main.findChildren<TLauncherButton*>())
            if (widget->isVisible() && (!nearest || (widget->mapToGlobal(widget->rect().center()) - middle).manhattanLength() <
                                                        (nearest->mapToGlobal(nearest->rect().center()) - middle).manhattanLength()))
                nearest = widget;
        if (!nearest) return nullptr;
        const QPoint global = nearest->mapToGlobal(nearest->rect().center());
        QCursor::setPos(global);
        // Two moves: the first brings the pointer into the window.
        QTest::mouseMove(main.windowHandle(), main.mapFromGlobal(global) - QPoint(1, 1));
        QTest::mouseMove(main.windowHandle(), main.mapFromGlobal(global));
        return nearest;
    }

    // A wheel turned over the box where the pointer is, by whole notches.
    void Wheel(TfrmMain& main, int notches) {
        QWidget* viewport = main.findChild<QScrollArea*>("ScrollBox")->viewport();
        const QPoint global = QCursor::pos();
        QWheelEvent wheel(viewport->mapFromGlobal(global), global, QPoint(), QPoint(0, -120 * notches), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
    }

    // The shown button widget under the pointer, by the widgets' places.
    TLauncherButton* UnderPointer(TfrmMain& main) {
        for (TLauncherButton* widget : main.findChildren<TLauncherButton*>())
            if (widget->isVisible() && widget->rect().contains(widget->mapFromGlobal(QCursor::pos()))) return widget;
        return nullptr;
    }

    // The widgets that show the hover look: the one under the pointer alone.
    void ExpectHoverOnlyUnderThePointer(TfrmMain& main, const char* when) {
        TLauncherButton* under = UnderPointer(main);
        for (TLauncherButton* widget : main.findChildren<TLauncherButton*>())
            EXPECT_EQ(widget->testAttribute(Qt::WA_UnderMouse), widget == under && !widget->isHidden())
                << when << ": " << widget->toolTip().toStdString();
    }
};

}  // namespace

TEST_F(ManyButtonsTest, OnlyTheButtonsThatShowHaveWidgetsWhereverTheBoxIsScrolled) {
    store.Load();
    TfrmMain main(store, screen, messages);
    StopStartupTick(main);
    main.DisplayButtons(false);
    main.show();
    std::vector<int> shown = ShownButtons(main);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), 0);
    EXPECT_EQ(shown.back() + 1, int(shown.size()));  // the first rows, each button once

    Bar(main)->setValue(Bar(main)->maximum() / 2);
    shown = ShownButtons(main);
    ASSERT_FALSE(shown.empty());
    EXPECT_GT(shown.front(), kCount / 3);
    EXPECT_LT(shown.back(), 2 * kCount / 3);
    EXPECT_EQ(ButtonOf(main, 0), nullptr);

    // The end: the last button in its cell, at the bottom of the view.
    Bar(main)->setValue(Bar(main)->maximum());
    shown = ShownButtons(main);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), kCount - 1);
    QWidget* last = ButtonOf(main, config.ButtonList.size() - 1);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->toolTip(), QStringLiteral("b%1").arg(kCount - 1));
    auto* box = main.findChild<QScrollArea*>("ScrollBox");
    EXPECT_EQ(last->mapTo(box->viewport(), QPoint(0, last->height())).y(), box->viewport()->height());

    // A click on a scrolled-in button opens that button's target.
    ButtonOf(main, config.ButtonList.size() - 1)->click();
    EXPECT_EQ(messages.warnings, QStringList(QStringLiteral("Folder \"/missing/%1\" does not exist.").arg(kCount - 1)));
}

TEST_F(ManyButtonsTest, TheMenuOfAScrolledInButtonEditsAndDeletesThatButton) {
    store.Load();
    TfrmMain main(store, screen, messages);
    StopStartupTick(main);
    main.DisplayButtons(false);
    main.show();
    Bar(main)->setValue(Bar(main)->maximum() * 3 / 4);
    const std::vector<int> shown = ShownButtons(main);
    ASSERT_GT(shown.size(), 10u);
    const int index = shown[5];
    const QString caption = config.ButtonList[size_t(index)]->Caption;
    QList<int> edits;
    QObject::connect(&main, &TfrmMain::EditButtonRequested, [&](int i) { edits << i; });

    main.popButtonPopup(index);
    main.findChild<QMenu*>("popButton")->actions()[0]->trigger();
    EXPECT_EQ(edits, QList<int>({index}));

    main.popButtonPopup(index);
    main.miDeleteButtonClick();
    ASSERT_EQ(config.ButtonList.size(), size_t(kCount - 1));
    EXPECT_EQ(config.ButtonList[size_t(index) - 1]->Caption, QStringLiteral("b%1").arg(index - 1));
    EXPECT_EQ(config.ButtonList[size_t(index)]->Caption, QStringLiteral("b%1").arg(index + 1));
    EXPECT_FALSE(Read("Buttons.cfg").contains(caption.toUtf8() + "||"));
    EXPECT_EQ(Read("Buttons.cfg").count('\n'), kCount - 1);
    // The widgets are bound anew after the list closed up, wherever it is scrolled.
    ShownButtons(main);
    Bar(main)->setValue(Bar(main)->maximum() * 3 / 4);
    EXPECT_FALSE(ShownButtons(main).empty());
}

TEST_F(ManyButtonsTest, MoveModeOnAScrolledGridMovesTheChosenButtonBeforeTheOnePointedAt) {
    store.Load();
    TfrmMain main(store, screen, messages);
    StopStartupTick(main);
    main.DisplayButtons(false);
    main.show();
    Bar(main)->setValue(Bar(main)->maximum() / 4);
    const std::vector<int> shown = ShownButtons(main);
    ASSERT_GT(shown.size(), 10u);
    const int moving = shown[5];
    ASSERT_LT(moving, kCount / 2);  // in group A
    auto& move = *main.findChild<TMoveMode*>();
    const QPoint cell = ButtonOf(main, size_t(moving))->pos();

    main.popButtonPopup(moving);
    main.miMoveButtonClick();
    ASSERT_TRUE(move.Active());
    // Scrolled to its own place again, the moving button shows no widget;
    // the others of its group closed up behind it.
    Bar(main)->setValue(Bar(main)->maximum() / 4);
    for (int index : ShownButtons(main)) EXPECT_NE(index, moving);
    ASSERT_NE(ButtonOf(main, size_t(moving) + 1), nullptr);
    EXPECT_EQ(ButtonOf(main, size_t(moving) + 1)->pos(), cell);

    // To the end of group B, far from where the move began.
    Bar(main)->setValue(Bar(main)->maximum());
    const int target = kCount - 1;
    ASSERT_NE(ButtonOf(main, size_t(target)), nullptr);
    move.LauncherButtonMouseEnter(target);
    EXPECT_EQ(move.MovedToIndex(), target);
    EXPECT_EQ(move.EnteredControl(), ButtonOf(main, size_t(target)));
    move.imgMoveFromClick();

    EXPECT_FALSE(move.Active());
    ASSERT_EQ(config.ButtonList.size(), size_t(kCount));
    EXPECT_EQ(config.ButtonList[size_t(kCount - 2)]->Caption, QStringLiteral("b%1").arg(moving));
    EXPECT_EQ(config.ButtonList[size_t(kCount - 2)]->Group, "B");
    EXPECT_EQ(config.ButtonList[size_t(kCount - 1)]->Caption, QStringLiteral("b%1").arg(kCount - 1));
    EXPECT_EQ(config.ButtonList[size_t(moving)]->Caption, QStringLiteral("b%1").arg(moving + 1));
    const QList<QByteArray> lines = Read("Buttons.cfg").split('\n');
    EXPECT_EQ(lines[kCount - 2], QStringLiteral("b%1||Folder||/missing/%1||0||B||\r").arg(moving).toUtf8());
    ShownButtons(main);
}

TEST_F(ManyButtonsTest, AfterAScrollOrACancelledMoveOnlyTheButtonUnderThePointerLooksPointedAt) {
    store.Load();
    TfrmMain main(store, screen, messages);
    StopStartupTick(main);
    main.DisplayButtons(false);
    main.show();
    Bar(main)->setValue(Bar(main)->maximum() / 4);
    TLauncherButton* pointed = PointAtTheMiddle(main);
    ASSERT_NE(pointed, nullptr);
    ASSERT_TRUE(pointed->testAttribute(Qt::WA_UnderMouse));

    // Each notch moves the rows under a pointer that stays still.
    for (int notches : {1, 3, -2}) {
        Wheel(main, notches);
        ExpectHoverOnlyUnderThePointer(main, "after a wheel turn");
    }
    ASSERT_NE(UnderPointer(main), nullptr);

    // A move scrolls the box to its start; cancelled, the buttons go back.
    main.popButtonPopup(Grid(main)->IndexOf(UnderPointer(main)));
    main.miMoveButtonClick();
    auto& move = *main.findChild<TMoveMode*>();
    ASSERT_TRUE(move.Active());
    ExpectHoverOnlyUnderThePointer(main, "in move mode");
    main.findChild<QToolButton*>("sbCancelMove")->click();
    ASSERT_FALSE(move.Active());
    ExpectHoverOnlyUnderThePointer(main, "after the cancel");
}

TEST_F(ManyButtonsTest, InMoveModeAWheelTurnMovesThePreviewToTheButtonThatComesUnderThePointer) {
    store.Load();
    TfrmMain main(store, screen, messages);
    StopStartupTick(main);
    main.DisplayButtons(false);
    main.show();
    main.popButtonPopup(0);
    main.miMoveButtonClick();
    auto& move = *main.findChild<TMoveMode*>();
    ASSERT_TRUE(move.Active());
    Bar(main)->setValue(Bar(main)->maximum() / 4);
    TLauncherButton* pointed = PointAtTheMiddle(main);
    ASSERT_NE(pointed, nullptr);
    const int before = Grid(main)->IndexOf(pointed);
    ASSERT_EQ(move.MovedToIndex(), before);

    // Later rows come under the pointer: the preview goes to them.
    const int scrolled = Bar(main)->value();
    Wheel(main, 8);
    ASSERT_GT(Bar(main)->value() - scrolled, pointed->height());
    EXPECT_GT(move.MovedToIndex(), before);
}

TEST_F(ManyButtonsTest, OnlyTheHeadersThatShowHaveWidgetsAndDropsFindTheGroupOfAnyPoint) {
    // 5,000 groups of two buttons, listed in Groups.
    QByteArray groups = "Groups=";
    QByteArray lines;
    for (int g = 0; g < 5000; ++g) {
        groups += QStringLiteral("%1\"G%2\"").arg(g ? "," : "").arg(g).toUtf8();
        for (int b = 0; b < 2; ++b) lines += QStringLiteral("g%1b%2||Folder||/g||0||G%1||\r\n").arg(g).arg(b).toUtf8();
    }
    Write("Settings.cfg", groups + "\r\n");
    Write("Buttons.cfg", lines);
    store.Load();
    TfrmMain main(store, screen, messages);
    StopStartupTick(main);
    main.DisplayButtons(false);
    main.show();
    auto* content = main.findChild<QScrollArea*>("ScrollBox")->widget();
    EXPECT_LT(content->findChildren<TfraGroupHeader*>().size(), 50);
    ASSERT_NE(main.FindGroupHeader("G0"), nullptr);
    EXPECT_EQ(main.FindGroupHeader("G4999"), nullptr);
    ASSERT_EQ(main.HeaderPlaces().size(), 5000u);

    Bar(main)->setValue(Bar(main)->maximum());
    EXPECT_LT(content->findChildren<TfraGroupHeader*>().size(), 50);
    EXPECT_EQ(main.FindGroupHeader("G0"), nullptr);
    TfraGroupHeader* last = main.FindGroupHeader("G4999");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->y(), main.HeaderPlaces().back().Top);
    EXPECT_TRUE(last->isVisible());
    EXPECT_EQ(ShownButtons(main).back(), 9999);

    EXPECT_EQ(main.GroupAt(last->mapTo(&main, QPoint(20, last->height() + 4))), "G4999");
}

TEST_F(ManyButtonsTest, ADropFindsTheGroupWhoseHeaderIsScrolledAway) {
    store.Load();
    TfrmMain main(store, screen, messages);
    StopStartupTick(main);
    main.DisplayButtons(false);
    main.show();
    Bar(main)->setValue(Bar(main)->maximum() * 3 / 4);
    EXPECT_EQ(main.FindGroupHeader("B"), nullptr);  // far above, in the middle of the list
    auto* box = main.findChild<QScrollArea*>("ScrollBox");
    EXPECT_EQ(main.GroupAt(box->mapTo(&main, QPoint(20, box->height() / 2))), "B");
    Bar(main)->setValue(Bar(main)->maximum() / 4);
    EXPECT_EQ(main.GroupAt(box->mapTo(&main, QPoint(20, box->height() / 2))), "A");
}
