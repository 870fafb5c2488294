<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>ButtonList</name>
    <message>
        <source>two pipe characters in a row (||)</source>
        <translation>zwei senkrechte Striche hintereinander (||)</translation>
    </message>
    <message>
        <source>a pipe character (|) at its end</source>
        <translation>einen senkrechten Strich (|) am Ende</translation>
    </message>
    <message>
        <source>a question mark (?)</source>
        <translation>ein Fragezeichen (?)</translation>
    </message>
</context>
<context>
    <name>ColorNames</name>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Violett</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Hellgrün</translation>
    </message>
    <message>
        <source>Pink</source>
        <translation>Rosa</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Blaugrün</translation>
    </message>
    <message>
        <source>Lavender</source>
        <translation>Lavendel</translation>
    </message>
    <message>
        <source>Brown</source>
        <translation>Braun</translation>
    </message>
    <message>
        <source>Beige</source>
        <translation>Beige</translation>
    </message>
    <message>
        <source>Maroon</source>
        <translation>Kastanienbraun</translation>
    </message>
    <message>
        <source>Mint</source>
        <translation>Mint</translation>
    </message>
    <message>
        <source>Olive</source>
        <translation>Oliv</translation>
    </message>
    <message>
        <source>Apricot</source>
        <translation>Apricot</translation>
    </message>
    <message>
        <source>Navy</source>
        <translation>Marineblau</translation>
    </message>
    <message>
        <source>Grey</source>
        <translation>Grau</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Silber</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
</context>
<context>
    <name>Errors</name>
    <message>
        <source>Tabrino cannot use its settings file
%1

%2</source>
        <translation>Tabrino kann seine Einstellungsdatei nicht verwenden
%1

%2</translation>
    </message>
</context>
<context>
    <name>GroupEditing</name>
    <message>
        <source>The group name is empty.</source>
        <translation>Der Gruppenname ist leer.</translation>
    </message>
    <message>
        <source>The entered group name is not valid.</source>
        <translation>Der eingegebene Gruppenname ist ungültig.</translation>
    </message>
    <message>
        <source>Group names cannot contain double-quote, equals or pipe characters (&quot;, =, |).</source>
        <translation>Gruppennamen dürfen keine doppelten Anführungszeichen, Gleichheitszeichen oder senkrechten Striche (&quot;, =, |) enthalten.</translation>
    </message>
    <message>
        <source>group name</source>
        <translation>Gruppenname</translation>
    </message>
    <message>
        <source>This group name already exists.</source>
        <translation>Dieser Gruppenname ist bereits vorhanden.</translation>
    </message>
    <message>
        <source>This group has buttons in it.<byte value="xd"/>
<byte value="xd"/>
You cannot delete a group with buttons. You must either delete the buttons or move them to another group.</source>
        <translation>Diese Gruppe enthält Schaltflächen.<byte value="xd"/>
<byte value="xd"/>
Eine Gruppe mit Schaltflächen kann nicht gelöscht werden. Löschen Sie die Schaltflächen oder verschieben Sie sie in eine andere Gruppe.</translation>
    </message>
    <message>
        <source>You must have at least one group.</source>
        <translation>Es muss mindestens eine Gruppe vorhanden sein.</translation>
    </message>
</context>
<context>
    <name>InstallerStart</name>
    <message>
        <source>No program here can install the update.<byte value="xd"/>
<byte value="xd"/>
It is saved as<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
To install it, run:<byte value="xd"/>
sudo apt install %2</source>
        <translation>Kein Programm auf diesem System kann das Update installieren.<byte value="xd"/>
<byte value="xd"/>
Es wurde gespeichert unter<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
Zum Installieren führen Sie aus:<byte value="xd"/>
sudo apt install %2</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>An error occurred loading the Tabrino settings file.<byte value="xd"/>
<byte value="xd"/>
The settings will be reverted to the defaults.</source>
        <translation>Beim Laden der Tabrino-Einstellungsdatei ist ein Fehler aufgetreten.<byte value="xd"/>
<byte value="xd"/>
Die Einstellungen werden auf die Standardwerte zurückgesetzt.</translation>
    </message>
    <message>
        <source>Settings file cannot be saved.</source>
        <translation>Die Einstellungsdatei kann nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>a comma</source>
        <translation>ein Komma</translation>
    </message>
</context>
<context>
    <name>SettingsFolder</name>
    <message>
        <source>The settings folder cannot be read from %1: only a plain file of at most 64 KB that can be read names it. Tabrino uses its default settings folder, %2, until the settings folder is set again (tabrino --settings-folder DIR).</source>
        <translation>Der Einstellungsordner kann nicht aus %1 gelesen werden: Nur eine lesbare, gewöhnliche Datei von höchstens 64 KB kann ihn nennen. Tabrino verwendet seinen Standard-Einstellungsordner %2, bis der Einstellungsordner neu festgelegt wird (tabrino --settings-folder ORDNER).</translation>
    </message>
</context>
<context>
    <name>SettingsMapping</name>
    <message>
        <source>Button press on edge panel</source>
        <translation>Klick auf die Randleiste</translation>
    </message>
    <message>
        <source>Hover over edge panel</source>
        <translation>Zeiger über der Randleiste</translation>
    </message>
    <message>
        <source>Drop down</source>
        <translation>Herabgleiten</translation>
    </message>
    <message>
        <source>Fade in</source>
        <translation>Einblenden</translation>
    </message>
    <message>
        <source>Aero</source>
        <translation>Aero</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Klein</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>Groß</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Oben</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
</context>
<context>
    <name>TBottomBar</name>
    <message>
        <source>Add Button</source>
        <translation>Schaltfläche hinzufügen</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Cancel Move</source>
        <translation>Verschieben abbrechen</translation>
    </message>
</context>
<context>
    <name>TButtonMenu</name>
    <message>
        <source>Edit Button</source>
        <translation>Schaltfläche bearbeiten</translation>
    </message>
    <message>
        <source>Move Button</source>
        <translation>Schaltfläche verschieben</translation>
    </message>
    <message>
        <source>Delete Button</source>
        <translation>Schaltfläche löschen</translation>
    </message>
</context>
<context>
    <name>TConfigStore</name>
    <message>
        <source>You must have at least one button displayed.</source>
        <translation>Es muss mindestens eine Schaltfläche angezeigt werden.</translation>
    </message>
    <message>
        <source>This button was changed or removed elsewhere (on another computer or in another program) meanwhile. The launcher now shows the buttons as they are.</source>
        <translation>Diese Schaltfläche wurde inzwischen an anderer Stelle (auf einem anderen Computer oder in einem anderen Programm) geändert oder entfernt. Der Starter zeigt jetzt die Schaltflächen, wie sie sind.</translation>
    </message>
    <message>
        <source>The file keeps being changed by another program.</source>
        <translation>Die Datei wird fortlaufend von einem anderen Programm geändert.</translation>
    </message>
</context>
<context>
    <name>TDialogBase</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TPleaseWaitPanel</name>
    <message>
        <source>Please wait...</source>
        <translation>Bitte warten …</translation>
    </message>
</context>
<context>
    <name>TTrayIcon</name>
    <message>
        <source>Show Tabrino</source>
        <translation>Tabrino anzeigen</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über Tabrino</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
</context>
<context>
    <name>TUpdateNotice</name>
    <message>
        <source>New update available.</source>
        <translation>Neues Update verfügbar.</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;a&quot;&gt;Click here&lt;/a&gt; to install.</source>
        <translation>&lt;a href=&quot;a&quot;&gt;Hier klicken&lt;/a&gt; zum Installieren.</translation>
    </message>
    <message>
        <source>The downloaded install file cannot be run.<byte value="xd"/>
<byte value="xd"/>
Tabrino will try to download the update again in the background.</source>
        <translation>Die heruntergeladene Installationsdatei kann nicht ausgeführt werden.<byte value="xd"/>
<byte value="xd"/>
Tabrino versucht im Hintergrund, das Update erneut herunterzuladen.</translation>
    </message>
    <message>
        <source>Click here to install.</source>
        <translation>Hier klicken zum Installieren.</translation>
    </message>
</context>
<context>
    <name>TargetOpening</name>
    <message>
        <source>File &quot;%1&quot; does not exist.</source>
        <translation>Die Datei „%1“ existiert nicht.</translation>
    </message>
    <message>
        <source>Folder &quot;%1&quot; does not exist.</source>
        <translation>Der Ordner „%1“ existiert nicht.</translation>
    </message>
</context>
<context>
    <name>TextFile</name>
    <message>
        <source>No temporary copy could be made beside it (%1), so it was written in place, and that failed: %2

%3</source>
        <translation>Daneben konnte keine temporäre Kopie angelegt werden (%1), daher wurde die Datei direkt überschrieben, und das ist fehlgeschlagen: %2

%3</translation>
    </message>
    <message>
        <source>The file was left as it was.</source>
        <translation>Die Datei blieb unverändert.</translation>
    </message>
    <message>
        <source>The file may now be incomplete.</source>
        <translation>Die Datei ist jetzt möglicherweise unvollständig.</translation>
    </message>
    <message>
        <source>This is not a regular file.</source>
        <translation>Dies ist keine reguläre Datei.</translation>
    </message>
    <message>
        <source>The file is read-only.</source>
        <translation>Die Datei ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>No journal of the save could be kept in %1.</source>
        <translation>In %1 konnte kein Protokoll des Speicherns angelegt werden.</translation>
    </message>
    <message>
        <source>The file could not be written to the disk.</source>
        <translation>Die Datei konnte nicht auf den Datenträger geschrieben werden.</translation>
    </message>
    <message>
        <source>The new file could not take the place of the old one.</source>
        <translation>Die neue Datei konnte die alte nicht ersetzen.</translation>
    </message>
</context>
<context>
    <name>TextHelpers</name>
    <message>
        <source>The %1 cannot contain %2.</source>
        <translation>Das Feld „%1“ darf Folgendes nicht enthalten: %2.</translation>
    </message>
    <message>
        <source>line breaks or other control characters</source>
        <translation>Zeilenumbrüche oder andere Steuerzeichen</translation>
    </message>
</context>
<context>
    <name>TfrmAbout</name>
    <message>
        <source>About Tabrino</source>
        <translation>Über Tabrino</translation>
    </message>
    <message>
        <source>A launcher called Tabrino</source>
        <translation>Ein Starter namens Tabrino</translation>
    </message>
    <message>
        <source>Tabrino Website</source>
        <translation>Tabrino-Website</translation>
    </message>
    <message>
        <source>Tabrino Version History</source>
        <translation>Tabrino-Versionsverlauf</translation>
    </message>
    <message>
        <source>Developed by the Tabrino team</source>
        <translation>Entwickelt vom Tabrino-Team</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Version </source>
        <translation>Version </translation>
    </message>
</context>
<context>
    <name>TfrmBalloon</name>
    <message>
        <source>Welcome to Tabrino!</source>
        <translation>Willkommen bei Tabrino!</translation>
    </message>
    <message>
        <source>Click on the edge panel to display it.</source>
        <translation>Klicken Sie auf die Randleiste, um es anzuzeigen.</translation>
    </message>
</context>
<context>
    <name>TfrmEditButton</name>
    <message>
        <source>(Click search button to find application)</source>
        <translation>(Suchschaltfläche klicken, um eine Anwendung zu finden)</translation>
    </message>
    <message>
        <source>The parameters cannot contain the character &quot;%1&quot; (U+%2).</source>
        <translation>Die Parameter dürfen das Zeichen „%1“ (U+%2) nicht enthalten.</translation>
    </message>
    <message>
        <source>Add Button</source>
        <translation>Schaltfläche hinzufügen</translation>
    </message>
    <message>
        <source>Open application:</source>
        <translation>Anwendung öffnen:</translation>
    </message>
    <message>
        <source>Search for application</source>
        <translation>Nach Anwendung suchen</translation>
    </message>
    <message>
        <source>Open file:</source>
        <translation>Datei öffnen:</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Run as administrator</source>
        <translation>Als Administrator ausführen</translation>
    </message>
    <message>
        <source>Open folder:</source>
        <translation>Ordner öffnen:</translation>
    </message>
    <message>
        <source>Open folder</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>Open website:</source>
        <translation>Website öffnen:</translation>
    </message>
    <message>
        <source>Parameters:</source>
        <translation>Parameter:</translation>
    </message>
    <message>
        <source>Button text:</source>
        <translation>Beschriftung:</translation>
    </message>
    <message>
        <source>Group:</source>
        <translation>Gruppe:</translation>
    </message>
    <message>
        <source>Edit Button</source>
        <translation>Schaltfläche bearbeiten</translation>
    </message>
    <message>
        <source>The button text is empty.</source>
        <translation>Die Beschriftung ist leer.</translation>
    </message>
    <message>
        <source>The button text cannot contain pipe characters (|).</source>
        <translation>Die Beschriftung darf keine senkrechten Striche (|) enthalten.</translation>
    </message>
    <message>
        <source>You must select a group.</source>
        <translation>Sie müssen eine Gruppe auswählen.</translation>
    </message>
    <message>
        <source>button text</source>
        <translation>Beschriftung</translation>
    </message>
    <message>
        <source>group name</source>
        <translation>Gruppenname</translation>
    </message>
    <message>
        <source>location</source>
        <translation>Speicherort</translation>
    </message>
</context>
<context>
    <name>TfrmEditGroup</name>
    <message>
        <source>Group:</source>
        <translation>Gruppe:</translation>
    </message>
    <message>
        <source>Edit Group</source>
        <translation>Gruppe bearbeiten</translation>
    </message>
    <message>
        <source>Add Group</source>
        <translation>Gruppe hinzufügen</translation>
    </message>
</context>
<context>
    <name>TfrmHover</name>
    <message>
        <source>Shows the launcher</source>
        <translation>Zeigt den Starter an</translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message>
        <source>You do not have access rights to alter the settings.</source>
        <translation>Sie haben keine Berechtigung, die Einstellungen zu ändern.</translation>
    </message>
    <message>
        <source>You do not have access rights to add buttons.</source>
        <translation>Sie haben keine Berechtigung, Schaltflächen hinzuzufügen.</translation>
    </message>
</context>
<context>
    <name>TfrmSearchForApp</name>
    <message>
        <source>Search For Application</source>
        <translation>Nach Anwendung suchen</translation>
    </message>
    <message>
        <source>No applications found matching your search.</source>
        <translation>Keine Anwendungen gefunden, die Ihrer Suche entsprechen.</translation>
    </message>
    <message>
        <source>Search:</source>
        <translation>Suchen:</translation>
    </message>
</context>
<context>
    <name>TfrmSettings</name>
    <message>
        <source>Tabrino Settings</source>
        <translation>Tabrino-Einstellungen</translation>
    </message>
    <message>
        <source>Theme:</source>
        <translation>Design:</translation>
    </message>
    <message>
        <source>Button columns:</source>
        <translation>Spalten:</translation>
    </message>
    <message>
        <source>Display action:</source>
        <translation>Anzeigen durch:</translation>
    </message>
    <message>
        <source>Display animation:</source>
        <translation>Animation:</translation>
    </message>
    <message>
        <source>Button font:</source>
        <translation>Schrift der Schaltflächen:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Größe:</translation>
    </message>
    <message>
        <source>Style:</source>
        <translation>Stil:</translation>
    </message>
    <message>
        <source>Header font:</source>
        <translation>Schrift der Überschriften:</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>Anwendung</translation>
    </message>
    <message>
        <source>Style #1</source>
        <translation>Stil 1</translation>
    </message>
    <message>
        <source>Style #2</source>
        <translation>Stil 2</translation>
    </message>
    <message>
        <source>Style #3</source>
        <translation>Stil 3</translation>
    </message>
    <message>
        <source>Custom style</source>
        <translation>Eigener Stil</translation>
    </message>
    <message>
        <source>Sample:</source>
        <translation>Vorschau:</translation>
    </message>
    <message>
        <source>Image size:</source>
        <translation>Bildgröße:</translation>
    </message>
    <message>
        <source>Image position:</source>
        <translation>Bildposition:</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Höhe:</translation>
    </message>
    <message>
        <source>Buttons</source>
        <translation>Schaltflächen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Gruppen</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;#&quot;&gt;Change background&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;#&quot;&gt;Hintergrund ändern&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Farbe:</translation>
    </message>
    <message>
        <source>Offset %:</source>
        <translation>Versatz %:</translation>
    </message>
    <message>
        <source>Edge Panel</source>
        <translation>Randleiste</translation>
    </message>
    <message>
        <source>Spacing (Pixels)</source>
        <translation>Abstände (Pixel)</translation>
    </message>
    <message>
        <source>Open Settings Files Folder</source>
        <translation>Ordner der Einstellungsdateien</translation>
    </message>
    <message>
        <source>Open folder</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>Outside margin:</source>
        <translation>Außenrand:</translation>
    </message>
    <message>
        <source>Left indent:</source>
        <translation>Einzug links:</translation>
    </message>
    <message>
        <source>Button spacing:</source>
        <translation>Abstand:</translation>
    </message>
    <message>
        <source>Settings files folder:</source>
        <translation>Ordner der Einstellungsdateien:</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Sonstiges</translation>
    </message>
    <message>
        <source>button font</source>
        <translation>Schrift der Schaltflächen</translation>
    </message>
    <message>
        <source>header font</source>
        <translation>Schrift der Überschriften</translation>
    </message>
    <message>
        <source>Sample of %1</source>
        <translation>Vorschau von %1</translation>
    </message>
    <message>
        <source>Sample of the custom style</source>
        <translation>Vorschau des eigenen Stils</translation>
    </message>
    <message>
        <source>Sample of the edge panel</source>
        <translation>Vorschau der Randleiste</translation>
    </message>
</context>
<context>
    <name>platform</name>
    <message>
        <source>Automatically launch when I log in</source>
        <translation>Beim Anmelden automatisch starten</translation>
    </message>
    <message>
        <source>Automatically launch on Windows startup</source>
        <translation>Beim Windows-Start automatisch starten</translation>
    </message>
</context>
</TS>
