#pragma once
// A launcher button: a fixed-size tool button with the target's icon above
// or beside its caption, the spacing between them as designed.

#include <QImage>
#include <QToolButton>

class TLauncherButton : public QToolButton {
    Q_OBJECT
public:
    TLauncherButton(QWidget* parent, const QString& caption, const QFont& font, bool imageLeft);

    void SetImage(const QImage& image);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString caption_;
    bool imageLeft_;
    QPixmap image_;
};
