#include "editor/SearchForAppDialog.h"

#include "editor/AppListModel.h"
#include "editor/GetAppsThread.h"
#include "platform/icons.h"
#include "ui/Fonts.h"
#include "ui/ScreenContext.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Icons are read on this thread (the icon theme is not thread-safe), in
// slices short enough that the window keeps up with the user.
constexpr int kIconSliceMs = 8;
}  // namespace

TfrmSearchForApp::TfrmSearchForApp(const TScreenContext& screen, QWidget* owner)
    : TDialogBase(screen, owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      AppFolders(DefaultAppFolders()) {
    setObjectName(QStringLiteral("frmSearchForApp"));
    setWindowTitle(tr("Search For Application"));

    model_ = new TAppListModel(Apps, this);
    asgApps = new QTableView(this);
    asgApps->setObjectName(QStringLiteral("asgApps"));
    asgApps->setModel(model_);
    asgApps->setSelectionBehavior(QAbstractItemView::SelectRows);
    asgApps->setSelectionMode(QAbstractItemView::SingleSelection);
    asgApps->setEditTriggers(QAbstractItemView::NoEditTriggers);
    asgApps->setShowGrid(false);
    asgApps->setWordWrap(false);
    asgApps->setTabKeyNavigation(false);
    asgApps->horizontalHeader()->hide();
    asgApps->verticalHeader()->hide();
    asgApps->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    asgApps->verticalHeader()->setMinimumSectionSize(1);
    asgApps->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    asgApps->horizontalHeader()->setStretchLastSection(true);
    asgApps->setColumnHidden(TAppListModel::colAppIndex, true);
    asgApps->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    panNoneFound = new QLabel(tr("No applications found matching your search."), asgApps->viewport());
    panNoneFound->setObjectName(QStringLiteral("panNoneFound"));
    panNoneFound->setAlignment(Qt::AlignCenter);
    panNoneFound->setWordWrap(true);
    panNoneFound->hide();
    asgApps->viewport()->installEventFilter(this);

    edtSearch = new QLineEdit(this);
    edtSearch->setObjectName(QStringLiteral("edtSearch"));
    edtSearch->installEventFilter(this);
    auto* lblSearch = new QLabel(tr("Search:"), this);
    lblSearch->setBuddy(edtSearch);

    tmrSearch = new QTimer(this);
    tmrSearch->setSingleShot(true);
    tmrSearch->setInterval(300);
    tmrIcons_ = new QTimer(this);
    tmrIcons_->setInterval(0);

    auto* root = new QVBoxLayout(this);
    auto* search = new QHBoxLayout();
    search->addWidget(lblSearch);
    search->addWidget(edtSearch, 1);
    root->addLayout(search);
    root->addWidget(asgApps, 1);
    root->addLayout(AddOkCancelRow());
    btnOK->setDefault(true);

    connect(edtSearch, &QLineEdit::textChanged, this, &TfrmSearchForApp::edtSearchChange);
    connect(tmrSearch, &QTimer::timeout, this, &TfrmSearchForApp::tmrSearchTimer);
    connect(tmrIcons_, &QTimer::timeout, this, &TfrmSearchForApp::LoadIconSlice);
    connect(btnOK, &QPushButton::clicked, this, &TfrmSearchForApp::btnOKClick);
    connect(asgApps, &QAbstractItemView::doubleClicked, this, [this] {
        if (btnOK->isEnabled()) btnOKClick();
    });
    connect(asgApps->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TfrmSearchForApp::UpdateOK);
    connect(model_, &QAbstractItemModel::modelReset, this, &TfrmSearchForApp::UpdateOK);

    ScaleToMonitor();
    UpdateOK();
}

// A running scan works on the list of this dialog's making: it is stopped
// and waited for, never left running behind it.
TfrmSearchForApp::~TfrmSearchForApp() {
    if (TGetAppsThread* thread = thread_.data()) {
        thread->requestInterruption();
        thread->wait();
        delete thread;
    }
}

void TfrmSearchForApp::StartScan(QThread::Priority priority) {
    if (ScanRunning()) return;
    // The icon slices would write into entries the scan's list does not have.
    tmrIcons_->stop();
    ThreadFinished.store(false, std::memory_order_relaxed);
    auto* thread = new TGetAppsThread(Apps, AppFolders, ThreadFinished);
    thread_ = thread;
    connect(thread, &QThread::finished, this, [this, thread] { ScanFinished(thread); });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start(priority);
}

void TfrmSearchForApp::ScanFinished(TGetAppsThread* thread) {
    if (thread_ == thread) thread_ = nullptr;
    // A scan that was stopped leaves the list as it was.
    if (ThreadFinished.load(std::memory_order_acquire)) {
        Apps = thread->TakeApps();
        model_->ShowAll();
    }
    // Icons only for a list that someone is about to see: the background
    // scan at start-up would otherwise read every application's icon for
    // a dialog that may never open.
    if (waitLoop_ || isVisible()) RestartIcons();
    if (waitLoop_) waitLoop_->quit();
}

int TfrmSearchForApp::exec() {
    if (waitLoop_ || isVisible()) return QDialog::Rejected;  // asked again while the list is being made
    ScaleToMonitor();
    if (!ScanRunning()) StartScan(QThread::NormalPriority);
    if (ScanRunning()) {
        QEventLoop loop;
        waitLoop_ = &loop;
        loop.exec();
        waitLoop_ = nullptr;
    }
    ShowList();
    Q_EMIT ListReady();
    // The Edit Button dialog closed meanwhile (the program lost the focus):
    // there is nobody to hand a choice to.
    if (parentWidget() && !parentWidget()->isVisible()) return QDialog::Rejected;
    return QDialog::exec();
}

void TfrmSearchForApp::ShowList() {
    CanSearch = false;
    OKClicked = false;
    tmrSearch->stop();
    FillGrid();
    edtSearch->clear();
    CanSearch = true;
}

void TfrmSearchForApp::FillGrid() {
    panNoneFound->hide();
    model_->ShowAll();
    asgApps->verticalHeader()->setDefaultSectionSize(iconSize_ + 2);
    // A little room left of the icon, as much right of it before the name's two blanks.
    asgApps->setColumnWidth(TAppListModel::colHasImage, iconSize_ + Scaled(8));
    if (!Apps.empty()) asgApps->setCurrentIndex(model_->index(0, TAppListModel::colName));
    asgApps->scrollToTop();
    UpdateOK();
}

void TfrmSearchForApp::FormShow() { edtSearch->setFocus(); }

void TfrmSearchForApp::ApplyScale(int ppi) {
    if (ppi == scaledFor_) return;
    scaledFor_ = ppi;
    setFont(OpenSansPixels(Scaled(12)));
    const int m = Scaled(10);
    layout()->setContentsMargins(m, m, m, m);
    layout()->setSpacing(Scaled(8));
    for (QPushButton* b : {btnOK, btnCancel}) b->setMinimumWidth(Scaled(80));
    setMinimumSize(Scaled(320), Scaled(280));
    resize(Scaled(420), Scaled(480));
    // Icons of another size are read again at this one.
    iconSize_ = platform::LargeIconSize(ppi);
    iconLists_.SelectSystemImageList(false, iconSize_);
    asgApps->setIconSize(QSize(iconSize_, iconSize_));
    if (!ScanRunning()) RestartIcons();
}

void TfrmSearchForApp::edtSearchChange() {
    if (CanSearch) tmrSearch->start();
}

void TfrmSearchForApp::tmrSearchTimer() {
    tmrSearch->stop();
    const int previous = CurrentApp();
    const std::vector<int> entries = FilterApps(Apps, edtSearch->text());
    const bool someHidden = entries.size() < Apps.size();
    const bool noneFound = entries.empty() && !Apps.empty();
    model_->ShowEntries(entries);
    panNoneFound->setVisible(noneFound);
    int row = -1;
    if (someHidden && !noneFound)
        row = 0;
    else if (!someHidden && previous >= 0)
        row = Apps[previous].Row;
    if (row >= 0) {
        asgApps->setCurrentIndex(model_->index(row, TAppListModel::colName));
        asgApps->scrollTo(asgApps->currentIndex());
    }
    UpdateOK();
}

int TfrmSearchForApp::CurrentApp() const {
    const QModelIndex current = asgApps->currentIndex();
    return current.isValid() ? model_->AppIndex(current.row()) : -1;
}

// OK hands back an entry only when one is listed and selected: an empty or
// fully filtered list has nothing to give.
void TfrmSearchForApp::UpdateOK() {
    btnOK->setEnabled(panNoneFound->isHidden() && CurrentApp() >= 0);
}

void TfrmSearchForApp::btnOKClick() {
    const int r = CurrentApp();
    if (r < 0 || !btnOK->isEnabled()) return;
    const QString name = Apps[r].AppName;
    const QString link = Apps[r].LinkFilename;
    Q_EMIT ApplicationChosen(name, link);
    OKClicked = true;
    accept();
}

void TfrmSearchForApp::done(int result) {
    tmrSearch->stop();
    CanSearch = false;
    QDialog::done(result);
    if (!OKClicked) Q_EMIT ClosedWithoutChoice();
}

bool TfrmSearchForApp::eventFilter(QObject* watched, QEvent* event) {
    if (watched == asgApps->viewport()) {
        switch (event->type()) {
        case QEvent::Resize:
            panNoneFound->setGeometry(asgApps->viewport()->rect());
            break;
        case QEvent::HoverEnter:
        case QEvent::HoverMove:
        case QEvent::HoverLeave:
            return true;  // skins light up the cell under the pointer, which would split a row in two
        default:
            break;
        }
    } else if (watched == edtSearch && event->type() == QEvent::KeyPress) {
        // The arrow and page keys move through the list while typing.
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            QApplication::sendEvent(asgApps, key);
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// --- Icons ------------------------------------------------------------------

void TfrmSearchForApp::RestartIcons() {
    iconTried_.assign(Apps.size(), 0);
    iconCursor_ = 0;
    if (!Apps.empty()) tmrIcons_->start();
}

bool TfrmSearchForApp::LoadAppIcon(int index) {
    if (index < 0 || std::size_t(index) >= Apps.size() || iconTried_[index]) return false;
    iconTried_[index] = 1;
    TApp& app = Apps[index];
    if (!app.Image.isNull() && app.Image.width() == iconSize_) return false;
    const platform::Text source = platform::IconSource(app.LinkFilename.toStdU16String(),
                                                      app.AppFilename.toStdU16String(), true);
    iconLists_.GetFileIconAsPng(QString::fromStdU16String(source), app.Image);
    model_->AppChanged(index);
    return true;
}

void TfrmSearchForApp::LoadIconSlice() {
    if (ScanRunning() || iconTried_.size() != Apps.size()) {
        tmrIcons_->stop();
        return;
    }
    QElapsedTimer clock;
    clock.start();
    // The rows on screen first.
    if (isVisible()) {
        const int first = asgApps->rowAt(0);
        int last = asgApps->rowAt(asgApps->viewport()->height() - 1);
        if (last < 0) last = model_->rowCount() - 1;
        for (int row = std::max(first, 0); row <= last && clock.elapsed() < kIconSliceMs; ++row)
            LoadAppIcon(model_->AppIndex(row));
    }
    while (iconCursor_ < Apps.size() && clock.elapsed() < kIconSliceMs) LoadAppIcon(int(iconCursor_++));
    if (iconCursor_ >= Apps.size()) tmrIcons_->stop();
}
