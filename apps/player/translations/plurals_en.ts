<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>orvane::player::AuthorPanel</name>
    <message numerus="yes">
        <source>%n sentence(s) of %1 have new times that are not saved. Save them?</source>
        <translation>
            <numerusform>%n sentence of %1 has new times that are not saved. Save it?</numerusform>
            <numerusform>%n sentences of %1 have new times that are not saved. Save them?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Sentence %1 now plays %2 to %3. %n sentence(s) moved, not saved.</source>
        <translation>
            <numerusform>Sentence %1 now plays %2 to %3. %n sentence moved, not saved.</numerusform>
            <numerusform>Sentence %1 now plays %2 to %3. %n sentences moved, not saved.</numerusform>
        </translation>
    </message>
</context>
</TS>
