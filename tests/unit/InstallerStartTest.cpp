// What is handed to the desktop is checked once more, as it is at the click:
// a package changed after the download's check is never handed over.
#include "updates/InstallerStart.h"
#include "updates/UpdateManifest.h"

#include "ManifestText.h"
#include "ScopedEnv.h"
#include "TempDir.h"
#include "UpdateServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Name under which every case stores the package; KeptManifestName derives the manifest's file
// name from it, so the fixture and the cases find the same two files.
const QString kName = QStringLiteral("Tabrino114_5.deb");

// A package as the download leaves it: verified, with its manifest beside it.
struct Downloaded {
    // Every loop iteration builds a fresh fixture with its own temporary root and signing key, so
    // one case's change never carries over into the next.
    TempDir root;
    TestSigningKey key;
    // This initialiser relies on root being declared above it, because members are initialised in
    // declaration order.
    QString folder = root.file(QStringLiteral("updates"));
    // The content starts with the ar archive signature used by .deb packages and is padded with
    // filler; the cases compare against these exact bytes.
    QByteArray package = QByteArray("!<arch>\n") + QByteArray(4000, 'p');

    Downloaded() {
        // The folder is left readable and writable by its owner only, which is the state the "a
        // folder others may write" case breaks by widening it to 0777.
        QDir().mkdir(folder);
        ::chmod(QFile::encodeName(folder).constData(), 0700);
        // The package is written before its manifest is kept.
        Write(kName, package);
        // The manifest is built from the package bytes and signed with the fixture's key, so any
        // later change to those bytes no longer matches it.
        KeepManifest(ManifestText(QStringLiteral("1.1.4"), QStringLiteral("tabrino_1.1.4_amd64.deb"), package), key);
    }
    // Called with no argument it names the package; any other name resolves in the same private
    // folder.
    QString path(const QString& name = kName) const { return folder + QLatin1Char('/') + name; }
    void Write(const QString& name, const QByteArray& bytes) const {
        // Removing first makes the write create a new regular file instead of going through a link
        // or a pipe that an earlier step left under that name.
        QFile::remove(path(name));
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    // The signer is a parameter so one case can store a manifest signed by a key other than the
    // fixture's own.
    void KeepManifest(const QByteArray& text, const TestSigningKey& signer) const {
        // The manifest text is stored together with the signer's signature of it.
        Write(KeptManifestName(kName), KeptManifest(text, signer.sign(text)));
    }
};

// Each case changes one thing after the download's check and expects StartVerifiedInstaller to
// refuse it. Only the untouched package reaches the installer search, which fails here with
// NoInstaller.
TEST(InstallerStart, OnlyTheVerifiedPackageInItsPrivateFolderIsHandedOver) {
    TempDir noDesktop;
    // No package installer here: an intact package gets as far as the search for one.
    const ScopedEnv dirs("XDG_DATA_DIRS", QFile::encodeName(noDesktop.path()));
    // Declared outside the case table because one lambda captures it by reference.
    TestSigningKey otherKey;
    struct Case {
        const char* what;
        std::function<void(Downloaded&)> change;
        TInstallerStart expected;
    } cases[] = {
        {"intact", [](Downloaded&) {}, TInstallerStart::NoInstaller},
        {"truncated after the check",
         [](Downloaded& d) { ASSERT_EQ(::truncate(QFile::encodeName(d.path()).constData(), 100), 0); },
         TInstallerStart::Failed},
        {"swapped for another of the same length",
         [](Downloaded& d) { d.Write(kName, QByteArray(d.package.size(), 'x')); }, TInstallerStart::Failed},
        {"a link to a verified copy elsewhere",
         [](Downloaded& d) {
             // The copy has the verified bytes; only the package's place in the folder becomes a
             // symbolic link to it.
             d.root.write(QStringLiteral("copy.deb"), d.package);
             QFile::remove(d.path());
             ASSERT_TRUE(QFile::link(d.root.file(QStringLiteral("copy.deb")), d.path()));
         },
         TInstallerStart::Failed},
        {"a pipe as its manifest",
         [](Downloaded& d) {
             // A FIFO takes the manifest's place; opening one to read can wait for a writer, and
             // the time limit below catches that.
             QFile::remove(d.path(KeptManifestName(kName)));
             ASSERT_EQ(::mkfifo(QFile::encodeName(d.path(KeptManifestName(kName))).constData(), 0600), 0);
         },
         TInstallerStart::Failed},
        {"a manifest signed by another key",
         [&otherKey](Downloaded& d) {
             // The text is the same as the fixture's manifest; only the key that signs it differs.
             d.KeepManifest(ManifestText(QStringLiteral("1.1.4"), QStringLiteral("tabrino_1.1.4_amd64.deb"), d.package),
                            otherKey);
         },
         TInstallerStart::Failed},
        {"the manifest of another version",
         [](Downloaded& d) {
             // The text is signed with the right key but names another version and file, while
             // keeping the same package bytes.
             d.KeepManifest(ManifestText(QStringLiteral("1.1.5"), QStringLiteral("tabrino_1.1.5_amd64.deb"), d.package),
                            d.key);
         },
         TInstallerStart::Failed},
        {"a folder others may write",
         [](Downloaded& d) { ::chmod(QFile::encodeName(d.folder).constData(), 0777); }, TInstallerStart::Failed},
    };
    for (const Case& c : cases) {
        Downloaded downloaded;
        c.change(downloaded);
        QElapsedTimer timer;
        timer.start();
        // Every case passes an empty second argument and the fixture's public key.
        EXPECT_EQ(StartVerifiedInstaller(downloaded.path(), QString(), downloaded.key.publicKeyBase64()), c.expected)
            << c.what;
        // A check that waited, for example on the pipe, would exceed this 5000 ms limit.
        EXPECT_LT(timer.elapsed(), 5000) << c.what << ": nothing holds the check";
    }
}

}  // namespace
