<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>ButtonList</name>
    <message>
        <source>two pipe characters in a row (||)</source>
        <translation>deux barres verticales à la suite (||)</translation>
    </message>
    <message>
        <source>a pipe character (|) at its end</source>
        <translation>une barre verticale (|) à la fin</translation>
    </message>
    <message>
        <source>a question mark (?)</source>
        <translation>un point d’interrogation (?)</translation>
    </message>
</context>
<context>
    <name>ColorNames</name>
    <message>
        <source>Red</source>
        <translation>Rouge</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Vert</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Jaune</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Bleu</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Violet</translation>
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
        <translation>Citron vert</translation>
    </message>
    <message>
        <source>Pink</source>
        <translation>Rose</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Bleu canard</translation>
    </message>
    <message>
        <source>Lavender</source>
        <translation>Lavande</translation>
    </message>
    <message>
        <source>Brown</source>
        <translation>Marron</translation>
    </message>
    <message>
        <source>Beige</source>
        <translation>Beige</translation>
    </message>
    <message>
        <source>Maroon</source>
        <translation>Bordeaux</translation>
    </message>
    <message>
        <source>Mint</source>
        <translation>Menthe</translation>
    </message>
    <message>
        <source>Olive</source>
        <translation>Olive</translation>
    </message>
    <message>
        <source>Apricot</source>
        <translation>Abricot</translation>
    </message>
    <message>
        <source>Navy</source>
        <translation>Bleu marine</translation>
    </message>
    <message>
        <source>Grey</source>
        <translation>Gris</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Argent</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Noir</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Blanc</translation>
    </message>
</context>
<context>
    <name>Errors</name>
    <message>
        <source>Tabrino cannot use its settings file
%1

%2</source>
        <translation>Tabrino ne peut pas utiliser son fichier de paramètres
%1

%2</translation>
    </message>
</context>
<context>
    <name>GroupEditing</name>
    <message>
        <source>The group name is empty.</source>
        <translation>Le nom du groupe est vide.</translation>
    </message>
    <message>
        <source>The entered group name is not valid.</source>
        <translation>Le nom de groupe saisi n’est pas valide.</translation>
    </message>
    <message>
        <source>Group names cannot contain double-quote, equals or pipe characters (&quot;, =, |).</source>
        <translation>Les noms de groupe ne peuvent pas contenir de guillemets droits, de signes égal ni de barres verticales (&quot;, =, |).</translation>
    </message>
    <message>
        <source>group name</source>
        <translation>nom du groupe</translation>
    </message>
    <message>
        <source>This group name already exists.</source>
        <translation>Ce nom de groupe existe déjà.</translation>
    </message>
    <message>
        <source>This group has buttons in it.<byte value="xd"/>
<byte value="xd"/>
You cannot delete a group with buttons. You must either delete the buttons or move them to another group.</source>
        <translation>Ce groupe contient des boutons.<byte value="xd"/>
<byte value="xd"/>
Un groupe qui contient des boutons ne peut pas être supprimé. Supprimez d’abord ses boutons ou déplacez-les vers un autre groupe.</translation>
    </message>
    <message>
        <source>You must have at least one group.</source>
        <translation>Il doit y avoir au moins un groupe.</translation>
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
        <translation>Aucun programme de ce système ne peut installer la mise à jour.<byte value="xd"/>
<byte value="xd"/>
Elle est enregistrée sous<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
Pour l’installer, exécutez :<byte value="xd"/>
sudo apt install %2</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>An error occurred loading the Tabrino settings file.<byte value="xd"/>
<byte value="xd"/>
The settings will be reverted to the defaults.</source>
        <translation>Une erreur s’est produite lors du chargement du fichier de paramètres de Tabrino.<byte value="xd"/>
<byte value="xd"/>
Les paramètres par défaut seront rétablis.</translation>
    </message>
    <message>
        <source>Settings file cannot be saved.</source>
        <translation>Impossible d’enregistrer le fichier de paramètres.</translation>
    </message>
    <message>
        <source>a comma</source>
        <translation>de virgule</translation>
    </message>
</context>
<context>
    <name>SettingsFolder</name>
    <message>
        <source>The settings folder cannot be read from %1: only a plain file of at most 64 KB that can be read names it. Tabrino uses its default settings folder, %2, until the settings folder is set again (tabrino --settings-folder DIR).</source>
        <translation>Le dossier des paramètres ne peut pas être lu depuis %1 : seul un fichier ordinaire lisible d’au plus 64 Ko peut l’indiquer. Tabrino utilise son dossier de paramètres par défaut, %2, jusqu’à ce que le dossier des paramètres soit de nouveau défini (tabrino --settings-folder DOSSIER).</translation>
    </message>
</context>
<context>
    <name>SettingsMapping</name>
    <message>
        <source>Button press on edge panel</source>
        <translation>Clic sur la languette</translation>
    </message>
    <message>
        <source>Hover over edge panel</source>
        <translation>Survol de la languette</translation>
    </message>
    <message>
        <source>Drop down</source>
        <translation>Déroulement</translation>
    </message>
    <message>
        <source>Fade in</source>
        <translation>Fondu</translation>
    </message>
    <message>
        <source>Aero</source>
        <translation>Aero</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Petite</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>Grande</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>En haut</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>À gauche</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Gras</translation>
    </message>
</context>
<context>
    <name>TBottomBar</name>
    <message>
        <source>Add Button</source>
        <translation>Ajouter un bouton</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Cancel Move</source>
        <translation>Annuler le déplacement</translation>
    </message>
</context>
<context>
    <name>TButtonMenu</name>
    <message>
        <source>Edit Button</source>
        <translation>Modifier le bouton</translation>
    </message>
    <message>
        <source>Move Button</source>
        <translation>Déplacer le bouton</translation>
    </message>
    <message>
        <source>Delete Button</source>
        <translation>Supprimer le bouton</translation>
    </message>
</context>
<context>
    <name>TConfigStore</name>
    <message>
        <source>You must have at least one button displayed.</source>
        <translation>Au moins un bouton doit être affiché.</translation>
    </message>
    <message>
        <source>This button was changed or removed elsewhere (on another computer or in another program) meanwhile. The launcher now shows the buttons as they are.</source>
        <translation>Ce bouton a été modifié ou supprimé ailleurs entre-temps (sur un autre ordinateur ou dans un autre programme). Le lanceur affiche maintenant les boutons tels qu’ils sont.</translation>
    </message>
    <message>
        <source>The file keeps being changed by another program.</source>
        <translation>Le fichier est sans cesse modifié par un autre programme.</translation>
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
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>TPleaseWaitPanel</name>
    <message>
        <source>Please wait...</source>
        <translation>Veuillez patienter…</translation>
    </message>
</context>
<context>
    <name>TTrayIcon</name>
    <message>
        <source>Show Tabrino</source>
        <translation>Afficher Tabrino</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
</context>
<context>
    <name>TUpdateNotice</name>
    <message>
        <source>New update available.</source>
        <translation>Nouvelle mise à jour disponible.</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;a&quot;&gt;Click here&lt;/a&gt; to install.</source>
        <translation>&lt;a href=&quot;a&quot;&gt;Cliquez ici&lt;/a&gt; pour l’installer.</translation>
    </message>
    <message>
        <source>The downloaded install file cannot be run.<byte value="xd"/>
<byte value="xd"/>
Tabrino will try to download the update again in the background.</source>
        <translation>Le fichier d’installation téléchargé ne peut pas être exécuté.<byte value="xd"/>
<byte value="xd"/>
Tabrino va essayer de retélécharger la mise à jour en arrière-plan.</translation>
    </message>
    <message>
        <source>Click here to install.</source>
        <translation>Cliquez ici pour l’installer.</translation>
    </message>
</context>
<context>
    <name>TargetOpening</name>
    <message>
        <source>File &quot;%1&quot; does not exist.</source>
        <translation>Le fichier « %1 » n’existe pas.</translation>
    </message>
    <message>
        <source>Folder &quot;%1&quot; does not exist.</source>
        <translation>Le dossier « %1 » n’existe pas.</translation>
    </message>
</context>
<context>
    <name>TextFile</name>
    <message>
        <source>No temporary copy could be made beside it (%1), so it was written in place, and that failed: %2

%3</source>
        <translation>Aucune copie temporaire n’a pu être créée à côté (%1) ; le fichier a donc été écrit sur place, ce qui a échoué : %2

%3</translation>
    </message>
    <message>
        <source>The file was left as it was.</source>
        <translation>Le fichier n’a pas été modifié.</translation>
    </message>
    <message>
        <source>The file may now be incomplete.</source>
        <translation>Le fichier est peut-être incomplet.</translation>
    </message>
    <message>
        <source>This is not a regular file.</source>
        <translation>Ce n’est pas un fichier ordinaire.</translation>
    </message>
    <message>
        <source>The file is read-only.</source>
        <translation>Le fichier est en lecture seule.</translation>
    </message>
    <message>
        <source>No journal of the save could be kept in %1.</source>
        <translation>Aucun journal de l’enregistrement n’a pu être conservé dans %1.</translation>
    </message>
    <message>
        <source>The file could not be written to the disk.</source>
        <translation>Le fichier n’a pas pu être écrit sur le disque.</translation>
    </message>
    <message>
        <source>The new file could not take the place of the old one.</source>
        <translation>Le nouveau fichier n’a pas pu remplacer l’ancien.</translation>
    </message>
</context>
<context>
    <name>TextHelpers</name>
    <message>
        <source>The %1 cannot contain %2.</source>
        <translation>Le champ « %1 » ne peut pas contenir %2.</translation>
    </message>
    <message>
        <source>line breaks or other control characters</source>
        <translation>de sauts de ligne ni d’autres caractères de contrôle</translation>
    </message>
</context>
<context>
    <name>TfrmAbout</name>
    <message>
        <source>About Tabrino</source>
        <translation>À propos de Tabrino</translation>
    </message>
    <message>
        <source>A launcher called Tabrino</source>
        <translation>Un lanceur nommé Tabrino</translation>
    </message>
    <message>
        <source>Tabrino Website</source>
        <translation>Site web de Tabrino</translation>
    </message>
    <message>
        <source>Tabrino Version History</source>
        <translation>Historique des versions de Tabrino</translation>
    </message>
    <message>
        <source>Developed by the Tabrino team</source>
        <translation>Développé par l’équipe Tabrino</translation>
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
        <translation>Bienvenue dans Tabrino !</translation>
    </message>
    <message>
        <source>Click on the edge panel to display it.</source>
        <translation>Cliquez sur la languette pour l’afficher.</translation>
    </message>
</context>
<context>
    <name>TfrmEditButton</name>
    <message>
        <source>(Click search button to find application)</source>
        <translation>(Cliquez sur le bouton de recherche pour trouver une application)</translation>
    </message>
    <message>
        <source>The parameters cannot contain the character &quot;%1&quot; (U+%2).</source>
        <translation>Les paramètres ne peuvent pas contenir le caractère « %1 » (U+%2).</translation>
    </message>
    <message>
        <source>Add Button</source>
        <translation>Ajouter un bouton</translation>
    </message>
    <message>
        <source>Open application:</source>
        <translation>Ouvrir l’application :</translation>
    </message>
    <message>
        <source>Search for application</source>
        <translation>Rechercher une application</translation>
    </message>
    <message>
        <source>Open file:</source>
        <translation>Ouvrir le fichier :</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Ouvrir un fichier</translation>
    </message>
    <message>
        <source>Run as administrator</source>
        <translation>Exécuter en tant qu’administrateur</translation>
    </message>
    <message>
        <source>Open folder:</source>
        <translation>Ouvrir le dossier :</translation>
    </message>
    <message>
        <source>Open folder</source>
        <translation>Ouvrir un dossier</translation>
    </message>
    <message>
        <source>Open website:</source>
        <translation>Ouvrir le site web :</translation>
    </message>
    <message>
        <source>Parameters:</source>
        <translation>Paramètres :</translation>
    </message>
    <message>
        <source>Button text:</source>
        <translation>Texte du bouton :</translation>
    </message>
    <message>
        <source>Group:</source>
        <translation>Groupe :</translation>
    </message>
    <message>
        <source>Edit Button</source>
        <translation>Modifier le bouton</translation>
    </message>
    <message>
        <source>The button text is empty.</source>
        <translation>Le texte du bouton est vide.</translation>
    </message>
    <message>
        <source>The button text cannot contain pipe characters (|).</source>
        <translation>Le texte du bouton ne peut pas contenir de barres verticales (|).</translation>
    </message>
    <message>
        <source>You must select a group.</source>
        <translation>Vous devez choisir un groupe.</translation>
    </message>
    <message>
        <source>button text</source>
        <translation>texte du bouton</translation>
    </message>
    <message>
        <source>group name</source>
        <translation>nom du groupe</translation>
    </message>
    <message>
        <source>location</source>
        <translation>emplacement</translation>
    </message>
</context>
<context>
    <name>TfrmEditGroup</name>
    <message>
        <source>Group:</source>
        <translation>Groupe :</translation>
    </message>
    <message>
        <source>Edit Group</source>
        <translation>Modifier le groupe</translation>
    </message>
    <message>
        <source>Add Group</source>
        <translation>Ajouter un groupe</translation>
    </message>
</context>
<context>
    <name>TfrmHover</name>
    <message>
        <source>Shows the launcher</source>
        <translation>Affiche le lanceur</translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message>
        <source>You do not have access rights to alter the settings.</source>
        <translation>Vous n’avez pas les droits d’accès nécessaires pour modifier les paramètres.</translation>
    </message>
    <message>
        <source>You do not have access rights to add buttons.</source>
        <translation>Vous n’avez pas les droits d’accès nécessaires pour ajouter des boutons.</translation>
    </message>
</context>
<context>
    <name>TfrmSearchForApp</name>
    <message>
        <source>Search For Application</source>
        <translation>Rechercher une application</translation>
    </message>
    <message>
        <source>No applications found matching your search.</source>
        <translation>Aucune application ne correspond à votre recherche.</translation>
    </message>
    <message>
        <source>Search:</source>
        <translation>Rechercher :</translation>
    </message>
</context>
<context>
    <name>TfrmSettings</name>
    <message>
        <source>Tabrino Settings</source>
        <translation>Paramètres de Tabrino</translation>
    </message>
    <message>
        <source>Theme:</source>
        <translation>Thème :</translation>
    </message>
    <message>
        <source>Button columns:</source>
        <translation>Colonnes de boutons :</translation>
    </message>
    <message>
        <source>Display action:</source>
        <translation>Affichage par :</translation>
    </message>
    <message>
        <source>Display animation:</source>
        <translation>Animation d’affichage :</translation>
    </message>
    <message>
        <source>Button font:</source>
        <translation>Police des boutons :</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Taille :</translation>
    </message>
    <message>
        <source>Style:</source>
        <translation>Style :</translation>
    </message>
    <message>
        <source>Header font:</source>
        <translation>Police des en-têtes :</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>Application</translation>
    </message>
    <message>
        <source>Style #1</source>
        <translation>Style nº 1</translation>
    </message>
    <message>
        <source>Style #2</source>
        <translation>Style nº 2</translation>
    </message>
    <message>
        <source>Style #3</source>
        <translation>Style nº 3</translation>
    </message>
    <message>
        <source>Custom style</source>
        <translation>Style personnalisé</translation>
    </message>
    <message>
        <source>Sample:</source>
        <translation>Aperçu :</translation>
    </message>
    <message>
        <source>Image size:</source>
        <translation>Taille de l’image :</translation>
    </message>
    <message>
        <source>Image position:</source>
        <translation>Position de l’image :</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Largeur :</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Hauteur :</translation>
    </message>
    <message>
        <source>Buttons</source>
        <translation>Boutons</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Monter</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Descendre</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Groupes</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;#&quot;&gt;Change background&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;#&quot;&gt;Changer le fond&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Couleur :</translation>
    </message>
    <message>
        <source>Offset %:</source>
        <translation>Décalage % :</translation>
    </message>
    <message>
        <source>Edge Panel</source>
        <translation>Languette</translation>
    </message>
    <message>
        <source>Spacing (Pixels)</source>
        <translation>Espacement (pixels)</translation>
    </message>
    <message>
        <source>Open Settings Files Folder</source>
        <translation>Dossier des fichiers de paramètres</translation>
    </message>
    <message>
        <source>Open folder</source>
        <translation>Ouvrir le dossier</translation>
    </message>
    <message>
        <source>Outside margin:</source>
        <translation>Marge extérieure :</translation>
    </message>
    <message>
        <source>Left indent:</source>
        <translation>Retrait à gauche :</translation>
    </message>
    <message>
        <source>Button spacing:</source>
        <translation>Espacement :</translation>
    </message>
    <message>
        <source>Settings files folder:</source>
        <translation>Dossier des fichiers de paramètres :</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Autres</translation>
    </message>
    <message>
        <source>button font</source>
        <translation>police des boutons</translation>
    </message>
    <message>
        <source>header font</source>
        <translation>police des en-têtes</translation>
    </message>
    <message>
        <source>Sample of %1</source>
        <translation>Aperçu du %1</translation>
    </message>
    <message>
        <source>Sample of the custom style</source>
        <translation>Aperçu du style personnalisé</translation>
    </message>
    <message>
        <source>Sample of the edge panel</source>
        <translation>Aperçu de la languette</translation>
    </message>
</context>
<context>
    <name>platform</name>
    <message>
        <source>Automatically launch when I log in</source>
        <translation>Lancer automatiquement à l’ouverture de session</translation>
    </message>
    <message>
        <source>Automatically launch on Windows startup</source>
        <translation>Lancer automatiquement au démarrage de Windows</translation>
    </message>
</context>
</TS>
