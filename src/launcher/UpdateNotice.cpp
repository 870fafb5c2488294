/*
 * Shows a two-line update notice in the bottom bar and runs the installer it offers. StartCheck
 * starts a background thread whose OnDownloadReady callback reports a downloaded path to
 * ReportDownloadReady, which keeps the path and offers the notice. Offer shows both labels only
 * while the notice is offered and not suppressed. A mouse click or an accessible press on the
 * second line goes to lblUpdate2LinkClick, which starts the installer checked against publicKey_
 * and acts on the outcome.
 */
#include "launcher/UpdateNotice.h"

#include "cipher/StoredTexts.h"
#include "config/Messages.h"
#include "platform/platform.h"
#include "updates/InstallerStart.h"
#include "updates/SignatureCheck.h"
#include "updates/UpdateThreads.h"
#include "ui/AccessiblePress.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>

// publicKey_ starts as the release key until UsePublicKey replaces it; both labels are children of
// bar and start hidden.
TUpdateNotice::TUpdateNotice(QWidget* bar, IMessages& messages, QObject* parent)
    : QObject(parent), messages_(messages), publicKey_(ReleasePublicKey()) {
    lblUpdate1_ = new QLabel(bar);
    lblUpdate1_->setObjectName(QStringLiteral("lblUpdate1"));
    lblUpdate1_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblUpdate1_->hide();
    lblUpdate2_ = new QLabel(bar);
    lblUpdate2_->setObjectName(QStringLiteral("lblUpdate2"));
    lblUpdate2_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblUpdate2_->setTextFormat(Qt::RichText);
    lblUpdate2_->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    lblUpdate2_->setFocusPolicy(Qt::NoFocus);
    lblUpdate2_->hide();
    // The link's href argument is dropped by the slot, so any activated link installs.
    connect(lblUpdate2_, &QLabel::linkActivated, this, &TUpdateNotice::lblUpdate2LinkClick);
    // Assistive technology pressing the label runs the same handler as a click on the link.
    SetAccessiblePress(lblUpdate2_, QAccessible::Link, [this] { lblUpdate2LinkClick(); });
    lblUpdate2_->setAccessibleName(tr("Click here to install."));
}

void TUpdateNotice::SetTexts() {
    // A first line with text means both texts are already set, so repeated calls cost nothing.
    if (!lblUpdate1_->text().isEmpty()) return;
    lblUpdate1_->setText(tr("New update available."));
    lblUpdate2_->setText(tr("<a href=\"a\">Click here</a> to install."));
}

QLabel* TUpdateNotice::Line1() {
    SetTexts();
    return lblUpdate1_;
}

QLabel* TUpdateNotice::Line2() {
    SetTexts();
    return lblUpdate2_;
}

TUpdateNotice::~TUpdateNotice() {
    // The thread's callback captures this, so it is stopped while the notice still exists.
    if (webUpdateThread_) webUpdateThread_->Stop();
}

void TUpdateNotice::StartCheck() {
    webUpdateThread_ = std::make_unique<TWebUpdateThread>(TUpdateSources::Defaults());
    webUpdateThread_->OnDownloadReady = [this](const QString& path) { ReportDownloadReady(path); };
    webUpdateThread_->start(QThread::LowestPriority);
}

namespace {

// "Tabrino114" of ".../Tabrino114_900.deb": which version a download is.
QString DownloadedVersion(const QString& path) { return QFileInfo(path).fileName().section(QLatin1Char('_'), 0, 0); }

}  // namespace

void TUpdateNotice::ReportDownloadReady(const QString& path) {
    // Handed over once, the package is the package installer's business for
    // the rest of this run: the next checks find it again, but say nothing.
    if (!handedOverVersion_.isEmpty() && DownloadedVersion(path) == handedOverVersion_) return;
    // The click handler installs whatever path was reported last.
    updateDownloadFile_ = path;
    Offer(true);
}

void TUpdateNotice::SetSuppressed(bool suppressed) {
    suppressed_ = suppressed;
    // Re-applies the current offer: a notice offered while suppressed shows as soon as suppressed
    // turns false.
    Offer(offered_);
}

void TUpdateNotice::Offer(bool offered) {
    offered_ = offered;
    // Texts are set before the labels can show, so they never appear empty.
    SetTexts();
    lblUpdate1_->setVisible(offered_ && !suppressed_);
    lblUpdate2_->setVisible(offered_ && !suppressed_);
}

void TUpdateNotice::lblUpdate2LinkClick() {
    const QString parameters = InstallerParameters(QString::fromStdU16String(platform::GetProgramFolder()));
    // Every case but Failed returns; Failed reaches the cleanup after the switch.
    switch (StartVerifiedInstaller(updateDownloadFile_, parameters, publicKey_)) {
    case TInstallerStart::Started:
        Q_EMIT InstallerStarted();
        return;
    case TInstallerStart::HandedOver:
        // The package installer replaces the files; this run goes on until the next start.
        handedOverVersion_ = DownloadedVersion(updateDownloadFile_);
        // handedOverVersion_ is set first, so later reports of the same version stay silent.
        Offer(false);
        return;
    case TInstallerStart::NoInstaller:
        // The package stays, and so does the notice, for the user to install by hand.
        messages_.ShowWarning(ManualInstallMessage(updateDownloadFile_));
        return;
    case TInstallerStart::Failed:
        break;
    }
    // The notice hides before the warning and the removal of the file.
    Offer(false);
    messages_.ShowWarning(tr("The downloaded install file cannot be run.\r\n\r\n"
                             "Tabrino will try to download the update again in the background."));
    QFile::remove(updateDownloadFile_);
    // The restart lets a fresh download be offered again; the guard covers a click before
    // StartCheck.
    if (webUpdateThread_) webUpdateThread_->RestartWebUpdateThread();
}
