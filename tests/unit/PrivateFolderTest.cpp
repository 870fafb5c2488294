// The download folder against another user of the computer (as a second
// user through setpriv where the test runs as root), and against the
// conditions such a user could make, made here by the test itself.
#include "updates/PrivateFolder.h"

#include "TempDir.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t kOtherUser = 65534;  // nobody

// A folder like /tmp: every user may make entries in it, but only remove their own.
class SharedFolder {
public:
    SharedFolder() : dir_(QStringLiteral("/tmp/tabrino-shared-XXXXXX")) {
        ::chmod(QFile::encodeName(dir_.path()).constData(), 01777);
    }
    QString file(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

// Runs a command as the other user; false when that cannot be done here.
bool AsOtherUser(const QStringList& command) {
    if (geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty()) return false;
    QStringList args{QStringLiteral("--reuid=%1").arg(kOtherUser), QStringLiteral("--regid=%1").arg(kOtherUser),
                     QStringLiteral("--clear-groups"), QStringLiteral("--")};
    args += command;
    QProcess process;
    process.start(QStringLiteral("setpriv"), args);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

mode_t ModeOf(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode : 0;
}

// The user's own files that a hostile folder points at.
struct UsersFiles {
    TempDir home;
    UsersFiles() { home.write(QStringLiteral("important.txt"), "the user's words"); }
    QString important() const { return home.file(QStringLiteral("important.txt")); }
    bool untouched() const {
        return QDir(home.path()).entryList(QDir::Files) == QStringList{QStringLiteral("important.txt")} &&
               home.read(QStringLiteral("important.txt")) == "the user's words";
    }
};

TEST(PrivateFolder, AMissingFolderIsMadeForThisUserAloneAndItsFilesAreNew) {
    TempDir root;
    const QString path = root.file(QStringLiteral("cache/Tabrino/updates"));
    TPrivateFolder folder;
    ASSERT_TRUE(folder.Open(path, false));
    EXPECT_EQ(folder.Path(), path);
    EXPECT_EQ(ModeOf(path) & 07777, 0700u);
    EXPECT_EQ(ModeOf(root.file(QStringLiteral("cache/Tabrino"))) & 07777, 0700u);

    TPrivateFile file = folder.Create(QStringLiteral("Tabrino114_1.deb"));
    ASSERT_TRUE(file.IsOpen());
    ASSERT_TRUE(file.Write("abc", 3));
    EXPECT_EQ(file.Size(), 3);
    EXPECT_EQ(ModeOf(folder.FilePath(QStringLiteral("Tabrino114_1.deb"))) & 0777, 0600u);
    // An existing name is never opened for writing again.
    EXPECT_FALSE(folder.Create(QStringLiteral("Tabrino114_1.deb")).IsOpen());
    for (const char* bad : {"", ".", "..", "../x", "a/b"}) EXPECT_FALSE(folder.Create(QString::fromLatin1(bad)).IsOpen()) << bad;
    EXPECT_TRUE(folder.Replace(QStringLiteral("state"), "one"));
    EXPECT_TRUE(folder.Replace(QStringLiteral("state"), "two"));
    QByteArray text;
    EXPECT_TRUE(folder.OpenForReading(QStringLiteral("state")).ReadAll(100, text));
    EXPECT_EQ(text, "two");
    QStringList names = folder.Names();
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Tabrino114_1.deb"), QStringLiteral("state")}));
    EXPECT_TRUE(folder.Remove(QStringLiteral("state")));
    EXPECT_FALSE(QFile::exists(folder.FilePath(QStringLiteral("state"))));
}

// Folders that are not this user's alone are never used; in their place a
// new private folder beside them, and what they hold stays as it was.
TEST(PrivateFolder, AFolderThatIsNotPrivateIsNeverUsed) {
    UsersFiles user;
    TempDir root;
    const QString linked = root.file(QStringLiteral("linked"));
    ASSERT_TRUE(QFile::link(user.home.path(), linked));
    const QString open = root.file(QStringLiteral("group-writable"));
    ASSERT_TRUE(QDir().mkdir(open));
    ::chmod(QFile::encodeName(open).constData(), 0770);
    const QString everyone = root.file(QStringLiteral("world-writable"));
    ASSERT_TRUE(QDir().mkdir(everyone));
    ::chmod(QFile::encodeName(everyone).constData(), 0777);

    for (const QString& path : {linked, open, everyone}) {
        TPrivateFolder refused;
        EXPECT_FALSE(refused.Open(path, false)) << path.toStdString();
        TPrivateFolder beside;
        ASSERT_TRUE(beside.Open(path, true)) << path.toStdString();
        EXPECT_TRUE(beside.Path().startsWith(path + QLatin1Char('-'))) << beside.Path().toStdString();
        EXPECT_EQ(ModeOf(beside.Path()) & 07777, 0700u);
        // A clean-up of the folder in use cannot reach the user's files.
        EXPECT_TRUE(beside.Names().isEmpty());
    }
    EXPECT_TRUE(user.untouched());
    EXPECT_EQ(ModeOf(everyone) & 07777, 0777u);
}

TEST(PrivateFolder, AFolderOfAnotherUserIsNeverUsed) {
    SharedFolder shared;
    const QString path = shared.file(QStringLiteral("Tabrino"));
    if (!AsOtherUser({QStringLiteral("mkdir"), QStringLiteral("-m"), QStringLiteral("0755"), path}))
        GTEST_SKIP() << "needs root and setpriv to act as a second user";
    ASSERT_TRUE(AsOtherUser({QStringLiteral("sh"), QStringLiteral("-c"),
                             QStringLiteral("echo planted > '%1/Tabrino113_9.deb'").arg(path)}));
    TPrivateFolder refused;
    EXPECT_FALSE(refused.Open(path, false));
    TPrivateFolder beside;
    ASSERT_TRUE(beside.Open(path, true));
    EXPECT_NE(beside.Path(), path);
    EXPECT_TRUE(beside.Names().isEmpty()) << "the planted package is not seen";
    EXPECT_TRUE(QFile::exists(path + QStringLiteral("/Tabrino113_9.deb"))) << "nor removed";
}

// Names inside the folder that are not regular files: nothing is written
// or read through them, and a removal takes the entry, never its target.
TEST(PrivateFolder, LinksPipesAndFoldersInsideAreNeverFollowed) {
    UsersFiles user;
    TempDir root;
    TPrivateFolder folder;
    ASSERT_TRUE(folder.Open(root.file(QStringLiteral("updates")), false));
    ASSERT_TRUE(QFile::link(user.important(), folder.FilePath(QStringLiteral("Tabrino114_1.deb"))));
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.FilePath(QStringLiteral("Tabrino114_1.deb.manifest"))).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkdir(folder.FilePath(QStringLiteral("Tabrino114_2.deb"))));

    EXPECT_FALSE(folder.Create(QStringLiteral("Tabrino114_1.deb")).IsOpen());
    EXPECT_FALSE(folder.OpenForReading(QStringLiteral("Tabrino114_1.deb")).IsOpen());
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(folder.OpenForReading(QStringLiteral("Tabrino114_1.deb.manifest")).IsOpen());
    EXPECT_LT(timer.elapsed(), 5000) << "a pipe does not hold the reader";
    EXPECT_FALSE(folder.OpenForReading(QStringLiteral("Tabrino114_2.deb")).IsOpen());
    EXPECT_TRUE(folder.Names().isEmpty());
    for (const char* name : {"Tabrino114_1.deb", "Tabrino114_1.deb.manifest", "Tabrino114_2.deb"})
        EXPECT_FALSE(folder.Remove(QString::fromLatin1(name))) << name;
    EXPECT_TRUE(user.untouched());
}

TEST(PrivateFolder, ReadingSeesTheFileAsItIsNowThroughItsHandle) {
    TempDir root;
    TPrivateFolder folder;
    ASSERT_TRUE(folder.Open(root.file(QStringLiteral("updates")), false));
    {
        TPrivateFile file = folder.Create(QStringLiteral("a"));
        ASSERT_TRUE(file.Write("0123456789", 10));
    }
    const TPrivateFile file = folder.OpenForReading(QStringLiteral("a"));
    const QByteArray whole = file.Sha256();
    EXPECT_EQ(whole.size(), 32);
    // Truncated while open: read through the handle, never through a mapping.
    ASSERT_EQ(::truncate(QFile::encodeName(folder.FilePath(QStringLiteral("a"))).constData(), 4), 0);
    EXPECT_EQ(file.Size(), 4);
    EXPECT_NE(file.Sha256(), whole);
    QByteArray bytes;
    EXPECT_FALSE(file.ReadAll(3, bytes));
    EXPECT_TRUE(file.ReadAll(4, bytes));
    EXPECT_EQ(bytes, "0123");
}

}  // namespace
