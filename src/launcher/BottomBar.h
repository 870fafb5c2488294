#pragma once
// The launcher's bottom bar: Add Button and Settings, the product's name
// and version, the update notice, and Cancel Move alone while a move runs.

#include <QWidget>

class IMessages;
class QLabel;
class QToolButton;
class TUpdateNotice;

class TBottomBar : public QWidget {
    Q_OBJECT
public:
    // Along the bottom of `window`; the update notice's warnings go to
    // messages.
    TBottomBar(QWidget* window, IMessages& messages);

    // Lays the bar out along the window's bottom for a dpi, `margin` from
    // its edges, with glyphs of that colour.
    void Position(int margin, int ppi, const QColor& glyphColor);
    // Move mode owns the bar: Cancel Move alone, or everything as usual.
    void ShowMoving(bool moving);

    TUpdateNotice& UpdateNotice() const { return *updateNotice_; }

Q_SIGNALS:
    void AddClicked();
    void SetupClicked();
    void CancelMoveClicked();
    void ProductDoubleClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* sbAdd_ = nullptr;
    QToolButton* sbSetup_ = nullptr;
    QToolButton* sbCancelMove_ = nullptr;
    QLabel* htmTabrino_ = nullptr;
    TUpdateNotice* updateNotice_ = nullptr;
};
