#pragma once
// The application search's grid contents: one row per listed entry, with
// the columns "AppIndex" (hidden by the view), "HasImage" and "Name".

#include "editor/AppList.h"

#include <QAbstractTableModel>

class TAppListModel : public QAbstractTableModel {
public:
    enum Column { colAppIndex, colHasImage, colName, ColumnCount };

    explicit TAppListModel(TAppList& apps, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Lists the given entries (indices into the list, in order), or all of
    // them. Sets each entry's Visible and Row.
    void ShowEntries(const std::vector<int>& entries);
    void ShowAll();

    // The entry index of a row, or -1.
    int AppIndex(int row) const;
    // The entry's icon or name changed.
    void AppChanged(int appIndex);

private:
    TAppList& apps_;
    std::vector<int> rows_;
};
