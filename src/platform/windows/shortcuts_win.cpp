// Shortcut targets: the shell link (or, for an advertised shortcut, the
// installer), and when that names no existing file, the WMI class
// Win32_ShortcutFile. Each resolver holds its thread's COM and its own WMI
// connection, opened at the first shortcut that needs it.
#include "platform/shortcuts.h"

#include "platform/windows/win_text.h"

#include <windows.h>
#include <msi.h>
#include <shlobj.h>
#include <wbemidl.h>
#include <wrl/client.h>

namespace platform {

using detail::T;
using detail::W;
using Microsoft::WRL::ComPtr;

namespace {

class Bstr {
public:
    explicit Bstr(const std::wstring& text) : text_(SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}
    ~Bstr() { SysFreeString(text_); }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    operator BSTR() const { return text_; }

private:
    BSTR text_;
};

bool FileExists(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::wstring FullPath(const std::wstring& path) {
    const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0) return path;
    std::wstring full(size, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
    full.resize(length < size ? length : 0);
    return full.empty() ? path : full;
}

// The installed component that an advertised shortcut stands for.
std::wstring AdvertisedTarget(const std::wstring& shortcut) {
    wchar_t product[39] = {};
    wchar_t feature[MAX_FEATURE_CHARS + 1] = {};
    wchar_t component[39] = {};
    if (MsiGetShortcutTargetW(shortcut.c_str(), product, feature, component) != ERROR_SUCCESS) return {};
    std::wstring path(MAX_PATH, L'\0');
    DWORD size = MAX_PATH;
    const INSTALLSTATE state = MsiGetComponentPathW(product, component, path.data(), &size);
    if (state != INSTALLSTATE_LOCAL && state != INSTALLSTATE_SOURCE) return {};
    path.resize(size);
    return path;
}

std::wstring ShellLinkTarget(const std::wstring& shortcut) {
    ComPtr<IShellLinkW> link;
    ComPtr<IPersistFile> file;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&link))) ||
        FAILED(link.As(&file)) || FAILED(file->Load(shortcut.c_str(), STGM_READ)))
        return {};
    // Whether or not it finds a moved target, the path is read; the caller
    // checks that it exists.
    link->Resolve(nullptr, SLR_NO_UI | SLR_ANY_MATCH);
    wchar_t target[MAX_PATH] = {};
    if (FAILED(link->GetPath(target, MAX_PATH, nullptr, 0))) return {};
    return target;
}

// WQL string literals escape the backslash.
std::wstring WqlEscaped(const std::wstring& text) {
    std::wstring escaped;
    for (const wchar_t c : text) {
        escaped += c;
        if (c == L'\\') escaped += c;
    }
    return escaped;
}

}  // namespace

struct ShortcutResolver::State {
    bool comStarted = false;
    bool wmiTried = false;
    ComPtr<IWbemServices> wmi;

    // The local machine's root\CIMV2; no connection when WMI is not to be
    // had, and shortcuts then resolve through the shell alone.
    IWbemServices* Wmi() {
        if (wmiTried) return wmi.Get();
        wmiTried = true;
        ComPtr<IWbemLocator> locator;
        if (FAILED(CoCreateInstance(CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&locator))) ||
            FAILED(locator->ConnectServer(Bstr(L"\\\\.\\root\\CIMV2"), nullptr, nullptr, nullptr, 0, nullptr, nullptr,
                                          wmi.GetAddressOf()))) {
            wmi.Reset();
            return nullptr;
        }
        CoSetProxyBlanket(wmi.Get(), RPC_C_AUTHN_WINNT, RPC_C_AUTHZ_NONE, nullptr, RPC_C_AUTHN_LEVEL_CALL,
                          RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE);
        return wmi.Get();
    }

    // The last row's Target wins; rows without one, and every error, are
    // passed over.
    std::wstring WmiTarget(const std::wstring& shortcut) {
        IWbemServices* services = Wmi();
        if (!services) return {};
        const std::wstring query =
            L"SELECT Target From Win32_ShortcutFile WHERE Name=\"" + WqlEscaped(shortcut) + L"\"";
        ComPtr<IEnumWbemClassObject> rows;
        if (FAILED(services->ExecQuery(Bstr(L"WQL"), Bstr(query), 0, nullptr, rows.GetAddressOf()))) return {};
        std::wstring target;
        for (;;) {
            ComPtr<IWbemClassObject> row;
            ULONG count = 0;
            if (FAILED(rows->Next(WBEM_INFINITE, 1, row.GetAddressOf(), &count)) || count == 0) break;
            VARIANT value;
            VariantInit(&value);
            if (SUCCEEDED(row->Get(L"Target", 0, &value, nullptr, nullptr)) && value.vt == VT_BSTR && value.bstrVal)
                target = value.bstrVal;
            VariantClear(&value);
        }
        return target;
    }
};

// A thread whose COM runs in another mode already (RPC_E_CHANGED_MODE) is
// used as it is, and not uninitialised here.
ShortcutResolver::ShortcutResolver() : state_(std::make_unique<State>()) {
    state_->comStarted = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

ShortcutResolver::~ShortcutResolver() {
    const bool comStarted = state_->comStarted;
    state_.reset();  // every COM object goes before COM does
    if (comStarted) CoUninitialize();
}

Text ShortcutResolver::GetShortcutTarget(const Text& path) {
    const std::wstring shortcut = FullPath(W(path));
    std::wstring target = AdvertisedTarget(shortcut);
    if (target.empty()) target = ShellLinkTarget(shortcut);
    if (!target.empty() && FileExists(target)) return T(target);
    return T(state_->WmiTarget(W(path)));
}

ShortcutEntry ReadShortcutEntry(const Text& path) {
    ShortcutEntry entry;
    const size_t slash = path.find_last_of(u"\\/");
    Text name = slash == Text::npos ? path : path.substr(slash + 1);
    if (const size_t dot = name.rfind(u'.'); dot != Text::npos) name.resize(dot);
    entry.Name = name;
    return entry;
}

Text ShortcutFilePattern() { return u"*.lnk"; }

bool ShortcutsAboveApplicationFolders() { return true; }

bool HasExecutePermission(const Text&) { return false; }

bool ProgramsKnownByExtension() { return true; }

}  // namespace platform
