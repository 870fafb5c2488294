#pragma once
// What a drag brings to the launcher, read as the buttons it would add:
// local files, folders, shortcuts and programs from a file manager, web
// addresses from a browser.

#include "config/ButtonList.h"

#include <QMimeData>
#include <QString>
#include <memory>
#include <vector>

// One button to add, as the Edit Button dialog's pickers would fill it in.
struct TDropItem {
    TOpenType Kind = otFile;
    QString Location;
    QString Caption;
    bool operator==(const TDropItem&) const = default;
};

// How much of the dropped files is read.
enum class TDropReading {
    // Opens no file: for a drag still over the window. Only the names and
    // the file system's records count; a shortcut file is taken to be a good
    // one, and a file with execute permission to be a program. Captions that
    // need a file's content are empty.
    NamesOnly,
    // Reads shortcut files and the start of programs: for the drop.
    Contents,
};

// The buttons the data stands for, in its order; empty when any part of it
// cannot be added: text other than web addresses, an address of another
// kind, a file on another host, a path that is missing, unreadable or
// neither a regular file nor a folder, a desktop entry that starts nothing,
// a location that the Edit Button dialog could not store.
std::vector<TDropItem> ReadDropItems(const QMimeData& data, TDropReading reading = TDropReading::Contents);

// What the readers use of a drag's data, kept for the drop: by then some
// systems no longer hand the data out.
std::unique_ptr<QMimeData> CopyDropData(const QMimeData& data);
