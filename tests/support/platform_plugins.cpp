// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// Prints, one a line, the names of the window-system platforms Qt can load
// here: the keys in the metadata of every platform plugin in the folders Qt
// searches for plugins (QCoreApplication::libraryPaths()). A check that needs
// one ("wayland", "xcb") asks this instead of guessing the plugin's file name,
// which differs between Qt releases and packagings.
#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>

#include <cstdio>

int main(int argc, char **argv)
{
    const QCoreApplication app(argc, argv);
    for (const QString &path : QCoreApplication::libraryPaths()) {
        const QDir platforms(path + QStringLiteral("/platforms"));
        for (const QString &file : platforms.entryList(QDir::Files)) {
            // The metadata is read from the file; the plugin is not loaded.
            const QJsonObject metaData = QPluginLoader(platforms.filePath(file)).metaData();
            const QJsonArray keys
                = metaData.value(QStringLiteral("MetaData")).toObject().value(QStringLiteral("Keys")).toArray();
            for (const QJsonValue &key : keys)
                std::printf("%s\n", qPrintable(key.toString()));
        }
    }
    return 0;
}
