/*
 * Turns Buttons.cfg lines into owned TButtonOption objects and back. Each line is "||"-separated
 * caption, type, location, admin flag and group, and a file button's parameters sit scrambled
 * after a '?' in its location. Loading creates and saves a default set when the file is missing,
 * then orders the list by the configured groups; saving writes the list in that same group order.
 * The parameter key comes through a TParamsKeySource, so it is deciphered only when a file button
 * with parameters needs it.
 */
#include "config/ButtonList.h"

#include "cipher/DecipherText.h"
#include "cipher/StoredTexts.h"
#include "config/Errors.h"
#include "config/GroupList.h"
#include "config/Scrambler.h"
#include "config/TextFile.h"
#include "config/TextHelpers.h"
#include "platform/platform.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <QCoreApplication>

namespace {

const QString kSeparator = QStringLiteral("||");

// Each name's place in the group order; a name listed twice keeps its first.
QHash<QString, int> GroupRanks(const QStringList& groupNames) {
    QHash<QString, int> ranks;
    // Ranks stay dense: for ["A","B","A","C"] this gives A=0, B=1, C=2.
    ranks.reserve(groupNames.size());
    for (const QString& name : groupNames)
        if (!ranks.contains(name)) ranks.insert(name, int(ranks.size()));
    return ranks;
}

}  // namespace

QString ButtonsFilePath(const QString& folder) {
    return folder + QChar(platform::PathSeparator()) + QStringLiteral("Buttons.cfg");
}

// Deciphered again on each call; no plain copy is kept here.
QString ParamsKey() { return DecipherText(StoredParamsKey()); }

QString OpenTypeToText(TOpenType type) {
    switch (type) {
    case otApp: return QStringLiteral("App");
    case otFile: return QStringLiteral("File");
    case otWebsite: return QStringLiteral("Website");
    // Any type other than the three named ones is written as Folder, which TextToOpenType reads
    // back as otFolder.
    default: return QStringLiteral("Folder");
    }
}

TOpenType TextToOpenType(const QString& text) {
    if (text == QLatin1String("App")) return otApp;
    if (text == QLatin1String("File")) return otFile;
    if (text == QLatin1String("Website")) return otWebsite;
    return otFolder;
}

QString BoolToText(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }

bool TextToBool(const QString& text) {
    // Only "1" or "true" in any case reads as set; anything else, empty included, is false.
    return text == QLatin1String("1") || text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

QString ButtonToLine(const TButtonOption& button, const TParamsKeySource& paramsKey) {
    QString location = button.Location;
    // Stored parameters go back as they were while they still give Params,
    // even when that is nothing: a location read as "x|" keeps the "?" that
    // stood behind it, which keeps its "|" off the separator.
    if (button.OpenType == otFile && (!button.Params.isEmpty() || !button.StoredParams.isEmpty())) {
        const QString key = paramsKey();
        // Reusing the stored form when it still gives Params means saving an unedited button does
        // not scramble its parameters again.
        const bool unchanged = !button.StoredParams.isEmpty() && UnscrambleText(button.StoredParams, key) == button.Params;
        if (unchanged) location += QLatin1Char('?') + button.StoredParams;
        else if (!button.Params.isEmpty()) location += QLatin1Char('?') + ScrambleText(button.Params, key, 0, 5);
    }
    // The same for a location read from "x|?" with nothing behind the "?".
    if (button.OpenType == otFile && location.endsWith(QLatin1Char('|'))) location += QLatin1Char('?');
    // Every field, the group included, is followed by the separator, because LineToButton only
    // returns a field that has one after it: "Notes||File||C:\a.txt||0||Work||".
    return button.Caption + kSeparator + OpenTypeToText(button.OpenType) + kSeparator + location + kSeparator +
           BoolToText(button.RunAsAdmin) + kSeparator + button.Group + kSeparator;
}

std::unique_ptr<TButtonOption> LineToButton(const QString& line, const TParamsKeySource& paramsKey) {
    qsizetype pos = 0;
    // A field without its separator reads as empty and drops one character,
    // which leaves every later field empty too.
    auto nextField = [&]() -> QString {
        const qsizetype end = line.indexOf(kSeparator, pos);
        if (end < 0) {
            // For "a||b", the caption is "a"; at "b" no separator follows, so every later field,
            // the group included, is empty.
            pos = std::min(pos + 1, line.size());
            return QString();
        }
        QString field = line.mid(pos, end - pos);
        pos = end + kSeparator.size();
        return field;
    };
    auto button = std::make_unique<TButtonOption>();
    button->Caption = nextField();
    button->OpenType = TextToOpenType(nextField());
    button->Location = nextField();
    button->RunAsAdmin = TextToBool(nextField());
    button->Group = nextField();
    if (button->OpenType == otFile) {
        // Split at the first '?', which is why UnstorableFieldMessage forbids '?' in a file
        // location.
        const qsizetype mark = button->Location.indexOf(QLatin1Char('?'));
        if (mark >= 0) {
            button->StoredParams = button->Location.mid(mark + 1);
            button->Params = UnscrambleText(button->StoredParams, paramsKey());
            button->Location.truncate(mark);
        }
    }
    return button;
}

bool IsButton(const TButtonOption& button) {
    const auto blank = [](const QString& text) {
        return std::all_of(text.begin(), text.end(),
                           [](QChar c) { return c.isSpace() || c.category() == QChar::Other_Control; });
    };
    // Lines whose caption and location are both empty or only spaces and control characters, such
    // as blank lines, are not buttons and are dropped.
    return !blank(button.Caption) || !blank(button.Location);
}

TButtonList ButtonsFromLines(const QStringList& lines, const TParamsKeySource& paramsKey) {
    TButtonList list;
    list.reserve(lines.size());
    for (const QString& line : lines) {
        auto button = LineToButton(line, paramsKey);
        if (IsButton(*button)) list.push_back(std::move(button));
    }
    return list;
}

bool SameStoredButton(const TButtonOption& a, const TButtonOption& b) {
    // Params is compared rather than StoredParams, so two scramblings of the same parameters still
    // count as one button.
    return a.Caption == b.Caption && a.Location == b.Location && a.OpenType == b.OpenType &&
           a.RunAsAdmin == b.RunAsAdmin && a.Group == b.Group && a.Params == b.Params;
}

int FollowButton(const TButtonList& list, int index, const TButtonOption& seen) {
    // The remembered index is tried first; otherwise the first equal button wins, so among
    // duplicates the earliest is found.
    if (index >= 0 && size_t(index) < list.size() && SameStoredButton(*list[size_t(index)], seen)) return index;
    for (size_t i = 0; i < list.size(); ++i)
        if (SameStoredButton(*list[i], seen)) return int(i);
    return -1;
}

QString UnstorableFieldMessage(const QString& field, const QString& text, bool fileLocation) {
    return UnstorableTextMessage(
        field, text,
        {{text.contains(kSeparator), QCoreApplication::translate("ButtonList", "two pipe characters in a row (||)")},
         {text.endsWith(QLatin1Char('|')), QCoreApplication::translate("ButtonList", "a pipe character (|) at its end")},
         {fileLocation && text.contains(QLatin1Char('?')), QCoreApplication::translate("ButtonList", "a question mark (?)")}});
}

TButtonList CopyButtons(const TButtonList& list) {
    TButtonList copy;
    copy.reserve(list.size());
    // The list owns its buttons through unique_ptr, so a copy needs new objects.
    for (const auto& button : list) copy.push_back(std::make_unique<TButtonOption>(*button));
    return copy;
}

void SettleStoredParams(TButtonOption& button, const TParamsKeySource& paramsKey) {
    if (button.OpenType != otFile) {
        button.Params.clear();
        button.StoredParams.clear();
        return;
    }
    if (button.Params.isEmpty()) {
        // An empty "?" behind the location is kept, as ButtonToLine keeps it.
        if (!button.StoredParams.isEmpty() && !UnscrambleText(button.StoredParams, paramsKey()).isEmpty())
            button.StoredParams.clear();
        return;
    }
    const QString key = paramsKey();
    // Scrambles afresh only when there is no stored form or it no longer matches Params.
    if (button.StoredParams.isEmpty() || UnscrambleText(button.StoredParams, key) != button.Params)
        button.StoredParams = ScrambleText(button.Params, key, 0, 5);
}

void RegroupButtons(TButtonList& list, const QStringList& groupNames) {
    const QHash<QString, int> ranks = GroupRanks(groupNames);
    // The list is emptied into buckets and rebuilt, keeping the order within each group: with
    // groups A,B, [B1, X, A1, B2] becomes [A1, B1, B2, X].
    std::vector<TButtonList> buckets(ranks.size() + 1);  // the last holds unnamed groups
    for (auto& button : list) {
        const int rank = ranks.value(button->Group, int(ranks.size()));
        buckets[rank].push_back(std::move(button));
    }
    // The moves leave null pointers behind, so the old entries are cleared before refilling.
    list.clear();
    for (auto& bucket : buckets)
        for (auto& button : bucket) list.push_back(std::move(button));
}

QByteArray LoadButtons(TButtonList& list, const QString& folder, const QString& groups,
                       const TParamsKeySource& paramsKey) {
    list.clear();
    const QString path = ButtonsFilePath(folder);
    QByteArray bytes;
    if (!QFileInfo::exists(path)) {
        // A missing file is filled with defaults and written at once, so the returned bytes come
        // from that save.
        CreateDefaultButtons(list, groups);
        bytes = SaveButtons(list, folder, groups, paramsKey);
    } else {
        TTextFileContent content = ReadTextFile(path);
        list = ButtonsFromLines(content.Lines, paramsKey);
        bytes = std::move(content.Bytes);
    }
    // An empty groups string leaves the file's own order.
    if (!groups.isEmpty()) RegroupButtons(list, SplitGroups(groups));
    return bytes;
}

void ReloadButtons(TButtonList& list, const QString& folder, const QString& groups,
                   const TParamsKeySource& paramsKey) {
    TButtonList fresh;
    // Loading into a separate list and swapping leaves `list` unchanged if loading throws.
    LoadButtons(fresh, folder, groups, paramsKey);
    list.swap(fresh);
}

QByteArray SaveButtons(const TButtonList& list, const QString& folder, const QString& groups,
                       const TParamsKeySource& paramsKey, const TWriteCheck& check) {
    const QString path = ButtonsFilePath(folder);
    QStringList all;
    try {
        // One bucket per named group, the last for the buttons of the rest.
        const QHash<QString, int> ranks = GroupRanks(SplitGroups(groups));
        std::vector<QStringList> lines(ranks.size() + 1);
        for (const auto& button : list)
            lines[ranks.value(button->Group, int(ranks.size()))].append(ButtonToLine(*button, paramsKey));
        all.reserve(qsizetype(list.size()));
        for (const QStringList& group : lines) all += group;
    } catch (const TFileError&) {
        // A TFileError already names its file, so it goes on as it is and is not wrapped again.
        throw;
    } catch (const std::exception& error) {
        // Parameters the scrambler refuses, or no memory for the text: the
        // caller reports it as a failed save, and the old file stays.
        throw TFileError(path, QString::fromLocal8Bit(error.what()));
    }
    return WriteTextFile(path, all, TTextEncoding::SystemCodePage, check);
}

void CreateDefaultButtons(TButtonList& list, const QString& groups) {
    const QStringList names = SplitGroups(groups);
    // Defaults go into the first configured group, or the empty group when none is set. The list
    // is appended to, not cleared, so callers such as LoadButtons clear it first.
    const QString group = names.isEmpty() ? QString() : names.first().trimmed();
    const std::vector<platform::DefaultButton> defaults = platform::FindDefaultButtons();
    for (const platform::DefaultButton& found : defaults) {
        auto button = std::make_unique<TButtonOption>();
        button->Caption = QString::fromStdU16String(found.Caption);
        button->Location = QString::fromStdU16String(found.Location);
        button->OpenType = found.IsApp ? otApp : otFile;
        button->Group = group;
        list.push_back(std::move(button));
    }
    if (defaults.empty()) {
        // Nothing of the usual set is installed: the home folder, so the
        // launcher never starts empty.
        auto home = std::make_unique<TButtonOption>();
        home->Caption = QStringLiteral("Home");
        home->Location = QDir::toNativeSeparators(QDir::homePath());
        home->OpenType = otFolder;
        home->Group = group;
        list.push_back(std::move(home));
    }
}
