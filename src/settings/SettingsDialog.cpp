/*
 * Runs the settings dialog. Its five tabs are built once in BuildControls, filled from a stored
 * TSettings copy in FormShow, and read into a new TSettings in btnOKClick. SetSettings must come
 * before each showing, and FormShow resets the per-showing state: pending group renames, the
 * sample background, the OK flag and the result. Choosing a theme previews it at once through the
 * skin manager, using queued activations. FormClose, run from done(), puts the original theme back
 * on cancel or makes sure the chosen theme is active after OK. Group edits live only in the list
 * and in GroupChanges until OK stores both in result_ and emits ResultReady.
 */
#include "settings/SettingsDialog.h"

#include "config/GroupList.h"
#include "config/Images.h"
#include "config/Scaling.h"
#include "platform/desktop.h"
#include "platform/icons.h"
#include "platform/launch.h"
#include "platform/platform.h"
#include "settings/AppearanceSamples.h"
#include "settings/ColorNames.h"
#include "settings/EditGroupDialog.h"
#include "settings/GroupEditing.h"
#include "settings/SettingsMapping.h"
#include "ui/EdgePanelImage.h"
#include "ui/Fonts.h"
#include "ui/GlyphList.h"
#include "ui/LauncherButton.h"
#include "ui/MessageBoxes.h"
#include "ui/PleaseWaitPanel.h"
#include "ui/ProductIcon.h"
#include "ui/ScreenContext.h"
#include "ui/SkinManager.h"
#include "ui/Translations.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace {

// Text that is not a whole number within range goes back to the last
// whole number the box held, so that OK never reads a half-typed value.
class TWholeNumberBox : public QSpinBox {
public:
    // CorrectToPreviousValue makes text that is not a valid number in range go back to the last
    // valid value. setAccelerated speeds the steps up while an arrow is held down.
    TWholeNumberBox(QWidget* parent, int minimum, int maximum) : QSpinBox(parent) {
        setRange(minimum, maximum);
        setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
        setAccelerated(true);
    }
    void Correct() {
        // interpretText commits the typed text, or reverts it under the correction mode. Rewriting
        // the line edit then makes the shown text equal value(), for example when the text is
        // mid-edit.
        interpretText();
        const QString shown = textFromValue(value());
        if (lineEdit()->text() != shown) lineEdit()->setText(shown);
    }
};

TColor ToTColor(const QColor& color) {
    // Red goes in the low byte, green in the next and blue in the third; the top byte stays zero.
    return TColor(color.red()) | (TColor(color.green()) << 8) | (TColor(color.blue()) << 16);
}

// The conversion gives every sample picture the same pixel format before resizing.
QImage SamplePicture(int size) { return ProductImage(size).convertToFormat(QImage::Format_RGBA8888); }

// `picture` resized to size × size unless it is that size already.
QImage SampleGlyph(const QImage& picture, int size) {
    // copy() makes a separate image, so resizing it in place leaves `picture` untouched.
    QImage image = picture.copy();
    if (image.width() != size || image.height() != size) ResizePng(image, size, size);
    return image;
}

}  // namespace

// The edge panel's sample: the strip on the chosen background, in a frame.
class TEdgePanelSample : public QWidget {
public:
    TEdgePanelSample(QWidget* parent, TfrmSettings& dialog, const TScreenContext& screen)
        : QWidget(parent), dialog_(dialog), screen_(screen) {}

protected:
    // The controls are read through the dialog on every paint, so the sample always matches the
    // current values without keeping any state of its own.
    void paintEvent(QPaintEvent*) override {
        const int w = dialog_.SampleWidth();
        const int h = dialog_.SampleHeight();
        const int offset = dialog_.SampleOffset();
        const TEdgePanelSampleGeometry g = EdgePanelSampleGeometry(w, h, offset);
        const TColor background = dialog_.SampleBackground();
        QPainter painter(this);
        painter.fillRect(QRect(QPoint(0, 0), g.Box), QColor::fromRgb(ColorToRgb(background)));
        painter.setPen(QColor::fromRgb(ColorToRgb(dialog_.SampleFrameColor())));
        // With the default one-pixel pen, a rectangle of width-1 by height-1 covers the box's
        // outermost pixels exactly.
        painter.drawRect(0, 0, g.Box.width() - 1, g.Box.height() - 1);
        QImage strip;
        // The strip is built anew on each paint. Its size comes from DrawEdgePanelImage, and it is
        // placed at the offset given by the geometry.
        DrawEdgePanelImage(strip, w, h, dialog_.SampleColor(), background, offset, screen_.TaskbarPosition());
        painter.drawImage(g.Strip, strip);
    }

private:
    // This widget is a descendant of the dialog, which it references.
    TfrmSettings& dialog_;
    const TScreenContext& screen_;
};

TfrmSettings::TfrmSettings(const TScreenContext& screen, TSkinManager& skins, IMessages* messages, QWidget* parent)
    : TDialogBase(screen, parent,
                  Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint |
                      Qt::MSWindowsFixedSizeDialogHint),
      skins_(skins) {
    if (!messages) {
        ownMessages_ = std::make_unique<TMessageBoxes>(this);
        messages = ownMessages_.get();
    }
    messages_ = messages;
    setObjectName(QStringLiteral("frmSettings"));
    setWindowTitle(tr("Tabrino Settings"));
    BuildControls();
    // When the dialog made its own message boxes, the editor gets nullptr and makes its own, so
    // its warnings appear over the editor. Otherwise it shares the caller's sink.
    frmEditGroup = new TfrmEditGroup(screen, this, ownMessages_ ? nullptr : messages);
    // GroupNamed applies the chosen name to the list while the editor's exec() is still running.
    connect(frmEditGroup, &TfrmEditGroup::NameChosen, this, &TfrmSettings::GroupNamed);
}

TfrmSettings::~TfrmSettings() = default;

// These are stored copies that FormShow and btnOKClick read. buttonGroups_ holds one group per
// button and is used only by the delete check.
void TfrmSettings::SetSettings(const TSettings& settings, const QString& settingsFolder,
                               const QStringList& buttonGroups) {
    settings_ = settings;
    settingsFolder_ = settingsFolder;
    buttonGroups_ = buttonGroups;
}

void TfrmSettings::BuildControls() {
    // Every layout is registered with its unscaled margin and spacing, so layouts_.Apply can
    // rescale them whenever the ppi changes.
    auto track = [this](QLayout* layout, int margin, int spacing, int columnSpacing = -1) {
        return layouts_.Track(layout, margin, spacing, columnSpacing);
    };
    // Every box made here is recorded for CorrectNumberBoxes. Its static_cast relies on
    // numberBoxes_ holding only these TWholeNumberBox instances.
    auto numberBox = [this](QWidget* parent, int minimum, int maximum) {
        auto* box = new TWholeNumberBox(parent, minimum, maximum);
        numberBoxes_.push_back(box);
        return box;
    };
    auto comboBox = [](QWidget* parent, const QStringList& items) {
        auto* box = new QComboBox(parent);
        box->addItems(items);
        return box;
    };
    // A label above its control.
    auto labelled = [&track](const QString& caption, QWidget* control) {
        auto* box = new QVBoxLayout();
        track(box, 0, 2);
        // The label gets the control's parent, so it lives on the same page, and setBuddy ties it
        // to the control.
        auto* label = new QLabel(caption, control->parentWidget());
        label->setBuddy(control);
        box->addWidget(label);
        box->addWidget(control);
        return box;
    };

    auto* root = new QVBoxLayout(this);
    track(root, 8, 8);
    pcSettings = new QTabWidget(this);
    pcSettings->setObjectName(QStringLiteral("pcSettings"));
    // A stretch of 1 gives the tabs all the height left over above the OK row.
    root->addWidget(pcSettings, 1);

    // General
    auto* general = new QWidget();
    cbxRunOnStartup = new QCheckBox(TranslatedPlatformText(platform::StartAtLogOnCaption()), general);
    // This list starts empty; FormShow fills it from the skin manager each time the dialog is
    // shown.
    cbxTheme = comboBox(general, {});
    edtColCount = numberBox(general, 3, 20);
    cbxMouseDisplayAction = comboBox(general, DisplayActionItems());
    cbxDisplayAnimation = comboBox(general, AnimationItems());
    cbxButtonFont = new QFontComboBox(general);
    cbxButtonFont->setFontFilters(QFontComboBox::ScalableFonts);
    edtButtonFontSize = numberBox(general, 6, 20);
    cbxButtonStyle = comboBox(general, FontStyleItems());
    cbxHeaderFont = new QFontComboBox(general);
    cbxHeaderFont->setFontFilters(QFontComboBox::AllFonts);
    edtHeaderFontSize = numberBox(general, 6, 20);
    cbxHeaderStyle = comboBox(general, FontStyleItems());
    {
        auto* page = new QVBoxLayout(general);
        track(page, 10, 10);
        page->addWidget(cbxRunOnStartup);
        auto* grid = new QGridLayout();
        track(grid, 0, 10, 14);
        grid->addLayout(labelled(tr("Theme:"), cbxTheme), 0, 0);
        // The rows without a size and style pair span both narrow columns.
        grid->addLayout(labelled(tr("Button columns:"), edtColCount), 0, 1, 1, 2);
        grid->addLayout(labelled(tr("Display action:"), cbxMouseDisplayAction), 1, 0);
        grid->addLayout(labelled(tr("Display animation:"), cbxDisplayAnimation), 1, 1, 1, 2);
        grid->addLayout(labelled(tr("Button font:"), cbxButtonFont), 2, 0);
        grid->addLayout(labelled(tr("Size:"), edtButtonFontSize), 2, 1);
        grid->addLayout(labelled(tr("Style:"), cbxButtonStyle), 2, 2);
        grid->addLayout(labelled(tr("Header font:"), cbxHeaderFont), 3, 0);
        grid->addLayout(labelled(tr("Size:"), edtHeaderFontSize), 3, 1);
        grid->addLayout(labelled(tr("Style:"), cbxHeaderStyle), 3, 2);
        grid->setColumnStretch(0, 3);
        grid->setColumnStretch(1, 1);
        grid->setColumnStretch(2, 1);
        page->addLayout(grid);
        page->addStretch(1);
    }
    pcSettings->addTab(general, tr("General"));

    // Buttons
    auto* buttons = new QWidget();
    const QString application = tr("Application");
    rbnStyle1 = new QRadioButton(tr("Style #1"), buttons);
    rbnStyle2 = new QRadioButton(tr("Style #2"), buttons);
    rbnStyle3 = new QRadioButton(tr("Style #3"), buttons);
    rbnStyleCustom = new QRadioButton(tr("Custom style"), buttons);
    // The ids 1 to 4 are the numbers passed to ChooseStyle and returned by CheckedStyle.
    styleGroup_ = new QButtonGroup(this);
    styleGroup_->addButton(rbnStyle1, 1);
    styleGroup_->addButton(rbnStyle2, 2);
    styleGroup_->addButton(rbnStyle3, 3);
    styleGroup_->addButton(rbnStyleCustom, 4);
    // The last argument is the same flag that UpdateCustomSample passes from the image position,
    // fixed here for each preset sample.
    btnStyle1 = new TLauncherButton(buttons, application, font(), false);
    btnStyle2 = new TLauncherButton(buttons, application, font(), true);
    btnStyle3 = new TLauncherButton(buttons, application, font(), true);
    btnStyle1->setAccessibleDescription(tr("Sample of %1").arg(rbnStyle1->text()));
    btnStyle2->setAccessibleDescription(tr("Sample of %1").arg(rbnStyle2->text()));
    btnStyle3->setAccessibleDescription(tr("Sample of %1").arg(rbnStyle3->text()));
    cbxButtonImageSize = comboBox(buttons, ImageSizeItems());
    cbxButtonImagePosition = comboBox(buttons, ImagePositionItems());
    edtButtonWidth = numberBox(buttons, 20, 200);
    edtButtonHeight = numberBox(buttons, 20, 200);
    lblSampleButton = new QLabel(tr("Sample:"), buttons);
    sampleHolder_ = new QWidget(buttons);
    // btnSample lives in a fixed-size holder, so UpdateCustomSample can replace it without
    // disturbing the layout around it.
    btnSample = new TLauncherButton(sampleHolder_, application, font(), true);
    btnSample->setAccessibleDescription(tr("Sample of the custom style"));
    {
        auto* page = new QVBoxLayout(buttons);
        track(page, 10, 10);
        auto* styles = new QHBoxLayout();
        track(styles, 0, 16);
        for (auto [radio, sample] : {std::pair<QRadioButton*, TLauncherButton*>{rbnStyle1, btnStyle1},
                                     {rbnStyle2, btnStyle2},
                                     {rbnStyle3, btnStyle3}}) {
            auto* column = new QVBoxLayout();
            track(column, 0, 4);
            column->addWidget(radio);
            column->addWidget(sample, 0, Qt::AlignLeft | Qt::AlignTop);
            column->addStretch(1);
            styles->addLayout(column);
        }
        styles->addStretch(1);
        page->addLayout(styles);
        page->addWidget(rbnStyleCustom);
        auto* custom = new QHBoxLayout();
        track(custom, 0, 16);
        auto* grid = new QGridLayout();
        track(grid, 0, 8, 12);
        grid->addLayout(labelled(tr("Image size:"), cbxButtonImageSize), 0, 0);
        grid->addLayout(labelled(tr("Image position:"), cbxButtonImagePosition), 0, 1);
        grid->addLayout(labelled(tr("Width:"), edtButtonWidth), 1, 0);
        grid->addLayout(labelled(tr("Height:"), edtButtonHeight), 1, 1);
        auto* indent = new QHBoxLayout();
        track(indent, 0, 0);
        indent->addSpacing(20);
        // The spacer is kept because addSpacing is not tracked by layouts_. ApplyScale resizes it
        // to Scaled(20) by hand.
        indentSpacer_ = indent->itemAt(0)->spacerItem();
        indent->addLayout(grid);
        custom->addLayout(indent);
        auto* sample = new QVBoxLayout();
        track(sample, 0, 2);
        sample->addWidget(lblSampleButton);
        sample->addWidget(sampleHolder_, 0, Qt::AlignLeft | Qt::AlignTop);
        sample->addStretch(1);
        custom->addLayout(sample);
        custom->addStretch(1);
        page->addLayout(custom);
        page->addStretch(1);
    }
    pcSettings->addTab(buttons, tr("Buttons"));

    // Groups
    auto* groups = new QWidget();
    lbxGroups = new QListWidget(groups);
    btnEdit = new QPushButton(tr("Edit"), groups);
    btnAdd = new QPushButton(tr("Add"), groups);
    btnDelete = new QPushButton(tr("Delete"), groups);
    // The arrow buttons have no text. ApplyScale gives them glyph icons, and the accessible names
    // below say what they do.
    btnUp = new QPushButton(groups);
    btnDown = new QPushButton(groups);
    btnUp->setAccessibleName(tr("Up"));
    btnDown->setAccessibleName(tr("Down"));
    {
        auto* page = new QHBoxLayout(groups);
        track(page, 10, 10);
        page->addWidget(lbxGroups, 1);
        auto* column = new QVBoxLayout();
        track(column, 0, 6);
        column->addWidget(btnEdit);
        column->addWidget(btnAdd);
        column->addWidget(btnDelete);
        column->addSpacing(12);
        auto* arrows = new QHBoxLayout();
        track(arrows, 0, 6);
        arrows->addWidget(btnUp);
        arrows->addWidget(btnDown);
        arrows->addStretch(1);
        column->addLayout(arrows);
        column->addStretch(1);
        page->addLayout(column);
    }
    pcSettings->addTab(groups, tr("Groups"));

    // Edge Panel
    auto* edge = new QWidget();
    cbxEdgePanelColor = comboBox(edge, ColorNames());
    // This shows every colour at once, with no scrolling.
    cbxEdgePanelColor->setMaxVisibleItems(ColorNames().size());
    edtEdgePanelWidth = numberBox(edge, 10, 300);
    edtEdgePanelHeight = numberBox(edge, 2, 50);
    edtEdgePanelOffset = numberBox(edge, 0, 100);
    // sampleArea_ has no layout. RepaintSample places the sample and the link by hand and sets the
    // area's height.
    sampleArea_ = new QWidget(edge);
    pbSample = new TEdgePanelSample(sampleArea_, *this, Screen());
    pbSample->setAccessibleName(tr("Sample of the edge panel"));
    lblChangeBackground = new QLabel(tr("<a href=\"#\">Change background</a>"), sampleArea_);
    // Rich text is what makes the anchor show as a link, and only linkActivated is used; the href
    // itself is ignored.
    lblChangeBackground->setTextFormat(Qt::RichText);
    {
        auto* page = new QVBoxLayout(edge);
        track(page, 10, 10);
        auto* row = new QHBoxLayout();
        track(row, 0, 12);
        row->addLayout(labelled(tr("Color:"), cbxEdgePanelColor), 2);
        row->addLayout(labelled(tr("Width:"), edtEdgePanelWidth), 1);
        row->addLayout(labelled(tr("Height:"), edtEdgePanelHeight), 1);
        row->addLayout(labelled(tr("Offset %:"), edtEdgePanelOffset), 1);
        page->addLayout(row);
        page->addWidget(new QLabel(tr("Sample:"), edge));
        page->addWidget(sampleArea_);
        page->addStretch(1);
    }
    pcSettings->addTab(edge, tr("Edge Panel"));

    // Other
    auto* other = new QWidget();
    auto* spacing = new QGroupBox(tr("Spacing (Pixels)"), other);
    edtButtonMargin = numberBox(spacing, 1, 20);
    edtButtonLeftIndent = numberBox(spacing, 0, 20);
    edtButtonSpacing = numberBox(spacing, 1, 20);
    auto* folder = new QGroupBox(tr("Open Settings Files Folder"), other);
    edtSettingsFolder = new QLineEdit(folder);
    edtSettingsFolder->setReadOnly(true);  // a read-only line edit shows no caret
    // With NoFocus, tabbing skips the path box; the folder is opened only through the button.
    edtSettingsFolder->setFocusPolicy(Qt::NoFocus);
    sbOpenFolder = new QToolButton(folder);
    sbOpenFolder->setObjectName(QStringLiteral("sbOpenFolder"));
    sbOpenFolder->setToolTip(tr("Open folder"));
    sbOpenFolder->setAccessibleName(tr("Open folder"));
    {
        auto* page = new QVBoxLayout(other);
        track(page, 10, 10);
        auto* row = new QHBoxLayout(spacing);
        track(row, 10, 12);
        row->addLayout(labelled(tr("Outside margin:"), edtButtonMargin));
        row->addLayout(labelled(tr("Left indent:"), edtButtonLeftIndent));
        row->addLayout(labelled(tr("Button spacing:"), edtButtonSpacing));
        row->addStretch(1);
        auto* box = new QVBoxLayout(folder);
        track(box, 10, 2);
        box->addWidget(new QLabel(tr("Settings files folder:"), folder));
        auto* line = new QHBoxLayout();
        track(line, 0, 4);
        line->addWidget(edtSettingsFolder, 1);
        line->addWidget(sbOpenFolder);
        box->addLayout(line);
        page->addWidget(spacing);
        page->addWidget(folder);
        page->addStretch(1);
    }
    pcSettings->addTab(other, tr("Other"));

    QHBoxLayout* bottom = AddOkCancelRow();
    // The OK row is tracked too, so its spacing scales with the rest.
    track(bottom, 0, 8);
    root->addLayout(bottom);

    // It is created after every other child, so it stacks above them when Cover shows it.
    panPleaseWait = new TPleaseWaitPanel(this);

    connect(btnOK, &QPushButton::clicked, this, &TfrmSettings::btnOKClick);
    connect(cbxTheme, &QComboBox::currentIndexChanged, this, &TfrmSettings::cbxThemeChange);
    connect(pcSettings, &QTabWidget::currentChanged, this, &TfrmSettings::pcSettingsChange);
    connect(styleGroup_, &QButtonGroup::idClicked, this, &TfrmSettings::ChooseStyle);
    connect(cbxButtonImageSize, &QComboBox::currentIndexChanged, this, &TfrmSettings::UpdateCustomSample);
    connect(cbxButtonImagePosition, &QComboBox::currentIndexChanged, this, &TfrmSettings::UpdateCustomSample);
    connect(edtButtonWidth, &QSpinBox::valueChanged, this, &TfrmSettings::UpdateCustomSample);
    connect(edtButtonHeight, &QSpinBox::valueChanged, this, &TfrmSettings::UpdateCustomSample);
    connect(lbxGroups, &QListWidget::itemSelectionChanged, this, [this] {
        // The placeholder line must never be current. If it becomes so, the selection is cleared
        // before the buttons are updated.
        if (GroupLines() == QStringList{NoGroupsLine}) lbxGroups->setCurrentRow(-1);
        UpdateGroupButtons();
    });
    connect(lbxGroups, &QListWidget::itemDoubleClicked, this, [this] {
        // A double-click edits only when Edit is enabled, so double-clicking the placeholder or an
        // empty area does nothing.
        if (btnEdit->isEnabled()) btnEditClick();
    });
    connect(btnEdit, &QPushButton::clicked, this, &TfrmSettings::btnEditClick);
    connect(btnAdd, &QPushButton::clicked, this, &TfrmSettings::btnAddClick);
    connect(btnDelete, &QPushButton::clicked, this, &TfrmSettings::btnDeleteClick);
    connect(btnUp, &QPushButton::clicked, this, &TfrmSettings::btnUpClick);
    connect(btnDown, &QPushButton::clicked, this, &TfrmSettings::btnDownClick);
    connect(cbxEdgePanelColor, &QComboBox::currentIndexChanged, this, &TfrmSettings::RepaintSample);
    // Any of the three sizes changes the sample's geometry, so each one triggers a relayout and
    // repaint.
    for (QSpinBox* box : {edtEdgePanelWidth, edtEdgePanelHeight, edtEdgePanelOffset})
        connect(box, &QSpinBox::valueChanged, this, &TfrmSettings::RepaintSample);
    connect(lblChangeBackground, &QLabel::linkActivated, this, &TfrmSettings::lblChangeBackgroundLinkClick);
    connect(sbOpenFolder, &QToolButton::clicked, this, &TfrmSettings::sbOpenFolderClick);
}

void TfrmSettings::ApplyScale(int ppi) {
    const QFont dialogFont = OpenSansPixels(Scaled(12));
    setFont(dialogFont);
    // Tracked layouts are rescaled here. Everything below is sized by hand: the indent spacer, the
    // samples, the group buttons, the icons and the dialog itself.
    layouts_.Apply(ppi);
    indentSpacer_->changeSize(Scaled(20), 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    for (TLauncherButton* b : {btnStyle1, btnStyle2, btnStyle3, btnSample}) b->setFont(dialogFont);
    btnStyle1->setFixedSize(Scaled(100), Scaled(80));
    btnStyle2->setFixedSize(Scaled(140), Scaled(52));
    btnStyle3->setFixedSize(Scaled(140), Scaled(52));
    // The group buttons keep a button's width; the list takes the rest.
    for (QPushButton* b : {btnEdit, btnAdd, btnDelete}) b->setFixedWidth(Scaled(104));
    for (QPushButton* b : {btnUp, btnDown}) b->setFixedWidth(Scaled(49));
    // The glyphs take their colour from the palette's button text and are rebuilt at each scale,
    // so they match the current theme and size.
    const QColor glyphColor = palette().color(QPalette::ButtonText);
    const int glyphSize = Scaled(16);
    btnUp->setIcon(GlyphIcon(glyph::Up, glyphColor, glyphSize));
    btnDown->setIcon(GlyphIcon(glyph::Down, glyphColor, glyphSize));
    btnUp->setIconSize(QSize(glyphSize, glyphSize));
    btnDown->setIconSize(QSize(glyphSize, glyphSize));
    sbOpenFolder->setIcon(GlyphIcon(glyph::OpenFolder, glyphColor, glyphSize));
    sbOpenFolder->setIconSize(QSize(glyphSize, glyphSize));
    setFixedSize(Scaled(506), Scaled(376));
}

void TfrmSettings::FormShow() {
    const TSettings& settings = settings_;

    panPleaseWait->hide();
    OKPressed = false;
    result_.reset();
    pcSettings->setCurrentIndex(0);
    // Each showing starts the sample background cycle again from its first colour.
    EdgePanelSampleBackground = FirstSampleBackground;
    // Renames from a cancelled session are dropped here, so only this session's edits reach OK.
    GroupChanges.clear();

    // QSpinBox clamps values outside its range. For example, a stored ColCount of 25 shows as 20,
    // and OK would then save 20.
    edtButtonWidth->setValue(settings.ButtonWidth);
    edtButtonHeight->setValue(settings.ButtonHeight);
    edtButtonLeftIndent->setValue(settings.ButtonLeftIndent);
    edtButtonSpacing->setValue(settings.ButtonSpacing);
    edtButtonMargin->setValue(settings.ButtonMargin);
    edtColCount->setValue(settings.ColCount);

    cbxMouseDisplayAction->setCurrentText(DisplayActionItem(settings.MouseDisplayAction));
    // A value no item stands for selects none, and OK keeps it.
    cbxDisplayAnimation->setCurrentIndex(cbxDisplayAnimation->findText(AnimationItem(settings.DisplayAnimation)));

    auto showFont = [](QFontComboBox* list, QSpinBox* size, QComboBox* style, const TFontSpec& font) {
        // The match is exact and case-sensitive, so a font name that differs only in case counts
        // as not installed.
        const int index = list->findText(font.Name, Qt::MatchFixedString | Qt::MatchCaseSensitive);
        list->setCurrentIndex(index);
        // A font that is not installed: nothing selected, but its name stays
        // in the box so that OK keeps it.
        if (index < 0) list->setEditText(font.Name);
        size->setValue(font.Size);
        style->setCurrentText(FontStyleItem(font));
    };
    showFont(cbxButtonFont, edtButtonFontSize, cbxButtonStyle, settings.ButtonFont);
    showFont(cbxHeaderFont, edtHeaderFontSize, cbxHeaderStyle, settings.HeaderFont);

    cbxButtonImageSize->setCurrentText(ImageSizeItem(settings.ButtonImageSize));
    cbxButtonImagePosition->setCurrentText(ImagePositionItem(settings.ButtonImagePosition));
    // An exclusive group cannot uncheck its checked button. Turning exclusivity off lets all four
    // be unchecked when ButtonStyle matches no id, because button() then returns nullptr.
    styleGroup_->setExclusive(false);
    for (QAbstractButton* b : styleGroup_->buttons()) b->setChecked(b == styleGroup_->button(settings.ButtonStyle));
    styleGroup_->setExclusive(true);
    UpdateStyleControls();
    // The samples are built before UpdateCustomSample, which picks largeSample_ or smallSample_.
    SetStyleSamples();
    UpdateCustomSample();

    // The checkbox shows the platform's actual state, not a stored setting. OrigRunOnStartup lets
    // OK change that state only when the box was toggled.
    cbxRunOnStartup->setChecked(platform::IsStartAtLogOn());
    OrigRunOnStartup = cbxRunOnStartup->isChecked();

    lbxGroups->clear();
    if (!settings.Groups.isEmpty()) {
        lbxGroups->addItems(SplitGroups(settings.Groups));
        lbxGroups->setCurrentRow(0);
    } else {
        // An empty Groups string shows the placeholder line instead of an empty list.
        DisplayNoGroups();
    }
    UpdateGroupButtons();

    {
        // The blocker stops filling the list from firing cbxThemeChange previews. A theme not in
        // the list leaves index -1 and an empty current text.
        const QSignalBlocker blocker(cbxTheme);
        cbxTheme->clear();
        cbxTheme->addItems(skins_.SkinNames());
        cbxTheme->setCurrentIndex(cbxTheme->findText(settings.Theme, Qt::MatchFixedString | Qt::MatchCaseSensitive));
    }
    // FormClose puts this theme back if the dialog closes without OK.
    OrigTheme = settings.Theme;

    edtEdgePanelWidth->setValue(settings.EdgePanelWidth);
    edtEdgePanelHeight->setValue(settings.EdgePanelHeight);
    cbxEdgePanelColor->setCurrentText(ColorToName(settings.EdgePanelColor));
    edtEdgePanelOffset->setValue(settings.EdgePanelOffset);
    // This lays out the sample area for the loaded sizes, even while the Edge Panel tab is hidden.
    RepaintSample();

    edtSettingsFolder->setText(settingsFolder_);
    edtSettingsFolder->setCursorPosition(0);
    // The tool button is given the line edit's height, so the two line up.
    sbOpenFolder->setFixedHeight(edtSettingsFolder->sizeHint().height());

    btnOK->setFocus();
}

void TfrmSettings::CorrectNumberBoxes() {
    // Each box is committed, so any half-typed text has become a whole number before btnOKClick
    // reads value().
    for (QSpinBox* box : numberBoxes_) static_cast<TWholeNumberBox*>(box)->Correct();
}

void TfrmSettings::btnOKClick() {
    // The font boxes take free text; what the settings file cannot carry is
    // refused here, before anything is changed or saved.
    const std::pair<QFontComboBox*, QString> fonts[] = {{cbxButtonFont, tr("button font")},
                                                        {cbxHeaderFont, tr("header font")}};
    for (const auto& [box, field] : fonts) {
        const QString problem = UnstorableFontNameMessage(field, box->currentText());
        if (problem.isEmpty()) continue;
        messages_->ShowWarning(problem);
        // The font box's parent is its tab page, so this brings the failing field into view before
        // it takes focus.
        pcSettings->setCurrentWidget(box->parentWidget());
        box->setFocus();
        return;
    }
    CorrectNumberBoxes();
    // OKPressed is set before anything is applied, so FormClose does not put the old theme back.
    OKPressed = true;
    // The panel stays up until the next FormShow hides it.
    panPleaseWait->Cover();

    if (cbxRunOnStartup->isChecked() != OrigRunOnStartup) platform::SetStartAtLogOn(cbxRunOnStartup->isChecked());

    // Starting from the stored copy carries over every field that the dialog does not show.
    TSettings settings = settings_;
    settings.ButtonWidth = edtButtonWidth->value();
    settings.ButtonHeight = edtButtonHeight->value();
    settings.ButtonLeftIndent = edtButtonLeftIndent->value();
    settings.ButtonSpacing = edtButtonSpacing->value();
    settings.ButtonMargin = edtButtonMargin->value();
    settings.ColCount = edtColCount->value();

    settings.MouseDisplayAction = DisplayActionFromItem(cbxMouseDisplayAction->currentText());
    // With no animation item selected (index -1), the stored value is kept unchanged.
    if (cbxDisplayAnimation->currentIndex() >= 0)
        settings.DisplayAnimation = AnimationFromItem(cbxDisplayAnimation->currentText());

    auto readFont = [](QFontComboBox* list, QSpinBox* size, QComboBox* style, TFontSpec& font) {
        font.Name = list->currentText();
        font.Size = size->value();
        ApplyFontStyleItem(font, style->currentText());
    };
    readFont(cbxButtonFont, edtButtonFontSize, cbxButtonStyle, settings.ButtonFont);
    readFont(cbxHeaderFont, edtHeaderFontSize, cbxHeaderStyle, settings.HeaderFont);

    settings.ButtonImageSize = ImageSizeFromItem(cbxButtonImageSize->currentText());
    settings.ButtonImagePosition = ImagePositionFromItem(cbxButtonImagePosition->currentText());
    // ButtonStyleFromChoice gets the stored style along with the choice. CheckedStyle gives 0 when
    // no radio button is checked.
    settings.ButtonStyle = ButtonStyleFromChoice(CheckedStyle(), settings.ButtonStyle);

    settings.EdgePanelWidth = edtEdgePanelWidth->value();
    settings.EdgePanelHeight = edtEdgePanelHeight->value();
    settings.EdgePanelColor = NameToColor(cbxEdgePanelColor->currentText());
    settings.EdgePanelOffset = edtEdgePanelOffset->value();

    settings.Groups = JoinGroups(GroupLines());
    settings.Theme = cbxTheme->currentText();
    // The result is set before ResultReady, so a receiver of the signal can already read it.
    result_ = TResult{settings, GroupChanges};
    // A preview still on its way is settled first: the launcher lays itself
    // out in the new skin when the settings are stored.
    if (skins_.ActiveSkin() != settings.Theme) skins_.Activate(settings.Theme);
    Q_EMIT ResultReady();
    accept();
}

void TfrmSettings::btnCancelClick() { reject(); }

void TfrmSettings::done(int result) {
    // Accept, reject and the close button all pass through done(), so FormClose runs on every
    // close.
    FormClose();
    QDialog::done(result);
}

void TfrmSettings::FormClose() {
    // The active skin, not the list: a preview may still be on its way.
    if (!OKPressed && skins_.ActiveSkin() != OrigTheme) skins_.Activate(OrigTheme);
    // A preview still on its way when OK was pressed must not be lost.
    if (result_ && skins_.ActiveSkin() != result_->Settings.Theme) skins_.Activate(result_->Settings.Theme);
}

void TfrmSettings::cbxThemeChange() {
    // Queued, so that the selection event returns first and quick choices
    // apply in order. A call still queued when the dialog dies is dropped.
    ++pendingPreviews_;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The counter drops even when the dialog is hidden, so PreviewPending goes false once
            // every queued call has run.
            --pendingPreviews_;
            // After the dialog closed, the theme is settled there.
            if (isVisible()) skins_.Activate(cbxTheme->currentText());
        },
        Qt::QueuedConnection);
}

// This is true from a theme choice until its queued activation has run, counting each choice
// separately.
bool TfrmSettings::PreviewPending() const { return pendingPreviews_ > 0; }

void TfrmSettings::pcSettingsChange(int index) {
    // Index 3 is the Edge Panel tab, the fourth one added. It is laid out again when it comes into
    // view.
    if (index == 3) RepaintSample();
}

int TfrmSettings::SampleWidth() const { return edtEdgePanelWidth->value(); }
int TfrmSettings::SampleHeight() const { return edtEdgePanelHeight->value(); }
int TfrmSettings::SampleOffset() const { return edtEdgePanelOffset->value(); }
TColor TfrmSettings::SampleColor() const { return NameToColor(cbxEdgePanelColor->currentText()); }
TColor TfrmSettings::SampleFrameColor() const {
    // The frame is white when the skin's button text is light and black otherwise.
    return IsLightColor(ToTColor(skins_.ButtonTextColor())) ? 0x00FFFFFF : 0x00000000;
}

void TfrmSettings::RepaintSample() {
    const TEdgePanelSampleGeometry g = EdgePanelSampleGeometry(SampleWidth(), SampleHeight(), SampleOffset());
    pbSample->setGeometry(QRect(QPoint(0, 0), g.Box));
    lblChangeBackground->adjustSize();
    // QRect's bottom() is inclusive, so +1 is the first row below. For example, a box of height 40
    // puts the link at y 40, and a link 18 pixels tall makes the area 58 pixels high.
    lblChangeBackground->move(pbSample->x(), pbSample->geometry().bottom() + 1);
    sampleArea_->setFixedHeight(lblChangeBackground->geometry().bottom() + 1);
    pbSample->update();
}

void TfrmSettings::lblChangeBackgroundLinkClick() {
    // Each click moves to the next background, and the sample is laid out and painted again.
    EdgePanelSampleBackground = NextSampleBackground(EdgePanelSampleBackground);
    RepaintSample();
}

void TfrmSettings::sbOpenFolderClick() {
    platform::LaunchTarget target;
    target.Kind = platform::TargetKind::Folder;
    // The folder path is passed as UTF-16 text, exactly as shown in the box.
    target.Location = edtSettingsFolder->text().toStdU16String();
    platform::OpenTarget(target);
}

// checkedId() is -1 when no button is checked; that case becomes 0.
int TfrmSettings::CheckedStyle() const { return std::max(0, styleGroup_->checkedId()); }

void TfrmSettings::ChooseStyle(int style) {
    // A preset sets the custom controls, and their change signals then refresh the custom sample.
    // A style with no preset leaves the controls as they are.
    if (const auto preset = StylePreset(style)) {
        cbxButtonImageSize->setCurrentText(preset->ImageSize);
        cbxButtonImagePosition->setCurrentText(preset->ImagePosition);
        edtButtonWidth->setValue(preset->Width);
        edtButtonHeight->setValue(preset->Height);
    }
    UpdateStyleControls();
}

void TfrmSettings::UpdateStyleControls() {
    // Every sample and custom control is disabled first, then only the checked style's sample, or
    // all four custom controls for the custom style, is enabled again.
    QWidget* custom[] = {cbxButtonImageSize, cbxButtonImagePosition, edtButtonWidth, edtButtonHeight};
    for (QWidget* w : {static_cast<QWidget*>(btnStyle1), static_cast<QWidget*>(btnStyle2),
                       static_cast<QWidget*>(btnStyle3)})
        w->setEnabled(false);
    for (QWidget* w : custom) w->setEnabled(false);
    const bool isCustom = rbnStyleCustom->isChecked();
    sampleHolder_->setVisible(isCustom);
    lblSampleButton->setVisible(isCustom);
    if (rbnStyle1->isChecked()) btnStyle1->setEnabled(true);
    if (rbnStyle2->isChecked()) btnStyle2->setEnabled(true);
    if (rbnStyle3->isChecked()) btnStyle3->setEnabled(true);
    if (isCustom)
        for (QWidget* w : custom) w->setEnabled(true);
}

void TfrmSettings::SetStyleSamples() {
    // The icon sizes follow the dialog's ppi. The source picture is chosen from the four sizes and
    // resized only when it differs from the target.
    const int large = platform::LargeIconSize(Ppi());
    const int small = platform::SmallIconSize(Ppi());
    largeSample_ = SampleGlyph(SamplePicture(LargeSampleSource(large)), large);
    smallSample_ = SampleGlyph(SamplePicture(SmallSampleSource(small)), small);
    btnStyle1->SetImage(largeSample_);
    btnStyle2->SetImage(largeSample_);
    btnStyle3->SetImage(smallSample_);
}

void TfrmSettings::UpdateCustomSample() {
    const bool isCustom = rbnStyleCustom->isChecked();
    sampleHolder_->setVisible(isCustom);
    lblSampleButton->setVisible(isCustom);
    const bool imageLeft = ImagePositionFromItem(cbxButtonImagePosition->currentText()) == 1;
    // The image-side flag is fixed at construction, so the button is rebuilt when the flag flips.
    // The first call finds no property and rebuilds the button made in BuildControls, which tags
    // it.
    if (btnSample->property("imageLeft").toBool() != imageLeft || !btnSample->property("imageLeft").isValid()) {
        delete btnSample;
        btnSample = new TLauncherButton(sampleHolder_, tr("Application"), font(), imageLeft);
        btnSample->setProperty("imageLeft", imageLeft);
        btnSample->setAccessibleDescription(tr("Sample of the custom style"));
        // A child created after its parent is already visible stays hidden until show() is called.
        btnSample->show();
    }
    // The chosen width and height are scaled to the dialog's ppi, so the sample shows at the same
    // scale as the dialog.
    const QSize size(Scaled(edtButtonWidth->value()), Scaled(edtButtonHeight->value()));
    sampleHolder_->setFixedSize(size);
    btnSample->setGeometry(QRect(QPoint(0, 0), size));
    // The item for 16 uses the small sample; every other size uses the large one.
    btnSample->SetImage(ImageSizeFromItem(cbxButtonImageSize->currentText()) == 16 ? smallSample_ : largeSample_);
}

QStringList TfrmSettings::GroupLines() const {
    QStringList lines;
    // While the placeholder is shown, it is the list's only line.
    for (int i = 0; i < lbxGroups->count(); ++i) lines << lbxGroups->item(i)->text();
    return lines;
}

void TfrmSettings::DisplayNoGroups() {
    lbxGroups->clear();
    auto* placeholder = new QListWidgetItem(NoGroupsLine, lbxGroups);
    placeholder->setFlags(Qt::ItemIsEnabled);  // never selectable
    // No row is current, so every button except Add is disabled.
    lbxGroups->setCurrentRow(-1);
}

void TfrmSettings::UpdateGroupButtons() {
    const TGroupButtonStates states = GroupButtonStates(GroupLines(), lbxGroups->currentRow());
    btnEdit->setEnabled(states.Edit);
    btnDelete->setEnabled(states.Delete);
    btnUp->setEnabled(states.Up);
    btnDown->setEnabled(states.Down);
    // Add stays usable in every state, including the placeholder state.
    btnAdd->setEnabled(true);
}

void TfrmSettings::PrepareGroupEditor(bool edit) {
    // The row is remembered for GroupNamed, which runs after the editor has closed.
    editedGroupRow_ = edit ? lbxGroups->currentRow() : -1;
    frmEditGroup->Prepare(GroupLines(), editedGroupRow_);
}

void TfrmSettings::GroupNamed(const QString& name) {
    if (QListWidgetItem* edited = editedGroupRow_ >= 0 ? lbxGroups->item(editedGroupRow_) : nullptr) {
        // The old and new text go into GroupChanges, so buttons stored under the old name follow
        // the group when OK applies the renames.
        RecordGroupRename(GroupChanges, edited->text(), name);
        edited->setText(name);
    } else {
        // The placeholder goes before the first real group is added, and the new group becomes
        // current.
        if (GroupLines() == QStringList{NoGroupsLine}) lbxGroups->clear();
        lbxGroups->addItem(name);
        lbxGroups->setCurrentRow(lbxGroups->count() - 1);
    }
    UpdateGroupButtons();
}

void TfrmSettings::btnAddClick() {
    PrepareGroupEditor(false);
    // exec() blocks until the editor closes; NameChosen and GroupNamed run before it returns.
    frmEditGroup->exec();
}

void TfrmSettings::btnEditClick() {
    if (lbxGroups->currentRow() < 0) return;
    PrepareGroupEditor(true);
    frmEditGroup->exec();
}

void TfrmSettings::btnDeleteClick() {
    // This check runs before the selection is looked at. One real group, or only the placeholder,
    // gives the warning.
    if (lbxGroups->count() < 2) {
        messages_->ShowWarning(LastGroupMessage());
        return;
    }
    const int row = lbxGroups->currentRow();
    if (row < 0) return;
    // Buttons count under their renamed group, so a group that has only just gained its name still
    // blocks the delete.
    if (GroupHasButtons(buttonGroups_, GroupChanges, lbxGroups->item(row)->text())) {
        messages_->ShowWarning(GroupHasButtonsMessage());
        return;
    }
    // The count is taken before the removal, as SelectionAfterDelete expects.
    const int count = lbxGroups->count();
    delete lbxGroups->takeItem(row);
    // For example, with 3 lines, deleting row 2 selects row 1, the new last line.
    lbxGroups->setCurrentRow(SelectionAfterDelete(count, row));
    UpdateGroupButtons();
}

void TfrmSettings::MoveSelectedGroup(int step) {
    const int row = lbxGroups->currentRow();
    const int target = row + step;
    // For example, Up on row 0 gives target -1, so nothing moves.
    if (row < 0 || target < 0 || target >= lbxGroups->count()) return;
    // Taking the item out and reinserting it moves the item object itself. The selection is set
    // again because taking the item changes the current row.
    QListWidgetItem* item = lbxGroups->takeItem(row);
    lbxGroups->insertItem(target, item);
    lbxGroups->setCurrentRow(target);
    UpdateGroupButtons();
}

void TfrmSettings::btnUpClick() { MoveSelectedGroup(-1); }
void TfrmSettings::btnDownClick() { MoveSelectedGroup(1); }
