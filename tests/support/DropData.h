#pragma once
// What a file manager puts into a drag of local files: their addresses, and
// the paths as text.

#include <QMimeData>
#include <QStringList>
#include <QUrl>

#include <memory>

inline std::unique_ptr<QMimeData> FileManagerData(const QStringList& paths) {
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
    data->setUrls(urls);
    data->setText(paths.join('\n'));
    return data;
}
