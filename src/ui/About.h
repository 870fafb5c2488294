#pragma once
// The About dialog: name, subtitle, version, the two web links and the
// credit line, with the product's picture beside the name.

#include "ui/DialogBase.h"

#include <QRect>

class QLabel;

class TfrmAbout : public TDialogBase {
public:
    // Shows on the current monitor of `screen`, scaled for it.
    explicit TfrmAbout(const TScreenContext& screen);

    // The picture's place for a pixel density: as designed below 97 dpi,
    // else scaled, its left margin equal to the title's right margin.
    static QRect PictureRect(int ppi, int clientWidth, int titleLeft, int titleWidth);

    static const QString kWebsite;
    static const QString kVersionHistory;

protected:
    void ApplyScale(int ppi) override;
    void FormShow() override;

private:
    void LayOut(int ppi);

    QLabel* lblTabrino_ = nullptr;
    QLabel* imgBurger_ = nullptr;
    QLabel* lblSubTitle_ = nullptr;
    QLabel* lblVersion_ = nullptr;
    QLabel* sWebLabel1_ = nullptr;
    QLabel* sWebLabel2_ = nullptr;
    QLabel* sLabel1_ = nullptr;
};
