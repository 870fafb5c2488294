/*
 * Presents a filtered view of the shared TAppList as a three-column table. rows_ maps each grid
 * row to an entry index, and ShowEntries rebuilds that map while writing each entry's Visible and
 * Row back into the list. AppChanged uses those back-links to repaint one row without searching
 * rows_. data reads through AppIndex, so a row whose entry has left the list yields no data.
 */
#include "editor/AppListModel.h"

#include <numeric>

TAppListModel::TAppListModel(TAppList& apps, QObject* parent) : QAbstractTableModel(parent), apps_(apps) {}

int TAppListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int TAppListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant TAppListModel::data(const QModelIndex& index, int role) const {
    // A row whose stored index is now past the end of a shrunken list gives -1, and so an empty
    // value.
    const int app = index.isValid() ? AppIndex(index.row()) : -1;
    if (app < 0) return {};
    switch (index.column()) {
    case colAppIndex:
        if (role == Qt::DisplayRole) return QString::number(app);
        break;
    case colHasImage:
        if (role == Qt::DecorationRole && !apps_[app].Image.isNull()) return apps_[app].Image;
        break;
    case colName:
        // The two leading spaces exist only in the shown text; AppName itself stays unpadded for
        // searching.
        if (role == Qt::DisplayRole) return QStringLiteral("  ") + apps_[app].AppName;
        if (role == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignVCenter);
        break;
    }
    return {};
}

QVariant TAppListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
    case colAppIndex: return QStringLiteral("AppIndex");
    case colHasImage: return QStringLiteral("HasImage");
    case colName: return QStringLiteral("Name");
    }
    return {};
}

void TAppListModel::ShowEntries(const std::vector<int>& entries) {
    beginResetModel();
    // Every entry is hidden first, so any index missing from `entries` ends with Visible false.
    // Out-of-range indices are skipped. A duplicate index is listed twice, and its Row points at
    // the later row.
    for (TApp& app : apps_) app.Visible = false;
    rows_.clear();
    for (const int i : entries) {
        if (i < 0 || i >= int(apps_.size())) continue;
        apps_[i].Visible = true;
        apps_[i].Row = int(rows_.size());
        rows_.push_back(i);
    }
    endResetModel();
}

void TAppListModel::ShowAll() {
    std::vector<int> all(apps_.size());
    std::iota(all.begin(), all.end(), 0);
    ShowEntries(all);
}

int TAppListModel::AppIndex(int row) const {
    if (row < 0 || row >= int(rows_.size()) || rows_[row] >= int(apps_.size())) return -1;
    return rows_[row];
}

void TAppListModel::AppChanged(int appIndex) {
    if (appIndex < 0 || appIndex >= int(apps_.size()) || !apps_[appIndex].Visible) return;
    const int row = apps_[appIndex].Row;
    // Row is trusted only while rows_ still points back at this entry; otherwise nothing is
    // signalled.
    if (row < 0 || row >= int(rows_.size()) || rows_[row] != appIndex) return;
    Q_EMIT dataChanged(index(row, 0), index(row, ColumnCount - 1));
}
