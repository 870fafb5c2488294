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
    // Shows another button's caption (the launcher reuses its widgets).
    void SetCaption(const QString& caption);

Q_SIGNALS:
    // The pointer came over the button (move mode previews on it).
    void Entered();

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent* event) override;

private:
    QString caption_;
    bool imageLeft_;
    QPixmap image_;
};
