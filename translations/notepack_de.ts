<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutWindow</name>
    <message>
        <source>Notepack icon</source>
        <translation>Notepack-Symbol</translation>
    </message>
    <message>
        <source>Credits</source>
        <translation>Mitwirkende</translation>
    </message>
    <message>
        <source>Project page</source>
        <translation>Projektseite</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Dev. %1</source>
        <extracomment>A development build&apos;s number.</extracomment>
        <translation>Entw. %1</translation>
    </message>
    <message>
        <source>&lt;b&gt;Author:&lt;/b&gt;</source>
        <translation>&lt;b&gt;Autor:&lt;/b&gt;</translation>
    </message>
    <message>
        <source>The Notepack developers</source>
        <translation>Die Notepack-Entwickler</translation>
    </message>
    <message>
        <source>&lt;b&gt;Disclaimer:&lt;/b&gt;</source>
        <translation>&lt;b&gt;Haftungsausschluss:&lt;/b&gt;</translation>
    </message>
    <message>
        <source>NOTEPACK IS PROVIDED AS IT IS, WITHOUT WARRANTY OF ANY KIND, EXPRESS OR IMPLIED. NO AUTHOR OR COPYRIGHT HOLDER SHALL BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER LIABILITY ARISING FROM THE USE OF NOTEPACK OR FROM OTHER DEALINGS IN IT.</source>
        <translation>NOTEPACK WIRD OHNE MÄNGELGEWÄHR UND OHNE JEGLICHE AUSDRÜCKLICHE ODER STILLSCHWEIGENDE GEWÄHRLEISTUNG BEREITGESTELLT. KEIN AUTOR UND KEIN RECHTEINHABER HAFTET FÜR ANSPRÜCHE, SCHÄDEN ODER SONSTIGE VERPFLICHTUNGEN, DIE AUS DER NUTZUNG VON NOTEPACK ODER AUS ANDEREM UMGANG DAMIT ENTSTEHEN.</translation>
    </message>
    <message>
        <source>All rights reserved.</source>
        <translation>Alle Rechte vorbehalten.</translation>
    </message>
</context>
<context>
    <name>App</name>
    <message>
        <source>An unhandled Exeption has occured</source>
        <translation>Ein unbehandelter Fehler ist aufgetreten</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Usage: notepack [options] [PATH...]
Packs text files into a Memo Pad archive.

Options:
  -h, --help     Displays help on commandline options.
  -v, --version  Displays version information.

Arguments:
  PATH           Files and folders to list.

Qt&apos;s own options, such as -platform NAME and -style STYLE, are taken too.
</source>
        <extracomment>The option names stay as they are, and the descriptions in one column.</extracomment>
        <translation>Aufruf: notepack [Optionen] [PFAD...]
Packt Textdateien in ein Memo-Pad-Archiv.

Optionen:
  -h, --help     Zeigt die Hilfe zu den Befehlszeilenoptionen an.
  -v, --version  Zeigt die Versionsinformation an.

Argumente:
  PFAD           Dateien und Ordner, die in die Liste kommen.

Qts eigene Optionen wie -platform NAME und -style STIL werden ebenfalls angenommen.
</translation>
    </message>
    <message>
        <source>notepack: unknown option &apos;%1&apos;; &apos;notepack --help&apos; lists the options.
</source>
        <translation>notepack: unbekannte Option &apos;%1&apos;; &apos;notepack --help&apos; nennt die Optionen.
</translation>
    </message>
</context>
<context>
    <name>FileList</name>
    <message>
        <source>0 files</source>
        <translation>0 Dateien</translation>
    </message>
</context>
<context>
    <name>FileTypes</name>
    <message>
        <source>Memopad Archive</source>
        <translation>Memopad-Archiv</translation>
    </message>
</context>
<context>
    <name>ListContextMenu</name>
    <message>
        <source>Sort List</source>
        <translation>Liste sortieren</translation>
    </message>
    <message>
        <source>Delete Item</source>
        <translation>Eintrag löschen</translation>
    </message>
    <message>
        <source>Clear List</source>
        <translation>Liste leeren</translation>
    </message>
</context>
<context>
    <name>ListEditor</name>
    <message>
        <source>Please select item first</source>
        <translation>Bitte zuerst einen Eintrag auswählen</translation>
    </message>
</context>
<context>
    <name>MenuBar1</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Add File...</source>
        <translation>Datei &amp;hinzufügen...</translation>
    </message>
    <message>
        <source>&amp;Close Window</source>
        <translation>Fenster &amp;schließen</translation>
    </message>
    <message>
        <source>&amp;Preferences...</source>
        <translation>&amp;Einstellungen...</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alles auswählen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Help...</source>
        <translation>&amp;Hilfe...</translation>
    </message>
    <message>
        <source>About Notepack...</source>
        <translation>Über Notepack...</translation>
    </message>
</context>
<context>
    <name>WindowWork</name>
    <message>
        <source>%1 is %2 bytes, more than the %3 bytes a memo can hold; nothing was written.</source>
        <translation>%1 ist %2 Bytes groß, mehr als die %3 Bytes, die ein Memo fassen kann; es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>Cannot write %1: %2.</source>
        <translation>%1 kann nicht geschrieben werden: %2.</translation>
    </message>
    <message>
        <source>Enter a filename</source>
        <translation>Dateinamen eingeben</translation>
    </message>
    <message>
        <source>Save mpa file</source>
        <translation>mpa-Datei speichern</translation>
    </message>
    <message>
        <source>archive.mpa</source>
        <translation>archiv.mpa</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
</context>
<context>
    <name>winHelp</name>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Help text</source>
        <translation>Hilfetext</translation>
    </message>
    <message>
        <source>Notepack - Help</source>
        <translation>Notepack - Hilfe</translation>
    </message>
    <message>
        <source>&lt;i&gt;Notepack&lt;/i&gt; Notepack is an application that packs individual text files into a singe mpa (Memopad Archive) file for Palm Handhelds. mpa files can be synchronized to the Palm Handheld via the Palm Desktop software.</source>
        <translation>&lt;i&gt;Notepack&lt;/i&gt; Notepack ist ein Programm, das einzelne Textdateien in eine einzige mpa-Datei (Memopad-Archiv) für Palm-Handhelds packt. mpa-Dateien lassen sich mit der Software Palm Desktop auf den Palm-Handheld synchronisieren.</translation>
    </message>
    <message>
        <source>Converting Textfiles to mpa (Memopad Archive) format</source>
        <translation>Textdateien in das mpa-Format (Memopad-Archiv) umwandeln</translation>
    </message>
    <message>
        <source>Drag text files or folders containing text files into the file list in the upper part of the application window. The files will appear in the list. The list contents can be sorted and edited via the options available in the context menu (right-click on the list). It is also possible to reorder list items by dragging them up or down.</source>
        <translation>Ziehen Sie Textdateien oder Ordner mit Textdateien in die Dateiliste im oberen Teil des Programmfensters. Die Dateien erscheinen dann in der Liste. Über das Kontextmenü (Rechtsklick auf die Liste) lässt sich der Inhalt der Liste sortieren und bearbeiten. Die Einträge lassen sich auch durch Ziehen nach oben oder unten neu ordnen.</translation>
    </message>
    <message>
        <source>To start the conversion press &quot;Convert&quot;.</source>
        <translation>Um die Umwandlung zu starten, drücken Sie „Packen“.</translation>
    </message>
</context>
<context>
    <name>winMain</name>
    <message>
        <source>status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Files to pack</source>
        <translation>Zu packende Dateien</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Conversion progress</source>
        <translation>Fortschritt der Umwandlung</translation>
    </message>
    <message>
        <source>idle</source>
        <translation>bereit</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>done</source>
        <translation>fertig</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Packen</translation>
    </message>
    <message>
        <source>1 File</source>
        <translation>1 Datei</translation>
    </message>
    <message numerus="yes">
        <source>%n Files</source>
        <translation>
            <numerusform>%n Datei</numerusform>
            <numerusform>%n Dateien</numerusform>
        </translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>Datei auswählen</translation>
    </message>
    <message>
        <source>Select a File to attach</source>
        <translation>Eine Datei zum Hinzufügen auswählen</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>Merging...</source>
        <translation>Zusammenführen...</translation>
    </message>
    <message>
        <source>cancelled</source>
        <translation>abgebrochen</translation>
    </message>
    <message>
        <source>not written</source>
        <translation>nicht geschrieben</translation>
    </message>
</context>
</TS>
