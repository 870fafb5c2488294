#pragma once
// One entry of a machine's change log: what one change set, with its stamp.
// A change of a button sets some of its registers (its stored fields and its
// place) or removes it; a change of a group sets its name or its place in the
// group order, or removes it; a change of a setting sets or removes one
// key=value line of Settings.cfg (Groups is made from the groups, never a
// setting). A projection entry records the hash of a file the machine wrote
// or took in, so that no other machine takes that content for a hand edit.

#include "config/SyncClock.h"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

enum class TSyncTarget { Button, Group, Setting, Projection };

// The registers of each target, as the log names them.
namespace SyncField {
inline const QString Caption = QStringLiteral("caption");
inline const QString Location = QStringLiteral("location");
inline const QString Params = QStringLiteral("params");  // the stored (scrambled) text
inline const QString Kind = QStringLiteral("kind");      // App, File, Folder or Website
inline const QString Admin = QStringLiteral("admin");    // 0 or 1
inline const QString Place = QStringLiteral("place");    // button: "<group id> <key>"; group: a key, or empty
inline const QString Name = QStringLiteral("name");
inline const QString Value = QStringLiteral("value");
inline const QString Hash = QStringLiteral("hash");      // projection: hex SHA-256 of the file's bytes
}  // namespace SyncField

struct TSyncEntry {
    TSyncStamp Stamp;
    TSyncTarget Target = TSyncTarget::Button;
    // A button's or a group's id, a setting's key, or a file's name
    // (Buttons.cfg, Settings.cfg) for a projection entry.
    QString Id;
    // The registers set, in the order of their names; empty for a removal.
    std::vector<std::pair<QString, QString>> Fields;
    bool Removed = false;

    bool operator==(const TSyncEntry&) const = default;

    // The value of a register, or nothing.
    const QString* Field(const QString& name) const;
    // Sets a register, keeping the order of names.
    void Set(const QString& name, const QString& value);
};

// A button's place: its group's id and its position key.
struct TSyncPlace {
    QString Group;
    QString Key;
};
QString PlaceToText(const TSyncPlace& place);
// Nothing when the text is not "<id> <key>".
std::optional<TSyncPlace> TextToPlace(const QString& text);

// Whether a key of Settings.cfg is a setting of the logs: a plain name of
// letters and digits (up to 64, a letter first), any but Groups. Keys this
// version does not know are kept and written too, so that machines of
// different versions write the same files.
bool IsSettingKey(const QString& key);
// The settings file's key that is made from the groups.
inline const QString GroupsKey = QStringLiteral("Groups");
