#pragma once
// What a drag brings to the launcher, read as the buttons it would add:
// local files, folders, shortcuts and programs from a file manager, web
// addresses from a browser.

#include "config/ButtonList.h"

#include <QString>
#include <vector>

class QMimeData;

// One button to add, as the Edit Button dialog's pickers would fill it in.
struct TDropItem {
    TOpenType Kind = otFile;
    QString Location;
    QString Caption;
    bool operator==(const TDropItem&) const = default;
};

// The buttons the data stands for, in its order; empty when any part of it
// cannot be added: text other than web addresses, an address of another
// kind, a file on another host, a path that is missing or unreadable.
std::vector<TDropItem> ReadDropItems(const QMimeData& data);

// The kind of a local path: a folder; an application for the system's
// shortcut files and for programs; a file for anything else.
TOpenType KindOfPath(const QString& path);
