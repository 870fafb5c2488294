/*
 * Turns log entries into the text form and back. Writing joins the stamp, target, id and escaped
 * registers of each entry with tabs. Reading walks the bytes line by line, checks the header,
 * decodes each line, splits it into fields, unescapes the values and runs CheckSyncEntry. The
 * first fault clears every entry read so far and returns only the reason. CheckSyncEntry is
 * shared, so entries made in memory can be checked by the same rules before they are written.
 */
#include "config/SyncLogFormat.h"

#include "config/ButtonList.h"
#include "config/SyncPositionKey.h"

#include <QStringDecoder>
#include <QStringList>
#include <algorithm>

namespace {

// The first line of every log must be exactly these bytes.
const QByteArray kHeader = QByteArrayLiteral("TabrinoSyncLog 1");
const QString kRemoved = QStringLiteral("removed");

// Every target other than the three named ones is written as projection; NameToTarget relies on
// these names to map back.
QString TargetName(TSyncTarget target) {
    switch (target) {
    case TSyncTarget::Button: return QStringLiteral("button");
    case TSyncTarget::Group: return QStringLiteral("group");
    case TSyncTarget::Setting: return QStringLiteral("setting");
    default: return QStringLiteral("projection");
    }
}

std::optional<TSyncTarget> NameToTarget(const QString& name) {
    for (TSyncTarget t : {TSyncTarget::Button, TSyncTarget::Group, TSyncTarget::Setting, TSyncTarget::Projection})
        if (TargetName(t) == name) return t;
    return std::nullopt;
}

// Text with nothing to escape is returned as it is, without building a copy.
QString Escape(const QString& text) {
    if (!std::any_of(text.begin(), text.end(), [](QChar c) {
            return c == QLatin1Char('\\') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
        }))
        return text;
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\': out += QLatin1String("\\\\"); break;
        case u'\t': out += QLatin1String("\\t"); break;
        case u'\n': out += QLatin1String("\\n"); break;
        case u'\r': out += QLatin1String("\\r"); break;
        default: out += c;
        }
    }
    return out;
}

// A raw carriage return, a backslash at the end, or an unknown escape such as \x refuses the
// value. Text holding neither a backslash nor a carriage return is returned unchanged.
std::optional<QString> Unescape(const QString& text) {
    if (!text.contains(QLatin1Char('\\')) && !text.contains(QLatin1Char('\r'))) return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r')) return std::nullopt;
        if (c != QLatin1Char('\\')) {
            out += c;
            continue;
        }
        if (++i == text.size()) return std::nullopt;
        switch (text.at(i).unicode()) {
        case u'\\': out += QLatin1Char('\\'); break;
        case u't': out += QLatin1Char('\t'); break;
        case u'n': out += QLatin1Char('\n'); break;
        case u'r': out += QLatin1Char('\r'); break;
        default: return std::nullopt;
        }
    }
    return out;
}

// A decimal number without leading zeros, at most `max`.
std::optional<quint64> Number(const QString& text, quint64 max) {
    // At most 19 digits keeps value * 10 + 9 inside quint64. A leading zero is refused so that
    // each number has one spelling: "007" fails, "0" passes.
    if (text.isEmpty() || text.size() > 19 || (text.size() > 1 && text.at(0) == QLatin1Char('0'))) return std::nullopt;
    quint64 value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        value = value * 10 + quint64(c.unicode() - u'0');
    }
    if (value > max) return std::nullopt;
    return value;
}

// For example wall 5, counter 2 and device D give "5.2.D", the form TextToStamp reads back.
QString StampText(const TSyncStamp& stamp) {
    return QString::number(stamp.Wall) + QLatin1Char('.') + QString::number(stamp.Counter) + QLatin1Char('.') +
           stamp.Device;
}

// The text must split into exactly three parts, so a device holding a dot cannot be read.
std::optional<TSyncStamp> TextToStamp(const QString& text) {
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 3) return std::nullopt;
    const auto wall = Number(parts[0], quint64(MaxSyncWall));
    const auto counter = Number(parts[1], 0xFFFFFFFFull);
    if (!wall || !counter || !IsSyncId(parts[2])) return std::nullopt;
    return TSyncStamp{qint64(*wall), quint32(*counter), parts[2]};
}

// Only lowercase hex is taken, so each hash has one spelling.
bool IsHash(const QString& text) {
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](QChar c) {
               return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
           });
}

// Whether a line of Buttons.cfg or Settings.cfg can carry the text: no line
// break, and in a button's field no "||" and no "|" at its end (either would
// shift the fields).
bool Storable(const QString& text, bool buttonField) {
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))) return false;
    return !buttonField || (!text.contains(QLatin1String("||")) && !text.endsWith(QLatin1Char('|')));
}

// Why a register's value is refused, or empty.
QString CheckField(TSyncTarget target, const QString& name, const QString& value) {
    using namespace SyncField;
    // A name that matches no register of its target falls through to the unknown-register message
    // at the end.
    const QString unstorable = QStringLiteral("'%1' holds what its file cannot carry").arg(name);
    switch (target) {
    case TSyncTarget::Button:
        if (name == Caption || name == Location || name == Params) return Storable(value, true) ? QString() : unstorable;
        // The value must survive a round trip through the open type, so only the exact spelling
        // that OpenTypeToText writes is taken.
        if (name == Kind)
            return OpenTypeToText(TextToOpenType(value)) == value ? QString() : QStringLiteral("unknown kind");
        if (name == Admin) return value == QLatin1String("0") || value == QLatin1String("1") ? QString() : QStringLiteral("admin is not 0 or 1");
        if (name == Place) return TextToPlace(value) ? QString() : QStringLiteral("malformed place");
        break;
    case TSyncTarget::Group:
        if (name == Name) return Storable(value, true) ? QString() : unstorable;
        // An empty group place is allowed, unlike a button's place.
        if (name == Place) return value.isEmpty() || IsPositionKey(value) ? QString() : QStringLiteral("malformed place");
        break;
    case TSyncTarget::Setting:
        if (name == Value) return Storable(value, false) ? QString() : unstorable;
        break;
    case TSyncTarget::Projection:
        if (name == Hash) return IsHash(value) ? QString() : QStringLiteral("malformed hash");
        break;
    }
    return QStringLiteral("unknown register '%1'").arg(name);
}

}  // namespace

// Returns the first reason found, or an empty string when the entry is well formed.
QString CheckSyncEntry(const TSyncEntry& entry) {
    switch (entry.Target) {
    case TSyncTarget::Button:
    case TSyncTarget::Group:
        if (!IsSyncId(entry.Id)) return QStringLiteral("malformed id");
        break;
    case TSyncTarget::Setting:
        if (!IsSettingKey(entry.Id)) return QStringLiteral("malformed setting key");
        break;
    case TSyncTarget::Projection:
        if (entry.Id != QLatin1String("Buttons.cfg") && entry.Id != QLatin1String("Settings.cfg"))
            return QStringLiteral("unknown file");
        if (entry.Removed) return QStringLiteral("a projection cannot be removed");
        break;
    }
    // An entry is a removal exactly when it sets no register.
    if (entry.Removed != entry.Fields.empty())
        return entry.Removed ? QStringLiteral("a removal sets no register") : QStringLiteral("no register set");
    for (size_t i = 0; i < entry.Fields.size(); ++i) {
        // Names must rise strictly, which also refuses a name given twice.
        if (i > 0 && entry.Fields[i - 1].first >= entry.Fields[i].first) return QStringLiteral("registers out of order");
        const QString why = CheckField(entry.Target, entry.Fields[i].first, entry.Fields[i].second);
        if (!why.isEmpty()) return why;
    }
    // A setting or projection carries one register at most: its value or its hash.
    if ((entry.Target == TSyncTarget::Setting || entry.Target == TSyncTarget::Projection) && entry.Fields.size() > 1)
        return QStringLiteral("too many registers");
    return QString();
}

QByteArray FormatSyncEntry(const TSyncEntry& entry) {
    QString line = StampText(entry.Stamp) + QLatin1Char('\t') + TargetName(entry.Target) + QLatin1Char('\t') + entry.Id;
    if (entry.Removed) line += QLatin1Char('\t') + kRemoved;
    // Names are written as they are; only values are escaped.
    for (const auto& [name, value] : entry.Fields) line += QLatin1Char('\t') + name + QLatin1Char('=') + Escape(value);
    return line.toUtf8();
}

QByteArray FormatSyncLog(const std::vector<TSyncEntry>& entries) {
    QByteArray text = kHeader + '\n';
    for (const TSyncEntry& entry : entries) text += FormatSyncEntry(entry) + '\n';
    return text;
}

// Every refusal goes through refuse, which clears the entries so a caller never gets part of a
// log.
TSyncLogRead ParseSyncLog(const QByteArray& bytes, const QString& device) {
    TSyncLogRead read;
    const auto refuse = [&read](qsizetype line, const QString& why) {
        read.Entries.clear();
        read.Error = line > 0 ? QStringLiteral("line %1: %2").arg(line).arg(why) : why;
        return read;
    };
    if (bytes.size() > MaxSyncLogBytes)
        return refuse(0, QStringLiteral("the log is larger than %1 MiB").arg(MaxSyncLogBytes / (1024 * 1024)));
    if (bytes.isEmpty()) return refuse(0, QStringLiteral("the log is empty"));
    // A final line feed means indexOf finds a '\n' for every line, so end is never -1 in the loop.
    if (!bytes.endsWith('\n')) return refuse(0, QStringLiteral("the log does not end with a whole line"));
    qsizetype start = 0;
    qsizetype number = 0;
    while (start < bytes.size()) {
        const qsizetype end = bytes.indexOf('\n', start);
        const QByteArrayView raw = QByteArrayView(bytes).sliced(start, end - start);
        start = end + 1;
        ++number;
        // The limit counts the raw bytes before decoding.
        if (raw.size() > MaxSyncEntryBytes)
            return refuse(number, QStringLiteral("longer than %1 KiB").arg(MaxSyncEntryBytes / 1024));
        if (number == 1) {
            if (raw != kHeader) return refuse(number, QStringLiteral("not a change log of this program"));
            continue;
        }
        // A new stateless decoder per line keeps a bad sequence from carrying over and pins the
        // error to its own line.
        QStringDecoder decode(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString text = decode(raw);
        if (decode.hasError()) return refuse(number, QStringLiteral("not UTF-8"));
        const QStringList parts = text.split(QLatin1Char('\t'));
        // At least four fields: the stamp, target and id, then a removal or at least one register.
        if (parts.size() < 4) return refuse(number, QStringLiteral("too few fields"));
        TSyncEntry entry;
        const auto stamp = TextToStamp(parts[0]);
        if (!stamp) return refuse(number, QStringLiteral("malformed stamp"));
        if (stamp->Device != device) return refuse(number, QStringLiteral("an entry of another device"));
        const auto target = NameToTarget(parts[1]);
        if (!target) return refuse(number, QStringLiteral("unknown target '%1'").arg(parts[1]));
        entry.Stamp = *stamp;
        entry.Target = *target;
        entry.Id = parts[2];
        // "removed" counts only as the sole fourth field; beside other fields it has no '=' and is
        // refused as a malformed register.
        if (parts.size() == 4 && parts[3] == kRemoved) {
            entry.Removed = true;
        } else {
            for (qsizetype i = 3; i < parts.size(); ++i) {
                const qsizetype eq = parts[i].indexOf(QLatin1Char('='));
                // A missing '=' or an empty name is refused. The value is split off at the first
                // '=' only, so it may hold further '=' signs.
                if (eq <= 0) return refuse(number, QStringLiteral("malformed register"));
                const QString name = parts[i].left(eq);
                const auto value = Unescape(parts[i].mid(eq + 1));
                if (!value) return refuse(number, QStringLiteral("malformed escape in '%1'").arg(name));
                // Set would overwrite a repeated name without complaint, so the repeat is caught
                // here.
                if (entry.Field(name)) return refuse(number, QStringLiteral("register '%1' twice").arg(name));
                entry.Set(name, *value);
            }
        }
        const QString why = CheckSyncEntry(entry);
        if (!why.isEmpty()) return refuse(number, why);
        read.Entries.push_back(std::move(entry));
    }
    return read;
}
