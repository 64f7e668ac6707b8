<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>QZirvRuler</name>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Removes the tab stop</source>
        <translation>Entfernt den Tabstopp</translation>
    </message>
    <message>
        <source>Ruler</source>
        <translation>Lineal</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>%1 at %2 removed</source>
        <translation>%1 bei %2 entfernt</translation>
    </message>
</context>
<context>
    <name>RegularFile</name>
    <message>
        <source>it is a symbolic link that leads back to itself in a loop</source>
        <translation>es ist eine symbolische Verknüpfung, die in einer Schleife auf sich selbst verweist</translation>
    </message>
    <message>
        <source>it is a symbolic link to a file that does not exist</source>
        <translation>es ist eine symbolische Verknüpfung auf eine Datei, die nicht existiert</translation>
    </message>
    <message>
        <source>the file does not exist</source>
        <translation>die Datei existiert nicht</translation>
    </message>
    <message>
        <source>it is a folder, not a file</source>
        <translation>es ist ein Ordner, keine Datei</translation>
    </message>
    <message>
        <source>it is a named pipe, not a file</source>
        <translation>es ist eine benannte Pipe, keine Datei</translation>
    </message>
    <message>
        <source>it is a device, not a file</source>
        <translation>es ist ein Gerät, keine Datei</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>es ist keine reguläre Datei</translation>
    </message>
</context>
<context>
    <name>ZirvRuler</name>
    <message>
        <source>First-line indent</source>
        <translation>Erstzeileneinzug</translation>
    </message>
    <message>
        <source>Left indent</source>
        <translation>Linker Einzug</translation>
    </message>
    <message>
        <source>Right indent</source>
        <translation>Rechter Einzug</translation>
    </message>
    <message>
        <source>Right tab</source>
        <translation>Rechtsbündiger Tabstopp</translation>
    </message>
    <message>
        <source>Centre tab</source>
        <translation>Zentrierter Tabstopp</translation>
    </message>
    <message>
        <source>Decimal tab</source>
        <translation>Dezimaltabstopp</translation>
    </message>
    <message>
        <source>Left tab</source>
        <translation>Linksbündiger Tabstopp</translation>
    </message>
    <message>
        <source>%1 inches</source>
        <translation>%1&#xa0;Zoll</translation>
    </message>
    <message>
        <source>%1 centimetres</source>
        <translation>%1&#xa0;Zentimeter</translation>
    </message>
    <message>
        <source>%1 cm</source>
        <translation>%1&#xa0;cm</translation>
    </message>
    <message>
        <source>%1 inch</source>
        <translation>%1&#xa0;Zoll</translation>
    </message>
    <message>
        <source>%1 stop %2</source>
        <extracomment>An accessible tab stop&apos;s name: the style&apos;s name (&quot;Right tab&quot;) and the stop&apos;s number.</extracomment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Click to add a right tab</source>
        <translation>Klicken, um einen rechtsbündigen Tabstopp hinzuzufügen</translation>
    </message>
    <message>
        <source>Click to add a centre tab</source>
        <translation>Klicken, um einen zentrierten Tabstopp hinzuzufügen</translation>
    </message>
    <message>
        <source>Click to add a decimal tab</source>
        <translation>Klicken, um einen Dezimaltabstopp hinzuzufügen</translation>
    </message>
    <message>
        <source>Click to add a left tab</source>
        <translation>Klicken, um einen linksbündigen Tabstopp hinzuzufügen</translation>
    </message>
    <message>
        <source>First-line indent: %1</source>
        <translation>Erstzeileneinzug: %1</translation>
    </message>
    <message>
        <source>Left indent: %1</source>
        <translation>Linker Einzug: %1</translation>
    </message>
    <message>
        <source>Right indent: %1</source>
        <translation>Rechter Einzug: %1</translation>
    </message>
    <message>
        <source>Release to remove the tab</source>
        <translation>Loslassen, um den Tabstopp zu entfernen</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>A tab stop in the pointer&apos;s tooltip: the style&apos;s name (&quot;Right tab&quot;) and its position.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1 in</source>
        <translation>%1&#xa0;Zoll</translation>
    </message>
</context>
</TS>
