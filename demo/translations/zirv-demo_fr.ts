<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>DocumentFile</name>
    <message>
        <source>Cannot open “%1”: %2.</source>
        <translation>Impossible d’ouvrir «&#xa0;%1&#xa0;»&#xa0;: %2.</translation>
    </message>
    <message>
        <source>Cannot save “%1”: %2. Nothing was written over the file; the document is still open with all its changes.</source>
        <translation>Impossible d’enregistrer «&#xa0;%1&#xa0;»&#xa0;: %2. Rien n’a été écrit sur le fichier&#x202f;; le document reste ouvert avec toutes ses modifications.</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>ce n’est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>it is larger than the 64 MB this editor opens</source>
        <translation>il dépasse les 64&#xa0;Mo que cet éditeur ouvre</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>le fichier est vide</translation>
    </message>
    <message>
        <source>it is an OpenDocument (zip) file, which this editor writes but cannot read; open the HTML version instead</source>
        <translation>c’est un fichier OpenDocument (zip), que cet éditeur écrit mais ne sait pas lire&#x202f;; ouvrez plutôt la version HTML</translation>
    </message>
    <message>
        <source>the document is cut short, it ends before its closing &lt;/html&gt;</source>
        <translation>le document est tronqué, il s’arrête avant sa balise fermante &lt;/html&gt;</translation>
    </message>
    <message>
        <source>it is not a text document</source>
        <translation>ce n’est pas un document texte</translation>
    </message>
    <message>
        <source>it is not an HTML document</source>
        <translation>ce n’est pas un document HTML</translation>
    </message>
    <message>
        <source>, more than this editor can lay out</source>
        <translation>, plus que cet éditeur ne peut mettre en page</translation>
    </message>
    <message>
        <source>Qt could not produce the OpenDocument text</source>
        <translation>Qt n’a pas pu produire le texte OpenDocument</translation>
    </message>
    <message>
        <source>the folder “%1” is not writable, and a save writes the new file there before it replaces the old one</source>
        <translation>le dossier «&#xa0;%1&#xa0;» n’est pas accessible en écriture, et l’enregistrement y écrit le nouveau fichier avant de remplacer l’ancien</translation>
    </message>
</context>
<context>
    <name>EditorWindow</name>
    <message>
        <source>Ruler edit applied to the selected paragraphs</source>
        <translation>Modification de la règle appliquée aux paragraphes sélectionnés</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Prêt</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nouveau</translation>
    </message>
    <message>
        <source>&amp;Open…</source>
        <translation>&amp;Ouvrir…</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>Save &amp;As…</source>
        <translation>Enregistrer &amp;sous…</translation>
    </message>
    <message>
        <source>&amp;Export as ODF…</source>
        <translation>E&amp;xporter en ODF…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>É&amp;dition</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Rétablir</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Co&amp;uper</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>C&amp;oller</translation>
    </message>
    <message>
        <source>F&amp;ormat</source>
        <translation>F&amp;ormat</translation>
    </message>
    <message>
        <source>&amp;Bold</source>
        <translation>&amp;Gras</translation>
    </message>
    <message>
        <source>&amp;Italic</source>
        <translation>&amp;Italique</translation>
    </message>
    <message>
        <source>&amp;Underline</source>
        <translation>&amp;Souligné</translation>
    </message>
    <message>
        <source>Align &amp;Left</source>
        <translation>&amp;Aligner à gauche</translation>
    </message>
    <message>
        <source>&amp;Centre</source>
        <translation>&amp;Centrer</translation>
    </message>
    <message>
        <source>Align &amp;Right</source>
        <translation>Aligner à &amp;droite</translation>
    </message>
    <message>
        <source>&amp;Justify</source>
        <translation>&amp;Justifier</translation>
    </message>
    <message>
        <source>&amp;Tabs…</source>
        <translation>&amp;Tabulations…</translation>
    </message>
    <message>
        <source>&amp;Ruler</source>
        <translation>&amp;Règle</translation>
    </message>
    <message>
        <source>&amp;Inches</source>
        <translation>&amp;Pouces</translation>
    </message>
    <message>
        <source>&amp;Centimetres</source>
        <translation>&amp;Centimètres</translation>
    </message>
    <message>
        <source>&amp;Tab styles</source>
        <translation>&amp;Types de tabulation</translation>
    </message>
    <message>
        <source>Click a tab stop on the ruler to make it left, right, centred or decimal</source>
        <translation>Cliquer sur une tabulation de la règle la rend gauche, droite, centrée ou décimale</translation>
    </message>
    <message>
        <source>&amp;Edit on the ruler</source>
        <translation>&amp;Modifier sur la règle</translation>
    </message>
    <message>
        <source>Ctrl+Shift+R</source>
        <translation>Ctrl+Shift+R</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Affichage</translation>
    </message>
    <message>
        <source>&amp;Page width (6.5 in)</source>
        <translation>Largeur de &amp;page (6,5&#xa0;po)</translation>
    </message>
    <message>
        <source>Main</source>
        <translation>Principale</translation>
    </message>
    <message>
        <source>Opened %1</source>
        <translation>%1 ouvert</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>%1 enregistré</translation>
    </message>
    <message>
        <source>Exported %1</source>
        <translation>%1 exporté</translation>
    </message>
    <message>
        <source>Tab stops applied to the selected paragraphs</source>
        <translation>Tabulations appliquées aux paragraphes sélectionnés</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Text (*.txt);;All files (*)</source>
        <translation>Texte (*.txt);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Save as HTML</source>
        <translation>Enregistrer en HTML</translation>
    </message>
    <message>
        <source>Export as ODF</source>
        <translation>Exporter en ODF</translation>
    </message>
    <message>
        <source>OpenDocument text (*.odt)</source>
        <translation>Texte OpenDocument (*.odt)</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>Unsaved changes</source>
        <translation>Modifications non enregistrées</translation>
    </message>
    <message>
        <source>The document has changes that are not saved. Save them?</source>
        <translation>Le document contient des modifications non enregistrées. Les enregistrer&#x202f;?</translation>
    </message>
    <message>
        <source>untitled</source>
        <translation>sans titre</translation>
    </message>
    <message>
        <source>%1[*] — ZirvRuler demo</source>
        <translation>%1[*] — démo ZirvRuler</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Arrows move the current marker or tab stop, Tab goes to the next, Enter adds a tab stop, Delete removes it, Escape goes back to the text</source>
        <translation>Les flèches déplacent le marqueur ou la tabulation en cours, Tab passe à l’élément suivant, Entrée ajoute une tabulation, Suppr la supprime, Échap revient au texte</translation>
    </message>
</context>
<context>
    <name>HtmlNesting</name>
    <message>
        <source>its elements are nested more than %1 deep</source>
        <translation>ses éléments sont imbriqués sur plus de %1 niveaux</translation>
    </message>
    <message>
        <source>its tables are nested more than %1 deep</source>
        <translation>ses tableaux sont imbriqués sur plus de %1 niveaux</translation>
    </message>
    <message>
        <source>its tables hold more than this editor can lay out in a second</source>
        <translation>ses tableaux contiennent plus que cet éditeur ne peut mettre en page en une seconde</translation>
    </message>
</context>
<context>
    <name>SampleDocument</name>
    <message>
        <source>A ruler for the paragraph under the cursor</source>
        <translation>Une règle pour le paragraphe sous le curseur</translation>
    </message>
    <message>
        <source>This paragraph indents its first line. Put the cursor in any paragraph and the ruler above shows its indents: the first-line marker at the top, the left and right markers at the bottom. Drag them with the mouse, and the paragraph follows.</source>
        <translation>Ce paragraphe met sa première ligne en retrait. Placez le curseur dans n’importe quel paragraphe et la règle au-dessus montre ses retraits&#xa0;: le marqueur de première ligne en haut, les marqueurs gauche et droit en bas. Faites-les glisser avec la souris, et le paragraphe suit.</translation>
    </message>
    <message>
        <source>Hanging indent: the first line begins half an inch to the left of the other lines, which start an inch in, the way a glossary or a numbered list sets out its entries.</source>
        <translation>Retrait négatif&#xa0;: la première ligne commence un demi-pouce à gauche des autres lignes, qui débutent à un pouce du bord, comme un glossaire ou une liste numérotée présente ses entrées.</translation>
    </message>
    <message>
        <source>A quotation stands three quarters of an inch in from both edges. Drag the right marker and the lines wrap at the new edge.</source>
        <translation>Une citation est en retrait de trois quarts de pouce des deux côtés. Faites glisser le marqueur droit et les lignes se replient au nouveau bord.</translation>
    </message>
    <message>
        <source>Fruit	Origin	Boxes	Price	Grade</source>
        <translation>Fruit	Origine	Caisses	Prix	Qualité</translation>
    </message>
    <message>
        <source>Apples	Normandy	12	0.45	A</source>
        <translation>Pommes	Normandie	12	0.45	A</translation>
    </message>
    <message>
        <source>Pears	Anjou	7	1.20	B</source>
        <translation>Poires	Anjou	7	1.20	B</translation>
    </message>
    <message>
        <source>Cherries	Céret	250	12.75	A+</source>
        <translation>Cerises	Céret	250	12.75	A+</translation>
    </message>
    <message>
        <source>Quinces	Limousin	3	3.6	C</source>
        <translation>Coings	Limousin	3	3.6	C</translation>
    </message>
</context>
<context>
    <name>TabSelector</name>
    <message>
        <source>%1: a click on the ruler adds one. Click here for the next kind.</source>
        <translation>%1&#xa0;: un clic sur la règle en ajoute une. Cliquer ici pour le type suivant.</translation>
    </message>
    <message>
        <source>Turn on tab styles (Ruler menu) to add right, centre and decimal tabs</source>
        <translation>Activer les types de tabulation (menu Règle) pour ajouter des tabulations droites, centrées et décimales</translation>
    </message>
</context>
<context>
    <name>TabsDialog</name>
    <message>
        <source>Tabs</source>
        <translation>Tabulations</translation>
    </message>
    <message>
        <source> in</source>
        <translation>&#xa0;po</translation>
    </message>
    <message>
        <source> cm</source>
        <translation>&#xa0;cm</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Ajouter</translation>
    </message>
    <message>
        <source>C&amp;hange</source>
        <translation>&amp;Modifier</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>Clear A&amp;ll</source>
        <translation>&amp;Tout effacer</translation>
    </message>
    <message>
        <source>&amp;Position:</source>
        <translation>&amp;Position&#xa0;:</translation>
    </message>
    <message>
        <source>A&amp;lignment:</source>
        <translation>A&amp;lignement&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Default tab spacing:</source>
        <translation>Espacement par &amp;défaut&#xa0;:</translation>
    </message>
    <message>
        <source>%1 %2 — %3</source>
        <translation>%1&#xa0;%2 — %3</translation>
    </message>
    <message>
        <source>in</source>
        <translation>po</translation>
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
        <translation>Un éditeur de texte enrichi avec la règle ZirvRuler au-dessus du texte.</translation>
    </message>
    <message>
        <source>A document to open.</source>
        <translation>Un document à ouvrir.</translation>
    </message>
</context>
</TS>
