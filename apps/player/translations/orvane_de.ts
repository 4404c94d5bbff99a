<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Main</name>
    <message>
        <source>Plays the lessons of a course with the Orvane lesson tool.</source>
        <translation>Spielt die Lektionen eines Kurses mit dem Orvane-Lektionswerkzeug ab.</translation>
    </message>
    <message>
        <source>The course folder (default: the sample course).</source>
        <translation>Der Kursordner (Vorgabe: der Beispielkurs).</translation>
    </message>
    <message>
        <source>The lesson to open first (its file name, with or without .txt, or its title).</source>
        <translation>Die zuerst zu öffnende Lektion (ihr Dateiname, mit oder ohne .txt, oder ihr Titel).</translation>
    </message>
    <message>
        <source>The lesson tool&apos;s library (for developers).</source>
        <translation>Die Bibliothek des Lektionswerkzeugs (für Entwickler).</translation>
    </message>
    <message>
        <source>The course folder, as --course.</source>
        <translation>Der Kursordner, wie --course.</translation>
    </message>
    <message>
        <source>%1 (see --help)</source>
        <translation>%1 (siehe --help)</translation>
    </message>
    <message>
        <source>give one course folder only (see --help)</source>
        <translation>nur einen Kursordner angeben (siehe --help)</translation>
    </message>
    <message>
        <source>cannot open the course %1: %2</source>
        <translation>der Kurs %1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>the course %1 has no lessons</source>
        <translation>der Kurs %1 hat keine Lektionen</translation>
    </message>
    <message>
        <source>the course has no lesson &quot;%1&quot;</source>
        <translation>der Kurs hat keine Lektion „%1“</translation>
    </message>
    <message>
        <source>there is no display to show the lesson on (DISPLAY is not set)</source>
        <translation>kein Bildschirm, auf dem die Lektion gezeigt werden kann (DISPLAY ist nicht gesetzt)</translation>
    </message>
    <message>
        <source>cannot load the lesson tool %1: %2</source>
        <translation>das Lektionswerkzeug %1 kann nicht geladen werden: %2</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>there is no folder for temporary files</source>
        <translation>es gibt keinen Ordner für temporäre Dateien</translation>
    </message>
</context>
<context>
    <name>orvane::player::PlayerManager</name>
    <message>
        <source>Recording is unavailable: %1.</source>
        <translation>Aufnehmen ist nicht möglich: %1.</translation>
    </message>
</context>
<context>
    <name>orvane::player::PlayerWindow</name>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Culture Tips</source>
        <translation>Kulturtipps</translation>
    </message>
    <message>
        <source>Learning Strategies</source>
        <translation>Lernstrategien</translation>
    </message>
    <message>
        <source>Orvane course player — %1</source>
        <translation>Orvane Kursplayer — %1</translation>
    </message>
    <message>
        <source>Resources</source>
        <translation>Materialien</translation>
    </message>
    <message>
        <source>Lessons</source>
        <translation>Lektionen</translation>
    </message>
    <message>
        <source>Reports</source>
        <translation>Meldungen</translation>
    </message>
    <message>
        <source>&amp;Course</source>
        <translation>&amp;Kurs</translation>
    </message>
    <message>
        <source>&amp;Lesson list</source>
        <translation>&amp;Lektionsliste</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Keyboard shortcuts</source>
        <translation>&amp;Tastenkürzel</translation>
    </message>
    <message>
        <source>Choose a lesson.</source>
        <translation>Wählen Sie eine Lektion.</translation>
    </message>
    <message>
        <source>The lesson tool could not be created.</source>
        <translation>Das Lektionswerkzeug konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>The lesson tool could not start: it refused its host.</source>
        <translation>Das Lektionswerkzeug konnte nicht starten: Es hat sein Programm abgelehnt.</translation>
    </message>
    <message>
        <source>The lesson &quot;%1&quot; could not be opened: %2</source>
        <translation>Die Lektion „%1“ konnte nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>Lesson: %1</source>
        <translation>Lektion: %1</translation>
    </message>
    <message>
        <source>%1 — Orvane course player</source>
        <translation>%1 — Orvane Kursplayer</translation>
    </message>
    <message>
        <source>The lesson did not close cleanly: %1</source>
        <translation>Die Lektion wurde nicht sauber geschlossen: %1</translation>
    </message>
    <message>
        <source>[%1] %2</source>
        <translation>[%1] %2</translation>
    </message>
    <message>
        <source>(settings not applied)</source>
        <translation>(Einstellungen nicht angewendet)</translation>
    </message>
    <message>
        <source>%1: the file &quot;%2&quot; is not in the course.</source>
        <translation>%1: Die Datei „%2“ ist nicht im Kurs.</translation>
    </message>
    <message>
        <source>This is the first lesson.</source>
        <translation>Dies ist die erste Lektion.</translation>
    </message>
    <message>
        <source>There is no lesson after this one.</source>
        <translation>Nach dieser gibt es keine Lektion mehr.</translation>
    </message>
    <message>
        <source>The lesson tool failed: %1</source>
        <translation>Das Lektionswerkzeug ist gescheitert: %1</translation>
    </message>
    <message>
        <source>This lesson has no %1 page.</source>
        <translation>Diese Lektion hat keine Seite „%1“.</translation>
    </message>
    <message>
        <source>Toolbar: %1</source>
        <translation>Werkzeugleiste: %1</translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>In a lesson:</source>
        <translation>In einer Lektion:</translation>
    </message>
    <message>
        <source>Play / Stop</source>
        <translation>Abspielen / Anhalten</translation>
    </message>
    <message>
        <source>Back / Forward one turn</source>
        <translation>Einen Redebeitrag zurück / vor</translation>
    </message>
    <message>
        <source>See All</source>
        <translation>Alles zeigen</translation>
    </message>
    <message>
        <source>Slow / normal audio</source>
        <translation>Langsamer / normaler Ton</translation>
    </message>
    <message>
        <source>Record mode on or off</source>
        <translation>Aufnahmemodus ein oder aus</translation>
    </message>
    <message>
        <source>Microphone on or off</source>
        <translation>Mikrofon ein oder aus</translation>
    </message>
    <message>
        <source>Slower / faster speech from the next play (0.5&amp;times; to 1.5&amp;times;, in steps of 0.05)</source>
        <translation>Langsamere / schnellere Sprache ab dem nächsten Abspielen (0,5&amp;times; bis 1,5&amp;times;, in Schritten von 0,05)</translation>
    </message>
    <message>
        <source>This turn again</source>
        <translation>Diesen Redebeitrag noch einmal</translation>
    </message>
    <message>
        <source>Loop this turn; again to end</source>
        <translation>Diesen Redebeitrag in Schleife; noch einmal zum Beenden</translation>
    </message>
    <message>
        <source>Shadowing: turn after turn, a pause to repeat each; again to end</source>
        <translation>Nachsprechen: Beitrag für Beitrag, mit einer Pause zum Wiederholen; noch einmal zum Beenden</translation>
    </message>
    <message>
        <source>Compare: this turn, your recording, this turn again</source>
        <translation>Vergleichen: dieser Beitrag, Ihre Aufnahme, dieser Beitrag noch einmal</translation>
    </message>
    <message>
        <source>Move between buttons; %1 presses</source>
        <translation>Zwischen den Schaltflächen wechseln; %1 drückt</translation>
    </message>
    <message>
        <source>In See All:</source>
        <translation>In Alles zeigen:</translation>
    </message>
    <message>
        <source>Previous / next page</source>
        <translation>Vorige / nächste Seite</translation>
    </message>
    <message>
        <source>Back to the lesson</source>
        <translation>Zurück zur Lektion</translation>
    </message>
    <message>
        <source>Anywhere:</source>
        <translation>Überall:</translation>
    </message>
    <message>
        <source>This list</source>
        <translation>Diese Liste</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>A key does nothing while its button is greyed out.</source>
        <translation>Eine Taste tut nichts, solange ihre Schaltfläche ausgegraut ist.</translation>
    </message>
</context>
</TS>
