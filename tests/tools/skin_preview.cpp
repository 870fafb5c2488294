// Renders a mock launcher and a mock dialog in one skin to a PNG, for
// looking at a skin by eye at a given dpi:
//
//   xvfb-run -a skin_preview <skins folder> <skin name> <ppi> <out.png>
//
// The launcher is built with the real layout arithmetic; the dialog holds
// every kind of control that the program's dialogs use.
#include "config/Scaling.h"
#include "layout/BottomBarLayout.h"
#include "layout/ButtonLayout.h"
#include "layout/HtmlLabelText.h"
#include "ui/SkinManager.h"

#include <limits>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// Set once by main from the command line before any window is built; Px scales a length meant for
// 96 ppi to it, so at ppi 144 Px(10) is 10*144/96 = 15, and at 96 every length stays as written.
int ppi = 96;
int Px(int v) { return MulDiv(v, ppi, 96); }

// A pixel size, not a point size, so text grows with the ppi argument rather than with the X
// server's dpi: at ppi 192 a 13 px font becomes 26 px.
QFont PixelFont(int pixels96, bool bold = false) {
    QFont f(QStringLiteral("Open Sans"));
    f.setPixelSize(Px(pixels96));
    f.setBold(bold);
    return f;
}

// The group header: the label, and a rule in the skin's button text colour.
class HeaderRule : public QWidget {
public:
    // Draws a one-pixel line across the middle row of the widget, in the colour given at
    // construction.
    HeaderRule(QColor color, QWidget* parent) : QWidget(parent), color_(color) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QPen(color_, 1));
        const int y = RoundHalfEven(height() / 2.0);
        p.drawLine(0, y, width(), y);
    }

private:
    QColor color_;
};

// The label takes the size of its text and the frame takes the label's height and the given width;
// the rule starts 5 px right of the label. The object name matches the probe in MakeLauncher, so
// both are styled alike and the measured header height holds.
QWidget* MakeHeader(const QString& caption, int width, QColor rule, QWidget* parent) {
    auto* frame = new QWidget(parent);
    auto* label = new QLabel(frame);
    label->setObjectName(QStringLiteral("lblHeader"));
    label->setTextFormat(Qt::PlainText);
    label->setText(caption);
    label->setFont(PixelFont(13));
    label->adjustSize();
    frame->resize(width, label->height());
    auto* line = new HeaderRule(rule, frame);
    line->setGeometry(label->width() + 5, 0, width - label->width(), label->height());
    return frame;
}

// One mock launcher button: its caption, the icon theme name for its image and the group it is
// listed under.
struct Option {
    const char* caption;
    const char* icon;
    const char* group;
};

// Groups come in runs, 5, 6 and 3 entries long, and callers take a prefix: MakeLauncher(…, 9, …)
// gets all of "My Applications" and four of "Places & Files", 14 gets all three groups. Counts
// above 14 would read past the end, and the settings table reads the first 9.
const Option kOptions[] = {
    {"Terminal", "utilities-terminal", "My Applications"},
    {"Text Editor", "gvim", "My Applications"},
    {"Files", "system-file-manager", "My Applications"},
    {"Wine", "wine", "My Applications"},
    {"Java", "openjdk-17", "My Applications"},
    {"Documents", "folder-documents", "Places & Files"},
    {"Downloads", "folder-download", "Places & Files"},
    {"Report.odt", "x-office-document", "Places & Files"},
    {"Budget.ods", "x-office-spreadsheet", "Places & Files"},
    {"Home", "user-home", "Places & Files"},
    {"Trash", "user-trash", "Places & Files"},
    {"Printer", "printer", "Devices"},
    {"Server", "network-server", "Devices"},
    {"Disk", "drive-harddisk", "Devices"},
};

// Falls back to the generic executable icon when the theme lacks the name; if that is missing too,
// the icon stays null and the button shows no image.
QIcon ThemeIcon(const char* name) {
    QIcon icon = QIcon::fromTheme(QString::fromLatin1(name));
    if (icon.isNull()) icon = QIcon::fromTheme(QStringLiteral("application-x-executable"));
    return icon;
}

// A launcher window laid out like the real one. moveMode shows the
// "Cancel Move" button; otherwise the update notice is shown.
QWidget* MakeLauncher(const TSkinManager& skins, int optionCount, int workArea, bool moveMode) {
    // The object name and styled background let the skin's style sheet paint the window as it
    // paints the real launcher.
    auto* win = new QWidget;
    win->setObjectName(QStringLiteral("frmMain"));
    win->setAttribute(Qt::WA_StyledBackground);
    win->setFont(PixelFont(13));

    // Every value but the sixth is scaled by Px; M is the margin and W and H the button size used
    // below.
    TScaledMetrics m{Px(100), Px(80), Px(5), Px(8), Px(10), 4, Px(10), Px(10)};
    QStringList groups;
    for (int i = 0; i < optionCount; ++i) groups << QString::fromUtf8(kOptions[i].group);
    // A throwaway label with the header's object name and font, polished so the skin's style
    // applies before its height is read and passed to the layout.
    QLabel probe(QStringLiteral("Xg"));
    probe.setObjectName(QStringLiteral("lblHeader"));
    probe.setFont(PixelFont(13));
    probe.ensurePolished();
    const int headerHeight = probe.sizeHint().height();
    const int setupHeight = BottomButtonHeight(ppi);

    auto* scroll = new QScrollArea(win);
    scroll->setObjectName(QStringLiteral("ScrollBox"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Both the scroll area and its bar are polished first, so the extent read below is the skin's
    // scroll bar width and not the bare style's.
    scroll->ensurePolished();
    scroll->verticalScrollBar()->ensurePolished();
    const int scrollBarWidth =
        scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll->verticalScrollBar());
    // Window size, scroll box size, header and button places and whether the box scrolls all come
    // from this one call, the same arithmetic as the real launcher.
    const TButtonLayout layout =
        LayoutButtons(m, groups, headerHeight, workArea, setupHeight, scrollBarWidth, std::numeric_limits<int>::max());

    win->resize(layout.WindowWidth, layout.WindowHeight);
    scroll->setGeometry(m.M, m.M, layout.ScrollBoxWidth, layout.ScrollBoxHeight);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("ScrollBoxContent"));
    const QColor rule = skins.ButtonTextColor();
    int contentHeight = 0;
    // The scroll bar's width is taken off the content only when the layout says the box scrolls.
    const int contentWidth = layout.ScrollBoxWidth - (layout.Scrolls ? scrollBarWidth : 0);
    for (const THeaderPlace& h : layout.Headers) {
        // An empty group name is shown with the caption HeaderCaption gives it rather than as a
        // blank header.
        QWidget* header = MakeHeader(h.Group.isEmpty() ? HeaderCaption(h.Group) : h.Group, contentWidth, rule, content);
        header->move(0, h.Top);
    }
    for (int i = 0; i < optionCount; ++i) {
        auto* b = new QToolButton(content);
        b->setProperty("class", QStringLiteral("launcherButton"));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        // Doubling each & keeps it visible instead of turning the next letter into a mnemonic.
        b->setText(QString::fromUtf8(kOptions[i].caption).replace("&", "&&"));
        b->setIcon(ThemeIcon(kOptions[i].icon));
        b->setIconSize(QSize(Px(32), Px(32)));
        b->setFont(PixelFont(13));
        b->setFocusPolicy(Qt::NoFocus);
        const TButtonPlace& place = layout.Buttons[size_t(i)];
        b->setGeometry(place.Left, place.Top, m.W, m.H);
        // Only buttons count towards the content height, so the lowest button's bottom edge ends
        // the scrollable area.
        contentHeight = std::max(contentHeight, place.Top + m.H);
        // Fakes the hover and pressed looks so both appear in a single still image.
        if (i == 1) b->setAttribute(Qt::WA_UnderMouse);  // hover
        if (i == 2) b->setDown(true);                    // pressed
    }
    content->resize(contentWidth, contentHeight);
    scroll->setWidget(content);
    // The content keeps the size set above, so a content taller than the box scrolls instead of
    // being squeezed.
    scroll->setWidgetResizable(false);

    auto* panel = new QWidget(win);
    panel->setObjectName(QStringLiteral("panBottom"));
    panel->setAttribute(Qt::WA_StyledBackground);
    auto makeTool = [&](const char* name, const QString& text, const QString& tip) {
        auto* t = new QToolButton(panel);
        t->setObjectName(QString::fromLatin1(name));
        t->setText(text);
        t->setToolTip(tip);
        t->setFont(PixelFont(13));
        return t;
    };
    QToolButton* add = makeTool("sbAdd", QStringLiteral("+"), QStringLiteral("Add Button"));
    QToolButton* setup = makeTool("sbSetup", QString(), QStringLiteral("Settings"));
    setup->setIcon(ThemeIcon("preferences-system"));
    setup->setText(QStringLiteral("\u2699"));
    QToolButton* cancel = makeTool("sbCancelMove", QStringLiteral("Cancel Move"), QString());
    cancel->setFont(PixelFont(11));
    // Resized after the smaller font is set, so its width passed to the bar layout fits the text.
    cancel->adjustSize();
    auto* product = new QLabel(panel);
    product->setObjectName(QStringLiteral("htmTabrino"));
    auto* update1 = new QLabel(QStringLiteral("New update available."), panel);
    update1->setObjectName(QStringLiteral("lblUpdate1"));
    update1->setAlignment(Qt::AlignRight);
    auto* update2 = new QLabel(QStringLiteral("<a href=\"a\">Click here</a> to install."), panel);
    update2->setObjectName(QStringLiteral("lblUpdate2"));
    update2->setAlignment(Qt::AlignRight);
    // Polished before resizing, so the widths fed to the bar layout include the skin's fonts and
    // padding.
    for (QLabel* l : {update1, update2}) {
        l->setFont(PixelFont(11));
        l->ensurePolished();
        l->adjustSize();
    }

    // LayoutBottomBar runs twice: the first pass gives the product caption, whose label height is
    // only known once the text is set; the second pass places everything with that height.
    TBottomBarInput in;
    in.WindowWidth = layout.WindowWidth;
    in.WindowHeight = layout.WindowHeight;
    in.Margin = m.M;
    in.Ppi = ppi;
    in.Update1Width = update1->width();
    in.Update2Width = update2->width();
    in.CancelMoveWidth = cancel->width();
    TBottomBarLayout bar = LayoutBottomBar(in, QStringLiteral("1.1.3"));
    product->setText(HtmlSubsetToRichText(bar.ProductCaption));
    product->adjustSize();
    in.ProductLabelHeight = product->height();
    bar = LayoutBottomBar(in, QStringLiteral("1.1.3"));

    panel->setGeometry(bar.Panel);
    setup->setGeometry(bar.Setup);
    add->setGeometry(bar.Add);
    product->move(bar.ProductLabel);
    update1->move(bar.Update1);
    update2->move(bar.Update2);
    cancel->setGeometry(bar.CancelMove);
    // Move mode shows only the cancel button; otherwise the add and settings buttons and the
    // update notice are shown.
    cancel->setVisible(moveMode);
    add->setVisible(!moveMode);
    setup->setVisible(!moveMode);
    update1->setVisible(!moveMode);
    update2->setVisible(!moveMode);
    return win;
}

// Only the first tab has content; the other four pages are empty and exist for the tab bar. Most
// kinds of control appear in an enabled and a disabled form, for the skin's disabled look.
QWidget* MakeSettingsDialog() {
    auto* dlg = new QDialog;
    dlg->setWindowTitle(QStringLiteral("Settings"));
    dlg->setFont(PixelFont(13));
    auto* outer = new QVBoxLayout(dlg);
    auto* tabs = new QTabWidget;
    outer->addWidget(tabs);

    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    auto* form = new QFormLayout;
    auto* caption = new QLineEdit(QStringLiteral("Text Editor"));
    form->addRow(QStringLiteral("Caption:"), caption);
    auto* placeholder = new QLineEdit;
    placeholder->setPlaceholderText(QStringLiteral("Parameters"));
    form->addRow(QStringLiteral("Parameters:"), placeholder);
    auto* readOnly = new QLineEdit(QStringLiteral("/usr/bin/gvim"));
    readOnly->setEnabled(false);
    form->addRow(QStringLiteral("Disabled:"), readOnly);
    auto* spin = new QSpinBox;
    spin->setRange(1, 20);
    spin->setValue(4);
    form->addRow(QStringLiteral("Columns:"), spin);
    auto* combo = new QComboBox;
    combo->addItems({QStringLiteral("Windows 10"), QStringLiteral("Midnight"), QStringLiteral("Ocean")});
    form->addRow(QStringLiteral("Skin:"), combo);
    auto* comboOff = new QComboBox;
    comboOff->addItem(QStringLiteral("Drop down"));
    comboOff->setEnabled(false);
    form->addRow(QStringLiteral("Animation:"), comboOff);
    grid->addLayout(form, 0, 0);

    auto* box = new QGroupBox(QStringLiteral("Button image"));
    auto* boxLayout = new QVBoxLayout(box);
    auto* top = new QRadioButton(QStringLiteral("Above the caption"));
    top->setChecked(true);
    boxLayout->addWidget(top);
    boxLayout->addWidget(new QRadioButton(QStringLiteral("Left of the caption")));
    auto* radioOff = new QRadioButton(QStringLiteral("Disabled choice"));
    radioOff->setEnabled(false);
    boxLayout->addWidget(radioOff);
    auto* check = new QCheckBox(QStringLiteral("Start at log-on"));
    check->setChecked(true);
    boxLayout->addWidget(check);
    boxLayout->addWidget(new QCheckBox(QStringLiteral("Large icons")));
    auto* checkOff = new QCheckBox(QStringLiteral("Disabled option"));
    checkOff->setEnabled(false);
    checkOff->setChecked(true);
    boxLayout->addWidget(checkOff);
    grid->addWidget(box, 0, 1);

    auto* list = new QListWidget;
    for (const char* g : {"My Applications", "Places & Files", "Devices", "Games", "Office", "Internet",
                          "Graphics", "Sound & Video", "System", "Utilities"})
        list->addItem(QString::fromUtf8(g));
    list->setCurrentRow(1);
    list->setMinimumHeight(Px(110));
    grid->addWidget(list, 1, 0);

    auto* buttons = new QVBoxLayout;
    auto* up = new QPushButton(QStringLiteral("Up"));
    auto* down = new QPushButton(QStringLiteral("Down"));
    down->setAttribute(Qt::WA_UnderMouse);
    auto* del = new QPushButton(QStringLiteral("Delete"));
    del->setEnabled(false);
    buttons->addWidget(up);
    buttons->addWidget(down);
    buttons->addWidget(del);
    buttons->addStretch();
    grid->addLayout(buttons, 1, 1);

    tabs->addTab(page, QStringLiteral("Buttons"));
    for (const char* name : {"Groups", "Display", "Edge Panel", "General"})
        tabs->addTab(new QWidget, QString::fromLatin1(name));

    // Row icons reuse the first nine kOptions icons under different captions, so the row count
    // must stay at most 14.
    auto* table = new QTableWidget(9, 2);
    table->setHorizontalHeaderLabels({QStringLiteral("Application"), QStringLiteral("Location")});
    const char* apps[] = {"Calculator", "Files", "Terminal", "Text Editor", "Web Browser",
                          "Image Viewer", "Music", "Videos", "Settings"};
    for (int r = 0; r < 9; ++r) {
        table->setItem(r, 0, new QTableWidgetItem(ThemeIcon(kOptions[r].icon), QString::fromLatin1(apps[r])));
        table->setItem(r, 1, new QTableWidgetItem(QStringLiteral("/usr/share/applications/%1.desktop").arg(r)));
    }
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->selectRow(2);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setColumnWidth(0, Px(140));
    table->setMinimumHeight(Px(150));
    outer->addWidget(table);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setDefault(true);
    bottom->addWidget(ok);
    bottom->addWidget(new QPushButton(QStringLiteral("Cancel")));
    outer->addLayout(bottom);
    // Only OK is auto-default, so it alone gets the default-button look.
    for (QPushButton* b : dlg->findChildren<QPushButton*>()) b->setAutoDefault(b == ok);
    // Width is fixed at 520 px at 96 ppi; the height follows the layout's size hint.
    dlg->resize(Px(520), dlg->sizeHint().height());
    return dlg;
}

QMenu* MakeMenu() {
    auto* menu = new QMenu;
    menu->setFont(PixelFont(13));
    menu->addAction(QStringLiteral("Edit Button"));
    menu->addAction(QStringLiteral("Move Button"));
    menu->addSeparator();
    menu->addAction(QStringLiteral("Delete Button"));
    menu->addAction(QStringLiteral("Disabled"))->setEnabled(false);
    return menu;
}

// Events are processed after showing so polishing, layout and painting are done before the widget
// is grabbed.
QImage Grab(QWidget* w) {
    w->show();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    return w->grab().toImage();
}

}  // namespace

int main(int argc, char** argv) {
    // Lengths are scaled by the program itself, as in the real windows.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: skin_preview <skins folder> <skin name> <ppi> <out.png>\n");
        return 2;
    }
    // A value below 48, including an argument toInt cannot read, which gives 0, falls back to 96.
    ppi = QString::fromLocal8Bit(argv[3]).toInt();
    if (ppi < 48) ppi = 96;
    // Icons come from Adwaita, then hicolor, rather than from the desktop's own theme.
    QIcon::setThemeName(QStringLiteral("Adwaita"));
    QIcon::setFallbackThemeName(QStringLiteral("hicolor"));
    app.setFont(PixelFont(13));

    TSkinManager skins({QString::fromLocal8Bit(argv[1])});
    const QString name = QString::fromLocal8Bit(argv[2]);
    // An unknown skin name prints the names that were found and exits with 1.
    if (!skins.Activate(name)) {
        std::fprintf(stderr, "no skin \"%s\"; found: %s\n", argv[2], qPrintable(skins.SkinNames().join(", ")));
        return 1;
    }

    QList<QPair<QString, QImage>> shots;
    // A work area of 100000 is far taller than nine buttons need; all 14 options in Px(420) are
    // meant to bring up the scroll bar, as the caption says.
    shots.append({QStringLiteral("launcher"), Grab(MakeLauncher(skins, 9, 100000, false))});
    shots.append({QStringLiteral("launcher, scrolled, move mode"), Grab(MakeLauncher(skins, 14, Px(420), true))});
    auto* dialog = MakeSettingsDialog();
    dialog->show();
    dialog->activateWindow();
    QApplication::processEvents();
    // Focus is set after the window is active and events have run, so the first line edit shows
    // the skin's focus look.
    if (auto* edit = dialog->findChild<QLineEdit*>()) edit->setFocus();
    shots.append({QStringLiteral("dialog"), Grab(dialog)});

    QMenu* menu = MakeMenu();
    menu->popup(QPoint(0, 0));
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    // Highlights the second action, "Move Button", so the selected-item look is in the shot.
    if (!menu->actions().isEmpty()) menu->setActiveAction(menu->actions().at(1));
    QApplication::processEvents();
    shots.append({QStringLiteral("menu"), menu->grab().toImage()});

    QToolTip::showText(QPoint(300, 300), QStringLiteral("Settings"));
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    // The tooltip window is found by its class name; if it is not visible, the sheet has no
    // tooltip shot.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->inherits("QTipLabel") && w->isVisible()) shots.append({QStringLiteral("tooltip"), w->grab().toImage()});
    }

    // Side by side, each under its caption, on a neutral grey.
    const int gap = 16, captionHeight = 20;
    // Width is one gap plus each shot's width and a gap: two shots 100 and 200 wide give 16 + 116
    // + 216 = 348. Height is the tallest shot plus the caption row and a gap above and below.
    int width = gap, height = 0;
    for (const auto& s : shots) {
        width += s.second.width() + gap;
        height = std::max(height, s.second.height());
    }
    QImage sheet(width, height + captionHeight + 2 * gap, QImage::Format_RGB32);
    sheet.fill(QColor(0x80, 0x80, 0x80));
    QPainter p(&sheet);
    p.setFont(QFont(QStringLiteral("Open Sans"), 9));
    int x = gap;
    for (const auto& s : shots) {
        p.setPen(Qt::white);
        // The caption's baseline sits 12 px below the top gap; the image starts under the 20 px
        // caption row.
        p.drawText(x, gap + 12, s.first);
        p.drawImage(x, gap + captionHeight, s.second);
        x += s.second.width() + gap;
    }
    p.end();
    // A failed save exits with 1, as an unknown skin does.
    if (!sheet.save(QString::fromLocal8Bit(argv[4]))) return 1;
    return 0;
}
