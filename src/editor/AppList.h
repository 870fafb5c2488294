#pragma once
// The installed applications that the application search offers: finding
// them in the application folders, their order, and the search's matching.

#include <QHash>
#include <QImage>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace platform {
class ShortcutResolver;
}

// One found application.
struct TApp {
    QString AppName;       // the name shown and searched
    QString AppFilename;   // the program the shortcut starts
    QString LinkFilename;  // the shortcut file: what a button stores
    QImage Image;          // the icon; null until loaded
    bool Visible = true;
    int Row = 0;
};
using TAppList = std::vector<TApp>;

// Asked between shortcuts; true ends the scan early, with what it has.
using TStopRequest = std::function<bool()>;

// The folders scanned by default, all users' first, then the user's.
QStringList DefaultAppFolders();

// A program or script: a file with one of the executable extensions, or on
// Linux a regular file with execute permission.
bool IsExecutableTarget(const QString& path);

// The shortcut files directly in a folder, by name. Shortcuts whose target
// is missing are listed too: only the resolver decides about targets.
QStringList ShortcutFiles(const QString& folder);

// Adds the applications of one folder after another to the list. The first
// shortcut of a name wins, also over entries listed by an earlier scan.
class TAppScanner {
public:
    TAppScanner(TAppList& apps, TStopRequest stop = {});
    ~TAppScanner();
    TAppScanner(const TAppScanner&) = delete;
    TAppScanner& operator=(const TAppScanner&) = delete;

    // The shortcuts directly in the folder; a missing or unreadable folder
    // gives none.
    void ScanShortcutFolder(const QString& folder);
    // The index of the entry of that name (exact case), or -1.
    int FindApp(const QString& name) const;

private:
    bool Stopped() const { return stop_ && stop_(); }

    TAppList& apps_;
    TStopRequest stop_;
    std::unique_ptr<platform::ShortcutResolver> resolver_;
    QHash<QString, int> names_;
    QSet<QString> links_;  // shortcut files already listed
};

// Scans the folders, then the subfolders one level below them (folders in
// the given order), keeping what the list held, and sorts it by name.
void BuildAppList(TAppList& apps, const QStringList& folders, const TStopRequest& stop = {});

// The list's order: ASCII letters without case, other characters by code,
// a prefix before the longer name.
bool AppNameLess(const QString& a, const QString& b);
// Sorts by AppName; entries of equal names keep their order.
void SortApps(TAppList& apps);

// Lower case for the ASCII letters only.
QString AsciiLower(const QString& text);
// True when nothing but blanks and control characters is left to search.
bool IsBlankSearch(const QString& text);
// Whether a name contains the search text (already ASCII lower-cased).
bool AppMatches(const QString& appName, const QString& lowerSearch);

// The entries that a search leaves listed, in list order: all of them for
// a blank search.
std::vector<int> FilterApps(const TAppList& apps, const QString& search);
