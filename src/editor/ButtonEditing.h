#pragma once
// Adding and editing buttons: the Edit Button dialog is asked for a button,
// and the store is told to add or update it.

#include "editor/DropItems.h"

#include <QObject>
#include <QString>
#include <vector>

class TConfigStore;
class TfrmEditButton;

class TButtonEditing : public QObject {
    Q_OBJECT
public:
    TButtonEditing(TConfigStore& store, TfrmEditButton& dialog, QObject* parent = nullptr);

    // Edits the button at a list index in the dialog, or adds one (-1). A
    // button no longer in the list is not edited: the dialog adds one.
    void Edit(int index);
    // One add dialog per dropped item, one after another; a dialog closed
    // other than by OK ends the rest.
    void AddDroppedItems(const std::vector<TDropItem>& items, const QString& group);

Q_SIGNALS:
    // A dialog was closed by OK and its button handed to the store, which
    // reported any failure itself.
    void Accepted();

private:
    // Shows the dialog; on OK, the store adds the button, or updates the one
    // at `index`. False when the dialog was not accepted.
    bool Run(int index);

    TConfigStore& store_;
    TfrmEditButton& dialog_;
};
