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
    <message>
        <source>The author&apos;s view beside the lesson: what is wrong with it, and its sentences&apos; times.</source>
        <translation>La vue de l&apos;auteur à côté de la leçon : ce qui ne va pas, et les temps de ses phrases.</translation>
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
    <name>orvane::player::AuthorPanel</name>
    <message>
        <source>No lesson is open.</source>
        <translation>Aucune leçon n&apos;est ouverte.</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Ligne</translation>
    </message>
    <message>
        <source>Actor</source>
        <translation>Acteur</translation>
    </message>
    <message>
        <source>Sentence</source>
        <translation>Phrase</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Début</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>Start −50</source>
        <translation>Début −50</translation>
    </message>
    <message>
        <source>Start the sentence 50 ms earlier</source>
        <translation>Faire commencer la phrase 50 ms plus tôt</translation>
    </message>
    <message>
        <source>Start +50</source>
        <translation>Début +50</translation>
    </message>
    <message>
        <source>Start the sentence 50 ms later</source>
        <translation>Faire commencer la phrase 50 ms plus tard</translation>
    </message>
    <message>
        <source>End −50</source>
        <translation>Fin −50</translation>
    </message>
    <message>
        <source>End the sentence 50 ms earlier</source>
        <translation>Faire finir la phrase 50 ms plus tôt</translation>
    </message>
    <message>
        <source>End +50</source>
        <translation>Fin +50</translation>
    </message>
    <message>
        <source>End the sentence 50 ms later</source>
        <translation>Faire finir la phrase 50 ms plus tard</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Boucle</translation>
    </message>
    <message>
        <source>Play the sentence over and over</source>
        <translation>Jouer la phrase en boucle</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>End the loop</source>
        <translation>Finir la boucle</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Write the moved times into the lesson script</source>
        <translation>Écrire les temps déplacés dans le script de la leçon</translation>
    </message>
    <message>
        <source>What is wrong with the lesson (click to go there):</source>
        <translation>Ce qui ne va pas dans la leçon (cliquez pour y aller) :</translation>
    </message>
    <message>
        <source>Where</source>
        <translation>Où</translation>
    </message>
    <message>
        <source>What</source>
        <translation>Quoi</translation>
    </message>
    <message>
        <source>Lesson script: %1</source>
        <translation>Script de la leçon : %1</translation>
    </message>
    <message>
        <source>%1 cannot be read: its times cannot be changed here.</source>
        <translation>%1 ne peut pas être lu : ses temps ne peuvent pas être modifiés ici.</translation>
    </message>
    <message>
        <source>This lesson tool cannot play a sentence for the author: times cannot be changed here.</source>
        <translation>Cet outil de leçon ne peut pas jouer une phrase pour l&apos;auteur : les temps ne peuvent pas être modifiés ici.</translation>
    </message>
    <message>
        <source>The lesson as shown has %1 sentences and its file %2 (a VIDEO line without a clip ends the reading): times cannot be changed here.</source>
        <translation>La leçon affichée a %1 phrases et son fichier %2 (une ligne VIDEO sans clip termine la lecture) : les temps ne peuvent pas être modifiés ici.</translation>
    </message>
    <message>
        <source>Choose a sentence: it plays over and over while you move its start and end.</source>
        <translation>Choisissez une phrase : elle joue en boucle pendant que vous déplacez son début et sa fin.</translation>
    </message>
    <message>
        <source>Moved times not saved</source>
        <translation>Temps déplacés non enregistrés</translation>
    </message>
    <message numerus="yes">
        <source>%n sentence(s) of %1 have new times that are not saved. Save them?</source>
        <translation>
            <numerusform>%n phrase de %1 a de nouveaux temps qui ne sont pas enregistrés. L&apos;enregistrer ?</numerusform>
            <numerusform>%n phrases de %1 ont de nouveaux temps qui ne sont pas enregistrés. Les enregistrer ?</numerusform>
        </translation>
    </message>
    <message>
        <source>The lesson cannot play this sentence now.</source>
        <translation>La leçon ne peut pas jouer cette phrase maintenant.</translation>
    </message>
    <message>
        <source>Choose a sentence first.</source>
        <translation>Choisissez d&apos;abord une phrase.</translation>
    </message>
    <message>
        <source>Not moved: %1.</source>
        <translation>Non déplacée : %1.</translation>
    </message>
    <message>
        <source>The lesson did not take the new times.</source>
        <translation>La leçon n&apos;a pas pris les nouveaux temps.</translation>
    </message>
    <message numerus="yes">
        <source>Sentence %1 now plays %2 to %3. %n sentence(s) moved, not saved.</source>
        <translation>
            <numerusform>La phrase %1 joue maintenant de %2 à %3. %n phrase déplacée, non enregistrée.</numerusform>
            <numerusform>La phrase %1 joue maintenant de %2 à %3. %n phrases déplacées, non enregistrées.</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing to save: no time was moved.</source>
        <translation>Rien à enregistrer : aucun temps n&apos;a été déplacé.</translation>
    </message>
    <message>
        <source>Saved %1; the file before is %2.</source>
        <translation>%1 enregistré ; le fichier d&apos;avant est %2.</translation>
    </message>
    <message>
        <source>Not saved: %1 was changed on disk since the lesson was opened, and saving would undo that change. Open the lesson again to see it (the times moved here are then lost).</source>
        <translation>Non enregistré : %1 a été modifié sur le disque depuis l&apos;ouverture de la leçon, et l&apos;enregistrer annulerait cette modification. Ouvrez à nouveau la leçon pour la voir (les temps déplacés ici sont alors perdus).</translation>
    </message>
    <message>
        <source>Not saved: %1.</source>
        <translation>Non enregistré : %1.</translation>
    </message>
    <message>
        <source>orvane-check was not found beside the player: its warnings are not shown</source>
        <translation>orvane-check est introuvable à côté du lecteur : ses avertissements ne sont pas affichés</translation>
    </message>
    <message>
        <source>orvane-check could not start: %1</source>
        <translation>orvane-check n&apos;a pas pu démarrer : %1</translation>
    </message>
    <message>
        <source>orvane-check did not check the lesson: %1</source>
        <translation>orvane-check n&apos;a pas vérifié la leçon : %1</translation>
    </message>
    <message>
        <source>status %1</source>
        <translation>code de sortie %1</translation>
    </message>
    <message>
        <source>AVSTART on line %1</source>
        <translation>AVSTART à la ligne %1</translation>
    </message>
    <message>
        <source>no AVSTART line: one is added when saved</source>
        <translation>pas de ligne AVSTART : une ligne est ajoutée à l&apos;enregistrement</translation>
    </message>
    <message>
        <source>AVEND on line %1</source>
        <translation>AVEND à la ligne %1</translation>
    </message>
    <message>
        <source>no AVEND line: one is added when saved</source>
        <translation>pas de ligne AVEND : une ligne est ajoutée à l&apos;enregistrement</translation>
    </message>
    <message>
        <source>[%1] %2</source>
        <translation>[%1] %2</translation>
    </message>
    <message>
        <source>the settings were not applied</source>
        <translation>les réglages n&apos;ont pas été appliqués</translation>
    </message>
    <message>
        <source> (its times were moved here since)</source>
        <translation> (ses temps ont été déplacés ici depuis)</translation>
    </message>
    <message>
        <source>orvane-check is reading the lesson...</source>
        <translation>orvane-check lit la leçon...</translation>
    </message>
    <message>
        <source>report</source>
        <translation>rapport</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>avertissement</translation>
    </message>
    <message>
        <source>aligner</source>
        <translation>aligneur</translation>
    </message>
    <message>
        <source>See %1, line %2, in a text editor.</source>
        <translation>Voir %1, ligne %2, dans un éditeur de texte.</translation>
    </message>
    <message>
        <source>See %1 in a text editor.</source>
        <translation>Voir %1 dans un éditeur de texte.</translation>
    </message>
    <message>
        <source>Line %1 comes before the first sentence: see it in a text editor.</source>
        <translation>La ligne %1 vient avant la première phrase : voyez-la dans un éditeur de texte.</translation>
    </message>
</context>
<context>
    <name>orvane::player::ComparePanel</name>
    <message>
        <source>Compare</source>
        <translation>Comparer</translation>
    </message>
    <message>
        <source>No turn compared yet.</source>
        <translation>Aucune réplique comparée pour l’instant.</translation>
    </message>
    <message>
        <source>Your takes of this turn</source>
        <translation>Vos prises de cette réplique</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Durée</translation>
    </message>
    <message>
        <source>Keep as &amp;best</source>
        <translation>Garder comme &amp;meilleure</translation>
    </message>
    <message>
        <source>Keep a copy of this take apart: the newest five are kept, and the best.</source>
        <translation>Garder une copie de cette prise à part : les cinq plus récentes sont gardées, et la meilleure.</translation>
    </message>
    <message>
        <source>&amp;Delete take</source>
        <translation>&amp;Supprimer la prise</translation>
    </message>
    <message>
        <source>Turn %1: the model above, your take below</source>
        <translation>Réplique %1 : le modèle en haut, votre prise en bas</translation>
    </message>
    <message>
        <source>Your takes cannot be listed: %1</source>
        <translation>Vos prises ne peuvent pas être listées : %1</translation>
    </message>
    <message>
        <source>Best take (kept apart)</source>
        <translation>Meilleure prise (gardée à part)</translation>
    </message>
    <message>
        <source>%1 (newest)</source>
        <translation>%1 (la plus récente)</translation>
    </message>
    <message>
        <source>Reading both voices…</source>
        <translation>Lecture des deux voix…</translation>
    </message>
    <message>
        <source>The model cannot be read: %1</source>
        <translation>Le modèle ne peut pas être lu : %1</translation>
    </message>
    <message>
        <source>The take cannot be read: %1</source>
        <translation>La prise ne peut pas être lue : %1</translation>
    </message>
    <message>
        <source>no pitch found</source>
        <translation>aucune hauteur trouvée</translation>
    </message>
    <message>
        <source>%1–%2 Hz (median %3)</source>
        <translation>%1–%2 Hz (médiane %3)</translation>
    </message>
    <message>
        <source>none</source>
        <translation>aucune</translation>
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
        <translation>Modèle</translation>
    </message>
    <message>
        <source>You</source>
        <translation>Vous</translation>
    </message>
    <message>
        <source>Voiced</source>
        <translation>Voisé</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation>Hauteur</translation>
    </message>
    <message>
        <source>Pauses</source>
        <translation>Pauses</translation>
    </message>
    <message>
        <source>Your voiced length is %1 × the model&apos;s.</source>
        <translation>Votre durée voisée vaut %1 × celle du modèle.</translation>
    </message>
    <message>
        <source>The model has no voiced part to measure against.</source>
        <translation>Le modèle n’a aucune partie voisée à laquelle se mesurer.</translation>
    </message>
    <message>
        <source>Your take is lined up with the model sound by sound.</source>
        <translation>Votre prise est alignée sur le modèle son par son.</translation>
    </message>
    <message>
        <source>Your take is lined up with the model as a whole.</source>
        <translation>Votre prise est alignée sur le modèle d’un seul bloc.</translation>
    </message>
    <message>
        <source>No take of this turn yet: record one, then compare.</source>
        <translation>Pas encore de prise de cette réplique : enregistrez-en une, puis comparez.</translation>
    </message>
    <message>
        <source>Kept as your best take of this turn.</source>
        <translation>Gardée comme votre meilleure prise de cette réplique.</translation>
    </message>
    <message>
        <source>The take could not be kept: %1</source>
        <translation>La prise n’a pas pu être gardée : %1</translation>
    </message>
    <message>
        <source>The take was deleted.</source>
        <translation>La prise a été supprimée.</translation>
    </message>
    <message>
        <source>The take could not be deleted: %1</source>
        <translation>La prise n’a pas pu être supprimée : %1</translation>
    </message>
</context>
<context>
    <name>orvane::player::KeysDialog</name>
    <message>
        <source>Play / Stop</source>
        <translation>Lecture / Arrêt</translation>
    </message>
    <message>
        <source>Back one turn; in See All, the previous page</source>
        <translation>Une réplique en arrière ; dans Tout voir, la page précédente</translation>
    </message>
    <message>
        <source>Forward one turn; in See All, the next page</source>
        <translation>Une réplique en avant ; dans Tout voir, la page suivante</translation>
    </message>
    <message>
        <source>See All, and back to the lesson</source>
        <translation>Tout voir, et retour à la leçon</translation>
    </message>
    <message>
        <source>Slow audio</source>
        <translation>Audio lent</translation>
    </message>
    <message>
        <source>Normal audio</source>
        <translation>Audio normal</translation>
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
        <source>Slower speech from the next play</source>
        <translation>Parole plus lente à la prochaine lecture</translation>
    </message>
    <message>
        <source>Faster speech from the next play</source>
        <translation>Parole plus rapide à la prochaine lecture</translation>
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
        <source>Shadowing: a pause to repeat after each turn</source>
        <translation>Shadowing : une pause pour répéter après chaque tour</translation>
    </message>
    <message>
        <source>Compare: this turn, your recording, this turn again</source>
        <translation>Comparer : ce tour, votre enregistrement, ce tour encore</translation>
    </message>
    <message>
        <source>The clip full screen, and back</source>
        <translation>La vidéo en plein écran, et retour</translation>
    </message>
    <message>
        <source>Change the keys</source>
        <translation>Changer les touches</translation>
    </message>
    <message>
        <source>Press a key&apos;s button, then the new key (Escape keeps the old one); Off turns the key off.</source>
        <translation>Appuyez sur le bouton d&apos;une touche, puis sur la nouvelle touche (Échap garde l&apos;ancienne) ; Désactiver désactive la touche.</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Désactiver</translation>
    </message>
    <message>
        <source>Turn off the key for: %1</source>
        <translation>Désactiver la touche de : %1</translation>
    </message>
    <message>
        <source>Press a key…</source>
        <translation>Appuyez sur une touche…</translation>
    </message>
    <message>
        <source>Key: %1</source>
        <translation>Touche : %1</translation>
    </message>
    <message>
        <source>off</source>
        <translation>désactivée</translation>
    </message>
    <message>
        <source>%1 is the player&apos;s own key: choose another for &quot;%2&quot;.</source>
        <translation>%1 est une touche du lecteur : choisissez-en une autre pour « %2 ».</translation>
    </message>
    <message>
        <source>%1 is the key of both &quot;%2&quot; and &quot;%3&quot;: change one of them.</source>
        <translation>%1 est la touche de « %2 » et de « %3 » : changez l&apos;une des deux.</translation>
    </message>
</context>
<context>
    <name>orvane::player::PlayerManager</name>
    <message>
        <source>Recording is unavailable: %1.</source>
        <translation>L&apos;enregistrement n&apos;est pas disponible : %1.</translation>
    </message>
    <message>
        <source>The recording could not be kept as a take: %1</source>
        <translation>L’enregistrement n’a pas pu être gardé comme prise : %1</translation>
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
    <message>
        <source>Sound</source>
        <translation>Son</translation>
    </message>
    <message>
        <source>&amp;Change the keys…</source>
        <translation>&amp;Changer les touches…</translation>
    </message>
    <message>
        <source>Your progress could not be saved in %1: %2</source>
        <translation>Votre progression n&apos;a pas pu être enregistrée dans %1 : %2</translation>
    </message>
    <message numerus="yes">
        <source>%n of %1 turns played</source>
        <translation>
            <numerusform>%n réplique écoutée sur %1</numerusform>
            <numerusform>%n répliques écoutées sur %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n recorded</source>
        <translation>
            <numerusform>%n enregistrée</numerusform>
            <numerusform>%n enregistrées</numerusform>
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
        <translation>Couper le son</translation>
    </message>
    <message>
        <source>Turns the lesson&apos;s sound off, or on again</source>
        <translation>Coupe le son de la leçon, ou le remet</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>The lesson&apos;s volume</source>
        <translation>Le volume de la leçon</translation>
    </message>
    <message>
        <source>Unmute</source>
        <translation>Remettre le son</translation>
    </message>
    <message>
        <source>The clip full screen, and back</source>
        <translation>La vidéo en plein écran, et retour</translation>
    </message>
    <message>
        <source>Change the keys</source>
        <translation>Changer les touches</translation>
    </message>
    <message>
        <source>The new keys work now.</source>
        <translation>Les nouvelles touches fonctionnent maintenant.</translation>
    </message>
    <message>
        <source>Opening %1…</source>
        <translation>Ouverture de %1…</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>Auteur</translation>
    </message>
</context>
<context>
    <name>orvane::player::ProgressFile</name>
    <message>
        <source>There is no folder to keep your progress in: it is not kept this time.</source>
        <translation>Il n&apos;y a pas de dossier où garder votre progression : elle n&apos;est pas gardée cette fois-ci.</translation>
    </message>
    <message>
        <source>it is not a file</source>
        <translation>ce n&apos;est pas un fichier</translation>
    </message>
    <message>
        <source>it is far too large</source>
        <translation>il est bien trop grand</translation>
    </message>
    <message>
        <source>it is the progress of the course &quot;%1&quot;</source>
        <translation>c&apos;est la progression du cours « %1 »</translation>
    </message>
    <message>
        <source>Your progress file %1 could not be used (%2); it was kept as %3 and your progress starts again.</source>
        <translation>Votre fichier de progression %1 n&apos;a pas pu être utilisé (%2) ; il a été gardé sous le nom %3 et votre progression recommence.</translation>
    </message>
    <message>
        <source>Your progress file %1 could not be used (%2): your progress is not kept this time.</source>
        <translation>Votre fichier de progression %1 n&apos;a pas pu être utilisé (%2) : votre progression n&apos;est pas gardée cette fois-ci.</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>le fichier est vide</translation>
    </message>
    <message>
        <source>not a progress file of the course player</source>
        <translation>ce n&apos;est pas un fichier de progression du lecteur de cours</translation>
    </message>
    <message>
        <source>line %1: a version of the format this player cannot read</source>
        <translation>ligne %1 : une version du format que ce lecteur ne sait pas lire</translation>
    </message>
    <message>
        <source>line %1: a lesson without a name</source>
        <translation>ligne %1 : une leçon sans nom</translation>
    </message>
    <message>
        <source>line %1: &quot;%2&quot; before any lesson</source>
        <translation>ligne %1 : « %2 » avant toute leçon</translation>
    </message>
    <message>
        <source>line %1: &quot;%2&quot; is not a turn count</source>
        <translation>ligne %1 : « %2 » n&apos;est pas un nombre de répliques</translation>
    </message>
    <message>
        <source>line %1: &quot;%2&quot; is not a list of turns</source>
        <translation>ligne %1 : « %2 » n&apos;est pas une liste de répliques</translation>
    </message>
</context>
<context>
    <name>orvane::player::VoiceDrawing</name>
    <message>
        <source>The model&apos;s voice above yours, lined up</source>
        <translation>La voix du modèle au-dessus de la vôtre, alignées</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modèle</translation>
    </message>
    <message>
        <source>You</source>
        <translation>Vous</translation>
    </message>
    <message>
        <source>Compare (C) plays this turn, your last recording of it and the turn again; both voices are drawn here.</source>
        <translation>Comparer (C) joue cette réplique, votre dernier enregistrement de celle-ci, puis la réplique encore ; les deux voix sont dessinées ici.</translation>
    </message>
    <message>
        <source>%1–%2 Hz</source>
        <translation>%1–%2 Hz</translation>
    </message>
</context>
</TS>
