#pragma once
// The launcher's buttons: one record per button, in display order, and the
// file Buttons.cfg that holds them.

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QObject;

enum TOpenType : quint8 { otApp, otFile, otFolder, otWebsite };

class TButtonOption {
public:
    QString Caption;
    QString Location;
    QString Params;        // only otFile buttons carry parameters
    QString RealLocation;  // the file the icon comes from, set by the layout
    TOpenType OpenType = otFolder;
    bool RunAsAdmin = false;
    QString Group;
    QObject* Button = nullptr;  // the on-screen control; owned by the window
    QImage PNGImage;
    int ColIndex = 0;
    int OrigLeft = 0;
    int OrigTop = 0;
    int TempColIndex = 0;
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

// One line of Buttons.cfg, and the record a line gives. A line is never
// rejected: missing fields read as empty.
QString ButtonToLine(const TButtonOption& button, const TParamsKeySource& paramsKey);
std::unique_ptr<TButtonOption> LineToButton(const QString& line, const TParamsKeySource& paramsKey);

// Stable regrouping: the groups in the order of groupNames, each in list
// order, then the buttons of groups not named, in list order.
void RegroupButtons(TButtonList& list, const QStringList& groupNames);

// Replaces the list with <folder>/Buttons.cfg, grouped by `groups` (a Groups
// setting). A missing file is created with the default buttons. Throws
// TFileError when the file cannot be read or written.
void LoadButtons(TButtonList& list, const QString& folder, const QString& groups,
                 const TParamsKeySource& paramsKey = ParamsKey);

// Writes the buttons of the groups named in `groups`, group by group.
// Throws TFileError when the file cannot be written; the old file stays whole.
void SaveButtons(const TButtonList& list, const QString& folder, const QString& groups,
                 const TParamsKeySource& paramsKey = ParamsKey);

// Appends the default buttons of a first start, in the first group named.
void CreateDefaultButtons(TButtonList& list, const QString& groups);

// The index of the first record whose Button is the control, or -1.
int ButtonIndexOfControl(const TButtonList& list, const QObject* control);
