/*
 * Drives the Edit Button dialog the way a user would: fill in its controls, press OK, Cancel or a
 * picker, then check what happened. The fixture writes two groups and five buttons, loads them
 * into the store, and puts a TButtonEditing controller over the dialog. Each test reads back the
 * warnings and errors in the messages sink, the focus, the store's ButtonList and the exact bytes
 * of Buttons.cfg. Both pickers call the test's `pick` function, so a test decides what a pick
 * returns; an empty result acts as a cancelled pick. Every test opens the dialog through OpenAdd
 * or OpenEdit, which build the dialog and controller on first use and reuse them afterwards.
 */
#include "config/Config.h"
#include "config/ConfigStore.h"
#include "config/Errors.h"
#include "editor/ButtonEditing.h"
#include "editor/EditButtonDialog.h"
#include "ui/PleaseWaitPanel.h"

#include "EditButtonControls.h"
#include "SettingsFolderFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Each line holds fields split by "||": caption, kind, location, a 0/1 flag that the dialog shows
// in its run-as-administrator box, the group, and an empty last field, ending in CRLF. "Old" is in
// group "Gone", which Settings.cfg does not list, so edit mode finds no group for it.
const QByteArray kButtons =
    "Mail||Folder||/mail||0||Work||\r\n"
    "Notes||File||/usr/bin/notes||1||Work||\r\n"
    "Chess||Folder||/chess||0||Games||\r\n"
    "Old||Folder||/old||0||Gone||\r\n"
    "Site||Website||https://example.org/?q=1||0||Games||\r\n";

// Two groups, five buttons (one in a group that no longer exists), the
// launcher laid out over them, and the dialog.
class EditButtonDialogTest : public SettingsFolderTest {
protected:
    // The files are only written here. The store is loaded later, in Dialog(), so a test can
    // overwrite Buttons.cfg or Settings.cfg before the first OpenAdd or OpenEdit.
    void SetUp() override {
        SettingsFolderTest::SetUp();
        Write("Settings.cfg", "Groups=\"Work\",\"Games\"\r\n");
        Write("Buttons.cfg", kButtons);
    }
    // The buttons read, and the dialog over them.
    // The buttons read, the dialog over them, and its OK going to the
    // store; the pickers give what `pick` gives.
    TfrmEditButton& Dialog() {
        // The dialog and controller are built once per test. Each later OpenAdd or OpenEdit
        // prepares the same dialog again, which is why tests can call reject() and then reopen it.
        if (!dialog_) {
            store.Load();
            // Tests count these signals to check that one save announces exactly one change, and
            // that a failed write announces none.
            QObject::connect(&store, &TConfigStore::ButtonsChanged, [this] { ++buttonsChanged; });
            // The file picker and the folder picker share this lambda. It reads `pick` when it is
            // called, so a test may assign `pick` after the dialog exists.
            const auto picker = [this] { return pick ? pick() : QString(); };
            dialog_ = std::make_unique<TfrmEditButton>(screen, messages, TfrmEditButton::TPickers{picker, picker});
            editing_ = std::make_unique<TButtonEditing>(store, *dialog_);
        }
        return *dialog_;
    }
    TfrmEditButton& OpenAdd() {
        Dialog();
        // An index of -1 asks the controller for add mode. OpenEdit passes a real list index
        // instead.
        editing_->Prepare(-1);
        Show();
        return *dialog_;
    }
    TfrmEditButton& OpenEdit(const QString& caption) {
        Dialog();
        // A caption that is not in the list leaves the index at -1, which would open the dialog in
        // add mode rather than fail.
        int index = -1;
        for (size_t i = 0; i < config.ButtonList.size(); ++i)
            if (config.ButtonList[i]->Caption == caption) index = int(i);
        editing_->Prepare(index);
        Show();
        return *dialog_;
    }
    void Show() {
        dialog_->show();
        dialog_->activateWindow();
        // Lets the show and the activation take effect before a test reads isVisible() or
        // focusWidget().
        QApplication::processEvents();
    }
    // Returns nullptr when no button has the caption. Tests call it again after each OK instead of
    // keeping the pointer.
    const TButtonOption* Find(const QString& caption) const {
        for (const auto& option : config.ButtonList)
            if (option->Caption == caption) return option.get();
        return nullptr;
    }
    // Lists captions in ButtonList order, so tests can see where a saved button ended up.
    QStringList Captions() const {
        QStringList captions;
        for (const auto& option : config.ButtonList) captions << option->Caption;
        return captions;
    }

    // Left empty, the pickers return an empty string, the same as a cancelled pick.
    std::function<QString()> pick;
    std::unique_ptr<TfrmEditButton> dialog_;
    std::unique_ptr<TButtonEditing> editing_;
    int buttonsChanged = 0;
};

}  // namespace

// The expected messages fix the order of the checks: an empty text first, then pipe characters,
// then the group. Each case breaks only as much as it needs to reach the fault it tests.
TEST_F(EditButtonDialogTest, OKChecksTheTextThenTheGroupAndStopsAtTheFirstFault) {
    TfrmEditButton& dialog = OpenAdd();
    // The text box shows the trimmed text after each check. For example, " Chat\r\n" trims to
    // "Chat": the CRLF goes with the trimming, so the case reaches the group check instead of a
    // line-break warning.
    struct Case {
        QString text;
        int group;
        QString message;
        QString shown;  // the text box after the check
        QWidget* focus;
    } cases[] = {
        {" \t ", 0, "The button text is empty.", "", Controls(dialog).edtCaption},
        {"", -1, "The button text is empty.", "", Controls(dialog).edtCaption},
        {"  Mail|Chat ", -1, "The button text cannot contain pipe characters (|).", "Mail|Chat", Controls(dialog).edtCaption},
        {" Chat\r\n", -1, "You must select a group.", "Chat", Controls(dialog).cbxGroup},
    };
    for (const Case& c : cases) {
        messages.warnings.clear();
        // Focus is first put on the widget the check should not pick: the group box for text
        // faults, the text box for the group fault. So the focus assertion proves that OK moved
        // the focus.
        Controls(dialog).cbxGroup->setFocus();
        if (c.focus == Controls(dialog).cbxGroup) Controls(dialog).edtCaption->setFocus();
        Controls(dialog).edtCaption->setText(c.text);
        Controls(dialog).cbxGroup->setCurrentIndex(c.group);
        // btnOKClick is called directly, so the checks run at once, with no event loop in between.
        dialog.btnOKClick();
        EXPECT_EQ(messages.warnings, QStringList{c.message}) << c.text.toStdString();
        EXPECT_EQ(Controls(dialog).edtCaption->text(), c.shown) << c.text.toStdString();
        EXPECT_EQ(dialog.focusWidget(), c.focus) << c.text.toStdString();
        EXPECT_TRUE(dialog.isVisible());
    }
    // None of the refused cases changed the list in memory or on disk.
    EXPECT_EQ(config.ButtonList.size(), 5u);
    EXPECT_EQ(Read("Buttons.cfg"), kButtons);
}

TEST_F(EditButtonDialogTest, AddModeStartsOnAnApplicationAndPreselectsALoneGroup) {
    TfrmEditButton& dialog = OpenAdd();
    EXPECT_EQ(dialog.windowTitle(), "Add Button");
    EXPECT_TRUE(Controls(dialog).rbnOpenApp->isChecked());
    EXPECT_EQ(Controls(dialog).edtApp->text(), "(Click search button to find application)");
    EXPECT_TRUE(Controls(dialog).edtApp->isEnabled() && Controls(dialog).sbSearchForApp->isEnabled());
    EXPECT_FALSE(Controls(dialog).edtFileLocation->isEnabled() || Controls(dialog).edtFileParams->isEnabled() ||
                 Controls(dialog).chkRunAsAdmin->isEnabled() || Controls(dialog).sbOpenFile->isEnabled() ||
                 Controls(dialog).edtFolderLocation->isEnabled() || Controls(dialog).sbOpenFolder->isEnabled());
    EXPECT_TRUE(Controls(dialog).rbnOpenWebsite->isHidden());
    EXPECT_EQ(Controls(dialog).cbxGroup->count(), 2);
    // With two groups, add mode leaves the group box unselected.
    EXPECT_EQ(Controls(dialog).cbxGroup->currentIndex(), -1);
    EXPECT_EQ(dialog.focusWidget(), Controls(dialog).edtApp);
    EXPECT_TRUE(Controls(dialog).panPleaseWait->isHidden());
    // Hiding the dialog here lets the same instance be prepared again, now with the new group
    // list.
    dialog.reject();

    Write("Settings.cfg", "Groups=\"Only one\"\r\n");
    // The store must be loaded again so that Prepare fills the group box from the one-group
    // Settings.cfg.
    store.Load();
    OpenAdd();
    // With only one group, add mode selects it at once.
    EXPECT_EQ(Controls(dialog).cbxGroup->currentText(), "Only one");
}

TEST_F(EditButtonDialogTest, TheKindsEnableTheirOwnControls) {
    TfrmEditButton& dialog = OpenAdd();
    Controls(dialog).rbnOpenFile->click();
    EXPECT_TRUE(Controls(dialog).edtFileLocation->isEnabled() && Controls(dialog).edtFileParams->isEnabled() &&
                Controls(dialog).chkRunAsAdmin->isEnabled() && Controls(dialog).sbOpenFile->isEnabled());
    EXPECT_FALSE(Controls(dialog).edtApp->isEnabled() || Controls(dialog).sbSearchForApp->isEnabled() ||
                 Controls(dialog).edtFolderLocation->isEnabled());
    // Choosing a kind also moves the focus to that kind's location box.
    EXPECT_EQ(dialog.focusWidget(), Controls(dialog).edtFileLocation);
    // Leaving the application box takes the placeholder away again.
    EXPECT_EQ(Controls(dialog).edtApp->text(), "");
    Controls(dialog).rbnOpenFolder->click();
    EXPECT_TRUE(Controls(dialog).edtFolderLocation->isEnabled() && Controls(dialog).sbOpenFolder->isEnabled());
    EXPECT_FALSE(Controls(dialog).edtFileLocation->isEnabled() || Controls(dialog).chkRunAsAdmin->isEnabled());
    EXPECT_EQ(dialog.focusWidget(), Controls(dialog).edtFolderLocation);
    Controls(dialog).rbnOpenApp->click();
    EXPECT_EQ(dialog.focusWidget(), Controls(dialog).edtApp);
    // Going back to the application kind puts the placeholder back. The box stays read-only, so
    // only the search can fill it.
    EXPECT_EQ(Controls(dialog).edtApp->text(), "(Click search button to find application)");
    EXPECT_TRUE(Controls(dialog).edtApp->isReadOnly());
}

TEST_F(EditButtonDialogTest, EditShowsTheButtonAndNoGroupWhenItsGroupIsGone) {
    TfrmEditButton& dialog = OpenEdit("Notes");
    EXPECT_EQ(dialog.windowTitle(), "Edit Button");
    EXPECT_TRUE(Controls(dialog).rbnOpenFile->isChecked());
    EXPECT_EQ(Controls(dialog).edtFileLocation->text(), "/usr/bin/notes");
    // The flag field of 1 stored for Notes shows as a checked administrator box.
    EXPECT_TRUE(Controls(dialog).chkRunAsAdmin->isChecked());
    EXPECT_EQ(Controls(dialog).edtCaption->text(), "Notes");
    EXPECT_EQ(Controls(dialog).cbxGroup->currentText(), "Work");
    EXPECT_TRUE(Controls(dialog).rbnOpenWebsite->isHidden());
    dialog.reject();

    OpenEdit("Old");
    EXPECT_TRUE(Controls(dialog).rbnOpenFolder->isChecked());
    EXPECT_EQ(Controls(dialog).edtFolderLocation->text(), "/old");
    EXPECT_FALSE(Controls(dialog).chkRunAsAdmin->isChecked());
    // "Gone" is not among the groups, so nothing is selected, and OK then stops at the group
    // check.
    EXPECT_EQ(Controls(dialog).cbxGroup->currentIndex(), -1);
    dialog.btnOKClick();
    EXPECT_EQ(messages.warnings, QStringList{"You must select a group."});
}

TEST_F(EditButtonDialogTest, AnApplicationButtonShowsTheEntrysNameAndKeepsItsShortcut) {
    const QString entry = folder + "/editor.desktop";
    Write("editor.desktop", "[Desktop Entry]\nType=Application\nName=Text Editor\nExec=/bin/true\n");
    Write("Buttons.cfg", ("Ed||App||" + entry + "||0||Work||\r\nTool||App||/nowhere/My Tool.desktop||0||Work||\r\n")
                             .toUtf8());
    TfrmEditButton& dialog = OpenEdit("Ed");
    EXPECT_TRUE(Controls(dialog).rbnOpenApp->isChecked());
    EXPECT_EQ(Controls(dialog).edtApp->text(), "Text Editor");
    // The box shows the entry's Name field, while AppLinkFile keeps the entry's path. The path is
    // what OK stores as the location, as the startsWith check shows.
    EXPECT_EQ(Controls(dialog).AppLinkFile, entry);
    Controls(dialog).edtCaption->setText("Editor");
    dialog.btnOKClick();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(Read("Buttons.cfg").startsWith(("Editor||App||" + entry + "||0||Work||\r\n").toUtf8()));

    OpenEdit("Tool");
    EXPECT_EQ(Controls(dialog).edtApp->text(), "My Tool");  // unreadable: the file's name
}

// For a program path, the box shows the file name with its last extension removed. A dot that sits
// only in a folder name is ignored, and a name that starts with its only dot is kept whole.
TEST_F(EditButtonDialogTest, AnApplicationButtonOnAProgramShowsThePickersName) {
    const std::pair<QString, QString> cases[] = {
        {"/opt/app-1.2/run", "run"},       // a dot in a folder name
        {"/usr/local/bin/.tool", ".tool"},  // a name that is all extension
        {"/opt/backup.tool", "backup"},
    };
    QByteArray lines;
    // Builds the buttons P0, P1 and P2, one for each path, all in group Work.
    for (int i = 0; i < int(std::size(cases)); ++i)
        lines += QStringLiteral("P%1||App||%2||0||Work||\r\n").arg(i).arg(cases[i].first).toUtf8();
    Write("Buttons.cfg", lines);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        TfrmEditButton& dialog = OpenEdit(QStringLiteral("P%1").arg(i));
        EXPECT_EQ(Controls(dialog).edtApp->text(), cases[i].second) << cases[i].first.toStdString();
        // Closing before the next case lets each OpenEdit prepare the dialog from scratch.
        dialog.reject();
    }
}

TEST_F(EditButtonDialogTest, PickingAFileOrFolderFillsTheTextOnlyWhereItShould) {
    TfrmEditButton& dialog = OpenAdd();
    QString picked;
    // The lambda captures `picked` by reference, so each later assignment changes what the next
    // pick returns.
    pick = [&picked] { return picked; };

    Controls(dialog).rbnOpenFile->click();
    Controls(dialog).edtCaption->setText("Mine");
    picked = "/opt/tools/report.v2.sh";
    // The dialog is already in add mode, so a pick replaces the text even after "Mine" was typed.
    // The text is the file name with its last extension removed: "report.v2.sh" gives "report.v2".
    dialog.sbOpenFileClick();
    EXPECT_EQ(Controls(dialog).edtFileLocation->text(), "/opt/tools/report.v2.sh");
    EXPECT_EQ(Controls(dialog).edtCaption->text(), "report.v2");  // add mode: always
    picked = "/opt/tools/make";
    dialog.sbOpenFileClick();
    EXPECT_EQ(Controls(dialog).edtCaption->text(), "");  // no dot, no text
    // An empty pick leaves the location as it was.
    picked = "";  // cancelled
    dialog.sbOpenFileClick();
    EXPECT_EQ(Controls(dialog).edtFileLocation->text(), "/opt/tools/make");
    Controls(dialog).rbnOpenFolder->click();
    picked = "/home/me/Music";
    dialog.sbOpenFolderClick();
    EXPECT_EQ(Controls(dialog).edtFolderLocation->text(), "/home/me/Music");
    // A folder gives its last path part as the text, with no extension removed.
    EXPECT_EQ(Controls(dialog).edtCaption->text(), "Music");
    dialog.reject();

    OpenEdit("Mail");
    picked = "/srv/post";
    dialog.sbOpenFolderClick();
    EXPECT_EQ(Controls(dialog).edtFolderLocation->text(), "/srv/post");
    EXPECT_EQ(Controls(dialog).edtCaption->text(), "Mail");  // edit mode keeps a text
    Controls(dialog).edtCaption->clear();
    Controls(dialog).rbnOpenFile->click();
    picked = "/srv/post/inbox.txt";
    dialog.sbOpenFileClick();
    EXPECT_EQ(Controls(dialog).edtCaption->text(), "inbox");  // ... unless it is empty
}

// ApplicationEventsDeactivate while a picker is open must be ignored. Otherwise losing focus to
// the picker's own window would close the dialog.
TEST_F(EditButtonDialogTest, TurningToAnotherProgramClosesTheDialogUnlessAPickerIsOpen) {
    TfrmEditButton& dialog = OpenAdd();
    int closed = 0;  // asks to hide the launcher too
    QObject::connect(&dialog, &TDialogBase::ClosedOnDeactivation, [&closed] { ++closed; });
    pick = [&] {
        // The picker runs inside sbOpenFileClick, so this deactivation arrives while the pick is
        // in progress.
        dialog.ApplicationEventsDeactivate();
        return QString();
    };
    Controls(dialog).rbnOpenFile->click();
    dialog.sbOpenFileClick();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(closed, 0);

    // With no picker open, the same call hides the dialog as rejected, emits ClosedOnDeactivation
    // once and writes nothing.
    dialog.ApplicationEventsDeactivate();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Read("Buttons.cfg"), kButtons);
}

TEST_F(EditButtonDialogTest, ANewButtonIsWrittenLastInItsGroupAndTheStoreSaysSo) {
    TfrmEditButton& dialog = OpenAdd();
    pick = [] { return QStringLiteral("/data/Photos"); };
    Controls(dialog).rbnOpenFolder->click();
    // The folder pick also sets the text to "Photos", so only the group is left to choose.
    dialog.sbOpenFolderClick();
    Controls(dialog).cbxGroup->setCurrentText("Work");
    dialog.btnOKClick();
    EXPECT_TRUE(messages.warnings.isEmpty());
    EXPECT_FALSE(dialog.isVisible());
    // The save writes buttons by group, in the order Settings.cfg lists the groups, and puts the
    // new button after the last one of Work. Old, whose group is not listed, now comes after Site;
    // in the file read in, it stood before Site.
    EXPECT_EQ(Read("Buttons.cfg"),
              "Mail||Folder||/mail||0||Work||\r\n"
              "Notes||File||/usr/bin/notes||1||Work||\r\n"
              "Photos||Folder||/data/Photos||0||Work||\r\n"
              "Chess||Folder||/chess||0||Games||\r\n"
              "Site||Website||https://example.org/?q=1||0||Games||\r\n"
              "Old||Folder||/old||0||Gone||\r\n");  // shown, so kept
    // The list in memory takes the same order as the file.
    EXPECT_EQ(Captions(), QStringList({"Mail", "Notes", "Photos", "Chess", "Site", "Old"}));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);  // which shows the launcher
    EXPECT_EQ(buttonsChanged, 1);
}

TEST_F(EditButtonDialogTest, AnEditKeepsItsPlaceUnlessTheGroupChanges) {
    TfrmEditButton& dialog = OpenEdit("Mail");
    // A rename keeps the button at its index. A group change, below, moves it to the end of the
    // new group, still ahead of Old.
    Controls(dialog).edtCaption->setText("Post");
    dialog.btnOKClick();
    EXPECT_EQ(Captions(), QStringList({"Post", "Notes", "Chess", "Site", "Old"}));

    OpenEdit("Post");
    Controls(dialog).cbxGroup->setCurrentText("Games");
    dialog.btnOKClick();
    EXPECT_EQ(Captions(), QStringList({"Notes", "Chess", "Site", "Post", "Old"}));
    EXPECT_TRUE(Read("Buttons.cfg").endsWith("Post||Folder||/mail||0||Games||\r\nOld||Folder||/old||0||Gone||\r\n"));
}

TEST_F(EditButtonDialogTest, AnEditFollowsItsButtonWhenTheListIsReadAgainWhileTheDialogIsOpen) {
    // Another machine adds a button before Mail while Mail's dialog is open;
    // the list is read again. OK changes Mail, not what now stands at its index.
    TfrmEditButton& dialog = OpenEdit("Mail");
    const QByteArray outside = "Outside||Folder||/outside||0||Work||\r\n" + kButtons;
    Write("Buttons.cfg", outside);
    // The list is read again while the dialog is open, so every button after Outside moves down
    // one index.
    store.Reload(TSettingsFile::Buttons);
    ASSERT_EQ(Captions(), QStringList({"Outside", "Mail", "Notes", "Chess", "Site", "Old"}));
    Controls(dialog).edtCaption->setText("Post");
    // OK still changes Mail, so the controller finds its button again after the reload rather than
    // trusting the index it was prepared with.
    dialog.btnOKClick();
    EXPECT_TRUE(messages.warnings.isEmpty());
    EXPECT_EQ(Captions(), QStringList({"Outside", "Post", "Notes", "Chess", "Site", "Old"}));
    EXPECT_TRUE(Read("Buttons.cfg").startsWith("Outside||Folder||/outside||0||Work||\r\nPost||Folder||/mail||0||Work||\r\n"));

    // Removed elsewhere while its dialog is open: nothing is written, and
    // the user is told.
    OpenEdit("Notes");
    const QByteArray withoutNotes = "Outside||Folder||/outside||0||Work||\r\nPost||Folder||/mail||0||Work||\r\n"
                                    "Chess||Folder||/chess||0||Games||\r\n";
    Write("Buttons.cfg", withoutNotes);
    store.Reload(TSettingsFile::Buttons);
    Controls(dialog).edtCaption->setText("Memo");
    // Notes is gone after the reload. OK warns and writes nothing, and the list keeps what was
    // read from the file.
    dialog.btnOKClick();
    EXPECT_EQ(messages.warnings.size(), 1);
    EXPECT_TRUE(messages.warnings.value(0).startsWith("This button was changed or removed elsewhere"));
    EXPECT_EQ(Read("Buttons.cfg"), withoutNotes);
    EXPECT_EQ(Captions(), QStringList({"Outside", "Post", "Chess"}));
}

TEST_F(EditButtonDialogTest, AFileButtonTurnedIntoAnApplicationKeepsItsAdminFlagAndGetsNoLocation) {
    TfrmEditButton& dialog = OpenEdit("Notes");
    // Switching to the application kind with nothing chosen saves an empty location. The
    // administrator flag of 1 carries over, giving "Notes||App||||1||Work||".
    Controls(dialog).rbnOpenApp->click();
    dialog.btnOKClick();
    EXPECT_TRUE(Read("Buttons.cfg").contains("Notes||App||||1||Work||\r\n"));
    const TButtonOption* notes = Find("Notes");
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->OpenType, otApp);
    EXPECT_EQ(notes->Location, "");
    EXPECT_TRUE(notes->RunAsAdmin);
}

// Each message quotes the refused character and its Unicode code point, and the dialog stays open
// with the parameters box focused.
TEST_F(EditButtonDialogTest, ParametersTheScramblerCannotCarryAreRefusedAndNothingIsSaved) {
    TfrmEditButton& dialog = OpenEdit("Notes");
    struct Case {
        QString params;
        QString message;
    } cases[] = {
        {"--price 5€", "The parameters cannot contain the character \"€\" (U+20AC)."},
        {"--mood 😀 --x", "The parameters cannot contain the character \"😀\" (U+1F600)."},
    };
    for (const Case& c : cases) {
        messages.warnings.clear();
        // Focus starts on the text box, so the focus assertion shows that OK moved it to the
        // parameters box.
        Controls(dialog).edtCaption->setFocus();
        Controls(dialog).edtFileParams->setText(c.params);
        dialog.btnOKClick();
        EXPECT_EQ(messages.warnings, QStringList{c.message});
        EXPECT_EQ(dialog.focusWidget(), Controls(dialog).edtFileParams);
        EXPECT_TRUE(dialog.isVisible());
        // Notes had no parameters, and a refused OK changes neither the list in memory nor the
        // file.
        EXPECT_EQ(Find("Notes")->Params, "");
        EXPECT_EQ(Read("Buttons.cfg"), kButtons);
    }
    // What the scrambler carries comes back whole.
    Controls(dialog).edtFileParams->setText("  --name \"Zoë Ünal\" -v  ");
    dialog.btnOKClick();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(Find("Notes")->Params, "--name \"Zoë Ünal\" -v");
}

TEST_F(EditButtonDialogTest, AWebsiteButtonCanBeSeenAndChanged) {
    TfrmEditButton& dialog = OpenEdit("Site");
    // The website kind is only visible when editing a button that already is a website.
    EXPECT_FALSE(Controls(dialog).rbnOpenWebsite->isHidden());
    EXPECT_TRUE(Controls(dialog).rbnOpenWebsite->isChecked());
    EXPECT_TRUE(Controls(dialog).edtWebsiteLocation->isEnabled());
    EXPECT_EQ(Controls(dialog).edtWebsiteLocation->text(), "https://example.org/?q=1");
    // The surrounding spaces are trimmed before the location is stored.
    Controls(dialog).edtWebsiteLocation->setText(" https://example.net/news ");
    dialog.btnOKClick();
    EXPECT_TRUE(Read("Buttons.cfg").contains("Site||Website||https://example.net/news||0||Games||\r\n"));

    // Another kind may still be chosen for it.
    OpenEdit("Site");
    Controls(dialog).rbnOpenFolder->click();
    EXPECT_FALSE(Controls(dialog).edtWebsiteLocation->isEnabled());
    Controls(dialog).edtFolderLocation->setText("/sites");
    dialog.btnOKClick();
    EXPECT_TRUE(Read("Buttons.cfg").contains("Site||Folder||/sites||0||Games||\r\n"));
    OpenEdit("Site");
    // Once saved as a folder, the button no longer shows the website kind.
    EXPECT_TRUE(Controls(dialog).rbnOpenWebsite->isHidden());
}

TEST_F(EditButtonDialogTest, TheSearchAnswersThroughTheDialog) {
    TfrmEditButton& dialog = OpenAdd();
    bool waitShown = false;
    // The handler runs inside sbSearchForAppClick. It records whether the wait panel covered the
    // whole dialog, then hides the panel and sends a choice back, as the search would.
    QObject::connect(&dialog, &TfrmEditButton::SearchRequested, &dialog, [&] {
        waitShown = Controls(dialog).panPleaseWait->isVisible() && Controls(dialog).panPleaseWait->geometry() == dialog.rect();
        dialog.HidePleaseWait();
        dialog.ApplicationChosen("Calculator", "/usr/share/applications/calc.desktop");
    });
    dialog.sbSearchForAppClick();
    EXPECT_TRUE(waitShown);
    EXPECT_TRUE(Controls(dialog).panPleaseWait->isHidden());
    EXPECT_EQ(Controls(dialog).edtApp->text(), "Calculator");
    // In add mode the chosen name also becomes the text. The focus goes to the text box with the
    // cursor after its 10 characters and nothing selected.
    EXPECT_EQ(Controls(dialog).edtCaption->text(), "Calculator");
    EXPECT_EQ(dialog.focusWidget(), Controls(dialog).edtCaption);
    EXPECT_EQ(Controls(dialog).edtCaption->cursorPosition(), 10);
    EXPECT_FALSE(Controls(dialog).edtCaption->hasSelectedText());

    // A search closed without a choice puts the placeholder back.
    Controls(dialog).edtApp->clear();
    // Entering the emptied application box puts the placeholder back. The chosen entry is still
    // stored, as the saved line shows.
    dialog.edtAppEnter();
    EXPECT_EQ(Controls(dialog).edtApp->text(), "(Click search button to find application)");
    Controls(dialog).cbxGroup->setCurrentText("Games");
    dialog.btnOKClick();
    EXPECT_TRUE(Read("Buttons.cfg").contains("Calculator||App||/usr/share/applications/calc.desktop||0||Games||\r\n"));
}

TEST_F(EditButtonDialogTest, ButtonsThatCannotBeWrittenAreReportedAndChangeNothing) {
    TfrmEditButton& dialog = OpenEdit("Notes");
    // A folder in the file's place cannot be replaced, not even by root.
    ASSERT_TRUE(QFile::remove(folder + "/Buttons.cfg"));
    ASSERT_TRUE(QDir(folder).mkdir("Buttons.cfg"));
    Controls(dialog).rbnOpenApp->click();
    Controls(dialog).cbxGroup->setCurrentText("Games");
    dialog.btnOKClick();
    ASSERT_EQ(messages.errors.size(), 1);
    // The single error message gives the path of the file that could not be written.
    EXPECT_TRUE(messages.errors[0].startsWith("Tabrino cannot use its settings file\n" + folder + "/Buttons.cfg"));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(QFileInfo(folder + "/Buttons.cfg").isDir());
    // Nothing changed in memory either, and nothing was announced.
    EXPECT_EQ(Captions(), QStringList({"Mail", "Notes", "Chess", "Site", "Old"}));
    EXPECT_EQ(Find("Notes")->OpenType, otFile);
    EXPECT_EQ(Find("Notes")->Group, "Work");
    // The dialog still closes as accepted, but the store did not emit ButtonsChanged, and the list
    // in memory keeps Notes unchanged.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(buttonsChanged, 0);
}

TEST_F(EditButtonDialogTest, TextsOneLineCannotCarryAreRefusedAndNothingIsSaved) {
    TfrmEditButton& dialog = OpenEdit("Mail");
    // A line edit keeps the line breaks of pasted text.
    QGuiApplication::clipboard()->setText("Two\nLines");
    Controls(dialog).edtCaption->clear();
    Controls(dialog).edtCaption->paste();
    // A pasted newline reaches the text box, so the check must catch control characters itself.
    EXPECT_EQ(Controls(dialog).edtCaption->text(), "Two\nLines");
    dialog.btnOKClick();
    EXPECT_EQ(messages.warnings,
              QStringList{"The button text cannot contain line breaks or other control characters."});
    EXPECT_EQ(dialog.focusWidget(), Controls(dialog).edtCaption);

    struct Case {
        QRadioButton* kind;
        QLineEdit* location;
        QString text;
        QString message;
    } cases[] = {
        {Controls(dialog).rbnOpenFolder, Controls(dialog).edtFolderLocation, "/srv/a\r\nb", "line breaks or other control characters"},
        {Controls(dialog).rbnOpenFolder, Controls(dialog).edtFolderLocation, "/srv/a||b", "two pipe characters in a row (||)"},
        {Controls(dialog).rbnOpenFolder, Controls(dialog).edtFolderLocation, "/srv/end|", "a pipe character (|) at its end"},
        {Controls(dialog).rbnOpenFile, Controls(dialog).edtFileLocation, "/srv/why?.txt", "a question mark (?)"},
    };
    // The text is made valid again so that each case fails only on its location.
    Controls(dialog).edtCaption->setText("Mail");
    for (const Case& c : cases) {
        messages.warnings.clear();
        // Clicking the kind enables its location box; the text is then set on that box.
        c.kind->click();
        c.location->setText(c.text);
        dialog.btnOKClick();
        // The file case refuses "?" because, in a stored file line, "?" separates the location
        // from the scrambled parameters, as the last test's stored line shows.
        EXPECT_EQ(messages.warnings, QStringList{"The location cannot contain " + c.message + "."});
        EXPECT_EQ(dialog.focusWidget(), c.location) << c.text.toStdString();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(Read("Buttons.cfg"), kButtons);
    }
    // A "?" is part of a folder's location.
    Controls(dialog).rbnOpenFolder->click();
    Controls(dialog).edtFolderLocation->setText("/srv/why?");
    dialog.btnOKClick();
    EXPECT_FALSE(dialog.isVisible());
    // A folder location keeps its "?", since a folder line carries no parameters after it.
    EXPECT_TRUE(Read("Buttons.cfg").startsWith("Mail||Folder||/srv/why?||0||Work||\r\n"));
}

TEST_F(EditButtonDialogTest, ParametersMadeUnderAnotherKeyStayAsStoredWhenOtherFieldsChange) {
    // Two key characters that read back as 17 × length − 33: past what the
    // key can scramble (16 × length) for the build's key of 59.
    const QString key = ParamsKey();
    // Guards the index key.size() - 3 and the product 17 × key.size() - 33 used below.
    ASSERT_GE(key.size(), 33);
    // The stored parameters are the key's last character followed by its third from last, as
    // Latin-1 bytes.
    const QByteArray scrambled = QString(key.back()).append(key.at(key.size() - 3)).toLatin1();
    const QByteArray stored = "Tool||File||/bin/tool?" + scrambled + "||0||Work||\r\n";
    Write("Buttons.cfg", kButtons + stored);
    TfrmEditButton& dialog = OpenEdit("Tool");
    // Read back, the two characters become one character with the value from the comment above.
    EXPECT_EQ(Find("Tool")->Params, QString(QChar(char16_t(17 * key.size() - 33))));
    Controls(dialog).edtCaption->setText("Tool 2");
    dialog.btnOKClick();
    EXPECT_TRUE(messages.warnings.isEmpty());
    EXPECT_FALSE(dialog.isVisible());
    // Only the text was changed, so the stored parameter bytes are written back exactly as they
    // were read.
    EXPECT_TRUE(Read("Buttons.cfg").contains("Tool 2||File||/bin/tool?" + scrambled + "||0||Work||\r\n"));
}
