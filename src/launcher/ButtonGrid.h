#pragma once
// The launcher's buttons and group headers in the scroll box. Only those
// that show, and a cell's width and height around them, have widgets: the
// buttons' taken from a pool and bound to their button as the box scrolls,
// the headers' made as they come into view, so that a list of any length
// (and any number of groups) opens at once. What the grid shows of a button
// (its widget, icon and column) is kept by the button's list index.

#include "config/ButtonList.h"
#include "config/Images.h"
#include "layout/ButtonLayout.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPoint>
#include <QSize>
#include <memory>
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
    TButtonGrid(QScrollArea& box, QWidget& content, const TButtonList& buttons);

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
    // The cell and column of every button, in list order, from the top
    // down; binds the widgets to them.
    void SetPlaces(const std::vector<TButtonPlace>& places);
    // New cells for the buttons, their columns kept (move mode's scene).
    void SetPlaces(std::vector<QPoint> places);
    const std::vector<QPoint>& Places() const { return places_; }
    int ColIndex(size_t index) const { return index < columns_.size() ? columns_[index] : 0; }
    // The icon a button shows; null until it was fetched.
    QImage Image(size_t index) const { return index < icons_.size() ? icons_[index].PNGImage : QImage(); }
    // The widget bound to a button, or null while it has none.
    QToolButton* Widget(int index) const;
    // The button a widget of the grid is bound to, or -1.
    int IndexOf(const QObject* widget) const;
    // Reads the icons of the buttons as they come into view, all afresh;
    // null shows them without.
    void SetIconFetcher(std::unique_ptr<TButtonIconFetcher> fetcher);
    // Frees every widget, after the list changed; Refresh binds them anew.
    void Unbind();
    // Binds widgets to the buttons whose cells show, frees the others.
    void Refresh();
    // The button (list index) whose widget stays hidden, or -1: the one
    // being moved.
    void SetHidden(int index);

Q_SIGNALS:
    // A button's widget was clicked, entered, or asked for its menu at a
    // point of the screen.
    void Clicked(int index);
    void Entered(int index);
    void MenuRequested(int index, const QPoint& globalPos);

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
    const TButtonList& buttons_;
    std::vector<TSlot> slots_;
    std::vector<QPoint> places_;
    std::vector<int> columns_;
    std::vector<TButtonIcon> icons_;
    std::unique_ptr<TButtonIconFetcher> iconFetcher_;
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
