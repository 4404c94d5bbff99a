<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Main</name>
    <message>
        <source>Plays the lessons of a course with the Orvane lesson tool.</source>
        <translation>Joue les leçons d&apos;un cours avec l&apos;outil de leçon Orvane.</translation>
    </message>
    <message>
        <source>The course folder (default: the sample course).</source>
        <translation>Le dossier du cours (par défaut : le cours d&apos;exemple).</translation>
    </message>
    <message>
        <source>The lesson to open first (its file name, with or without .txt, or its title).</source>
        <translation>La leçon à ouvrir d&apos;abord (son nom de fichier, avec ou sans .txt, ou son titre).</translation>
    </message>
    <message>
        <source>The lesson tool&apos;s library (for developers).</source>
        <translation>La bibliothèque de l&apos;outil de leçon (pour les développeurs).</translation>
    </message>
    <message>
        <source>The course folder, as --course.</source>
        <translation>Le dossier du cours, comme --course.</translation>
    </message>
    <message>
        <source>%1 (see --help)</source>
        <translation>%1 (voir --help)</translation>
    </message>
    <message>
        <source>give one course folder only (see --help)</source>
        <translation>indiquez un seul dossier de cours (voir --help)</translation>
    </message>
    <message>
        <source>cannot open the course %1: %2</source>
        <translation>impossible d&apos;ouvrir le cours %1 : %2</translation>
    </message>
    <message>
        <source>the course %1 has no lessons</source>
        <translation>le cours %1 n&apos;a aucune leçon</translation>
    </message>
    <message>
        <source>the course has no lesson &quot;%1&quot;</source>
        <translation>le cours n&apos;a pas de leçon « %1 »</translation>
    </message>
    <message>
        <source>there is no display to show the lesson on (DISPLAY is not set)</source>
        <translation>aucun écran où montrer la leçon (DISPLAY n&apos;est pas défini)</translation>
    </message>
    <message>
        <source>cannot load the lesson tool %1: %2</source>
        <translation>impossible de charger l&apos;outil de leçon %1 : %2</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>there is no folder for temporary files</source>
        <translation>il n&apos;y a pas de dossier pour les fichiers temporaires</translation>
    </message>
</context>
<context>
    <name>orvane::player::PlayerManager</name>
    <message>
        <source>Recording is unavailable: %1.</source>
        <translation>L&apos;enregistrement n&apos;est pas disponible : %1.</translation>
    </message>
</context>
<context>
    <name>orvane::player::PlayerWindow</name>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Culture Tips</source>
        <translation>Conseils culturels</translation>
    </message>
    <message>
        <source>Learning Strategies</source>
        <translation>Stratégies d&apos;apprentissage</translation>
    </message>
    <message>
        <source>Orvane course player — %1</source>
        <translation>Lecteur de cours Orvane — %1</translation>
    </message>
    <message>
        <source>Resources</source>
        <translation>Ressources</translation>
    </message>
    <message>
        <source>Lessons</source>
        <translation>Leçons</translation>
    </message>
    <message>
        <source>Reports</source>
        <translation>Rapports</translation>
    </message>
    <message>
        <source>&amp;Course</source>
        <translation>&amp;Cours</translation>
    </message>
    <message>
        <source>&amp;Lesson list</source>
        <translation>&amp;Liste des leçons</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;Keyboard shortcuts</source>
        <translation>&amp;Raccourcis clavier</translation>
    </message>
    <message>
        <source>Choose a lesson.</source>
        <translation>Choisissez une leçon.</translation>
    </message>
    <message>
        <source>The lesson tool could not be created.</source>
        <translation>L&apos;outil de leçon n&apos;a pas pu être créé.</translation>
    </message>
    <message>
        <source>The lesson tool could not start: it refused its host.</source>
        <translation>L&apos;outil de leçon n&apos;a pas pu démarrer : il a refusé son hôte.</translation>
    </message>
    <message>
        <source>The lesson &quot;%1&quot; could not be opened: %2</source>
        <translation>La leçon « %1 » n&apos;a pas pu être ouverte : %2</translation>
    </message>
    <message>
        <source>Lesson: %1</source>
        <translation>Leçon : %1</translation>
    </message>
    <message>
        <source>%1 — Orvane course player</source>
        <translation>%1 — Lecteur de cours Orvane</translation>
    </message>
    <message>
        <source>The lesson did not close cleanly: %1</source>
        <translation>La leçon ne s&apos;est pas fermée proprement : %1</translation>
    </message>
    <message>
        <source>[%1] %2</source>
        <translation>[%1] %2</translation>
    </message>
    <message>
        <source>(settings not applied)</source>
        <translation>(réglages non appliqués)</translation>
    </message>
    <message>
        <source>%1: the file &quot;%2&quot; is not in the course.</source>
        <translation>%1 : le fichier « %2 » n&apos;est pas dans le cours.</translation>
    </message>
    <message>
        <source>This is the first lesson.</source>
        <translation>C&apos;est la première leçon.</translation>
    </message>
    <message>
        <source>There is no lesson after this one.</source>
        <translation>Il n&apos;y a pas de leçon après celle-ci.</translation>
    </message>
    <message>
        <source>The lesson tool failed: %1</source>
        <translation>L&apos;outil de leçon a échoué : %1</translation>
    </message>
    <message>
        <source>This lesson has no %1 page.</source>
        <translation>Cette leçon n&apos;a pas de page « %1 ».</translation>
    </message>
    <message>
        <source>Toolbar: %1</source>
        <translation>Barre d&apos;outils : %1</translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>Raccourcis clavier</translation>
    </message>
    <message>
        <source>In a lesson:</source>
        <translation>Dans une leçon :</translation>
    </message>
    <message>
        <source>Play / Stop</source>
        <translation>Lecture / Arrêt</translation>
    </message>
    <message>
        <source>Back / Forward one turn</source>
        <translation>Une réplique en arrière / en avant</translation>
    </message>
    <message>
        <source>See All</source>
        <translation>Tout voir</translation>
    </message>
    <message>
        <source>Slow / normal audio</source>
        <translation>Audio lent / normal</translation>
    </message>
    <message>
        <source>Record mode on or off</source>
        <translation>Mode enregistrement activé ou désactivé</translation>
    </message>
    <message>
        <source>Microphone on or off</source>
        <translation>Microphone activé ou désactivé</translation>
    </message>
    <message>
        <source>Slower / faster speech from the next play (0.5&amp;times; to 1.5&amp;times;, in steps of 0.05)</source>
        <translation>Parole plus lente / plus rapide à la prochaine lecture (0,5&amp;times; à 1,5&amp;times;, par pas de 0,05)</translation>
    </message>
    <message>
        <source>This turn again</source>
        <translation>Ce tour de parole encore une fois</translation>
    </message>
    <message>
        <source>Loop this turn; again to end</source>
        <translation>Ce tour de parole en boucle ; encore pour arrêter</translation>
    </message>
    <message>
        <source>Shadowing: turn after turn, a pause to repeat each; again to end</source>
        <translation>Shadowing : tour après tour, une pause pour répéter chacun ; encore pour arrêter</translation>
    </message>
    <message>
        <source>Compare: this turn, your recording, this turn again</source>
        <translation>Comparer : ce tour, votre enregistrement, ce tour encore</translation>
    </message>
    <message>
        <source>Move between buttons; %1 presses</source>
        <translation>Passer d&apos;un bouton à l&apos;autre ; %1 appuie</translation>
    </message>
    <message>
        <source>In See All:</source>
        <translation>Dans Tout voir :</translation>
    </message>
    <message>
        <source>Previous / next page</source>
        <translation>Page précédente / suivante</translation>
    </message>
    <message>
        <source>Back to the lesson</source>
        <translation>Retour à la leçon</translation>
    </message>
    <message>
        <source>Anywhere:</source>
        <translation>Partout :</translation>
    </message>
    <message>
        <source>This list</source>
        <translation>Cette liste</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>A key does nothing while its button is greyed out.</source>
        <translation>Une touche ne fait rien tant que son bouton est grisé.</translation>
    </message>
</context>
</TS>
