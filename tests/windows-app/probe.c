/* A stand-in target for a file button: writes its working folder and then
   each argument in brackets, one a line in UTF-8, to record.txt beside
   itself. With "--hold-event NAME" it holds an event of that name instead. */
#include <windows.h>
#include <shellapi.h>
#include <stdio.h>
#include <wchar.h>

static void put(FILE* out, const wchar_t* text, const char* before, const char* after) {
    char bytes[4096];
    int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes, sizeof bytes, NULL, NULL);
    fprintf(out, "%s%s%s\n", before, n > 0 ? bytes : "?", after);
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, PWSTR line, int show) {
    (void)instance; (void)previous; (void)line; (void)show;
    int count = 0;
    wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
    /* "--hold-event NAME": an event of that name, held until killed. */
    if (args && count == 3 && wcscmp(args[1], L"--hold-event") == 0) {
        if (!CreateEventW(NULL, TRUE, FALSE, args[2])) return 1;
        Sleep(INFINITE);
    }
    wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(NULL, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH - 12) return 1;
    wcscpy(wcsrchr(path, L'\\') + 1, L"record.txt");
    FILE* out = _wfopen(path, L"wb");
    if (!out) return 1;
    wchar_t folder[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, folder);
    put(out, folder, "", "");
    for (int i = 1; args && i < count; ++i) put(out, args[i], "[", "]");
    fclose(out);
    return 0;
}
