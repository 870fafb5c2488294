#include "editor/AppList.h"

#include "config/TextHelpers.h"
#include "editor/PickerText.h"
#include "platform/shortcuts.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

QString Q(const platform::Text& text) { return QString::fromStdU16String(text); }

// Compared in lower case.
const QStringList kExecutableExtensions{
    QStringLiteral("exe"), QStringLiteral("com"), QStringLiteral("bat"), QStringLiteral("cmd"),
    QStringLiteral("vbs"), QStringLiteral("vbe"), QStringLiteral("js"),  QStringLiteral("jse"),
    QStringLiteral("wsf"), QStringLiteral("wsh"), QStringLiteral("msc")};

const QString kUninstall = QStringLiteral("Uninstall ");

char16_t AsciiUpper(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; }

}  // namespace

QStringList DefaultAppFolders() {
    QStringList folders;
    for (const platform::Text& folder : platform::GetApplicationFolders()) folders << Q(folder);
    return folders;
}

bool IsExecutableTarget(const QString& path) {
    return kExecutableExtensions.contains(AsciiLower(ExtensionOfCommand(path))) ||
           platform::HasExecutePermission(path.toStdU16String());
}

QStringList ShortcutFiles(const QString& folder) {
    if (folder.isEmpty()) return {};  // QDir would read the working folder
    // Qt takes a Windows shortcut for a symbolic link and leaves out those
    // it thinks broken unless system entries are asked for. Of those, only
    // files and links are wanted: reading a pipe would never end.
    const QDir dir(folder);
    QStringList files;
    for (const QFileInfo& info : dir.entryInfoList({Q(platform::ShortcutFilePattern())},
                                                   QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        if (info.isFile() || info.isSymLink()) files << info.fileName();
    return files;
}

TAppScanner::TAppScanner(TAppList& apps, TStopRequest stop)
    : apps_(apps), stop_(std::move(stop)), resolver_(std::make_unique<platform::ShortcutResolver>()) {
    for (int i = 0; i < int(apps_.size()); ++i) {
        names_.insert(apps_[i].AppName, i);
        links_.insert(apps_[i].LinkFilename);
    }
}

TAppScanner::~TAppScanner() = default;

int TAppScanner::FindApp(const QString& name) const { return names_.value(name, -1); }

void TAppScanner::ScanShortcutFolder(const QString& folder) {
    const QDir dir(folder);
    for (const QString& file : ShortcutFiles(folder)) {
        if (Stopped()) return;
        const QString link = QDir::toNativeSeparators(dir.filePath(file));
        // Listed by an earlier scan: its name is taken already, and reading
        // it again would make a re-scan cost as much as the first.
        if (links_.contains(link)) continue;
        // The Edit Button dialog would refuse the choice.
        if (!CanStoreLocation(link, otApp)) continue;
        const platform::ShortcutEntry entry = platform::ReadShortcutEntry(link.toStdU16String());
        // Shown on one row and taken as the button text, as a drop takes it.
        const QString name = OneLineText(Q(entry.Name));
        if (!entry.Listed || name.isEmpty()) continue;
        if (name.startsWith(kUninstall)) continue;
        if (FindApp(name) >= 0) continue;
        const QString target = Q(resolver_->GetShortcutTarget(link.toStdU16String()));
        if (target.isEmpty() || !QFileInfo(target).isFile() || !IsExecutableTarget(target)) continue;
        TApp app;
        app.AppName = name;
        app.AppFilename = target;
        app.LinkFilename = link;
        names_.insert(name, int(apps_.size()));
        links_.insert(link);
        apps_.push_back(std::move(app));
    }
}

void BuildAppList(TAppList& apps, const QStringList& folders, const TStopRequest& stop) {
    {
        TAppScanner scanner(apps, stop);
        for (const QString& folder : folders) scanner.ScanShortcutFolder(folder);
        // One level of subfolders only; a link back to a folder above is
        // scanned once like any other subfolder and cannot recurse.
        for (const QString& folder : folders) {
            if (folder.isEmpty()) continue;
            const QDir dir(folder);
            // Listed as ".." before the subfolders.
            if (platform::ShortcutsAboveApplicationFolders())
                scanner.ScanShortcutFolder(QDir::cleanPath(dir.filePath(QStringLiteral(".."))));
            for (const QString& sub : dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name))
                scanner.ScanShortcutFolder(dir.filePath(sub));
        }
    }
    SortApps(apps);
}

bool AppNameLess(const QString& a, const QString& b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = AsciiUpper(a.at(i).unicode());
        const char16_t y = AsciiUpper(b.at(i).unicode());
        if (x != y) return x < y;
    }
    return a.size() < b.size();
}

void SortApps(TAppList& apps) {
    std::stable_sort(apps.begin(), apps.end(),
                     [](const TApp& a, const TApp& b) { return AppNameLess(a.AppName, b.AppName); });
}

QString AsciiLower(const QString& text) {
    QString lower = text;
    for (QChar& c : lower)
        if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + 32);
    return lower;
}

bool IsBlankSearch(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= u' '; });
}

bool AppMatches(const QString& appName, const QString& lowerSearch) {
    return AsciiLower(appName).contains(lowerSearch);
}

std::vector<int> FilterApps(const TAppList& apps, const QString& search) {
    std::vector<int> rows;
    rows.reserve(apps.size());
    const bool all = IsBlankSearch(search);
    const QString lower = AsciiLower(search);
    for (int i = 0; i < int(apps.size()); ++i)
        if (all || AppMatches(apps[i].AppName, lower)) rows.push_back(i);
    return rows;
}
