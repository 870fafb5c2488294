// The model checker of the shared settings folder: machines making random
// changes (adds, edits, moves, removals, group renames, removals and moves,
// settings, hand edits of both files) over a simulated sync engine with
// Syncthing's rules (per-file version vectors, newest wins, the loser kept as
// a .sync-conflict- copy, files delivered in random order and late,
// partitions and reconnects), and two instances on one plain folder. Each
// machine runs the real log format, state, projection and hand-edit code; the
// simulation only moves files. After quiet it checks that every machine shows
// the same list and every folder holds the same files, that the result is
// what the changes the users made give (nothing lost, duplicated or brought
// back by the machinery), and that nothing keeps writing.
//
// TABRINO_SYNC_MODEL_RUNS=N runs N seeds per mode (default 12);
// TABRINO_SYNC_MODEL_SEED=S runs that seed only.
#include "config/ButtonList.h"
#include "config/GroupList.h"
#include "config/HandEdits.h"
#include "config/SyncCompaction.h"
#include "config/SyncChanges.h"
#include "config/SyncConflicts.h"
#include "config/SyncLogFormat.h"
#include "config/SyncPositionKey.h"
#include "config/SyncProjection.h"
#include "config/SyncState.h"
#include "config/TextFile.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <cstdio>
#include <map>
#include <random>
#include <set>

namespace {

const QString kButtons = QStringLiteral("Buttons.cfg");
const QString kSettings = QStringLiteral("Settings.cfg");
const QString kLogFolder = QStringLiteral("Tabrino-sync/");
constexpr qint64 kStepMs = 100;
// The engine scans a folder a while after a file in it changed (Syncthing's
// watcher delay) and sends the other side what it lacks; a file it received
// it passes on at once; a transfer takes up to half a second. An unexplained
// file waits longer than a file and its log can be apart on their way (two
// transfers), and less than the watcher delay, so that a hand edit is taken
// in, and its log written, before the engine sends the edited file.
constexpr qint64 kWatchDelayMs = 3000;
constexpr qint64 kWaitForLogsMs = 1500;

QString Key() { return ParamsKey(); }

QByteArray Bytes(const QStringList& lines) { return EncodeTextLines(lines, TTextEncoding::Utf8Bom); }

// A file as a sync engine holds it: its content and version vector.
struct TVersion {
    QByteArray Content;
    std::map<QString, int> Vector;
    qint64 Mtime = 0;
    QString Writer;
    bool Deleted = false;
};

bool Dominates(const TVersion& a, const TVersion& b) {  // a has seen everything b has
    for (const auto& [device, count] : b.Vector) {
        const auto it = a.Vector.find(device);
        if (it == a.Vector.end() || it->second < count) return false;
    }
    return true;
}

using TFolder = std::map<QString, TVersion>;

struct TSim;

struct TMachine {
    QString Device;
    TSyncClock Clock{QString()};
    int Folder = 0;
    std::vector<TSyncEntry> Log;
    TSyncState State;
    TSyncProjection Shown;
    std::map<QString, TSyncProjection> ShownIn;  // per file: the projection it shows
    std::map<QString, QByteArray> LastSeen;      // per file: what this machine last wrote or took in
    // Unexplained content, "<file> <hash>": when it was first seen, and the
    // projection the file showed then, which an edit was made from.
    struct TPending {
        qint64 Since;
        TSyncProjection Base;
    };
    std::map<QString, TPending> Unexplained;
    std::set<QString> Genuine;                   // "<file> <hash>" of hand edits made on this machine
    int Writes = 0;
};

struct TDelivery {
    qint64 Due;
    int From, To;
    QString Name;
    TVersion Version;
};

struct TSim {
    std::mt19937_64 Random;
    QRandomGenerator Ids;
    qint64 Now = 1'800'000'000'000;  // wall time in ms
    bool Engine;                     // true: a sync engine between folders; false: one shared folder
    std::vector<TFolder> Folders;
    std::vector<TFolder> Announced;  // per folder: what its engine offers others (scanned or received)
    std::vector<int> Dirty;          // per folder: changed since its machines last looked
    std::vector<qint64> ScanDue;     // per folder: when the engine scans it (0: nothing changed)
    std::vector<TMachine> Machines;
    std::vector<int> Component;  // per folder: who can reach whom
    std::vector<TDelivery> InFlight;
    std::vector<TSyncEntry> Intended;  // what users did: operations and their own hand edits
    std::vector<TSyncEntry> All;       // every entry any machine logged
    QStringList Trace;
    int Counter = 0;
    QString Failure;

    TSim(quint64 seed, bool engine) : Random(seed), Ids(quint32(seed)), Engine(engine) {
        const int machines = engine ? 3 : 2;
        Folders.resize(engine ? 3 : 1);
        Announced.resize(Folders.size());
        Dirty.assign(Folders.size(), 0);
        ScanDue.assign(Folders.size(), 0);
        Component.assign(Folders.size(), 0);
        for (int i = 0; i < machines; ++i) {
            TMachine m;
            m.Device = QStringLiteral("Device%1x%2").arg(i).arg(NewSyncId(Ids, 8));
            m.Clock = TSyncClock(m.Device);
            m.Folder = engine ? i : 0;
            Machines.push_back(std::move(m));
        }
    }

    int Uniform(int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(Random)); }
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(Random) < p; }
    QString Fresh(const char* prefix) { return QString::fromLatin1(prefix) + QString::number(++Counter); }
    void Note(const QString& what) { Trace << QStringLiteral("%1 ms: %2").arg(Now % 10'000'000).arg(what); }

    // --- Files --------------------------------------------------------------------

    const TVersion* File(int folder, const QString& name) const {
        const auto it = Folders[size_t(folder)].find(name);
        return it == Folders[size_t(folder)].end() || it->second.Deleted ? nullptr : &it->second;
    }

    void Write(int folder, const QString& name, const QByteArray& content, const QString& device, bool deleted = false) {
        TVersion& v = Folders[size_t(folder)][name];
        v.Content = deleted ? QByteArray() : content;
        v.Deleted = deleted;
        ++v.Vector[device];
        v.Mtime = Now;
        v.Writer = device;
        Dirty[size_t(folder)] = 1;
        if (Engine && ScanDue[size_t(folder)] == 0) ScanDue[size_t(folder)] = Now + kWatchDelayMs;
    }

    // --- The sync engine --------------------------------------------------------------

    // A file the program has to take in (a hand edit, a conflict copy) is
    // sent only after the program took it in and logged it: the engine's
    // watcher waits longer than the program does (see the README).
    void PostponeScan(int folder) {
        if (Engine) ScanDue[size_t(folder)] = std::max(ScanDue[size_t(folder)], Now + kWaitForLogsMs + 500);
    }

    // Sends what `from` has that the folders it reaches lack (all folders: -1).
    void Schedule(int only = -1, const QString& onlyName = QString()) {
        for (size_t from = 0; from < Folders.size(); ++from)
            for (size_t to = 0; to < Folders.size(); ++to) {
                if (from == to || Component[from] != Component[to] || (only >= 0 && int(from) != only)) continue;
                for (const auto& [name, version] : Announced[from]) {
                    if (!onlyName.isEmpty() && name != onlyName) continue;
                    const auto there = Folders[to].find(name);
                    if (there != Folders[to].end() && Dominates(there->second, version)) continue;
                    const bool sent =
                        std::any_of(InFlight.begin(), InFlight.end(), [&, &name = name, &version = version](const TDelivery& d) {
                            return d.To == int(to) && d.Name == name && d.Version.Vector == version.Vector;
                        });
                    if (!sent) InFlight.push_back({Now + 100 + Uniform(400), int(from), int(to), name, version});
                }
            }
    }

    // Syncthing's rule: a newer version replaces; of two concurrent ones the
    // later modified wins and the other is kept as a conflict copy.
    void Deliver(const TDelivery& d) {
        TFolder& folder = Folders[size_t(d.To)];
        const auto here = folder.find(d.Name);
        if (here == folder.end() || Dominates(d.Version, here->second)) {
            folder[d.Name] = d.Version;
            Announced[size_t(d.To)][d.Name] = d.Version;
            Dirty[size_t(d.To)] = 1;
            Schedule(d.To, d.Name);  // passed on at once
            return;
        }
        if (Dominates(here->second, d.Version)) return;
        TVersion local = here->second;
        const bool incomingWins = std::tie(d.Version.Mtime, d.Version.Writer) > std::tie(local.Mtime, local.Writer);
        const TVersion& loser = incomingWins ? local : d.Version;
        TVersion winner = incomingWins ? d.Version : local;
        for (const auto& [device, count] : loser.Vector) winner.Vector[device] = std::max(winner.Vector[device], count);
        folder[d.Name] = winner;
        if (!loser.Deleted && d.Name.endsWith(QLatin1String(".cfg")) && !d.Name.contains('/')) {
            const QString copy = d.Name.section('.', 0, 0) + QStringLiteral(".sync-conflict-20270101-%1-%2.cfg")
                                                               .arg(100000 + Uniform(899999))
                                                               .arg(NewSyncId(Ids, 7).toUpper());
            Write(d.To, copy, loser.Content, Machines[size_t(d.To)].Device);
            PostponeScan(d.To);
        }
        Dirty[size_t(d.To)] = 1;
        // A version received goes on at once; a local one that won goes
        // with the next scan, beside the log written with it.
        if (incomingWins) {
            Announced[size_t(d.To)][d.Name] = winner;
            Schedule(d.To, d.Name);
        }
        else if (ScanDue[size_t(d.To)] == 0) ScanDue[size_t(d.To)] = Now + kWatchDelayMs;
    }

    void DeliverDue() {
        std::vector<TDelivery> all;
        all.swap(InFlight);
        std::shuffle(all.begin(), all.end(), Random);
        for (TDelivery& d : all) {
            if (d.Due <= Now) Deliver(d);  // may send it on: new transfers join InFlight
            else InFlight.push_back(std::move(d));
        }
    }

    // --- A machine ----------------------------------------------------------------

    void Record(TMachine& m, std::vector<TSyncEntry> entries, bool intended) {
        for (TSyncEntry& entry : entries) {
            m.State.Apply(entry);
            All.push_back(entry);
            if (intended) Intended.push_back(entry);
            m.Log.push_back(std::move(entry));
        }
        Write(m.Folder, kLogFolder + m.Device + QStringLiteral(".log"), FormatSyncLog(m.Log), m.Device);
        ++m.Writes;
    }

    // Reads every log of the folder with the real parser into a fresh state.
    bool ReadLogs(TMachine& m) {
        TSyncState state;
        for (const auto& [name, version] : Folders[size_t(m.Folder)]) {
            if (version.Deleted || !name.startsWith(kLogFolder)) continue;
            const QString device = name.mid(kLogFolder.size()).chopped(4);
            const TSyncLogRead read = ParseSyncLog(version.Content, device);
            if (!read.Ok()) {
                Failure = QStringLiteral("%1 refused the log of %2: %3").arg(m.Device, device, read.Error);
                return false;
            }
            for (const TSyncEntry& entry : read.Entries) {
                state.Apply(entry);
                m.Clock.Receive(entry.Stamp, Now);
            }
        }
        // Its own entries are in its log, but a log it wrote may not be read
        // back yet where a sync engine replaced nothing: apply them as well.
        for (const TSyncEntry& entry : m.Log) state.Apply(entry);
        m.State = std::move(state);
        return true;
    }

    QStringList LinesOf(const TSyncProjection& p, const QString& file) const {
        return file == kButtons ? p.ButtonLines : p.SettingsLines;
    }

    bool Explained(const TMachine& m, const QString& file, const QByteArray& content) const {
        const auto seen = m.LastSeen.find(file);
        return (seen != m.LastSeen.end() && seen->second == content) || content == Bytes(LinesOf(m.Shown, file)) ||
               m.State.KnowsProjection(file, ContentHash(content));
    }

    // Takes in unexplained content once it has waited long enough; false
    // while it still waits.
    bool TakeIn(TMachine& m, const QString& file, const QByteArray& content) {
        const QString key = file + ' ' + ContentHash(content);
        const TMachine::TPending& pending =
            m.Unexplained.try_emplace(key, TMachine::TPending{Now, m.ShownIn.count(file) ? m.ShownIn[file] : m.Shown})
                .first->second;
        if (Now - pending.Since < kWaitForLogsMs) return false;
        const TSyncStamp stamp = m.Clock.Tick(Now);
        const QStringList lines = DecodeTextLines(content).Lines;
        const TSyncProjection from = pending.Base;
        std::vector<TSyncEntry> entries =
            file == kButtons ? ButtonsHandEdit(from, lines, stamp, Key) : SettingsHandEdit(from, lines, stamp);
        entries.push_back(ProjectionEntry(stamp, file, content));
        const bool genuine = m.Genuine.count(key) > 0;
        QString origin;
        for (const TMachine& other : Machines)
            if (other.Genuine.count(key)) origin += " hand edit of " + other.Device.left(7);
        for (const TSyncEntry& e : All)
            if (e.Target == TSyncTarget::Projection && *e.Field(SyncField::Hash) == ContentHash(content)) {
                origin += " recorded by " + e.Stamp.Device.left(7) + " at " + QString::number(e.Stamp.Wall % 10'000'000);
                const TVersion* log = File(m.Folder, kLogFolder + e.Stamp.Device + ".log");
                origin += log ? QStringLiteral(" (its log here from %1, %2)").arg(log->Mtime % 10'000'000).arg(log->Content.contains(ContentHash(content).toLatin1())) : QStringLiteral(" (no log here)");
            }
        origin += QStringLiteral(" first seen %1").arg(pending.Since % 10'000'000);
        if (!genuine) Note("  origin:" + origin);
        Note(QStringLiteral("%1 takes in %2 %3 (%4 entries)")
                 .arg(m.Device.left(7), genuine ? "its hand edit of" : "UNEXPLAINED", file)
                 .arg(entries.size()));
        Record(m, std::move(entries), genuine);
        m.Shown = ProjectSyncState(m.State, Key);
        m.Unexplained.erase(key);
        return true;
    }

    // What the watcher and the store do on a change of the folder.
    void Process(TMachine& m) {
        if (!ReadLogs(m)) return;
        m.Shown = ProjectSyncState(m.State, Key);
        std::set<QString> waiting;
        for (const QString& file : {kButtons, kSettings}) {
            const TVersion* v = File(m.Folder, file);
            if (!v || Explained(m, file, v->Content)) continue;
            const QByteArray content = v->Content;
            if (!TakeIn(m, file, content)) waiting.insert(file);
            else m.LastSeen[file] = content;
        }
        // Conflict copies: set aside once what they hold is in the logs.
        QStringList names;
        for (const auto& [name, version] : Folders[size_t(m.Folder)])
            if (!version.Deleted) names << name;
        for (const TConflictCopy& copy : FindConflictCopies(names)) {
            const QString file = copy.Of == TSettingsFile::Buttons ? kButtons : kSettings;
            const QByteArray content = File(m.Folder, copy.FileName)->Content;
            if (!Explained(m, file, content) && !TakeIn(m, file, content)) continue;
            Write(m.Folder, copy.FileName, QByteArray(), m.Device, true);
        }
        // Content explained meanwhile, or gone, waits no more.
        for (auto it = m.Unexplained.begin(); it != m.Unexplained.end();) {
            const QString file = it->first.section(' ', 0, 0), hash = it->first.section(' ', 1);
            bool present = false;
            for (const auto& [name, version] : Folders[size_t(m.Folder)])
                present = present || (!version.Deleted && name.startsWith(file.section('.', 0, 0)) &&
                                      ContentHash(version.Content) == hash && !Explained(m, file, version.Content));
            it = present ? std::next(it) : m.Unexplained.erase(it);
        }
        Publish(m, waiting);
    }

    // Writes the projection where the files show something else; the hash
    // goes into the log first.
    void Publish(TMachine& m, const std::set<QString>& waiting = {}) {
        // A machine that holds no log yet has nothing to show.
        if (m.State.Groups().isEmpty() && m.State.Buttons().isEmpty()) return;
        for (const QString& file : {kButtons, kSettings}) {
            if (waiting.count(file)) continue;
            // Content not explained yet is never written over.
            if (const TVersion* v = File(m.Folder, file); v && !Explained(m, file, v->Content)) continue;
            const QByteArray bytes = Bytes(LinesOf(m.Shown, file));
            m.ShownIn[file] = m.Shown;
            m.LastSeen[file] = bytes;
            // The hash goes into the log even when the file shows the bytes
            // already (a hand edit that a change made here caught up with):
            // the other machines must find it explained.
            if (!m.State.KnowsProjection(file, ContentHash(bytes)))
                Record(m, {ProjectionEntry(m.Clock.Tick(Now), file, bytes)}, false);
            const TVersion* v = File(m.Folder, file);
            if (v && v->Content == bytes) continue;
            Write(m.Folder, file, bytes, m.Device);
            ++m.Writes;
        }
    }

    // --- What users do ------------------------------------------------------------

    void Operate(TMachine& m) {
        const TSyncProjection& p = m.Shown;
        const int lines = int(p.Buttons.size());
        const TSyncStamp stamp = m.Clock.Tick(Now);
        std::vector<TSyncEntry> entries;
        const int op = Uniform(100);
        const auto listedGroup = [&]() -> const TSyncShownGroup* {
            return p.ListedGroups > 0 ? &p.Groups[size_t(Uniform(p.ListedGroups))] : nullptr;
        };
        if (op < 22 || lines == 0) {
            const TSyncShownGroup* group = listedGroup();
            if (!group) {
                const QString id = NewSyncId(Ids);
                entries.push_back(GroupEntry(stamp, id, Fresh("G"), KeyAtEndOfGroups(p, id)));
                Note(m.Device.left(7) + " adds group " + *entries.back().Field(SyncField::Name));
            } else {
                TButtonOption b;
                b.Caption = Fresh("C");
                b.Location = "/data/" + b.Caption;
                b.OpenType = TOpenType(Uniform(4));
                if (b.OpenType == otFile && Chance(0.5)) b.Params = "--x " + b.Caption;
                SettleStoredParams(b, Key);
                const QString id = NewSyncId(Ids);
                entries.push_back(AddButtonEntry(stamp, id, b, {group->Id, KeyAtEndOfGroup(p, group->Name, id)}));
                Note(m.Device.left(7) + " adds " + b.Caption + " to " + group->Name);
            }
        } else if (op < 40) {
            const TSyncShownButton& at = p.Buttons[size_t(Uniform(lines))];
            const TButtonOption old = SyncButtonFields(m.State.Buttons().value(at.Id), Key);
            TButtonOption b = old;
            const int what = Uniform(3);
            if (what == 0) b.Caption = Fresh("C");
            else if (what == 1) b.Location = "/moved/" + Fresh("L");
            else b.RunAsAdmin = !b.RunAsAdmin;
            if (auto e = EditButtonEntry(stamp, at.Id, old, b)) entries.push_back(*e);
            Note(m.Device.left(7) + " edits " + old.Caption + " into " + b.Caption + " " + b.Location);
        } else if (op < 55) {
            const int from = Uniform(lines);
            const TSyncShownButton& moving = p.Buttons[size_t(from)];
            TSyncPlace place;
            if (Chance(0.6)) {
                const int to = Uniform(lines);
                place = {p.Buttons[size_t(to)].Group, KeyBeforeLine(p, to, moving.Id, moving.Id)};
            } else if (const TSyncShownGroup* group = listedGroup()) {
                place = {group->Id, KeyAtEndOfGroup(p, group->Name, moving.Id)};
            }
            if (!place.Group.isEmpty()) entries.push_back(PlaceButtonEntry(stamp, moving.Id, place));
            Note(m.Device.left(7) + " moves line " + QString::number(from));
        } else if (op < 67) {
            if (lines > 1) {
                const TSyncShownButton& at = p.Buttons[size_t(Uniform(lines))];
                entries.push_back(RemoveEntry(stamp, TSyncTarget::Button, at.Id));
                Note(m.Device.left(7) + " removes " + m.State.Buttons().value(at.Id).Caption.Value);
            }
        } else if (op < 72) {
            const QString id = NewSyncId(Ids);
            entries.push_back(GroupEntry(stamp, id, Fresh("G"), KeyAtEndOfGroups(p, id)));
            Note(m.Device.left(7) + " adds group " + *entries.back().Field(SyncField::Name));
        } else if (op < 77) {
            if (const TSyncShownGroup* group = listedGroup()) {
                entries.push_back(GroupEntry(stamp, group->Id, Fresh("G"), std::nullopt));
                Note(m.Device.left(7) + " renames " + group->Name + " to " + *entries.back().Field(SyncField::Name));
            }
        } else if (op < 81) {
            // As the settings dialog: never the last group, never one with buttons.
            if (const TSyncShownGroup* group = listedGroup(); group && p.ListedGroups > 1) {
                const bool holds = std::any_of(p.Buttons.begin(), p.Buttons.end(),
                                               [&](const TSyncShownButton& b) { return b.Group == group->Id; });
                if (!holds) {
                    entries.push_back(RemoveEntry(stamp, TSyncTarget::Group, group->Id));
                    Note(m.Device.left(7) + " removes group " + group->Name);
                }
            }
        } else if (op < 84) {
            if (p.ListedGroups > 1) {
                const int from = Uniform(p.ListedGroups), to = Uniform(p.ListedGroups);
                const QString& id = p.Groups[size_t(from)].Id;
                entries.push_back(GroupEntry(stamp, id, std::nullopt, KeyBeforeGroup(p, to, id, id)));
                Note(m.Device.left(7) + " moves group " + p.Groups[size_t(from)].Name);
            }
        } else if (op < 86) {
            // Now and then a machine compacts its own log.
            std::vector<TSyncEntry> others;
            for (const auto& [name, version] : Folders[size_t(m.Folder)]) {
                if (version.Deleted || !name.startsWith(kLogFolder) || name.contains(m.Device)) continue;
                for (TSyncEntry& e : ParseSyncLog(version.Content, name.mid(kLogFolder.size()).chopped(4)).Entries)
                    others.push_back(std::move(e));
            }
            const size_t before = m.Log.size();
            m.Log = CompactSyncLog(m.Log, m.State, m.Shown, SyncIdsMentioned(others), Now);
            Write(m.Folder, kLogFolder + m.Device + QStringLiteral(".log"), FormatSyncLog(m.Log), m.Device);
            ++m.Writes;
            Note(QStringLiteral("%1 compacts its log: %2 of %3 entries kept").arg(m.Device.left(7)).arg(m.Log.size()).arg(before));
            return;
        } else if (op < 92) {
            static const char* keys[] = {"ColCount", "Theme", "ButtonWidth", "EdgePanelOffset"};
            const QString key = QString::fromLatin1(keys[Uniform(4)]);
            const std::optional<QString> value =
                Chance(0.15) ? std::nullopt : std::optional<QString>(QString::number(Uniform(1000)));
            entries.push_back(SettingEntry(stamp, key, value));
            Note(m.Device.left(7) + " sets " + key + "=" + value.value_or("(removed)"));
        } else {
            HandEdit(m);
            return;
        }
        if (entries.empty()) return;
        Record(m, std::move(entries), true);
        m.Shown = ProjectSyncState(m.State, Key);
        Publish(m);
    }

    // A person edits a file in an editor: only the file the machine shows.
    void HandEdit(TMachine& m) {
        const bool buttons = Chance(0.7);
        const QString file = buttons ? kButtons : kSettings;
        const TVersion* v = File(m.Folder, file);
        if (!v || !m.LastSeen.count(file) || v->Content != m.LastSeen[file] || !m.ShownIn.count(file) ||
            v->Content != Bytes(LinesOf(m.ShownIn[file], file)))
            return;
        QStringList lines = DecodeTextLines(v->Content).Lines;
        const TSyncProjection& p = m.ShownIn[file];
        QString what;
        if (buttons) {
            const int n = int(lines.size());
            const int op = n == 0 ? 0 : Uniform(5);
            const QString group = p.ListedGroups ? p.Groups[size_t(Uniform(p.ListedGroups))].Name : QString();
            if (op == 0) {
                if (group.isEmpty()) return;
                const QString caption = Fresh("C");
                lines.insert(Uniform(n + 1), caption + "||Folder||/hand/" + caption + "||0||" + group + "||");
                what = "adds line " + caption;
            } else if (op == 1 && n > 1) {
                what = "deletes line " + lines.takeAt(Uniform(n)).section("||", 0, 0);
            } else if (op == 2) {
                const int i = Uniform(n);
                what = "renames " + lines[i].section("||", 0, 0);
                lines[i] = Fresh("C") + "||" + lines[i].section("||", 1);
            } else if (op == 3 && n > 1) {
                const int i = Uniform(n), j = Uniform(n);
                lines.move(i, j);
                what = QStringLiteral("moves line %1 to %2").arg(i).arg(j);
            } else if (op == 4 && !group.isEmpty()) {
                const int i = Uniform(n);
                QStringList fields = lines[i].split("||");
                if (fields.size() < 5) return;
                fields[4] = group;
                lines[i] = fields.join("||");
                what = "regroups a line into " + group;
            } else {
                return;
            }
        } else {
            const int op = Uniform(3);
            const int at = int(std::find_if(lines.begin(), lines.end(), [](const QString& l) { return l.startsWith("Groups="); }) - lines.begin());
            if (at == lines.size()) return;
            QStringList names = SplitGroups(lines[at].mid(7));
            if (op == 0) {
                lines << QStringLiteral("ColCount=%1").arg(Uniform(9));
                what = "sets ColCount";
            } else if (op == 1) {
                names.insert(Uniform(int(names.size()) + 1), Fresh("G"));
                what = "adds group " + names.join(',');
            } else if (names.size() > 1) {
                names.move(Uniform(int(names.size())), Uniform(int(names.size())));
                what = "reorders groups " + names.join(',');
            } else {
                return;
            }
            lines[at] = "Groups=" + JoinGroups(names);
        }
        const QByteArray content = Bytes(lines);
        if (content == v->Content) return;
        // On a shared folder every instance sees the edit as its own.
        for (TMachine& other : Machines)
            if (other.Folder == m.Folder) other.Genuine.insert(file + ' ' + ContentHash(content));
        Write(m.Folder, file, content, m.Device);
        PostponeScan(m.Folder);
        Note(m.Device.left(7) + " hand edit of " + file + ": " + what);
    }

    // --- Running ------------------------------------------------------------------

    void Step(bool active) {
        Now += kStepMs;
        if (Engine) {
            DeliverDue();
            for (size_t f = 0; f < Folders.size(); ++f)
                if (ScanDue[f] != 0 && ScanDue[f] <= Now) {
                    ScanDue[f] = 0;
                    Announced[f] = Folders[f];
                    Schedule(int(f));
                }
        }
        for (size_t f = 0; f < Folders.size(); ++f) {
            if (!Dirty[f] && std::none_of(Machines.begin(), Machines.end(), [&](const TMachine& m) {
                    return m.Folder == int(f) && !m.Unexplained.empty();
                }))
                continue;
            Dirty[f] = 0;
            for (TMachine& m : Machines)
                if (m.Folder == int(f) && Failure.isEmpty()) Process(m);
        }
        if (active && Chance(0.35)) Operate(Machines[size_t(Uniform(int(Machines.size())))]);
    }

    void Partition() {
        const int kind = Uniform(10);
        for (size_t f = 0; f < Component.size(); ++f)
            Component[f] = kind < 5 ? 0 : kind < 8 ? (int(f) == kind % int(Component.size()) ? 1 : 0) : int(f);
        Schedule();  // machines that meet again compare what they have
        Note(QStringLiteral("network: %1 %2 %3").arg(Component[0]).arg(Component.size() > 1 ? Component[1] : 0).arg(Component.size() > 2 ? Component[2] : 0));
    }

    bool Quiet() const {
        if (!InFlight.empty()) return false;
        for (qint64 due : ScanDue)
            if (due) return false;
        for (int d : Dirty)
            if (d) return false;
        for (const TMachine& m : Machines)
            if (!m.Unexplained.empty()) return false;
        return true;
    }
};

QString Show(const QStringList& lines) { return lines.join('\n'); }

// What the users' own changes give, worked out apart from TSyncState: per
// register the latest value, a button shown while its latest change is later
// than its latest removal.
void CheckAgainstIntent(const TSim& sim, const TSyncProjection& shown, QString& failure) {
    struct TLatest {
        TSyncStamp Change, Removal, Caption;
        bool Changed = false, Removed = false, HasCaption = false;
        QString CaptionValue;
    };
    std::map<QString, TLatest> buttons;
    for (const TSyncEntry& e : sim.All) {
        if (e.Target != TSyncTarget::Button) continue;
        TLatest& l = buttons[e.Id];
        if (e.Removed) {
            if (!l.Removed || l.Removal < e.Stamp) l.Removal = e.Stamp;
            l.Removed = true;
            continue;
        }
        if (!l.Changed || l.Change < e.Stamp) l.Change = e.Stamp;
        l.Changed = true;
        if (const QString* c = e.Field(SyncField::Caption); c && (!l.HasCaption || l.Caption < e.Stamp)) {
            l.Caption = e.Stamp;
            l.CaptionValue = *c;
            l.HasCaption = true;
        }
    }
    std::set<QString> captions;
    for (const TSyncShownButton& b : shown.Buttons) {
        const TLatest& l = buttons[b.Id];
        if (l.Removed && !(l.Change > l.Removal) && shown.Buttons.size() > 1)
            failure += "removed button shows again: " + l.CaptionValue + "\n";
        if (!captions.insert(l.CaptionValue).second) failure += "button shown twice: " + l.CaptionValue + "\n";
    }
    std::set<QString> shownIds;
    for (const TSyncShownButton& b : shown.Buttons) shownIds.insert(b.Id);
    for (const auto& [id, l] : buttons) {
        const auto& groups = sim.Machines[0].State.Groups();
        const TSyncButton& state = sim.Machines[0].State.Buttons().value(id);
        const auto place = TextToPlace(state.Place.Value);
        if (l.Changed && (!l.Removed || l.Change > l.Removal) && place && groups.contains(place->Group) &&
            !shownIds.count(id))
            failure += "button lost: " + l.CaptionValue + "\n";
    }
}

QString RunOne(quint64 seed, bool engine) {
    TSim sim(seed, engine);
    // The first machine starts the folder with a group and a button.
    TMachine& first = sim.Machines[0];
    const TSyncStamp stamp = first.Clock.Tick(sim.Now);
    const QString group = NewSyncId(sim.Ids), button = NewSyncId(sim.Ids);
    TButtonOption home;
    home.Caption = "Home";
    home.Location = "/home";
    sim.Record(first, {GroupEntry(stamp, group, "Main", KeyBetween(QString(), QString())), AddButtonEntry(stamp, button, home, {group, KeyBetween(QString(), QString())})}, true);
    first.Shown = ProjectSyncState(first.State, Key);
    sim.Publish(first);

    const int activeSteps = 300 + sim.Uniform(300);
    qint64 nextPartition = 0;
    for (int step = 0; step < activeSteps && sim.Failure.isEmpty(); ++step) {
        // The network changes between scans, while no file is on its way
        // and no machine waits for a log: a hand-edited file and the log
        // that takes it in are never cut apart (see the README).
        if (engine && step >= nextPartition && sim.InFlight.empty() &&
            std::all_of(sim.Machines.begin(), sim.Machines.end(), [](const TMachine& m) { return m.Unexplained.empty(); })) {
            sim.Partition();
            nextPartition = step + 10 + sim.Uniform(150);
        }
        sim.Step(true);
    }
    // Reconnect and let it settle.
    std::fill(sim.Component.begin(), sim.Component.end(), 0);
    if (engine) sim.Schedule();
    sim.Note("network: together, no more changes");
    int quietSteps = 0, steps = 0;
    for (; quietSteps < 80 && steps < 5000 && sim.Failure.isEmpty(); ++steps) {
        sim.Step(false);
        quietSteps = sim.Quiet() ? quietSteps + 1 : 0;
    }
    QString failure = sim.Failure;
    if (failure.isEmpty() && quietSteps < 80) failure = "never quiet\n";
    std::vector<int> writes;
    for (const TMachine& m : sim.Machines) writes.push_back(m.Writes);
    for (int i = 0; i < 100 && failure.isEmpty(); ++i) sim.Step(false);
    for (size_t i = 0; i < sim.Machines.size(); ++i)
        if (sim.Machines[i].Writes != writes[i]) failure += "keeps writing: " + sim.Machines[i].Device + "\n";

    // Every machine the same; every folder the same files.
    const TSyncProjection& reference = sim.Machines[0].Shown;
    for (const TMachine& m : sim.Machines) {
        if (m.Shown.ButtonLines != reference.ButtonLines || m.Shown.SettingsLines != reference.SettingsLines)
            failure += "machines differ:\n" + Show(reference.ButtonLines) + "\n--- " + m.Device + ":\n" +
                       Show(m.Shown.ButtonLines) + "\n";
    }
    for (size_t f = 0; f < sim.Folders.size(); ++f) {
        for (const QString& file : {kButtons, kSettings}) {
            const TVersion* v = sim.File(int(f), file);
            if (!v || v->Content != Bytes(sim.LinesOf(reference, file))) failure += "folder " + QString::number(f) + " " + file + " is not the projection\n";
        }
        for (const auto& [name, version] : sim.Folders[f])
            if (!version.Deleted && name.contains(".sync-conflict-")) failure += "conflict copy left: " + name + "\n";
    }
    // The machinery added nothing of its own: the users' changes alone give
    // the same files.
    TSyncState intended;
    for (const TSyncEntry& e : sim.Intended) intended.Apply(e);
    const TSyncProjection expected = ProjectSyncState(intended, Key);
    if (expected.ButtonLines != reference.ButtonLines || expected.SettingsLines != reference.SettingsLines)
        failure += "not what the users did:\nexpected\n" + Show(expected.ButtonLines) + "\n" +
                   Show(expected.SettingsLines) + "\ngot\n" + Show(reference.ButtonLines) + "\n" +
                   Show(reference.SettingsLines) + "\n";
    CheckAgainstIntent(sim, reference, failure);
    if (!failure.isEmpty()) {
        failure += "last steps:\n" + sim.Trace.mid(std::max<qsizetype>(0, sim.Trace.size() - (qEnvironmentVariableIsSet("TABRINO_SYNC_MODEL_SEED") ? 100000 : 80))).join('\n');
    }
    return failure;
}

void RunMode(bool engine) {
    const char* mode = engine ? "sync engine, 3 machines" : "one shared folder, 2 instances";
    std::vector<quint64> seeds;
    if (qEnvironmentVariableIsSet("TABRINO_SYNC_MODEL_SEED")) {
        seeds.push_back(qEnvironmentVariable("TABRINO_SYNC_MODEL_SEED").toULongLong());
    } else {
        const int runs = qEnvironmentVariableIsSet("TABRINO_SYNC_MODEL_RUNS")
                             ? qEnvironmentVariableIntValue("TABRINO_SYNC_MODEL_RUNS")
                             : 8;
        std::random_device device;
        const quint64 base = (quint64(device()) << 32) | device();
        for (int i = 0; i < runs; ++i) seeds.push_back(base + quint64(i) * 7919);
    }
    for (quint64 seed : seeds) {
        std::printf("[sync model] %s, seed %llu\n", mode, static_cast<unsigned long long>(seed));
        std::fflush(stdout);
        const QString failure = RunOne(seed, engine);
        ASSERT_TRUE(failure.isEmpty()) << mode << ", seed " << seed << " (rerun with TABRINO_SYNC_MODEL_SEED=" << seed
                                       << "):\n"
                                       << failure.toStdString();
    }
}

}  // namespace

TEST(SyncModel, ThreeMachinesOverASyncEngineAgreeAndKeepEveryChange) { RunMode(true); }

TEST(SyncModel, TwoInstancesOnOneFolderAgreeAndKeepEveryChange) { RunMode(false); }
