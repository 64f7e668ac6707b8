<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>QZirvRuler</name>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Removes the tab stop</source>
        <translation>Supprime la tabulation</translation>
    </message>
    <message>
        <source>Ruler</source>
        <translation>Règle</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>%1 at %2 removed</source>
        <translation>%1 à %2 supprimée</translation>
    </message>
</context>
<context>
    <name>RegularFile</name>
    <message>
        <source>it is a symbolic link that leads back to itself in a loop</source>
        <translation>c’est un lien symbolique qui renvoie à lui-même en boucle</translation>
    </message>
    <message>
        <source>it is a symbolic link to a file that does not exist</source>
        <translation>c’est un lien symbolique vers un fichier qui n’existe pas</translation>
    </message>
    <message>
        <source>the file does not exist</source>
        <translation>le fichier n’existe pas</translation>
    </message>
    <message>
        <source>it is a folder, not a file</source>
        <translation>c’est un dossier, pas un fichier</translation>
    </message>
    <message>
        <source>it is a named pipe, not a file</source>
        <translation>c’est un tube nommé, pas un fichier</translation>
    </message>
    <message>
        <source>it is a device, not a file</source>
        <translation>c’est un périphérique, pas un fichier</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>ce n’est pas un fichier ordinaire</translation>
    </message>
</context>
<context>
    <name>ZirvRuler</name>
    <message>
        <source>First-line indent</source>
        <translation>Retrait de première ligne</translation>
    </message>
    <message>
        <source>Left indent</source>
        <translation>Retrait gauche</translation>
    </message>
    <message>
        <source>Right indent</source>
        <translation>Retrait droit</translation>
    </message>
    <message>
        <source>Right tab</source>
        <translation>Tabulation droite</translation>
    </message>
    <message>
        <source>Centre tab</source>
        <translation>Tabulation centrée</translation>
    </message>
    <message>
        <source>Decimal tab</source>
        <translation>Tabulation décimale</translation>
    </message>
    <message>
        <source>Left tab</source>
        <translation>Tabulation gauche</translation>
    </message>
    <message>
        <source>%1 inches</source>
        <translation>%1&#xa0;pouces</translation>
    </message>
    <message>
        <source>%1 centimetres</source>
        <translation>%1&#xa0;centimètres</translation>
    </message>
    <message>
        <source>%1 cm</source>
        <translation>%1&#xa0;cm</translation>
    </message>
    <message>
        <source>%1 inch</source>
        <translation>%1&#xa0;pouce</translation>
    </message>
    <message>
        <source>%1 stop %2</source>
        <extracomment>An accessible tab stop&apos;s name: the style&apos;s name (&quot;Right tab&quot;) and the stop&apos;s number.</extracomment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Click to add a right tab</source>
        <translation>Cliquer pour ajouter une tabulation droite</translation>
    </message>
    <message>
        <source>Click to add a centre tab</source>
        <translation>Cliquer pour ajouter une tabulation centrée</translation>
    </message>
    <message>
        <source>Click to add a decimal tab</source>
        <translation>Cliquer pour ajouter une tabulation décimale</translation>
    </message>
    <message>
        <source>Click to add a left tab</source>
        <translation>Cliquer pour ajouter une tabulation gauche</translation>
    </message>
    <message>
        <source>First-line indent: %1</source>
        <translation>Retrait de première ligne&#xa0;: %1</translation>
    </message>
    <message>
        <source>Left indent: %1</source>
        <translation>Retrait gauche&#xa0;: %1</translation>
    </message>
    <message>
        <source>Right indent: %1</source>
        <translation>Retrait droit&#xa0;: %1</translation>
    </message>
    <message>
        <source>Release to remove the tab</source>
        <translation>Relâcher pour supprimer la tabulation</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>A tab stop in the pointer&apos;s tooltip: the style&apos;s name (&quot;Right tab&quot;) and its position.</extracomment>
        <translation>%1&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1 in</source>
        <translation>%1&#xa0;po</translation>
    </message>
</context>
</TS>
