#pragma once
// The About dialog: name, subtitle, version, the two web links and the
// credit line, with the product's picture beside the name.

#include <QDialog>
#include <QRect>

class QLabel;
class QPushButton;
class TfrmMain;

class TfrmAbout : public QDialog {
public:
    explicit TfrmAbout(TfrmMain& main);

    // The picture's place for a pixel density: as designed below 97 dpi,
    // else scaled, its left margin equal to the title's right margin.
    static QRect PictureRect(int ppi, int clientWidth, int titleLeft, int titleWidth);

    static const QString kWebsite;
    static const QString kVersionHistory;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void LayOut(int ppi);

    TfrmMain& main_;
    QLabel* lblTabrino = nullptr;
    QLabel* imgBurger = nullptr;
    QLabel* lblSubTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* sWebLabel1 = nullptr;
    QLabel* sWebLabel2 = nullptr;
    QLabel* sLabel1 = nullptr;
    QPushButton* btnOK = nullptr;
};
