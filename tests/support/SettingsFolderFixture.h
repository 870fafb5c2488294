#pragma once
// A first start's settings folder that the test fills with its own
// Settings.cfg and Buttons.cfg, emptied again after the test.

#include "config/ConfigStore.h"
#include "ui/ScreenContext.h"

#include "RecordingMessages.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <gtest/gtest.h>

class SettingsFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Tabrino";
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
    }
    void TearDown() override { QDir(folder).removeRecursively(); }
    void Write(const QString& name, const QByteArray& bytes) const {
        QFile f(folder + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Reads the folder as the store settles it, read-only or not.
    void LoadReadOnly(bool readOnly = true) { store.Load(TSettingsLocation{folder, QString(), readOnly}); }
    QByteArray Read(const QString& name) const {
        QFile f(folder + "/" + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString folder;
    RecordingMessages messages;
    TConfigStore store{messages};
    const TConfig& config = store.Config();
    TScreenContext screen;
};
