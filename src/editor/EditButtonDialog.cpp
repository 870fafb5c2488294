/*
 * Implements the Add/Edit Button dialog. EditButton or AddButton records what to show, and
 * FormShow resets every control and fills them from the original button or a dropped item.
 * btnOKClick checks the entries and builds the TButtonOption left in result_ before it emits
 * ResultReady and calls accept. Four radio buttons choose the kind, and EnableKindControls enables
 * only that kind's controls. For an application, the stored location is appLinkFile_, not the text
 * shown in edtApp. ApplyScale resizes the layout built once by BuildControls, and pickerShowing_
 * marks a running file or folder picker.
 */
#include "editor/EditButtonDialog.h"

#include "config/ButtonList.h"
#include "config/Scaling.h"
#include "config/Scrambler.h"
#include "config/TextHelpers.h"
#include "editor/PickerText.h"
#include "ui/Fonts.h"
#include "ui/GlyphList.h"
#include "ui/PleaseWaitPanel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QCoreApplication>

namespace {

// A function, not a constant: the translation is installed after the
// constants are made.
QString Placeholder() {
    return QCoreApplication::translate("TfrmEditButton", "(Click search button to find application)");
}

// The character at `index` as the user typed it: a surrogate pair is one
// character.
QString CharacterAt(const QString& text, qsizetype index) {
    // `index` must lie inside the text. A high surrogate with no low surrogate after it is
    // returned alone.
    const QChar c = text.at(index);
    if (c.isHighSurrogate() && index + 1 < text.size() && text.at(index + 1).isLowSurrogate())
        return text.mid(index, 2);
    return QString(c);
}

QString UnscramblableMessage(const QString& character) {
    // Gives the first code point in upper-case hex, padded to four digits. For example, code 0xE9
    // gives "00E9", and a surrogate pair gives its full code point.
    const QString code = QString::number(character.toUcs4().value(0), 16).toUpper().rightJustified(4, QLatin1Char('0'));
    return QCoreApplication::translate("TfrmEditButton", "The parameters cannot contain the character \"%1\" (U+%2).").arg(character, code);
}

}  // namespace

TfrmEditButton::TfrmEditButton(const TScreenContext& screen, IMessages& messages, TPickers pickers)
    : TDialogBase(screen, nullptr,
                  Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint |
                      Qt::MSWindowsFixedSizeDialogHint),
      messages_(messages),
      pickers_(std::move(pickers)) {
    setObjectName(QStringLiteral("frmEditButton"));
    setWindowTitle(tr("Add Button"));
    // Pickers left empty fall back to Qt's standard file and folder dialogs, parented to this
    // dialog.
    if (!pickers_.File) pickers_.File = [this] { return QFileDialog::getOpenFileName(this); };
    if (!pickers_.Folder) pickers_.Folder = [this] { return QFileDialog::getExistingDirectory(this); };
    BuildControls();
}

// Only records what to show; FormShow fills the controls. A pending prefill is dropped so that an
// edit never shows a dropped item.
void TfrmEditButton::EditButton(const TButtonOption& button, const QStringList& groups) {
    groups_ = groups;
    original_ = button;
    prefill_.reset();
}

void TfrmEditButton::AddButton(const QStringList& groups, const std::optional<TDropItem>& prefill,
                               const QString& group) {
    groups_ = groups;
    // An empty original_ makes FormShow and btnOKClick treat the dialog as adding a new button.
    original_.reset();
    prefill_ = prefill;
    prefillGroup_ = group;
}

void TfrmEditButton::BuildControls() {
    auto track = [this](QLayout* layout, int margin, int spacing, int columnSpacing = -1) {
        // Each layout is registered with its unscaled margin and spacing, so layouts_.Apply can
        // set them again for every scale.
        return layouts_.Track(layout, margin, spacing, columnSpacing);
    };
    auto smallButton = [this](const char* name, const QString& hint) {
        auto* button = new QToolButton(this);
        button->setObjectName(QLatin1String(name));
        button->setToolTip(hint);
        // The button shows only a glyph, so its hint also serves as its accessible name.
        button->setAccessibleName(hint);
        return button;
    };
    auto lineEdit = [this](const char* name) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    auto radio = [this](const char* name, const QString& caption) {
        auto* button = new QRadioButton(caption, this);
        button->setObjectName(QLatin1String(name));
        return button;
    };

    rbnOpenApp = radio("rbnOpenApp", tr("Open application:"));
    edtApp = lineEdit("edtApp");
    // Read-only: Qt draws no caret in it, so it never shows one.
    edtApp->setReadOnly(true);
    // The filter turns focus entering and leaving edtApp into edtAppEnter and edtAppExit, which
    // show and remove the placeholder.
    edtApp->installEventFilter(this);
    // The placeholder is not a choice; it never shows as selected text.
    connect(edtApp, &QLineEdit::selectionChanged, this, [this] {
        // The hasSelectedText test stops a loop: deselect emits selectionChanged again, but by
        // then nothing is selected.
        if (edtApp->text() == Placeholder() && edtApp->hasSelectedText()) edtApp->deselect();
    });
    sbSearchForApp = smallButton("sbSearchForApp", tr("Search for application"));
    rbnOpenFile = radio("rbnOpenFile", tr("Open file:"));
    edtFileLocation = lineEdit("edtFileLocation");
    sbOpenFile = smallButton("sbOpenFile", tr("Open file"));
    edtFileParams = lineEdit("edtFileParams");
    chkRunAsAdmin = new QCheckBox(tr("Run as administrator"), this);
    chkRunAsAdmin->setObjectName(QStringLiteral("chkRunAsAdmin"));
    rbnOpenFolder = radio("rbnOpenFolder", tr("Open folder:"));
    edtFolderLocation = lineEdit("edtFolderLocation");
    sbOpenFolder = smallButton("sbOpenFolder", tr("Open folder"));
    rbnOpenWebsite = radio("rbnOpenWebsite", tr("Open website:"));
    edtWebsiteLocation = lineEdit("edtWebsiteLocation");
    edtCaption = lineEdit("edtCaption");
    cbxGroup = new QComboBox(this);
    cbxGroup->setObjectName(QStringLiteral("cbxGroup"));
    kinds_ = new QButtonGroup(this);
    // The group makes the four kinds mutually exclusive.
    for (QRadioButton* kind : {rbnOpenApp, rbnOpenFile, rbnOpenFolder, rbnOpenWebsite}) kinds_->addButton(kind);

    auto* root = new QVBoxLayout(this);
    track(root, 12, 4);
    // With a fixed size, the dialog always takes the layout's size hint. It therefore grows and
    // shrinks as the website row is shown or hidden.
    root->setSizeConstraint(QLayout::SetFixedSize);
    // A kind's controls stand indented under its radio button.
    auto indented = [&](QLayout* inner) {
        auto* row = new QHBoxLayout();
        auto* indent = new QWidget(this);
        // The indent's width is set in ApplyScale from the style's radio indicator metrics.
        indents_.push_back(indent);
        row->addWidget(indent);
        row->addLayout(inner, 1);
        track(row, 0, 0);
        return row;
    };
    // Room between the kinds and above the buttons, at 96 dpi.
    auto gap = [&](int pixels) {
        auto* spacer = new QSpacerItem(0, pixels, QSizePolicy::Minimum, QSizePolicy::Fixed);
        root->addSpacerItem(spacer);
        // The unscaled height is kept so that ApplyScale sets each gap from it, rather than from
        // an already scaled one.
        gaps_.push_back({spacer, pixels});
    };
    auto boxRow = [&](QLineEdit* box, QToolButton* button) {
        auto* row = new QHBoxLayout();
        track(row, 0, 4);
        row->addWidget(box, 1);
        if (button) {
            row->addWidget(button, 0, Qt::AlignTop);
        } else {
            // Without a button the box still ends where the others end.
            auto* tail = new QWidget(this);
            // The tail is sized to the small buttons' width in ApplyScale.
            tails_.push_back(tail);
            row->addWidget(tail);
        }
        return indented(row);
    };
    root->addWidget(rbnOpenApp);
    root->addLayout(boxRow(edtApp, sbSearchForApp));
    gap(4);
    root->addWidget(rbnOpenFile);
    root->addLayout(boxRow(edtFileLocation, sbOpenFile));
    {
        auto* params = new QHBoxLayout();
        track(params, 0, 8);
        auto* label = new QLabel(tr("Parameters:"), this);
        label->setBuddy(edtFileParams);
        params->addWidget(label);
        params->addWidget(edtFileParams, 1);
        // The box ends where the file box ends, left of the small button.
        auto* row = new QHBoxLayout();
        track(row, 0, 4);
        row->addLayout(params, 1);
        auto* tail = new QWidget(this);
        tails_.push_back(tail);
        row->addWidget(tail);
        root->addLayout(indented(row));
        auto* admin = new QHBoxLayout();
        track(admin, 0, 0);
        admin->addWidget(chkRunAsAdmin);
        root->addLayout(indented(admin));
    }
    gap(4);
    root->addWidget(rbnOpenFolder);
    root->addLayout(boxRow(edtFolderLocation, sbOpenFolder));
    // It stays zero high until ShowWebsiteKind shows the website kind. It is not in gaps_, so
    // ApplyScale leaves it alone.
    websiteGap_ = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    root->addSpacerItem(websiteGap_);
    root->addWidget(rbnOpenWebsite);
    root->addLayout(boxRow(edtWebsiteLocation, nullptr));

    gap(4);
    rule_ = new QFrame(this);
    rule_->setFrameShape(QFrame::HLine);
    rule_->setFrameShadow(QFrame::Plain);
    root->addWidget(rule_);

    {
        auto* grid = new QGridLayout();
        track(grid, 0, 2, 10);
        auto* captionLabel = new QLabel(tr("Button text:"), this);
        captionLabel->setBuddy(edtCaption);
        auto* groupLabel = new QLabel(tr("Group:"), this);
        groupLabel->setBuddy(cbxGroup);
        grid->addWidget(captionLabel, 0, 0);
        grid->addWidget(edtCaption, 1, 0);
        grid->addWidget(groupLabel, 0, 1);
        grid->addWidget(cbxGroup, 1, 1);
        // The button text column gets three parts of the width to the group's two.
        grid->setColumnStretch(0, 3);
        grid->setColumnStretch(1, 2);
        root->addLayout(grid);
    }
    gap(6);
    {
        // btnOK and btnCancel are used only after AddOkCancelRow, which sets the default button
        // and the connections below.
        QHBoxLayout* bottom = AddOkCancelRow();
        track(bottom, 0, 8);
        root->addLayout(bottom);
        btnOK->setDefault(true);
    }

    // Created after the other controls, so as a later sibling it lies above them when Cover shows
    // it.
    panPleaseWait = new TPleaseWaitPanel(this);

    connect(btnOK, &QPushButton::clicked, this, &TfrmEditButton::btnOKClick);
    connect(sbSearchForApp, &QToolButton::clicked, this, &TfrmEditButton::sbSearchForAppClick);
    connect(sbOpenFile, &QToolButton::clicked, this, &TfrmEditButton::sbOpenFileClick);
    connect(sbOpenFolder, &QToolButton::clicked, this, &TfrmEditButton::sbOpenFolderClick);
    // clicked fires on user clicks only, not on setChecked. Filling the dialog therefore neither
    // moves focus nor re-runs this.
    connect(rbnOpenApp, &QRadioButton::clicked, this, [this] { KindClick(edtApp); });
    connect(rbnOpenFile, &QRadioButton::clicked, this, [this] { KindClick(edtFileLocation); });
    connect(rbnOpenFolder, &QRadioButton::clicked, this, [this] { KindClick(edtFolderLocation); });
    connect(rbnOpenWebsite, &QRadioButton::clicked, this, [this] { KindClick(edtWebsiteLocation); });
}

void TfrmEditButton::ApplyScale(int ppi) {
    setFont(OpenSansPixels(Scaled(12)));
    layouts_.Apply(ppi);
    // The boxes line up with the radio buttons' captions.
    const int indent = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, rbnOpenApp) +
                       style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, rbnOpenApp);
    for (QWidget* w : indents_) w->setFixedWidth(indent);
    // Each gap is reset from the unscaled height kept in gaps_, so calling ApplyScale again does
    // not compound the scaling.
    for (auto [spacer, pixels] : gaps_) spacer->changeSize(0, Scaled(pixels), QSizePolicy::Minimum, QSizePolicy::Fixed);
    for (QLineEdit* box : {edtApp, edtFileLocation, edtFolderLocation}) box->setMinimumWidth(Scaled(330));

    const QColor glyphColor = palette().color(QPalette::ButtonText);
    const int glyphSize = Scaled(14);
    // The edit box's height sets both the glyph buttons' size and the tails' width. The website
    // box, which has no button, therefore ends flush with the other boxes.
    const int boxHeight = edtFileLocation->sizeHint().height();
    const std::pair<QToolButton*, int> buttons[] = {
        {sbSearchForApp, glyph::SearchApp}, {sbOpenFile, glyph::OpenFile}, {sbOpenFolder, glyph::OpenFolder}};
    for (auto [button, index] : buttons) {
        button->setIcon(GlyphIcon(index, glyphColor, glyphSize));
        button->setIconSize(QSize(glyphSize, glyphSize));
        // As high as its edit box and square.
        button->setFixedSize(boxHeight, boxHeight);
    }
    for (QWidget* tail : tails_) tail->setFixedWidth(boxHeight);
    // A quiet rule in any skin: halfway between the text and the background.
    QPalette rulePalette = rule_->palette();
    const QColor text = palette().color(QPalette::WindowText);
    const QColor back = palette().color(QPalette::Window);
    // Each channel is the mean of text and background. For example, black text (0) on a white
    // window (255) gives 127, a mid grey.
    rulePalette.setColor(QPalette::WindowText, QColor((text.red() + back.red()) / 2, (text.green() + back.green()) / 2,
                                                      (text.blue() + back.blue()) / 2));
    rule_->setPalette(rulePalette);
    for (QPushButton* b : {btnOK, btnCancel}) b->setMinimumWidth(Scaled(80));
}

void TfrmEditButton::FormShow() {
    // Every control is reset first, because the one dialog serves each add and edit in turn.
    HidePleaseWait();

    cbxGroup->clear();
    cbxGroup->addItems(groups_);
    // A button from an earlier OK must not survive into this showing.
    result_.reset();

    for (QLineEdit* box : {edtApp, edtFileLocation, edtFileParams, edtFolderLocation, edtWebsiteLocation}) box->clear();
    chkRunAsAdmin->setChecked(false);
    pickerShowing_ = false;
    // An earlier application choice must not become this button's location.
    appLinkFile_.clear();
    // The website kind stays hidden unless ShowLocation shows it for a website button.
    ShowWebsiteKind(false);

    if (original_) {
        ShowButton(*original_);
    } else {
        setWindowTitle(tr("Add Button"));
        edtCaption->clear();
        rbnOpenApp->setChecked(true);
        EnableKindControls();
        edtApp->setText(Placeholder());
        edtApp->setFocus();
        // A single group is chosen for the user. With several, -1 leaves none chosen, and OK
        // refuses until one is picked.
        cbxGroup->setCurrentIndex(groups_.size() == 1 ? 0 : -1);
        if (prefill_) ShowPrefill(*prefill_, prefillGroup_);
    }
    // A prefill applies to one showing only.
    prefill_.reset();
    adjustSize();
}

void TfrmEditButton::ShowPrefill(const TDropItem& item, const QString& group) {
    // The placeholder stands only while an application is still to be chosen.
    edtApp->clear();
    ShowLocation(item.Kind, item.Location);
    // For an application, edtApp shows the caption, while ShowLocation has put the shortcut path
    // into appLinkFile_, which OK stores.
    if (item.Kind == otApp) edtApp->setText(item.Caption);
    EnableKindControls();
    edtCaption->setText(item.Caption);
    edtCaption->setFocus();
    // Moves the cursor to the end without selecting, so typing extends the caption.
    edtCaption->end(false);
    // A group that is not in the list keeps the default chosen in FormShow.
    if (const int index = cbxGroup->findText(group, Qt::MatchExactly | Qt::MatchCaseSensitive); index >= 0)
        cbxGroup->setCurrentIndex(index);
}

void TfrmEditButton::ShowButton(const TButtonOption& entry) {
    setWindowTitle(tr("Edit Button"));
    ShowLocation(entry.OpenType, entry.Location);
    if (entry.OpenType == otApp) {
        // The box shows a name derived from the stored shortcut path; the path itself stays in
        // appLinkFile_.
        edtApp->setText(AppButtonText(entry.Location));
    } else if (entry.OpenType == otFile) {
        // Parameters and Run as administrator are filled only for files; other kinds keep the
        // cleared values.
        edtFileParams->setText(entry.Params);
        chkRunAsAdmin->setChecked(entry.RunAsAdmin);
    }
    edtCaption->setText(entry.Caption);
    // A group that is no longer in the list gives -1, so OK asks for a group again.
    cbxGroup->setCurrentIndex(cbxGroup->findText(entry.Group, Qt::MatchExactly | Qt::MatchCaseSensitive));
    EnableKindControls();
}

void TfrmEditButton::ShowLocation(TOpenType kind, const QString& location) {
    switch (kind) {
    case otApp:
        rbnOpenApp->setChecked(true);
        // The application kind's location goes only to appLinkFile_; each caller sets what edtApp
        // shows.
        appLinkFile_ = location;
        break;
    case otFile:
        rbnOpenFile->setChecked(true);
        edtFileLocation->setText(location);
        break;
    case otFolder:
        rbnOpenFolder->setChecked(true);
        edtFolderLocation->setText(location);
        break;
    case otWebsite:
        // Only a website offers its own kind, so that its address can be
        // seen and changed.
        ShowWebsiteKind(true);
        rbnOpenWebsite->setChecked(true);
        edtWebsiteLocation->setText(location);
        break;
    }
}

void TfrmEditButton::ShowWebsiteKind(bool visible) {
    rbnOpenWebsite->setVisible(visible);
    edtWebsiteLocation->setVisible(visible);
    // The 4 matches the gaps between the other kinds. invalidate makes the fixed-size layout
    // recompute the dialog's size.
    websiteGap_->changeSize(0, visible ? Scaled(4) : 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    layout()->invalidate();
}

void TfrmEditButton::EnableKindControls() {
    QWidget* all[] = {edtApp,          edtFileLocation, edtFileParams, edtFolderLocation, edtWebsiteLocation,
                      sbSearchForApp,  sbOpenFile,      sbOpenFolder,  chkRunAsAdmin};
    // All kind controls are disabled first, then only the checked kind's are enabled. With no kind
    // checked, all stay disabled.
    for (QWidget* w : all) w->setEnabled(false);
    std::vector<QWidget*> enabled;
    if (rbnOpenApp->isChecked()) enabled = {edtApp, sbSearchForApp};
    else if (rbnOpenFile->isChecked()) enabled = {edtFileLocation, edtFileParams, sbOpenFile, chkRunAsAdmin};
    else if (rbnOpenFolder->isChecked()) enabled = {edtFolderLocation, sbOpenFolder};
    else if (rbnOpenWebsite->isChecked()) enabled = {edtWebsiteLocation};
    for (QWidget* w : enabled) w->setEnabled(true);
}

void TfrmEditButton::KindClick(QLineEdit* firstBox) {
    EnableKindControls();
    firstBox->setFocus();
}

bool TfrmEditButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edtApp && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // Turning to another window is neither entering nor leaving the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (event->type() == QEvent::FocusIn) edtAppEnter();
            else edtAppExit();
        }
    }
    // The event is never consumed, so edtApp still handles its own focus.
    return QDialog::eventFilter(watched, event);
}

void TfrmEditButton::edtAppEnter() {
    // Only an empty box gets the placeholder; a chosen name is left as it is.
    if (edtApp->text().isEmpty()) edtApp->setText(Placeholder());
}

void TfrmEditButton::edtAppExit() {
    // Leaving removes the placeholder, so the box reads empty while no application is chosen.
    if (edtApp->text() == Placeholder()) edtApp->clear();
}

// Takes a chosen application. The name fills both edtApp and the caption, replacing any typed
// caption, and the shortcut file becomes the location.
void TfrmEditButton::ApplicationChosen(const QString& appName, const QString& linkFile) {
    edtApp->setText(appName);
    appLinkFile_ = linkFile;
    edtCaption->setText(appName);
    edtCaption->setFocus();
    edtCaption->end(false);
}

void TfrmEditButton::HidePleaseWait() { panPleaseWait->hide(); }

void TfrmEditButton::sbSearchForAppClick() {
    // The panel covers the dialog while the handlers of SearchRequested run.
    panPleaseWait->Cover();
    Q_EMIT SearchRequested();
    // The search has closed by now; its list may never have become ready.
    HidePleaseWait();
}

QString TfrmEditButton::Pick(const std::function<QString()>& picker) {
    // The flag is true only while the picker runs, so StaysOpenOnDeactivation can keep the dialog
    // open while the picker's window is active.
    pickerShowing_ = true;
    const QString path = picker();
    pickerShowing_ = false;
    return path;
}

void TfrmEditButton::sbOpenFileClick() {
    const QString path = Pick(pickers_.File);
    if (path.isEmpty()) return;
    edtFileLocation->setText(QDir::toNativeSeparators(path));
    // A new button always takes the file's name as its caption. An edit takes it only when the
    // caption is empty, so a chosen text is kept.
    if (!original_ || edtCaption->text().isEmpty()) edtCaption->setText(FileButtonText(edtFileLocation->text()));
}

void TfrmEditButton::sbOpenFolderClick() {
    const QString path = Pick(pickers_.Folder);
    if (path.isEmpty()) return;
    edtFolderLocation->setText(QDir::toNativeSeparators(path));
    if (!original_ || edtCaption->text().isEmpty()) edtCaption->setText(FolderButtonText(edtFolderLocation->text()));
}

void TfrmEditButton::Refuse(QWidget* control, const QString& message) {
    // Warns and focuses the faulty control. btnOKClick returns right after, so the dialog stays
    // open.
    messages_.ShowWarning(message);
    control->setFocus();
}

void TfrmEditButton::btnOKClick() {
    // The trimmed caption is written back, so the box shows what would be stored.
    const QString caption = TrimBlanks(edtCaption->text());
    edtCaption->setText(caption);
    if (caption.isEmpty()) return Refuse(edtCaption, tr("The button text is empty."));
    if (caption.contains(QLatin1Char('|')))
        return Refuse(edtCaption, tr("The button text cannot contain pipe characters (|)."));
    // -1 means no group is chosen: either there are several groups, or the edited button's group
    // is gone.
    if (cbxGroup->currentIndex() < 0) return Refuse(cbxGroup, tr("You must select a group."));
    // The chosen kind's location, as it will be stored.
    QWidget* locationControl = edtWebsiteLocation;
    QString location = TrimBlanks(edtWebsiteLocation->text());
    if (rbnOpenApp->isChecked()) {
        locationControl = edtApp;
        // The location is the chosen shortcut file, not the name shown in edtApp. It is empty when
        // no application was chosen in this showing.
        location = appLinkFile_;
    } else if (rbnOpenFile->isChecked()) {
        locationControl = edtFileLocation;
        location = TrimBlanks(edtFileLocation->text());
    } else if (rbnOpenFolder->isChecked()) {
        locationControl = edtFolderLocation;
        location = TrimBlanks(edtFolderLocation->text());
    }
    // Pasted text keeps its line breaks; what one line of Buttons.cfg cannot
    // carry is refused here rather than written and read back changed.
    struct Field {
        QWidget* control;
        QString name;
        QString text;
        // Only the file kind's location is checked as a file location.
        bool fileLocation;
    };
    const Field fields[] = {
        {edtCaption, tr("button text"), caption, false},
        {cbxGroup, tr("group name"), cbxGroup->currentText(), false},
        {locationControl, tr("location"), location, rbnOpenFile->isChecked()},
    };
    // The first field with a problem is refused, checked in the order caption, group, location.
    for (const Field& field : fields) {
        const QString problem = UnstorableFieldMessage(field.name, field.text, field.fileLocation);
        if (!problem.isEmpty()) return Refuse(field.control, problem);
    }
    const QString params = TrimBlanks(edtFileParams->text());
    // Unchanged parameters are written back as they were stored, whatever key made them.
    const bool paramsUnchanged = original_ && original_->Params == params;
    if (rbnOpenFile->isChecked() && !paramsUnchanged) {
        // Buttons.cfg keeps parameters scrambled, and the scrambler carries
        // only the lower characters; anything else would come back changed.
        const qsizetype bad = FirstUnscramblableChar(params, ParamsKey());
        // CharacterAt takes a whole surrogate pair, so the message names the full character and
        // its code point.
        if (bad >= 0) return Refuse(edtFileParams, UnscramblableMessage(CharacterAt(params, bad)));
    }

    // An edit keeps what the dialog does not show (the stored parameters).
    TButtonOption entry = original_.value_or(TButtonOption());
    // Only the checked kind's fields are set. An edit that turns a file into another kind keeps
    // the entry's earlier Params and RunAsAdmin.
    entry.Location = location;
    if (rbnOpenApp->isChecked()) {
        entry.OpenType = otApp;
    } else if (rbnOpenFile->isChecked()) {
        entry.OpenType = otFile;
        entry.Params = params;
        entry.RunAsAdmin = chkRunAsAdmin->isChecked();
    } else if (rbnOpenFolder->isChecked()) {
        entry.OpenType = otFolder;
    } else if (rbnOpenWebsite->isChecked()) {
        entry.OpenType = otWebsite;
    }
    entry.Caption = caption;
    entry.Group = cbxGroup->currentText();
    // result_ must be set before ResultReady, because TButtonEditing::DialogAccepted reads it when
    // the signal arrives.
    result_ = std::move(entry);
    Q_EMIT ResultReady();
    // accept follows the signal, so the dialog closes after the button has been handed on.
    accept();
}

// True only while Pick is running a picker.
bool TfrmEditButton::StaysOpenOnDeactivation() const { return pickerShowing_; }
