#pragma once
// Adding and editing buttons: the Edit Button dialog is asked for a button,
// and what its OK gives goes to the store, which adds it or updates the
// button it was given.

#include "config/ButtonList.h"
#include "editor/DropItems.h"

#include <QObject>
#include <QString>
#include <optional>
#include <vector>

class TConfigStore;
class TfrmEditButton;

class TButtonEditing : public QObject {
    Q_OBJECT
public:
    TButtonEditing(TConfigStore& store, TfrmEditButton& dialog, QObject* parent = nullptr);

    // Readies the dialog to edit the button at a list index, or to add one
    // (-1), filled in with a dropped item when one is given. A button no
    // longer in the list is not edited: the dialog adds one.
    void Prepare(int index, const std::optional<TDropItem>& prefill = std::nullopt,
                 const QString& group = QString());
    // Prepares the dialog and shows it, unless it shows already.
    void Edit(int index);
    // One add dialog per dropped item, one after another; a dialog closed
    // other than by OK ends the rest.
    void AddDroppedItems(const std::vector<TDropItem>& items, const QString& group);

Q_SIGNALS:
    // OK was pressed and the button handed to the store (which reported any
    // failure itself); the dialog closes next.
    void Accepted();

private:
    void DialogAccepted();

    TConfigStore& store_;
    TfrmEditButton& dialog_;
    int index_ = -1;  // the button being edited, or -1 while adding
    // The button as it stood when its edit began: the list may be read again
    // while the dialog is open (a change from another machine).
    std::optional<TButtonOption> editing_;
};
