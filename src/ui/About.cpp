#include "ui/About.h"

#include "config/Scaling.h"
#include "ui/Fonts.h"
#include "ui/ProductIcon.h"
#include "updates/VersionCompare.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPushButton>
#include <cmath>

namespace {

// The dialog as designed at 96 dpi.
constexpr int kClientWidth = 340;
constexpr int kClientHeight = 262;
constexpr QRect kTitle(122, 18, 150, 48);
constexpr QRect kPicture(68, 18, 48, 48);

int Scale(int value, int ppi) { return MulDiv(value, ppi, 96); }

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
    setWindowTitle(QStringLiteral("About Tabrino"));
    setWindowIcon(ProductIcon());

    auto makeLabel = [this](const char* name, const QString& text) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QLatin1String(name));
        label->setAlignment(Qt::AlignCenter);
        return label;
    };
    lblTabrino = makeLabel("lblTabrino", QStringLiteral("TABRINO"));
    auto* shadow = new QGraphicsDropShadowEffect(lblTabrino);
    shadow->setOffset(2, 2);
    shadow->setBlurRadius(4);
    shadow->setColor(QColor(0, 0, 0, 110));
    lblTabrino->setGraphicsEffect(shadow);
    imgBurger = new QLabel(this);
    imgBurger->setObjectName(QStringLiteral("imgBurger"));
    imgBurger->setScaledContents(false);
    lblSubTitle = makeLabel("lblSubTitle", QStringLiteral("A launcher called Tabrino"));
    lblVersion = makeLabel("lblVersion", QString());
    auto makeLink = [&](const char* name, const QString& address, const QString& text) {
        QLabel* label = makeLabel(name, QStringLiteral("<a href=\"%1\">%2</a>").arg(address, text));
        label->setTextFormat(Qt::RichText);
        label->setOpenExternalLinks(true);  // the default browser
        return label;
    };
    sWebLabel1 = makeLink("sWebLabel1", kWebsite, QStringLiteral("Tabrino Website"));
    sWebLabel2 = makeLink("sWebLabel2", kVersionHistory, QStringLiteral("Tabrino Version History"));
    sLabel1 = makeLabel("sLabel1", QStringLiteral("Developed by the Tabrino team"));
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    LayOut(96);
}

QRect TfrmAbout::PictureRect(int ppi, int clientWidth, int titleLeft, int titleWidth) {
    if (ppi < 97) return kPicture;
    const auto scaled = [ppi](int v) { return int(std::nearbyint(double(v) * ppi / 96.0)); };
    return QRect(clientWidth - titleLeft - titleWidth, scaled(kPicture.y()), scaled(kPicture.width()),
                 scaled(kPicture.height()));
}

void TfrmAbout::LayOut(int ppi) {
    setFixedSize(Scale(kClientWidth, ppi), Scale(kClientHeight, ppi));
    QFont title = OpenSansPixels(Scale(32, ppi));
    title.setBold(true);
    lblTabrino->setFont(title);
    lblTabrino->setGeometry(ScaleRect(kTitle, ppi));
    QFont bold = OpenSansPixels(Scale(14, ppi));
    bold.setBold(true);
    lblSubTitle->setFont(bold);
    const QFont normal = OpenSansPixels(Scale(13, ppi));
    for (QLabel* label : {lblVersion, sWebLabel1, sWebLabel2, sLabel1}) label->setFont(normal);
    btnOK->setFont(normal);
    const int w = Scale(kClientWidth, ppi);
    lblSubTitle->setGeometry(0, Scale(80, ppi), w, Scale(22, ppi));
    lblVersion->setGeometry(0, Scale(104, ppi), w, Scale(20, ppi));
    sWebLabel1->setGeometry(0, Scale(136, ppi), w, Scale(20, ppi));
    sWebLabel2->setGeometry(0, Scale(158, ppi), w, Scale(20, ppi));
    sLabel1->setGeometry(0, Scale(190, ppi), w, Scale(20, ppi));
    btnOK->setGeometry(Scale(130, ppi), Scale(224, ppi), Scale(80, ppi), Scale(26, ppi));
}

void TfrmAbout::FormShow() { lblVersion->setText(QStringLiteral("Version ") + AppVersion()); }

void TfrmAbout::ApplyScale(int ppi) {
    LayOut(ppi);
    const QRect picture = PictureRect(ppi, width(), lblTabrino->x(), lblTabrino->width());
    imgBurger->setGeometry(picture);
    // Above 96 dpi the large picture is drawn down to the size, not the small one up.
    const QImage source = ProductImage(ppi < 97 ? 48 : 256);
    imgBurger->setPixmap(QPixmap::fromImage(
        source.scaled(picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}
