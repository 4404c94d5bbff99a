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
    <message>
        <source>The author&apos;s view beside the lesson: what is wrong with it, and its sentences&apos; times.</source>
        <translation>Die Ansicht für Autoren neben der Lektion: was an ihr falsch ist, und die Zeiten ihrer Sätze.</translation>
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
    <name>orvane::player::AuthorPanel</name>
    <message>
        <source>No lesson is open.</source>
        <translation>Keine Lektion ist geöffnet.</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Zeile</translation>
    </message>
    <message>
        <source>Actor</source>
        <translation>Sprecher</translation>
    </message>
    <message>
        <source>Sentence</source>
        <translation>Satz</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Anfang</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Start −50</source>
        <translation>Anfang −50</translation>
    </message>
    <message>
        <source>Start the sentence 50 ms earlier</source>
        <translation>Den Satz 50 ms früher beginnen lassen</translation>
    </message>
    <message>
        <source>Start +50</source>
        <translation>Anfang +50</translation>
    </message>
    <message>
        <source>Start the sentence 50 ms later</source>
        <translation>Den Satz 50 ms später beginnen lassen</translation>
    </message>
    <message>
        <source>End −50</source>
        <translation>Ende −50</translation>
    </message>
    <message>
        <source>End the sentence 50 ms earlier</source>
        <translation>Den Satz 50 ms früher enden lassen</translation>
    </message>
    <message>
        <source>End +50</source>
        <translation>Ende +50</translation>
    </message>
    <message>
        <source>End the sentence 50 ms later</source>
        <translation>Den Satz 50 ms später enden lassen</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Schleife</translation>
    </message>
    <message>
        <source>Play the sentence over and over</source>
        <translation>Den Satz immer wieder abspielen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>End the loop</source>
        <translation>Die Schleife beenden</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Write the moved times into the lesson script</source>
        <translation>Die verschobenen Zeiten in das Lektionsskript schreiben</translation>
    </message>
    <message>
        <source>What is wrong with the lesson (click to go there):</source>
        <translation>Was an der Lektion falsch ist (klicken, um dorthin zu gehen):</translation>
    </message>
    <message>
        <source>Where</source>
        <translation>Wo</translation>
    </message>
    <message>
        <source>What</source>
        <translation>Was</translation>
    </message>
    <message>
        <source>Lesson script: %1</source>
        <translation>Lektionsskript: %1</translation>
    </message>
    <message>
        <source>%1 cannot be read: its times cannot be changed here.</source>
        <translation>%1 kann nicht gelesen werden: Seine Zeiten können hier nicht geändert werden.</translation>
    </message>
    <message>
        <source>This lesson tool cannot play a sentence for the author: times cannot be changed here.</source>
        <translation>Dieses Lektionswerkzeug kann keinen Satz für den Autor abspielen: Die Zeiten können hier nicht geändert werden.</translation>
    </message>
    <message>
        <source>The lesson as shown has %1 sentences and its file %2 (a VIDEO line without a clip ends the reading): times cannot be changed here.</source>
        <translation>Die gezeigte Lektion hat %1 Sätze und ihre Datei %2 (eine VIDEO-Zeile ohne Video beendet das Lesen): Die Zeiten können hier nicht geändert werden.</translation>
    </message>
    <message>
        <source>Choose a sentence: it plays over and over while you move its start and end.</source>
        <translation>Wählen Sie einen Satz: Er wird immer wieder abgespielt, während Sie seinen Anfang und sein Ende verschieben.</translation>
    </message>
    <message>
        <source>Moved times not saved</source>
        <translation>Verschobene Zeiten nicht gespeichert</translation>
    </message>
    <message numerus="yes">
        <source>%n sentence(s) of %1 have new times that are not saved. Save them?</source>
        <translation>
            <numerusform>%n Satz von %1 hat neue Zeiten, die nicht gespeichert sind. Speichern?</numerusform>
            <numerusform>%n Sätze von %1 haben neue Zeiten, die nicht gespeichert sind. Speichern?</numerusform>
        </translation>
    </message>
    <message>
        <source>The lesson cannot play this sentence now.</source>
        <translation>Die Lektion kann diesen Satz jetzt nicht abspielen.</translation>
    </message>
    <message>
        <source>Choose a sentence first.</source>
        <translation>Wählen Sie zuerst einen Satz.</translation>
    </message>
    <message>
        <source>Not moved: %1.</source>
        <translation>Nicht verschoben: %1.</translation>
    </message>
    <message>
        <source>The lesson did not take the new times.</source>
        <translation>Die Lektion hat die neuen Zeiten nicht übernommen.</translation>
    </message>
    <message numerus="yes">
        <source>Sentence %1 now plays %2 to %3. %n sentence(s) moved, not saved.</source>
        <translation>
            <numerusform>Satz %1 spielt jetzt von %2 bis %3. %n Satz verschoben, nicht gespeichert.</numerusform>
            <numerusform>Satz %1 spielt jetzt von %2 bis %3. %n Sätze verschoben, nicht gespeichert.</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing to save: no time was moved.</source>
        <translation>Nichts zu speichern: Keine Zeit wurde verschoben.</translation>
    </message>
    <message>
        <source>Saved %1; the file before is %2.</source>
        <translation>%1 gespeichert; die vorherige Datei ist %2.</translation>
    </message>
    <message>
        <source>Not saved: %1 was changed on disk since the lesson was opened, and saving would undo that change. Open the lesson again to see it (the times moved here are then lost).</source>
        <translation>Nicht gespeichert: %1 wurde auf der Festplatte geändert, seit die Lektion geöffnet wurde, und Speichern würde diese Änderung rückgängig machen. Öffnen Sie die Lektion erneut, um sie zu sehen (die hier verschobenen Zeiten gehen dann verloren).</translation>
    </message>
    <message>
        <source>Not saved: %1.</source>
        <translation>Nicht gespeichert: %1.</translation>
    </message>
    <message>
        <source>orvane-check was not found beside the player: its warnings are not shown</source>
        <translation>orvane-check wurde neben dem Player nicht gefunden: Seine Warnungen werden nicht angezeigt</translation>
    </message>
    <message>
        <source>orvane-check could not start: %1</source>
        <translation>orvane-check konnte nicht starten: %1</translation>
    </message>
    <message>
        <source>orvane-check did not check the lesson: %1</source>
        <translation>orvane-check hat die Lektion nicht geprüft: %1</translation>
    </message>
    <message>
        <source>status %1</source>
        <translation>Status %1</translation>
    </message>
    <message>
        <source>AVSTART on line %1</source>
        <translation>AVSTART in Zeile %1</translation>
    </message>
    <message>
        <source>no AVSTART line: one is added when saved</source>
        <translation>keine AVSTART-Zeile: Beim Speichern wird eine hinzugefügt</translation>
    </message>
    <message>
        <source>AVEND on line %1</source>
        <translation>AVEND in Zeile %1</translation>
    </message>
    <message>
        <source>no AVEND line: one is added when saved</source>
        <translation>keine AVEND-Zeile: Beim Speichern wird eine hinzugefügt</translation>
    </message>
    <message>
        <source>[%1] %2</source>
        <translation>[%1] %2</translation>
    </message>
    <message>
        <source>the settings were not applied</source>
        <translation>die Einstellungen wurden nicht angewendet</translation>
    </message>
    <message>
        <source> (its times were moved here since)</source>
        <translation> (seine Zeiten wurden seitdem hier verschoben)</translation>
    </message>
    <message>
        <source>orvane-check is reading the lesson...</source>
        <translation>orvane-check liest die Lektion...</translation>
    </message>
    <message>
        <source>report</source>
        <translation>Meldung</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>aligner</source>
        <translation>Ausrichter</translation>
    </message>
    <message>
        <source>See %1, line %2, in a text editor.</source>
        <translation>Siehe %1, Zeile %2, in einem Texteditor.</translation>
    </message>
    <message>
        <source>See %1 in a text editor.</source>
        <translation>Siehe %1 in einem Texteditor.</translation>
    </message>
    <message>
        <source>Line %1 comes before the first sentence: see it in a text editor.</source>
        <translation>Zeile %1 steht vor dem ersten Satz: Sehen Sie sie in einem Texteditor an.</translation>
    </message>
</context>
<context>
    <name>orvane::player::ComparePanel</name>
    <message>
        <source>Compare</source>
        <translation>Vergleichen</translation>
    </message>
    <message>
        <source>No turn compared yet.</source>
        <translation>Noch kein Redebeitrag verglichen.</translation>
    </message>
    <message>
        <source>Your takes of this turn</source>
        <translation>Ihre Aufnahmen dieses Redebeitrags</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Länge</translation>
    </message>
    <message>
        <source>Keep as &amp;best</source>
        <translation>Als &amp;beste behalten</translation>
    </message>
    <message>
        <source>Keep a copy of this take apart: the newest five are kept, and the best.</source>
        <translation>Eine Kopie dieser Aufnahme gesondert behalten: die fünf neuesten werden behalten, und die beste.</translation>
    </message>
    <message>
        <source>&amp;Delete take</source>
        <translation>Aufnahme &amp;löschen</translation>
    </message>
    <message>
        <source>Turn %1: the model above, your take below</source>
        <translation>Redebeitrag %1: oben das Vorbild, unten Ihre Aufnahme</translation>
    </message>
    <message>
        <source>Your takes cannot be listed: %1</source>
        <translation>Ihre Aufnahmen können nicht aufgelistet werden: %1</translation>
    </message>
    <message>
        <source>Best take (kept apart)</source>
        <translation>Beste Aufnahme (gesondert behalten)</translation>
    </message>
    <message>
        <source>%1 (newest)</source>
        <translation>%1 (neueste)</translation>
    </message>
    <message>
        <source>Reading both voices…</source>
        <translation>Beide Stimmen werden gelesen…</translation>
    </message>
    <message>
        <source>The model cannot be read: %1</source>
        <translation>Das Vorbild kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The take cannot be read: %1</source>
        <translation>Die Aufnahme kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>no pitch found</source>
        <translation>keine Tonhöhe gefunden</translation>
    </message>
    <message>
        <source>%1–%2 Hz (median %3)</source>
        <translation>%1–%2 Hz (Median %3)</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message numerus="yes">
        <source>%n (%1)</source>
        <translation>
            <numerusform>%n (%1)</numerusform>
            <numerusform>%n (%1)</numerusform>
        </translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Vorbild</translation>
    </message>
    <message>
        <source>You</source>
        <translation>Sie</translation>
    </message>
    <message>
        <source>Voiced</source>
        <translation>Stimmhaft</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation>Tonhöhe</translation>
    </message>
    <message>
        <source>Pauses</source>
        <translation>Pausen</translation>
    </message>
    <message>
        <source>Your voiced length is %1 × the model&apos;s.</source>
        <translation>Ihre stimmhafte Länge ist %1 × die des Vorbilds.</translation>
    </message>
    <message>
        <source>The model has no voiced part to measure against.</source>
        <translation>Das Vorbild hat keinen stimmhaften Teil, an dem sich messen ließe.</translation>
    </message>
    <message>
        <source>Your take is lined up with the model sound by sound.</source>
        <translation>Ihre Aufnahme ist Laut für Laut am Vorbild ausgerichtet.</translation>
    </message>
    <message>
        <source>Your take is lined up with the model as a whole.</source>
        <translation>Ihre Aufnahme ist als Ganzes am Vorbild ausgerichtet.</translation>
    </message>
    <message>
        <source>No take of this turn yet: record one, then compare.</source>
        <translation>Noch keine Aufnahme dieses Redebeitrags: nehmen Sie eine auf, dann vergleichen Sie.</translation>
    </message>
    <message>
        <source>Kept as your best take of this turn.</source>
        <translation>Als Ihre beste Aufnahme dieses Redebeitrags behalten.</translation>
    </message>
    <message>
        <source>The take could not be kept: %1</source>
        <translation>Die Aufnahme konnte nicht behalten werden: %1</translation>
    </message>
    <message>
        <source>The take was deleted.</source>
        <translation>Die Aufnahme wurde gelöscht.</translation>
    </message>
    <message>
        <source>The take could not be deleted: %1</source>
        <translation>Die Aufnahme konnte nicht gelöscht werden: %1</translation>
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
        <translation>Die Aufnahme konnte nicht aufbewahrt werden: %1</translation>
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
    <message numerus="yes">
        <source>%n of %1 turns played</source>
        <translation>
            <numerusform>%n von %1 Redebeiträgen gehört</numerusform>
            <numerusform>%n von %1 Redebeiträgen gehört</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n recorded</source>
        <translation>
            <numerusform>%n aufgenommen</numerusform>
            <numerusform>%n aufgenommen</numerusform>
        </translation>
    </message>
    <message>
        <source>%1
%2, %3</source>
        <comment>the lesson&apos;s title, its turns played, its turns recorded</comment>
        <translation>%1
%2, %3</translation>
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
    <message>
        <source>Opening %1…</source>
        <translation>%1 wird geöffnet…</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>Autor</translation>
    </message>
</context>
<context>
    <name>orvane::player::ProgressFile</name>
    <message>
        <source>There is no folder to keep your progress in: it is not kept this time.</source>
        <translation>Es gibt keinen Ordner, in dem Ihr Fortschritt aufbewahrt werden kann: Er wird diesmal nicht aufbewahrt.</translation>
    </message>
    <message>
        <source>it is not a file</source>
        <translation>es ist keine Datei</translation>
    </message>
    <message>
        <source>it is far too large</source>
        <translation>sie ist viel zu groß</translation>
    </message>
    <message>
        <source>it is the progress of the course &quot;%1&quot;</source>
        <translation>es ist der Fortschritt des Kurses „%1“</translation>
    </message>
    <message>
        <source>Your progress file %1 could not be used (%2); it was kept as %3 and your progress starts again.</source>
        <translation>Ihre Fortschrittsdatei %1 konnte nicht verwendet werden (%2); sie wurde als %3 aufbewahrt, und Ihr Fortschritt beginnt von vorn.</translation>
    </message>
    <message>
        <source>Your progress file %1 could not be used (%2): your progress is not kept this time.</source>
        <translation>Ihre Fortschrittsdatei %1 konnte nicht verwendet werden (%2): Ihr Fortschritt wird diesmal nicht aufbewahrt.</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>die Datei ist leer</translation>
    </message>
    <message>
        <source>not a progress file of the course player</source>
        <translation>keine Fortschrittsdatei des Kursplayers</translation>
    </message>
    <message>
        <source>line %1: a version of the format this player cannot read</source>
        <translation>Zeile %1: eine Version des Formats, die dieser Player nicht lesen kann</translation>
    </message>
    <message>
        <source>line %1: a lesson without a name</source>
        <translation>Zeile %1: eine Lektion ohne Namen</translation>
    </message>
    <message>
        <source>line %1: &quot;%2&quot; before any lesson</source>
        <translation>Zeile %1: „%2“ vor der ersten Lektion</translation>
    </message>
    <message>
        <source>line %1: &quot;%2&quot; is not a turn count</source>
        <translation>Zeile %1: „%2“ ist keine Anzahl von Redebeiträgen</translation>
    </message>
    <message>
        <source>line %1: &quot;%2&quot; is not a list of turns</source>
        <translation>Zeile %1: „%2“ ist keine Liste von Redebeiträgen</translation>
    </message>
</context>
<context>
    <name>orvane::player::VoiceDrawing</name>
    <message>
        <source>The model&apos;s voice above yours, lined up</source>
        <translation>Die Stimme des Vorbilds über Ihrer, ausgerichtet</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Vorbild</translation>
    </message>
    <message>
        <source>You</source>
        <translation>Sie</translation>
    </message>
    <message>
        <source>Compare (C) plays this turn, your last recording of it and the turn again; both voices are drawn here.</source>
        <translation>Vergleichen (C) spielt diesen Redebeitrag, Ihre letzte Aufnahme davon und den Redebeitrag noch einmal; beide Stimmen werden hier gezeichnet.</translation>
    </message>
    <message>
        <source>%1–%2 Hz</source>
        <translation>%1–%2 Hz</translation>
    </message>
</context>
</TS>
