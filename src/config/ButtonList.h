#pragma once
// The launcher's buttons: one record per button, in display order, and the
// file Buttons.cfg that holds them.

#include "config/TextFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

enum TOpenType : quint8 { otApp, otFile, otFolder, otWebsite };

// What Buttons.cfg holds of one button. What the launcher shows of it (its
// widget, icon and column) is the launcher's own, kept by list index.
class TButtonOption {
public:
    QString Caption;
    QString Location;
    QString Params;        // only otFile buttons carry parameters
    // The scrambled text Params was read from. Written back as it is while
    // Params still reads from it, so parameters that another key made, or
    // that the key cannot carry, survive a save.
    QString StoredParams;
    TOpenType OpenType = otFolder;
    bool RunAsAdmin = false;
    QString Group;

    bool operator==(const TButtonOption&) const = default;
};

// Owns its records; the order is the display order.
using TButtonList = std::vector<std::unique_ptr<TButtonOption>>;

// Gives the key of the parameter scrambler; asked once per button whose
// parameters are read or written, so the key is not kept around.
using TParamsKeySource = std::function<QString()>;

// The key the program was built with.
QString ParamsKey();

QString OpenTypeToText(TOpenType type);
TOpenType TextToOpenType(const QString& text);
QString BoolToText(bool value);
bool TextToBool(const QString& text);

// One line of Buttons.cfg, and the record a line gives. Missing fields read
// as empty.
QString ButtonToLine(const TButtonOption& button, const TParamsKeySource& paramsKey);
std::unique_ptr<TButtonOption> LineToButton(const QString& line, const TParamsKeySource& paramsKey);

// False for a record with neither a caption nor a location, blanks and
// control characters counting as nothing: a blank line, a DOS end-of-file
// byte, or such a line written back. LoadButtons makes no button of it.
bool IsButton(const TButtonOption& button);

// The buttons that lines of Buttons.cfg give, in file order; lines that
// make no button (IsButton) are left out.
TButtonList ButtonsFromLines(const QStringList& lines, const TParamsKeySource& paramsKey);

// Whether two records hold the same stored fields: caption, location, kind,
// elevated, group and parameters. The parameters are compared by what their
// stored text reads as: scrambling adds random filler, so the same
// parameters are stored differently by each save that scrambles them anew.
bool SameStoredButton(const TButtonOption& a, const TButtonOption& b);

// Where the button `seen` at `index` is now, after the list was read again
// (a change made elsewhere): still at `index` when that one holds its stored
// fields, else the first button that does; -1 when it is gone. A menu or a
// dialog open on a button follows it with this.
int FollowButton(const TButtonList& list, int index, const TButtonOption& seen);

// The warning for a field whose text one line of Buttons.cfg cannot carry,
// or empty when it can: a control character (a line break would split the
// line), "||" or a "|" at the end (either would shift the fields), and in
// a file's location a "?", which starts the parameters. `field` names the
// field for the user, e.g. "location".
QString UnstorableFieldMessage(const QString& field, const QString& text, bool fileLocation = false);

// A copy of every record.
TButtonList CopyButtons(const TButtonList& list);

// Makes a changed record what writing and reading it back gives: only a
// file keeps parameters, and StoredParams holds the scrambled text that
// will be written for them (the scrambling is random, so it is made once).
void SettleStoredParams(TButtonOption& button, const TParamsKeySource& paramsKey = ParamsKey);

// Stable regrouping: the groups in the order of groupNames, each in list
// order, then the buttons of groups not named, in list order.
void RegroupButtons(TButtonList& list, const QStringList& groupNames);

// <folder>/Buttons.cfg.
QString ButtonsFilePath(const QString& folder);

// Replaces the list with <folder>/Buttons.cfg, grouped by `groups` (a Groups
// setting), and gives the file's bytes. A missing file is created with the
// default buttons. Throws TFileError when the file cannot be read or
// written.
QByteArray LoadButtons(TButtonList& list, const QString& folder, const QString& groups,
                       const TParamsKeySource& paramsKey = ParamsKey);

// LoadButtons into a new list that replaces `list` only on success: a
// failure leaves `list` as it was. Throws TFileError.
void ReloadButtons(TButtonList& list, const QString& folder, const QString& groups,
                   const TParamsKeySource& paramsKey = ParamsKey);

// Writes every button: the groups named in `groups`, group by group, then
// the buttons of other groups in list order, so that what the launcher
// shows is what the file keeps; gives the bytes written. Throws TFileError
// when the file cannot be written, and TFileChanged when `check` refuses the
// write (see WriteTextFile); the old file then stays whole.
QByteArray SaveButtons(const TButtonList& list, const QString& folder, const QString& groups,
                       const TParamsKeySource& paramsKey = ParamsKey, const TWriteCheck& check = {});

// Appends the default buttons of a first start, in the first group named.
void CreateDefaultButtons(TButtonList& list, const QString& groups);
