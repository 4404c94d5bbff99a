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
    <name>orvane::player::ComparePanel</name>
    <message>
        <source>Compare</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No turn compared yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your takes of this turn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep as &amp;best</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep a copy of this take apart: the newest five are kept, and the best.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete take</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn %1: the model above, your take below</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your takes cannot be listed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Best take (kept apart)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (newest)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading both voices…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The model cannot be read: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The take cannot be read: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no pitch found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1–%2 Hz (median %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>none</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n (%1)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Model</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voiced</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pauses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your voiced length is %1 × the model&apos;s.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The model has no voiced part to measure against.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your take is lined up with the model sound by sound.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your take is lined up with the model as a whole.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No take of this turn yet: record one, then compare.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kept as your best take of this turn.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The take could not be kept: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The take was deleted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The take could not be deleted: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orvane::player::KeysDialog</name>
    <message>
        <source>Play / Stop</source>
        <translation>Abspielen / Anhalten</translation>
    </message>
    <message>
        <source>Back one turn; in See All, the previous page</source>
        <translation>Einen Redebeitrag zurück; in Alles zeigen die vorige Seite</translation>
    </message>
    <message>
        <source>Forward one turn; in See All, the next page</source>
        <translation>Einen Redebeitrag vor; in Alles zeigen die nächste Seite</translation>
    </message>
    <message>
        <source>See All, and back to the lesson</source>
        <translation>Alles zeigen, und zurück zur Lektion</translation>
    </message>
    <message>
        <source>Slow audio</source>
        <translation>Langsames Audio</translation>
    </message>
    <message>
        <source>Normal audio</source>
        <translation>Normales Audio</translation>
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
        <source>Slower speech from the next play</source>
        <translation>Langsamere Sprache ab der nächsten Wiedergabe</translation>
    </message>
    <message>
        <source>Faster speech from the next play</source>
        <translation>Schnellere Sprache ab der nächsten Wiedergabe</translation>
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
        <source>Shadowing: a pause to repeat after each turn</source>
        <translation>Shadowing: nach jedem Redebeitrag eine Pause zum Nachsprechen</translation>
    </message>
    <message>
        <source>Compare: this turn, your recording, this turn again</source>
        <translation>Vergleichen: dieser Beitrag, Ihre Aufnahme, dieser Beitrag noch einmal</translation>
    </message>
    <message>
        <source>The clip full screen, and back</source>
        <translation>Das Video im Vollbild, und zurück</translation>
    </message>
    <message>
        <source>Change the keys</source>
        <translation>Tasten ändern</translation>
    </message>
    <message>
        <source>Press a key&apos;s button, then the new key (Escape keeps the old one); Off turns the key off.</source>
        <translation>Drücken Sie die Schaltfläche einer Taste, dann die neue Taste (Escape behält die alte); Aus schaltet die Taste ab.</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Turn off the key for: %1</source>
        <translation>Die Taste abschalten für: %1</translation>
    </message>
    <message>
        <source>Press a key…</source>
        <translation>Eine Taste drücken…</translation>
    </message>
    <message>
        <source>Key: %1</source>
        <translation>Taste: %1</translation>
    </message>
    <message>
        <source>off</source>
        <translation>aus</translation>
    </message>
    <message>
        <source>%1 is the player&apos;s own key: choose another for &quot;%2&quot;.</source>
        <translation>%1 ist eine Taste des Players: Wählen Sie eine andere für „%2“.</translation>
    </message>
    <message>
        <source>%1 is the key of both &quot;%2&quot; and &quot;%3&quot;: change one of them.</source>
        <translation>%1 ist die Taste von „%2“ und „%3“: Ändern Sie eine davon.</translation>
    </message>
</context>
<context>
    <name>orvane::player::PlayerManager</name>
    <message>
        <source>Recording is unavailable: %1.</source>
        <translation>Aufnehmen ist nicht möglich: %1.</translation>
    </message>
    <message>
        <source>The recording could not be kept as a take: %1</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>Sound</source>
        <translation>Ton</translation>
    </message>
    <message>
        <source>&amp;Change the keys…</source>
        <translation>Tasten ä&amp;ndern…</translation>
    </message>
    <message>
        <source>Your progress could not be saved in %1: %2</source>
        <translation>Ihr Fortschritt konnte nicht in %1 gespeichert werden: %2</translation>
    </message>
    <message>
        <source>%1
%2 of %3 turns played, %4 recorded</source>
        <translation>%1
%2 von %3 Redebeiträgen gehört, %4 aufgenommen</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Stumm</translation>
    </message>
    <message>
        <source>Turns the lesson&apos;s sound off, or on again</source>
        <translation>Schaltet den Ton der Lektion aus oder wieder ein</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>The lesson&apos;s volume</source>
        <translation>Die Lautstärke der Lektion</translation>
    </message>
    <message>
        <source>Unmute</source>
        <translation>Ton ein</translation>
    </message>
    <message>
        <source>The clip full screen, and back</source>
        <translation>Das Video im Vollbild, und zurück</translation>
    </message>
    <message>
        <source>Change the keys</source>
        <translation>Tasten ändern</translation>
    </message>
    <message>
        <source>The new keys work now.</source>
        <translation>Die neuen Tasten gelten jetzt.</translation>
    </message>
</context>
<context>
    <name>orvane::player::VoiceDrawing</name>
    <message>
        <source>The model&apos;s voice above yours, lined up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Model</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compare (C) plays this turn, your last recording of it and the turn again; both voices are drawn here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1–%2 Hz</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
