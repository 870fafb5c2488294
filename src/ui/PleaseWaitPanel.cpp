/*
 * A hidden label that Cover stretches over its parent's whole rectangle, raises above the other
 * children and paints at once with repaint.
 */
#include "ui/PleaseWaitPanel.h"

TPleaseWaitPanel::TPleaseWaitPanel(QWidget* dialog) : QLabel(tr("Please wait..."), dialog) {
    setObjectName(QStringLiteral("panPleaseWait"));
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
    setCursor(Qt::WaitCursor);
    hide();
}

void TPleaseWaitPanel::Cover() {
    setGeometry(parentWidget()->rect());
    raise();
    show();
    repaint();
}
