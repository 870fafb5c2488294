/*
 * Checks that DecipherText turns each stored text back into the plain value the build enciphered,
 * that empty input and cipher errors reach the caller, and that several threads can decipher at
 * once. Each test compares DecipherText's output with the build's plain settings.
 */
#include "cipher/DecipherText.h"
#include "cipher/StoredTexts.h"
#include "cipher/Twofish.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

// The build passes the plain values it enciphered (tests/CMakeLists.txt).
TEST(DecipherText, StoredTextsGiveBackTheBuildSettings) {
    EXPECT_EQ(DecipherText(StoredVersionUrl()), QStringLiteral(TABRINO_TEST_VERSION_URL));
    EXPECT_EQ(DecipherText(StoredDownloadUrl()), QStringLiteral(TABRINO_TEST_DOWNLOAD_URL));
    EXPECT_EQ(DecipherText(StoredParamsKey()), QStringLiteral(TABRINO_TEST_PARAMS_KEY));
    // The stored bytes must differ from the plain setting, so a pass cannot come from texts stored
    // unenciphered.
    EXPECT_NE(StoredVersionUrl(), QByteArray(TABRINO_TEST_VERSION_URL));
}

// An empty text gives an empty QString without calling the cipher; a too-short one must throw
// EInputError out of DecipherText.
TEST(DecipherText, EmptyGivesEmptyAndErrorsReachTheCaller) {
    EXPECT_EQ(DecipherText(""), QString());
    try {
        DecipherText("AAAA");
        ADD_FAILURE() << "deciphered a 3-byte text";
    } catch (const EInputError& e) {
        EXPECT_STREQ(e.what(), "Twofish: Input not valid - too short");
    }
}

// The version checker, the download thread and the main window decipher at
// the same time.
TEST(DecipherText, SeveralThreadsAtOnce) {
    const QByteArray stored[] = {StoredVersionUrl(), StoredDownloadUrl(), StoredParamsKey()};
    const QString plain[] = {TABRINO_TEST_VERSION_URL, TABRINO_TEST_DOWNLOAD_URL, TABRINO_TEST_PARAMS_KEY};
    // Atomic because all eight threads count mismatches at once; it is read only after every join.
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 300; ++i) {
                // Rotating by thread and step makes each thread decipher all three texts, 100
                // times each, starting at a different one; for example t=1, i=0 picks the download
                // address.
                const int which = (t + i) % 3;
                if (DecipherText(stored[which]) != plain[which]) ++wrong;
            }
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(wrong.load(), 0);
}
