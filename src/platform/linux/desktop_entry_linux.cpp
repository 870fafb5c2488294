#include "platform/linux/desktop_entry_linux.h"

#include "platform/linux/qt_text.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

namespace platform::detail {

namespace {

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// A variable's value as a desktop entry writes it: GKeyFile reads escapes
// in the value, and a line break would end it.
std::string Escaped(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '\\': escaped += "\\\\"; break;
        case '\n': escaped += "\\n"; break;
        case '\r': escaped += "\\r"; break;
        case '\t': escaped += "\\t"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

// A value flagged "$e", expanded as KDE expands it: $NAME and ${NAME} by the
// environment (empty when unset), "$$" to one "$"; a "$" before anything else
// is dropped. KDE no longer runs a "$(command)", nor does this.
std::string ExpandKdeValue(const std::string& value) {
    std::string expanded;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '$') {
            expanded += value[i];
            continue;
        }
        if (i + 1 < value.size() && value[i + 1] == '$') {
            expanded += '$';
            ++i;
            continue;
        }
        std::string name;
        if (i + 1 < value.size() && value[i + 1] == '{') {
            const std::size_t close = value.find('}', i + 2);
            const std::size_t end = close == std::string::npos ? value.size() : close;
            name = value.substr(i + 2, end - i - 2);
            i = close == std::string::npos ? value.size() : close;
        } else {
            std::size_t end = i + 1;
            while (end < value.size() && IsNameChar(value[end])) ++end;
            name = value.substr(i + 1, end - i - 1);
            i = end - 1;
        }
        if (!name.empty())
            if (const char* variable = std::getenv(name.c_str())) expanded += Escaped(variable);
    }
    return expanded;
}

// KDE writes flags after a key, as in "URL[$e]=$HOME/page.html": "$e" asks
// for the value's environment variables to be expanded, "$i" locks the key.
// GKeyFile takes no such key and refuses the whole file over one; so the
// flags are removed, and the values flagged "$e" expanded.
std::string WithoutKdeKeyFlags(const std::string& bytes) {
    std::string result;
    result.reserve(bytes.size());
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        end = end == std::string::npos ? bytes.size() : end + 1;
        std::string line = bytes.substr(start, end - start);
        start = end;
        const std::size_t equals = line.find('=');
        const std::size_t flags = line.rfind("[$", equals);
        if (equals != std::string::npos && flags != std::string::npos && line[0] != '#' && line[0] != '[') {
            // The flags end the key, blanks before "=" aside.
            std::size_t close = equals;
            while (close > flags && (line[close - 1] == ' ' || line[close - 1] == '\t')) --close;
            const std::string letters = line.substr(flags + 2, close - flags - 3);
            const bool wellFormed = close > flags + 3 && line[close - 1] == ']' &&
                                    std::all_of(letters.begin(), letters.end(),
                                                [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
            if (wellFormed) {
                std::string value = line.substr(equals + 1);
                const bool lineEnd = !value.empty() && value.back() == '\n';
                if (lineEnd) value.pop_back();
                if (letters.find('e') != std::string::npos) value = ExpandKdeValue(value);
                line = line.substr(0, flags) + "=" + value + (lineEnd ? "\n" : "");
            }
        }
        result += line;
    }
    return result;
}

}  // namespace

GKeyFile* LoadDesktopEntry(const QString& path) {
    std::string bytes;
    if (path.isEmpty() || !ReadRegularFile(T(path), ShortcutFileLimit + 1, bytes) || bytes.size() > ShortcutFileLimit)
        return nullptr;
    bytes = WithoutKdeKeyFlags(bytes);
    GKeyFile* keys = g_key_file_new();
    if (!g_key_file_load_from_data(keys, bytes.data(), bytes.size(), G_KEY_FILE_NONE, nullptr) ||
        !g_key_file_has_group(keys, G_KEY_FILE_DESKTOP_GROUP)) {
        g_key_file_unref(keys);
        return nullptr;
    }
    return keys;
}

GDesktopAppInfo* LoadDesktopApp(const QString& path) {
    GKeyFile* keys = LoadDesktopEntry(path);
    if (!keys) return nullptr;
    GDesktopAppInfo* info = g_desktop_app_info_new_from_keyfile(keys);  // keeps a reference if it needs one
    g_key_file_unref(keys);
    return info;
}

bool ShownOnDesktops(const QStringList& onlyShowIn, const QStringList& notShowIn, const QStringList& desktops) {
    for (const QString& desktop : desktops) {
        if (onlyShowIn.contains(desktop)) return true;
        if (notShowIn.contains(desktop)) return false;
    }
    return onlyShowIn.isEmpty();
}

QStringList CurrentDesktops() {
    // Read at each call: GIO reads it once per process.
    return QString::fromLocal8Bit(qgetenv("XDG_CURRENT_DESKTOP")).split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

}  // namespace platform::detail
