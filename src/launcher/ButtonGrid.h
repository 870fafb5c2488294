#pragma once
// The launcher's buttons and group headers in the scroll box. Only those
// that show, and a cell's width and height around them, have widgets: the
// buttons' taken from a pool and bound to their button as the box scrolls,
// the headers' made as they come into view, so that a list of any length
// (and any number of groups) opens at once. A button's record points to its
// widget (Button) while it has one, else to nothing.

#include "config/ButtonList.h"
#include "layout/ButtonLayout.h"

#include <QColor>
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
class TfraGroupHeader;

class TButtonGrid : public QObject {
    Q_OBJECT
public:
    // box and content: the scroll box and what it scrolls; buttons: the
    // records, in list order.
    TButtonGrid(QScrollArea& box, QWidget& content, TButtonList& buttons);

    // Drops every widget; later ones are made in this look. headerHeight:
    // the height of a header label in headerFont.
    void Restyle(const QFont& font, bool imageLeft, const QSize& cell, const QFont& headerFont,
                 const QColor& ruleColor, int headerHeight);
    // The headers, from the top down, as wide as the grid. Header widgets
    // that stay with their group are kept (move mode moves them).
    void SetHeaders(std::vector<THeaderPlace> headers, int width);
    const std::vector<THeaderPlace>& Headers() const { return headers_; }
    int HeaderWidth() const { return headerWidth_; }
    int HeaderHeight() const { return headerHeight_; }
    // The widget of a group's header while it has one, or nullptr.
    TfraGroupHeader* HeaderWidget(const QString& group) const;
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
    void RefreshHeaders(const QRect& area);
    // Gives the hover look to the widget under the pointer alone.
    void MarkPointer();

    QScrollArea& box_;
    QWidget& content_;
    TButtonList& buttons_;
    std::vector<TSlot> slots_;
    std::vector<QPoint> places_;
    QFont font_;
    bool imageLeft_ = false;
    QSize cell_;
    int hidden_ = -1;

    std::vector<THeaderPlace> headers_;
    std::vector<QPoint> headerTops_;  // their places, for CellsInArea
    std::vector<std::pair<size_t, TfraGroupHeader*>> headerWidgets_;  // header index, widget
    QFont headerFont_;
    QColor ruleColor_;
    int headerWidth_ = 0;
    int headerHeight_ = 0;
};
