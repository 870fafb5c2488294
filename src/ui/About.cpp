/*
 * Builds the About dialog from hand-placed labels and one OK button, all positioned from a layout
 * designed at 96 dpi. The constructor creates the widgets and lays them out at 96 dpi. ApplyScale
 * lays them out again for a monitor's density, then places and fills the picture, whose position
 * is computed from the title label's new geometry. FormShow fills in the version text each time
 * the dialog shows.
 */
#include "ui/About.h"

#include "config/Scaling.h"
#include "ui/Fonts.h"
#include "ui/ProductIcon.h"
#include "updates/VersionCompare.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPushButton>
#include <cmath>
#include <QCoreApplication>

namespace {

// The dialog as designed at 96 dpi.
constexpr int kClientWidth = 340;
constexpr int kClientHeight = 262;
constexpr QRect kTitle(122, 18, 150, 48);
constexpr QRect kPicture(68, 18, 48, 48);

// Turns a 96-dpi length into one for ppi; at 144 dpi the width 340 becomes 510.
int Scale(int value, int ppi) { return MulDiv(value, ppi, 96); }

// Position and size are each scaled on their own.
QRect ScaleRect(const QRect& r, int ppi) {
    return QRect(Scale(r.x(), ppi), Scale(r.y(), ppi), Scale(r.width(), ppi), Scale(r.height(), ppi));
}

}  // namespace

const QString TfrmAbout::kWebsite = QStringLiteral("https://www.tabrino.net/tabrino/");
const QString TfrmAbout::kVersionHistory = QStringLiteral("https://www.tabrino.net/tabrino/version_history.txt");

TfrmAbout::TfrmAbout(const TScreenContext& screen)
    : TDialogBase(screen, nullptr,
                  Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QCoreApplication::translate("TfrmAbout", "About Tabrino"));
    setWindowIcon(ProductIcon());

    // Each label made here is centered, carries an object name and is owned by the dialog as its
    // Qt parent.
    auto makeLabel = [this](const char* name, const QString& text) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QLatin1String(name));
        label->setAlignment(Qt::AlignCenter);
        return label;
    };
    lblTabrino_ = makeLabel("lblTabrino", QStringLiteral("TABRINO"));
    // The shadow is parented to the title label, and set as its effect it draws the title with a
    // shadow offset by 2 pixels.
    auto* shadow = new QGraphicsDropShadowEffect(lblTabrino_);
    shadow->setOffset(2, 2);
    shadow->setBlurRadius(4);
    shadow->setColor(QColor(0, 0, 0, 110));
    lblTabrino_->setGraphicsEffect(shadow);
    imgBurger_ = new QLabel(this);
    imgBurger_->setObjectName(QStringLiteral("imgBurger"));
    // With scaled contents off, the label shows its pixmap at the pixmap's own size, so ApplyScale
    // scales the image to the label's rect first.
    imgBurger_->setScaledContents(false);
    lblSubTitle_ = makeLabel("lblSubTitle", QCoreApplication::translate("TfrmAbout", "A launcher called Tabrino"));
    // The version text stays empty until FormShow sets it.
    lblVersion_ = makeLabel("lblVersion", QString());
    auto makeLink = [&](const char* name, const QString& address, const QString& text) {
        // The anchor markup needs rich text; with external links on, a click opens the address
        // outside the dialog.
        QLabel* label = makeLabel(name, QStringLiteral("<a href=\"%1\">%2</a>").arg(address, text));
        label->setTextFormat(Qt::RichText);
        label->setOpenExternalLinks(true);  // the default browser
        return label;
    };
    sWebLabel1_ = makeLink("sWebLabel1", kWebsite, QCoreApplication::translate("TfrmAbout", "Tabrino Website"));
    sWebLabel2_ = makeLink("sWebLabel2", kVersionHistory, QCoreApplication::translate("TfrmAbout", "Tabrino Version History"));
    sLabel1_ = makeLabel("sLabel1", QCoreApplication::translate("TfrmAbout", "Developed by the Tabrino team"));
    btnOK = new QPushButton(QCoreApplication::translate("TfrmAbout", "OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    // OK accepts the dialog, and being the default button it also answers Enter.
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    // This first layout places no picture; imgBurger_ gets a geometry and pixmap only in
    // ApplyScale.
    LayOut(96);
}

// At 144 dpi with a client 510 wide and the title at x 183, width 225, the picture's left is 510 -
// 183 - 225 = 102, its top 27, and its size 72 by 72.
QRect TfrmAbout::PictureRect(int ppi, int clientWidth, int titleLeft, int titleWidth) {
    if (ppi < 97) return kPicture;
    // Each value is rounded to the nearest integer after scaling.
    const auto scaled = [ppi](int v) { return int(std::nearbyint(double(v) * ppi / 96.0)); };
    return QRect(clientWidth - titleLeft - titleWidth, scaled(kPicture.y()), scaled(kPicture.width()),
                 scaled(kPicture.height()));
}

void TfrmAbout::LayOut(int ppi) {
    // A fixed size keeps the window from being resized, and every child below is placed by
    // absolute geometry.
    setFixedSize(Scale(kClientWidth, ppi), Scale(kClientHeight, ppi));
    QFont title = OpenSansPixels(Scale(32, ppi));
    title.setBold(true);
    lblTabrino_->setFont(title);
    lblTabrino_->setGeometry(ScaleRect(kTitle, ppi));
    QFont bold = OpenSansPixels(Scale(14, ppi));
    bold.setBold(true);
    lblSubTitle_->setFont(bold);
    const QFont normal = OpenSansPixels(Scale(13, ppi));
    for (QLabel* label : {lblVersion_, sWebLabel1_, sWebLabel2_, sLabel1_}) label->setFont(normal);
    btnOK->setFont(normal);
    // Every row below the title spans the full client width, so its centered text is centered in
    // the dialog.
    const int w = Scale(kClientWidth, ppi);
    lblSubTitle_->setGeometry(0, Scale(80, ppi), w, Scale(22, ppi));
    lblVersion_->setGeometry(0, Scale(104, ppi), w, Scale(20, ppi));
    sWebLabel1_->setGeometry(0, Scale(136, ppi), w, Scale(20, ppi));
    sWebLabel2_->setGeometry(0, Scale(158, ppi), w, Scale(20, ppi));
    sLabel1_->setGeometry(0, Scale(190, ppi), w, Scale(20, ppi));
    // OK is centered: its middle is 130 + 80 / 2 = 170, half of 340.
    btnOK->setGeometry(Scale(130, ppi), Scale(224, ppi), Scale(80, ppi), Scale(26, ppi));
}

// The version text is set on every showing rather than once at construction.
void TfrmAbout::FormShow() { lblVersion_->setText(QCoreApplication::translate("TfrmAbout", "Version ") + AppVersion()); }

void TfrmAbout::ApplyScale(int ppi) {
    // LayOut must run first, because PictureRect reads the new dialog width and the title label's
    // new x and width.
    LayOut(ppi);
    const QRect picture = PictureRect(ppi, width(), lblTabrino_->x(), lblTabrino_->width());
    imgBurger_->setGeometry(picture);
    // Above 96 dpi the large picture is drawn down to the size, not the small one up.
    const QImage source = ProductImage(ppi < 97 ? 48 : 256);
    // Ignoring the aspect ratio is harmless here because the picture rect is square at every
    // density, so the image fills it without distortion.
    imgBurger_->setPixmap(QPixmap::fromImage(
        source.scaled(picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}
