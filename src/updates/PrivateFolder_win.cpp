/*
 * Windows side of the private folder. A folder counts as private when it is not a reparse point,
 * is owned by the token's user or default owner, and its DACL lets no other account add, delete or
 * re-own entries. The folder is made with a protected DACL for the user and LocalSystem, and held
 * open without delete sharing. Files are addressed by full paths built from path_, opened with
 * read-only sharing, and checked for type on the opened handle.
 */
#include "updates/PrivateFolder.h"

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Casts between the stored intptr_t and the HANDLE it holds.
HANDLE H(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }
std::intptr_t Handle(HANDLE handle) { return reinterpret_cast<std::intptr_t>(handle); }
std::wstring Wide(const QString& text) { return text.toStdWString(); }

// Rejects separators, ':' for drives and streams, wildcards and control characters below 32: "a:b"
// and "x\y" are refused.
bool IsPlainName(const QString& name) {
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
    for (const QChar c : name)
        if (c.unicode() < 32 || forbidden.contains(c)) return false;
    return true;
}

// The token's user and the owner it gives new objects (the Administrators
// group for an elevated administrator).
struct TTokenSids {
    // Raw SID bytes copied out of the token buffers, so they stay valid after those buffers are
    // freed.
    std::vector<BYTE> user, owner;
};

bool TokenSids(TTokenSids& sids) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
    // The first call with no buffer only reports the needed size; a size of 0 means the query
    // failed.
    const auto query = [token](TOKEN_INFORMATION_CLASS kind, std::vector<BYTE>& out) {
        DWORD size = 0;
        GetTokenInformation(token, kind, nullptr, 0, &size);
        out.resize(size);
        return size > 0 && GetTokenInformation(token, kind, out.data(), size, &size);
    };
    std::vector<BYTE> user, owner;
    const bool ok = query(TokenUser, user) && query(TokenOwner, owner);
    CloseHandle(token);
    if (!ok) return false;
    // These pointers point into the local buffers, so the SIDs are copied by their exact length
    // before the buffers go.
    const PSID userSid = reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid;
    const PSID ownerSid = reinterpret_cast<TOKEN_OWNER*>(owner.data())->Owner;
    sids.user.assign(static_cast<BYTE*>(userSid), static_cast<BYTE*>(userSid) + GetLengthSid(userSid));
    sids.owner.assign(static_cast<BYTE*>(ownerSid), static_cast<BYTE*>(ownerSid) + GetLengthSid(ownerSid));
    return true;
}

bool IsWellKnown(PSID sid, WELL_KNOWN_SID_TYPE type) { return IsWellKnownSid(sid, type) != FALSE; }

// Others may not add, remove or re-own what is in it: every allowing entry
// that grants such a right names the user, the token's owner, the system or
// the administrators.
bool OnlyTrustedMayWrite(PACL dacl, TTokenSids& sids) {
    if (!dacl) return false;  // no list at all: everyone may do everything
    // Rights that let a holder add, delete or rename entries or change permissions or owner; the
    // generic bits are included because an entry may carry them unmapped.
    constexpr ACCESS_MASK kChanging = FILE_ADD_FILE | FILE_ADD_SUBDIRECTORY | FILE_DELETE_CHILD | DELETE | WRITE_DAC |
                                      WRITE_OWNER | GENERIC_WRITE | GENERIC_ALL;
    for (DWORD i = 0; i < dacl->AceCount; ++i) {
        void* entry = nullptr;
        if (!GetAce(dacl, i, &entry)) return false;
        const auto* header = static_cast<ACE_HEADER*>(entry);
        // Deny entries and inherit-only entries do not grant rights on this folder itself, so only
        // the other allow entries are judged.
        if (header->AceType != ACCESS_ALLOWED_ACE_TYPE || (header->AceFlags & INHERIT_ONLY_ACE)) continue;
        auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(entry);
        if (!(allowed->Mask & kChanging)) continue;
        // The SID is stored in the entry right after the mask, starting at SidStart.
        const PSID sid = &allowed->SidStart;
        if (EqualSid(sid, sids.user.data()) || EqualSid(sid, sids.owner.data()) ||
            IsWellKnown(sid, WinLocalSystemSid) || IsWellKnown(sid, WinBuiltinAdministratorsSid))
            continue;
        return false;
    }
    return true;
}

// Rejecting reparse points means a junction or link to another folder is not judged by its target.
bool IsPrivateFolder(HANDLE folder) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(folder, &info)) return false;
    if (!(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return false;
    TTokenSids sids;
    if (!TokenSids(sids)) return false;
    PSID owner = nullptr;
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(folder, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner,
                        nullptr, &dacl, nullptr, &descriptor) != ERROR_SUCCESS)
        return false;
    // A missing owner fails; the token's default owner is accepted because an elevated
    // administrator's new folders are owned by the Administrators group.
    const bool ours = owner && (EqualSid(owner, sids.user.data()) || EqualSid(owner, sids.owner.data()));
    const bool ok = ours && OnlyTrustedMayWrite(dacl, sids);
    // owner and dacl point into the descriptor, so they are used before it is freed.
    LocalFree(descriptor);
    return ok;
}

// A folder only the user and the system may use, its entries inheriting that.
bool CreatePrivateFolder(const std::wstring& path) {
    TTokenSids sids;
    if (!TokenSids(sids)) return false;
    LPWSTR user = nullptr;
    if (!ConvertSidToStringSidW(sids.user.data(), &user)) return false;
    // "D:P" protects the DACL from the parent's inheritable entries; both entries give full access
    // and pass to files and subfolders (OICI), one to the user's SID, one to LocalSystem.
    const std::wstring sddl = L"D:P(A;OICI;FA;;;" + std::wstring(user) + L")(A;OICI;FA;;;SY)";
    LocalFree(user);
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &descriptor, nullptr))
        return false;
    SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
    // CreateDirectoryW fails on an existing path, so the ACL of an existing folder is never
    // replaced here.
    const bool made = CreateDirectoryW(path.c_str(), &attributes) != FALSE;
    LocalFree(descriptor);
    return made;
}

// Held without sharing deletion, so that the folder cannot be renamed or
// removed while it is in use.
HANDLE OpenFolderHandle(const std::wstring& path) {
    // FILE_FLAG_BACKUP_SEMANTICS is needed to open a directory; FILE_FLAG_OPEN_REPARSE_POINT opens
    // a link itself, which IsPrivateFolder then refuses.
    const HANDLE folder = CreateFileW(path.c_str(), FILE_LIST_DIRECTORY | READ_CONTROL | FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (folder == INVALID_HANDLE_VALUE) return folder;
    if (!IsPrivateFolder(folder)) {
        CloseHandle(folder);
        return INVALID_HANDLE_VALUE;
    }
    return folder;
}

// Judged by the attributes at the path; directories, reparse points and devices are not regular
// files.
bool IsRegularFile(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE));
}

}  // namespace

// --- File ----------------------------------------------------------------

void TPrivateFile::Close() {
    if (handle_ != -1) CloseHandle(H(handle_));
    handle_ = -1;
}

// WriteFile takes a DWORD count, so writes go in pieces of at most 1 MiB: 3 MiB takes three calls.
// A zero-byte write counts as a failure.
bool TPrivateFile::Write(const char* data, qint64 bytes) {
    while (bytes > 0) {
        DWORD written = 0;
        const DWORD chunk = DWORD(qMin<qint64>(bytes, 1 << 20));
        if (!WriteFile(H(handle_), data, chunk, &written, nullptr) || written == 0) return false;
        data += written;
        bytes -= written;
    }
    return true;
}

qint64 TPrivateFile::Size() const {
    LARGE_INTEGER size{};
    return handle_ != -1 && GetFileSizeEx(H(handle_), &size) ? qint64(size.QuadPart) : -1;
}

// The 64-bit offset is split for OVERLAPPED: 0x100000010 gives Offset 0x10 and OffsetHigh 1. Reads
// stop at 1 MiB, so ReadAll loops, and end of file gives 0 as on POSIX.
qint64 TPrivateFile::ReadAt(qint64 offset, char* data, qint64 bytes) const {
    OVERLAPPED at{};
    at.Offset = DWORD(quint64(offset) & 0xFFFFFFFFu);
    at.OffsetHigh = DWORD(quint64(offset) >> 32);
    DWORD read = 0;
    if (ReadFile(H(handle_), data, DWORD(qMin<qint64>(bytes, 1 << 20)), &read, &at)) return qint64(read);
    return GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
}

// --- Folder --------------------------------------------------------------

void TPrivateFolder::CloseFolder() {
    if (handle_ != -1) CloseHandle(H(handle_));
    handle_ = -1;
    path_.clear();
}

// Only a missing path is created: for "C:\Data\Upd" that is "C:\Data" with default security, if
// absent, and then "C:\Data\Upd" as a private folder. Whether the result can be used is up to
// OpenFolderHandle.
bool TPrivateFolder::OpenAt(const QString& path) {
    const std::wstring wide = Wide(path);
    if (GetFileAttributesW(wide.c_str()) == INVALID_FILE_ATTRIBUTES) {
        const qsizetype cut = path.lastIndexOf(QLatin1Char('\\'));
        if (cut > 0) CreateDirectoryW(Wide(path.left(cut)).c_str(), nullptr);
        CreatePrivateFolder(wide);
    }
    const HANDLE folder = OpenFolderHandle(wide);
    if (folder == INVALID_HANDLE_VALUE) return false;
    handle_ = Handle(folder);
    path_ = path;
    return true;
}

// Tries up to 16 names from a base-36 number; a taken name makes CreatePrivateFolder fail and the
// next i is tried. Example: the number 46656 gives "C:\X-1000" for path "C:\X".
bool TPrivateFolder::MakeBeside(const QString& path) {
    for (int i = 0; i < 16; ++i) {
        const QString made =
            path + QStringLiteral("-%1").arg(quint64(GetTickCount64()) * 31 + quint64(GetCurrentProcessId()) + i, 0, 36);
        if (!CreatePrivateFolder(Wide(made))) continue;
        const HANDLE folder = OpenFolderHandle(Wide(made));
        if (folder == INVALID_HANDLE_VALUE) return false;
        handle_ = Handle(folder);
        path_ = made;
        return true;
    }
    return false;
}

QStringList TPrivateFolder::Names() const {
    QStringList names;
    WIN32_FIND_DATAW found{};
    // Lists through the "<folder>\*" pattern by path and skips directories and reparse points.
    const HANDLE search = FindFirstFileW(Wide(FilePath(QStringLiteral("*"))).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        if (!(found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
            names << QString::fromWCharArray(found.cFileName);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

TPrivateFile TPrivateFolder::Create(const QString& name) const {
    if (!IsOpen() || !IsPlainName(name)) return {};
    // CREATE_NEW fails when the name exists. Sharing only reading keeps others from writing while
    // the file is held. The new file takes the folder's inheritable entries.
    const HANDLE file = CreateFileW(Wide(FilePath(name)).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                    nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    return file == INVALID_HANDLE_VALUE ? TPrivateFile() : TPrivateFile(Handle(file));
}

// Shared for reading only: while it is open, nobody can change or delete it.
TPrivateFile TPrivateFolder::OpenForReading(const QString& name) const {
    if (!IsOpen() || !IsPlainName(name)) return {};
    // FILE_FLAG_OPEN_REPARSE_POINT opens a link as itself, so the attribute check below sees and
    // refuses it.
    const HANDLE file = CreateFileW(Wide(FilePath(name)).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    BY_HANDLE_FILE_INFORMATION info{};
    // FILE_TYPE_DISK refuses pipes and character devices opened under a plain name.
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &info) ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))) {
        CloseHandle(file);
        return {};
    }
    return TPrivateFile(Handle(file));
}

bool TPrivateFolder::Remove(const QString& name) const {
    if (!IsOpen() || !IsPlainName(name)) return false;
    const std::wstring path = Wide(FilePath(name));
    // A name that cannot be found counts as removed; otherwise only a regular file is deleted.
    if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) return true;
    return IsRegularFile(path) && DeleteFileW(path.c_str());
}

bool TPrivateFolder::Replace(const QString& name, const QByteArray& bytes) const {
    const QString temporary = name + QStringLiteral(".new");
    Remove(temporary);
    TPrivateFile file = Create(temporary);
    // FlushFileBuffers puts the bytes on disk before the rename makes them visible under the name.
    bool ok = file.IsOpen() && file.Write(bytes.constData(), bytes.size()) && FlushFileBuffers(H(file.handle_));
    file.Close();
    // MOVEFILE_REPLACE_EXISTING overwrites the old file; MOVEFILE_WRITE_THROUGH returns only once
    // the move is on disk.
    ok = ok && MoveFileExW(Wide(FilePath(temporary)).c_str(), Wide(FilePath(name)).c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok) Remove(temporary);
    return ok;
}
