/*
 * Builds the bar's controls once and places them on each Position call. The tool buttons re-emit
 * their clicks as the bar's signals, and a double click on the product label becomes
 * ProductDoubleClicked. Position packs the window size, margin, dpi and the measured widths of the
 * update lines and Cancel Move into a TBottomBarInput. It lays the bar out twice and applies the
 * result. ShowMoving has to come before Position, because Position places only the controls that
 * match the moving state.
 */
#include "launcher/BottomBar.h"

#include "config/Scaling.h"
#include "launcher/UpdateNotice.h"
#include "layout/BottomBarLayout.h"
#include "layout/HtmlLabelText.h"
#include "ui/Fonts.h"
#include "ui/GlyphList.h"
#include "updates/VersionCompare.h"

#include <QEvent>
#include <QLabel>
#include <QToolButton>

TBottomBar::TBottomBar(QWidget* window, IMessages& messages) : QWidget(window) {
    setObjectName(QStringLiteral("panBottom"));
    setAttribute(Qt::WA_StyledBackground);
    // Every tool button is a child of the bar and takes no keyboard focus, so a click leaves the
    // keys where they were.
    auto makeToolButton = [this](const char* name, const QString& hint) {
        auto* button = new QToolButton(this);
        button->setObjectName(QLatin1String(name));
        button->setToolTip(hint);
        // The face is a glyph of the icon font: a screen reader says the hint.
        button->setAccessibleName(hint);
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRaise(true);
        return button;
    };
    sbAdd_ = makeToolButton("sbAdd", tr("Add Button"));
    connect(sbAdd_, &QToolButton::clicked, this, &TBottomBar::AddClicked);
    sbSetup_ = makeToolButton("sbSetup", tr("Settings"));
    connect(sbSetup_, &QToolButton::clicked, this, &TBottomBar::SetupClicked);
    // Cancel Move gets an empty hint. Its caption is text beside its glyph instead, in an 11-pixel
    // font.
    sbCancelMove_ = makeToolButton("sbCancelMove", QString());
    connect(sbCancelMove_, &QToolButton::clicked, this, &TBottomBar::CancelMoveClicked);
    sbCancelMove_->setText(tr("Cancel Move"));
    sbCancelMove_->setFont(OpenSansPixels(11));
    sbCancelMove_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    sbCancelMove_->hide();
    htmTabrino_ = new QLabel(this);
    htmTabrino_->setObjectName(QStringLiteral("htmTabrino"));
    htmTabrino_->setTextFormat(Qt::RichText);
    // The filter sees the label's events, so eventFilter can catch its double clicks.
    htmTabrino_->installEventFilter(this);
    updateNotice_ = new TUpdateNotice(this, messages, this);
}

bool TBottomBar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick && watched == htmTabrino_) {
        Q_EMIT ProductDoubleClicked();
        // Returning true consumes the double click, so the label does not handle it as well.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TBottomBar::ShowMoving(bool moving) {
    sbAdd_->setHidden(moving);
    sbSetup_->setHidden(moving);
    updateNotice_->SetSuppressed(moving);
    sbCancelMove_->setVisible(moving);
}

void TBottomBar::Position(int margin, int ppi, const QColor& glyphColor) {
    TBottomBarInput in;
    in.WindowWidth = parentWidget()->width();
    in.WindowHeight = parentWidget()->height();
    in.Margin = margin;
    in.Ppi = ppi;
    // The update lines get their dpi font before they are measured, because the layout takes their
    // size hints as their widths.
    const QFont updateFont = OpenSansPixels(UpdateNoticeFontPixels(ppi));
    QLabel* lblUpdate1 = updateNotice_->Line1();
    QLabel* lblUpdate2 = updateNotice_->Line2();
    lblUpdate1->setFont(updateFont);
    lblUpdate2->setFont(updateFont);
    in.Update1Width = lblUpdate1->sizeHint().width();
    in.Update2Width = lblUpdate2->sizeHint().width();
    in.CancelMoveWidth = sbCancelMove_->sizeHint().width();

    // Glyphs are 14 pixels at 96 dpi, scaled to the monitor: at 144 dpi MulDiv gives 21.
    const int glyphSize = MulDiv(14, ppi, 96);
    sbAdd_->setIcon(GlyphIcon(glyph::AddButton, glyphColor, glyphSize));
    sbSetup_->setIcon(GlyphIcon(glyph::Settings, glyphColor, glyphSize));
    sbCancelMove_->setIcon(GlyphIcon(glyph::CancelMove, glyphColor, glyphSize));
    sbAdd_->setIconSize(QSize(glyphSize, glyphSize));
    sbSetup_->setIconSize(QSize(glyphSize, glyphSize));

    // The label's height depends on its caption, which depends on the dpi.
    const TBottomBarLayout first = LayoutBottomBar(in, AppVersion());
    htmTabrino_->setText(HtmlSubsetToRichText(first.ProductCaption));
    htmTabrino_->adjustSize();
    // The second pass feeds the measured label height back into the layout. The first pass only
    // serves to get the caption.
    in.ProductLabelHeight = htmTabrino_->height();
    const TBottomBarLayout bar = LayoutBottomBar(in, AppVersion());

    setGeometry(bar.Panel);
    // While moving, only Cancel Move is placed. The hidden controls keep their old geometry until
    // a Position call made outside move mode.
    if (!sbCancelMove_->isHidden()) {
        sbCancelMove_->setGeometry(bar.CancelMove);
        return;
    }
    sbSetup_->setGeometry(bar.Setup);
    sbAdd_->setGeometry(bar.Add);
    lblUpdate1->setGeometry(QRect(bar.Update1, QSize(in.Update1Width, bar.UpdateLineHeight)));
    lblUpdate2->setGeometry(QRect(bar.Update2, QSize(in.Update2Width, bar.UpdateLineHeight)));
    htmTabrino_->move(bar.ProductLabel);
}
