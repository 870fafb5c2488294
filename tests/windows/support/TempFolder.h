#pragma once
// A fresh folder under the temporary folder for one test, removed with it.

#include <filesystem>
#include <string>

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder, without a trailing backslash.
    const std::wstring& path() const { return path_; }
    // The path of a name inside the folder.
    std::wstring file(const std::wstring& name) const { return path_ + L"\\" + name; }
    void write(const std::wstring& name, const std::string& bytes = {}) const;
    void makeFolder(const std::wstring& name) const;
    bool exists(const std::wstring& name) const;

private:
    std::wstring path_;
};
