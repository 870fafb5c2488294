#pragma once
// The launcher's buttons in the scroll box. Only the cells that show, and a
// cell's width and height around them, have widgets: taken from a pool and
// bound to their button as the box scrolls, so that a list of any length
// opens at once. A button's record points to its widget (Button) while it
// has one, else to nothing.

#include "config/ButtonList.h"

#include <QFont>
#include <QObject>
#include <QPoint>
#include <QSize>
#include <functional>
#include <vector>

class QScrollArea;
class QToolButton;
class QWidget;
class TLauncherButton;

class TButtonGrid : public QObject {
    Q_OBJECT
public:
    // box and content: the scroll box and what it scrolls; buttons: the
    // records, in list order.
    TButtonGrid(QScrollArea& box, QWidget& content, TButtonList& buttons);

    // Drops every widget; later ones are made with this font and image side.
    void Restyle(const QFont& font, bool imageLeft, const QSize& cell);
    // The cell of every button, in list order, from the top down; binds the
    // widgets to them.
    void SetPlaces(std::vector<QPoint> places);
    const std::vector<QPoint>& Places() const { return places_; }
    // Frees every widget, after the list changed; Refresh binds them anew.
    void Unbind();
    // Binds widgets to the buttons whose cells show, frees the others.
    void Refresh();
    // The button (list index) whose widget stays hidden, or -1: the one
    // being moved.
    void SetHidden(int index);

    // Called before a button gets a widget, to fetch its icon.
    std::function<void(size_t index)> Preparing;

Q_SIGNALS:
    void Clicked(QToolButton* button);
    void Entered(QToolButton* button);
    void MenuRequested(QToolButton* button, const QPoint& pos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TSlot {
        TLauncherButton* Widget = nullptr;
        int Index = -1;  // the bound button, or -1: free
    };
    void Release(TSlot& slot);
    void Bind(TSlot& slot, size_t index);
    TSlot& FreeSlot();

    QScrollArea& box_;
    QWidget& content_;
    TButtonList& buttons_;
    std::vector<TSlot> slots_;
    std::vector<QPoint> places_;
    QFont font_;
    bool imageLeft_ = false;
    QSize cell_;
    int hidden_ = -1;
};
