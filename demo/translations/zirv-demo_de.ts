<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>DocumentFile</name>
    <message>
        <source>Cannot open “%1”: %2.</source>
        <translation>„%1“ kann nicht geöffnet werden: %2.</translation>
    </message>
    <message>
        <source>Cannot save “%1”: %2. Nothing was written over the file; the document is still open with all its changes.</source>
        <translation>„%1“ kann nicht gespeichert werden: %2. Die Datei wurde nicht überschrieben; das Dokument ist mit allen Änderungen weiterhin geöffnet.</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>es ist keine reguläre Datei</translation>
    </message>
    <message>
        <source>it is larger than the 64 MB this editor opens</source>
        <translation>es ist größer als die 64&#xa0;MB, die dieser Editor öffnet</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>die Datei ist leer</translation>
    </message>
    <message>
        <source>it is an OpenDocument (zip) file, which this editor writes but cannot read; open the HTML version instead</source>
        <translation>es ist eine OpenDocument-Datei (ZIP), die dieser Editor schreiben, aber nicht lesen kann; öffnen Sie stattdessen die HTML-Fassung</translation>
    </message>
    <message>
        <source>the document is cut short, it ends before its closing &lt;/html&gt;</source>
        <translation>das Dokument ist abgeschnitten, es endet vor seinem schließenden &lt;/html&gt;</translation>
    </message>
    <message>
        <source>it is not a text document</source>
        <translation>es ist kein Textdokument</translation>
    </message>
    <message>
        <source>it is not an HTML document</source>
        <translation>es ist kein HTML-Dokument</translation>
    </message>
    <message>
        <source>, more than this editor can lay out</source>
        <translation>, mehr, als dieser Editor setzen kann</translation>
    </message>
    <message>
        <source>Qt could not produce the OpenDocument text</source>
        <translation>Qt konnte den OpenDocument-Text nicht erzeugen</translation>
    </message>
    <message>
        <source>the folder “%1” is not writable, and a save writes the new file there before it replaces the old one</source>
        <translation>der Ordner „%1“ ist nicht beschreibbar, und beim Speichern entsteht die neue Datei dort, bevor sie die alte ersetzt</translation>
    </message>
</context>
<context>
    <name>EditorWindow</name>
    <message>
        <source>Ruler edit applied to the selected paragraphs</source>
        <translation>Änderung am Lineal auf die ausgewählten Absätze angewandt</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Open…</source>
        <translation>Ö&amp;ffnen …</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save &amp;As…</source>
        <translation>Speichern &amp;unter …</translation>
    </message>
    <message>
        <source>&amp;Export as ODF…</source>
        <translation>Als ODF e&amp;xportieren …</translation>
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
        <source>&amp;Redo</source>
        <translation>&amp;Wiederherstellen</translation>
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
        <source>F&amp;ormat</source>
        <translation>F&amp;ormat</translation>
    </message>
    <message>
        <source>&amp;Bold</source>
        <translation>&amp;Fett</translation>
    </message>
    <message>
        <source>&amp;Italic</source>
        <translation>&amp;Kursiv</translation>
    </message>
    <message>
        <source>&amp;Underline</source>
        <translation>&amp;Unterstrichen</translation>
    </message>
    <message>
        <source>Align &amp;Left</source>
        <translation>&amp;Linksbündig</translation>
    </message>
    <message>
        <source>&amp;Centre</source>
        <translation>&amp;Zentriert</translation>
    </message>
    <message>
        <source>Align &amp;Right</source>
        <translation>&amp;Rechtsbündig</translation>
    </message>
    <message>
        <source>&amp;Justify</source>
        <translation>&amp;Blocksatz</translation>
    </message>
    <message>
        <source>&amp;Tabs…</source>
        <translation>&amp;Tabstopps …</translation>
    </message>
    <message>
        <source>&amp;Ruler</source>
        <translation>&amp;Lineal</translation>
    </message>
    <message>
        <source>&amp;Inches</source>
        <translation>&amp;Zoll</translation>
    </message>
    <message>
        <source>&amp;Centimetres</source>
        <translation>Zenti&amp;meter</translation>
    </message>
    <message>
        <source>&amp;Tab styles</source>
        <translation>&amp;Tabstopparten</translation>
    </message>
    <message>
        <source>Click a tab stop on the ruler to make it left, right, centred or decimal</source>
        <translation>Einen Tabstopp auf dem Lineal anklicken, um ihn linksbündig, rechtsbündig, zentriert oder zum Dezimaltabstopp zu machen</translation>
    </message>
    <message>
        <source>&amp;Edit on the ruler</source>
        <translation>Auf dem Lineal &amp;bearbeiten</translation>
    </message>
    <message>
        <source>Ctrl+Shift+R</source>
        <translation>Ctrl+Shift+R</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Page width (6.5 in)</source>
        <translation>&amp;Seitenbreite (6,5&#xa0;Zoll)</translation>
    </message>
    <message>
        <source>Main</source>
        <translation>Hauptleiste</translation>
    </message>
    <message>
        <source>Opened %1</source>
        <translation>%1 geöffnet</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>%1 gespeichert</translation>
    </message>
    <message>
        <source>Exported %1</source>
        <translation>%1 exportiert</translation>
    </message>
    <message>
        <source>Tab stops applied to the selected paragraphs</source>
        <translation>Tabstopps auf die ausgewählten Absätze angewandt</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Text (*.txt);;All files (*)</source>
        <translation>Text (*.txt);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save as HTML</source>
        <translation>Als HTML speichern</translation>
    </message>
    <message>
        <source>Export as ODF</source>
        <translation>Als ODF exportieren</translation>
    </message>
    <message>
        <source>OpenDocument text (*.odt)</source>
        <translation>OpenDocument-Text (*.odt)</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Unsaved changes</source>
        <translation>Ungespeicherte Änderungen</translation>
    </message>
    <message>
        <source>The document has changes that are not saved. Save them?</source>
        <translation>Das Dokument hat Änderungen, die nicht gespeichert sind. Jetzt speichern?</translation>
    </message>
    <message>
        <source>untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>%1[*] — ZirvRuler demo</source>
        <translation>%1[*] — ZirvRuler-Demo</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Arrows move the current marker or tab stop, Tab goes to the next, Enter adds a tab stop, Delete removes it, Escape goes back to the text</source>
        <translation>Die Pfeiltasten verschieben die aktuelle Marke oder den aktuellen Tabstopp, Tab geht zum nächsten, Eingabe fügt einen Tabstopp hinzu, Entf entfernt ihn, Esc kehrt zum Text zurück</translation>
    </message>
</context>
<context>
    <name>HtmlNesting</name>
    <message>
        <source>its elements are nested more than %1 deep</source>
        <translation>seine Elemente sind mehr als %1 Ebenen tief verschachtelt</translation>
    </message>
    <message>
        <source>its tables are nested more than %1 deep</source>
        <translation>seine Tabellen sind mehr als %1 Ebenen tief verschachtelt</translation>
    </message>
    <message>
        <source>its tables hold more than this editor can lay out in a second</source>
        <translation>seine Tabellen enthalten mehr, als dieser Editor in einer Sekunde setzen kann</translation>
    </message>
</context>
<context>
    <name>SampleDocument</name>
    <message>
        <source>A ruler for the paragraph under the cursor</source>
        <translation>Ein Lineal für den Absatz unter dem Cursor</translation>
    </message>
    <message>
        <source>This paragraph indents its first line. Put the cursor in any paragraph and the ruler above shows its indents: the first-line marker at the top, the left and right markers at the bottom. Drag them with the mouse, and the paragraph follows.</source>
        <translation>Dieser Absatz rückt seine erste Zeile ein. Setzen Sie den Cursor in einen beliebigen Absatz, und das Lineal darüber zeigt seine Einzüge: die Erstzeilenmarke oben, die linke und die rechte Marke unten. Ziehen Sie sie mit der Maus, und der Absatz folgt.</translation>
    </message>
    <message>
        <source>Hanging indent: the first line begins half an inch to the left of the other lines, which start an inch in, the way a glossary or a numbered list sets out its entries.</source>
        <translation>Hängender Einzug: Die erste Zeile beginnt einen halben Zoll links der übrigen Zeilen, die einen Zoll weit eingerückt sind, so wie ein Glossar oder eine nummerierte Liste ihre Einträge setzt.</translation>
    </message>
    <message>
        <source>A quotation stands three quarters of an inch in from both edges. Drag the right marker and the lines wrap at the new edge.</source>
        <translation>Ein Zitat steht an beiden Rändern einen Dreiviertelzoll weit eingerückt. Ziehen Sie die rechte Marke, und die Zeilen brechen am neuen Rand um.</translation>
    </message>
    <message>
        <source>Fruit	Origin	Boxes	Price	Grade</source>
        <translation>Obst	Herkunft	Kisten	Preis	Klasse</translation>
    </message>
    <message>
        <source>Apples	Normandy	12	0.45	A</source>
        <translation>Äpfel	Normandie	12	0.45	A</translation>
    </message>
    <message>
        <source>Pears	Anjou	7	1.20	B</source>
        <translation>Birnen	Anjou	7	1.20	B</translation>
    </message>
    <message>
        <source>Cherries	Céret	250	12.75	A+</source>
        <translation>Kirschen	Céret	250	12.75	A+</translation>
    </message>
    <message>
        <source>Quinces	Limousin	3	3.6	C</source>
        <translation>Quitten	Limousin	3	3.6	C</translation>
    </message>
</context>
<context>
    <name>TabSelector</name>
    <message>
        <source>%1: a click on the ruler adds one. Click here for the next kind.</source>
        <translation>%1: Ein Klick auf das Lineal fügt einen hinzu. Hier klicken für die nächste Art.</translation>
    </message>
    <message>
        <source>Turn on tab styles (Ruler menu) to add right, centre and decimal tabs</source>
        <translation>Tabstopparten einschalten (Menü Lineal), um rechtsbündige, zentrierte und Dezimaltabstopps hinzuzufügen</translation>
    </message>
</context>
<context>
    <name>TabsDialog</name>
    <message>
        <source>Tabs</source>
        <translation>Tabstopps</translation>
    </message>
    <message>
        <source> in</source>
        <translation>&#xa0;Zoll</translation>
    </message>
    <message>
        <source> cm</source>
        <translation>&#xa0;cm</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>C&amp;hange</source>
        <translation>Ä&amp;ndern</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>Clear A&amp;ll</source>
        <translation>&amp;Alle löschen</translation>
    </message>
    <message>
        <source>&amp;Position:</source>
        <translation>&amp;Position:</translation>
    </message>
    <message>
        <source>A&amp;lignment:</source>
        <translation>A&amp;usrichtung:</translation>
    </message>
    <message>
        <source>&amp;Default tab spacing:</source>
        <translation>&amp;Standardabstand:</translation>
    </message>
    <message>
        <source>%1 %2 — %3</source>
        <translation>%1&#xa0;%2 — %3</translation>
    </message>
    <message>
        <source>in</source>
        <translation>Zoll</translation>
    </message>
    <message>
        <source>cm</source>
        <translation>cm</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>A rich-text editor with the ZirvRuler above its text.</source>
        <translation>Ein Editor für formatierten Text mit dem Lineal ZirvRuler über dem Text.</translation>
    </message>
    <message>
        <source>A document to open.</source>
        <translation>Ein zu öffnendes Dokument.</translation>
    </message>
</context>
</TS>
