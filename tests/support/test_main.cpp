// Every test process gets its own home, configuration, data, runtime and
// temporary folders, so that no test touches the real user's files.
#include <QGuiApplication>
#ifdef TABRINO_TEST_WIDGETS
#include <QApplication>
#endif
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstdlib>

int main(int argc, char** argv) {
    QTemporaryDir root(QDir::tempPath() + "/tabrino-test-XXXXXX");
    if (!root.isValid()) return 2;
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR", "TMPDIR"}) {
        const QString dir = root.filePath(QString::fromLatin1(name).toLower());
        QDir().mkpath(dir);
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        setenv(name, QFile::encodeName(dir).constData(), 1);
    }
    // Icons and images need the GUI application; widget tests need widgets.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef TABRINO_TEST_WIDGETS
    QApplication app(argc, argv);
#else
    QGuiApplication app(argc, argv);
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
