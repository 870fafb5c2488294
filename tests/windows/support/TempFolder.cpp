/*
 * Creates a uniquely named folder under the system temporary folder for one test and deletes it,
 * with everything inside, on destruction; write, makeFolder and exists take names relative to it
 * through file().
 */
#include "TempFolder.h"

#include <windows.h>

#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    static unsigned counter = 0;
    const fs::path base = fs::temp_directory_path();
    for (;;) {
        const fs::path candidate = base / (L"tabrino-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                                           std::to_wstring(GetTickCount()) + L"-" + std::to_wstring(++counter));
        // create_directory returns false when the name is taken, so the loop tries the next
        // counter value; the static counter keeps folders made within one tick apart.
        if (fs::create_directory(candidate)) {
            path_ = candidate.wstring();
            break;
        }
    }
}

TempFolder::~TempFolder() {
    // Read-only entries would stop the removal.
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(path_, ec))
        SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    fs::remove_all(path_, ec);
}

void TempFolder::write(const std::wstring& name, const std::string& bytes) const {
    std::ofstream out(fs::path(file(name)), std::ios::binary);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write a test file");
}

void TempFolder::makeFolder(const std::wstring& name) const { fs::create_directories(fs::path(file(name))); }

bool TempFolder::exists(const std::wstring& name) const { return GetFileAttributesW(file(name).c_str()) != INVALID_FILE_ATTRIBUTES; }
