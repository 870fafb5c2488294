#include "edgepanel/Balloon.h"

#include "edgepanel/BalloonShape.h"
#include "edgepanel/PanelWindow.h"
#include "ui/EdgePanelImage.h"
#include "ui/Fonts.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace {

// A text in a fixed font and colour, sized to itself. It paints itself, so
// that no skin can restyle the balloon; clicks fall through to the balloon.
class TBalloonText : public QWidget {
public:
    TBalloonText(const QString& text, const QFont& font, QWidget* parent)
        : QWidget(parent), text_(text), font_(font) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // The balloon's picture shows through; a skin gets no background in.
        setAttribute(Qt::WA_NoSystemBackground);
        const QFontMetrics metrics(font_);
        resize(metrics.horizontalAdvance(text_), metrics.height());
        setAccessibleName(text_);
    }

protected:
    bool event(QEvent* event) override {
        const bool handled = QWidget::event(event);
        // A style sheet that gives plain widgets a background marks this one
        // for it while polishing it; the balloon's picture must show through.
        if (event->type() == QEvent::Polish) setAttribute(Qt::WA_StyledBackground, false);
        return handled;
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setFont(font_);
        painter.setPen(Qt::black);
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text_);
    }

private:
    QString text_;
    QFont font_;
};

QFont BoldOpenSans(int pixels) {
    QFont font = OpenSansPixels(pixels);
    font.setBold(true);
    return font;
}

}  // namespace

TfrmBalloon::TfrmBalloon(QWidget* owner, const QWidget& hover, platform::TTaskbarPosition taskbar, int ppi)
    : QWidget(owner, PanelWindowFlags()),
      hover_(hover),
      taskbar_(taskbar),
      ppi_(ppi) {
    setObjectName(QStringLiteral("frmBalloon"));
    setWindowTitle(QStringLiteral("Tabrino"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    lblMsg1 = new TBalloonText(tr("Welcome to Tabrino!"), BoldOpenSans(13), this);
    lblMsg1->setObjectName(QStringLiteral("lblMsg1"));
    lblMsg2 = new TBalloonText(tr("Click on the edge panel to display it."), OpenSansPixels(13), this);
    lblMsg2->setObjectName(QStringLiteral("lblMsg2"));
    // Past the window manager, nothing else keeps it above the others.
    if (windowFlags() & Qt::BypassWindowManagerHint)
        stayOnTop_ = std::make_unique<platform::StayOnTop>([this] { return isVisible(); }, [this] { raise(); });
}

TfrmBalloon::~TfrmBalloon() = default;

void TfrmBalloon::showEvent(QShowEvent* event) {
    const TBalloonGeometry g =
        BalloonGeometry(hover_.geometry(), taskbar_, BalloonMargin(ppi_), lblMsg1->height(), lblMsg2->size());
    lblMsg1->move(g.Msg1Pos);
    lblMsg2->move(g.Msg2Pos);
    setGeometry(g.Window);
    ShapeBalloon();
    raise();
    if (stayOnTop_) stayOnTop_->Watch(winId());
    QWidget::showEvent(event);
}

void TfrmBalloon::ShapeBalloon() {
    DrawBalloon(BackBitmap_, width(), height(), taskbar_);
    setMask(ShapeFromKeyColor(BackBitmap_, TransparentColor));
    setFixedSize(BackBitmap_.size());
    update();
}

void TfrmBalloon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, BackBitmap_);
}

void TfrmBalloon::mousePressEvent(QMouseEvent* event) {
    close();
    event->accept();
}
