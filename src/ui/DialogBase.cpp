/*
 * A base dialog that rescales itself to its monitor each time code shows it, lets the subclass
 * fill its controls, and then centres itself in that monitor's available area. The dpi it finds is
 * kept in ppi_ for Scaled. When the program goes inactive, an application-state signal rejects the
 * visible dialog unless the subclass asks to stay open, and then emits ClosedOnDeactivation.
 */
#include "ui/DialogBase.h"

#include "config/Scaling.h"
#include "ui/ScreenContext.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

TDialogBase::TDialogBase(const TScreenContext& screen, QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), screen_(screen) {
    setModal(true);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationInactive) ApplicationEventsDeactivate();
    });
}

// For example, 10 at 144 dpi gives 15.
int TDialogBase::Scaled(int value) const { return MulDiv(value, ppi_, 96); }

QScreen* TDialogBase::Monitor() const {
    if (parentWidget() && parentWidget()->screen()) return parentWidget()->screen();
    return screen_.MonitorOrPrimary();
}

void TDialogBase::ScaleToMonitor() {
    ppi_ = TScreenContext::PixelsPerInch(Monitor());
    ApplyScale(ppi_);
}

void TDialogBase::showEvent(QShowEvent* event) {
    // Spontaneous shows come from the window system, such as restoring a minimised dialog; only a
    // show by code rescales, refills and recentres.
    if (!event->spontaneous()) {
        ScaleToMonitor();
        FormShow();
        // Centring comes after ApplyScale and FormShow, so width() and height() are already the
        // new size.
        if (const QScreen* monitor = Monitor())
            move(monitor->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    }
    QDialog::showEvent(event);
}

void TDialogBase::ApplicationEventsDeactivate() {
    if (!isVisible() || StaysOpenOnDeactivation()) return;
    reject();
    Q_EMIT ClosedOnDeactivation();
}

QHBoxLayout* TDialogBase::AddOkCancelRow() {
    btnOK = new QPushButton(tr("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(tr("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* row = new QHBoxLayout();
    row->addStretch(1);
    row->addWidget(btnOK);
    row->addWidget(btnCancel);
    return row;
}
