<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Debug_Client</name>
    <message>
        <location filename="../src/desktop/editor/DebugClient.cpp" line="29"/>
        <source>Cannot start the run-time: </source>
        <translation>Impossible de démarrer le run-time : </translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/DebugClient.cpp" line="42"/>
        <source>The run-time does not answer.</source>
        <translation>Le run-time ne répond pas.</translation>
    </message>
</context>
<context>
    <name>Debug_Panel</name>
    <message>
        <location filename="../src/desktop/editor/DebugPanel.cpp" line="63"/>
        <source>Not debugging. F5 runs the program to its first breakpoint.</source>
        <translation>Pas de débogage. F5 exécute le programme jusqu&apos;à son premier point d&apos;arrêt.</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/DebugPanel.cpp" line="66"/>
        <source>Variable</source>
        <translation>Variable</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/DebugPanel.cpp" line="66"/>
        <source>Value</source>
        <translation>Valeur</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/DebugPanel.cpp" line="66"/>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/DebugPanel.cpp" line="69"/>
        <source>Line</source>
        <translation>Ligne</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/DebugPanel.cpp" line="69"/>
        <source>Call</source>
        <translation>Appel</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/DebugPanel.cpp" line="69"/>
        <source>Statement</source>
        <translation>Instruction</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/DebugPanel.cpp" line="81"/>
        <source>Debugger</source>
        <translation>Débogueur</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/DebugPanel.cpp" line="111"/>
        <location filename="../src/desktop/editor/DebugPanel.cpp" line="131"/>
        <location filename="../src/desktop/editor/DebugPanel.cpp" line="258"/>
        <source>&amp;Debug</source>
        <translation>&amp;Déboguer</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/DebugPanel.cpp" line="115"/>
        <source>&amp;Pause</source>
        <translation>&amp;Pause</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/DebugPanel.cpp" line="116"/>
        <source>Step &amp;into</source>
        <translation>Pas à pas &amp;détaillé</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/DebugPanel.cpp" line="120"/>
        <source>Step &amp;over</source>
        <translation>Pas à pas &amp;principal</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/DebugPanel.cpp" line="124"/>
        <source>Step o&amp;ut</source>
        <translation>Pas à pas &amp;sortant</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/DebugPanel.cpp" line="126"/>
        <source>Toggle &amp;breakpoint</source>
        <translation>Basculer le &amp;point d&apos;arrêt</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/DebugPanel.cpp" line="132"/>
        <source>Debug</source>
        <translation>Débogage</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/DebugPanel.cpp" line="215"/>
        <source>Paused at line %1, on a breakpoint.</source>
        <translation>En pause à la ligne %1, sur un point d&apos;arrêt.</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/DebugPanel.cpp" line="217"/>
        <source>Paused at line %1, after a step.</source>
        <translation>En pause à la ligne %1, après un pas.</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/DebugPanel.cpp" line="219"/>
        <source>Paused at line %1.</source>
        <translation>En pause à la ligne %1.</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/DebugPanel.cpp" line="223"/>
        <source>stopped here</source>
        <translation>arrêté ici</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/DebugPanel.cpp" line="233"/>
        <source>Running under the debugger.</source>
        <translation>Exécution sous le débogueur.</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/DebugPanel.cpp" line="242"/>
        <source>The run ended.</source>
        <translation>L&apos;exécution est terminée.</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/DebugPanel.cpp" line="258"/>
        <source>&amp;Continue</source>
        <translation>&amp;Continuer</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/DebugPanel.cpp" line="281"/>
        <source>Program</source>
        <translation>Programme</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/DebugPanel.cpp" line="281"/>
        <location filename="../src/desktop/editor/DebugPanel.cpp" line="337"/>
        <source>SUB </source>
        <translation>SUB </translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/DebugPanel.cpp" line="304"/>
        <source>0 to %1</source>
        <translation>0 à %1</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/DebugPanel.cpp" line="305"/>
        <source>, 0 to %1</source>
        <translation>, 0 à %1</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/DebugPanel.cpp" line="311"/>
        <source> array</source>
        <translation> tableau</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/DebugPanel.cpp" line="323"/>
        <source>... %1 more</source>
        <translation>... %1 de plus</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/DebugPanel.cpp" line="339"/>
        <source>GOSUB </source>
        <translation>GOSUB </translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/DebugPanel.cpp" line="341"/>
        <source>event</source>
        <translation>événement</translation>
    </message>
</context>
<context>
    <name>Editor_Help</name>
    <message>
        <location filename="../src/desktop/editor/EditorHelp.cpp" line="113"/>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditorHelp.cpp" line="114"/>
        <source>Help on the &amp;word</source>
        <translation>Aide sur le &amp;mot</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditorHelp.cpp" line="118"/>
        <source>Language &amp;tour</source>
        <translation>&amp;Visite du langage</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditorHelp.cpp" line="122"/>
        <source>&amp;Reference index</source>
        <translation>Index de la &amp;référence</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditorHelp.cpp" line="126"/>
        <source>&amp;Error index</source>
        <translation>Index des &amp;erreurs</translation>
    </message>
</context>
<context>
    <name>Editor_Window</name>
    <message>
        <location filename="../src/desktop/editor/EditorWindow.cpp" line="65"/>
        <source>Output</source>
        <translation>Sortie</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditorWindow.cpp" line="73"/>
        <location filename="../src/desktop/editor/EditorWindow.cpp" line="174"/>
        <source>Ready</source>
        <translation>Prêt</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditorWindow.cpp" line="84"/>
        <source>Caption: </source>
        <translation>Titre : </translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditorWindow.cpp" line="89"/>
        <source>stopped</source>
        <translation>arrêté</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditorWindow.cpp" line="90"/>
        <source>finished</source>
        <translation>terminé</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditorWindow.cpp" line="115"/>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditorWindow.cpp" line="116"/>
        <source>&amp;New</source>
        <translation>&amp;Nouveau</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditorWindow.cpp" line="117"/>
        <source>&amp;Open...</source>
        <translation>&amp;Ouvrir...</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditorWindow.cpp" line="121"/>
        <source>Open &amp;recent</source>
        <translation>Ouvrir un fichier &amp;récent</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditorWindow.cpp" line="122"/>
        <source>E&amp;xamples</source>
        <translation>E&amp;xemples</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditorWindow.cpp" line="124"/>
        <source>&amp;Save</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditorWindow.cpp" line="125"/>
        <location filename="../src/desktop/editor/EditorWindow.cpp" line="312"/>
        <source>Save &amp;as...</source>
        <translation>Enregistrer &amp;sous...</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditorWindow.cpp" line="127"/>
        <source>Make &amp;executable...</source>
        <translation>Créer un e&amp;xécutable...</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditorWindow.cpp" line="129"/>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditorWindow.cpp" line="131"/>
        <source>&amp;Edit</source>
        <translation>É&amp;dition</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditorWindow.cpp" line="132"/>
        <source>&amp;Undo</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditorWindow.cpp" line="133"/>
        <source>&amp;Redo</source>
        <translation>&amp;Rétablir</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditorWindow.cpp" line="135"/>
        <source>Cu&amp;t</source>
        <translation>Co&amp;uper</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditorWindow.cpp" line="136"/>
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditorWindow.cpp" line="137"/>
        <source>&amp;Paste</source>
        <translation>C&amp;oller</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditorWindow.cpp" line="138"/>
        <source>Select &amp;all</source>
        <translation>&amp;Tout sélectionner</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditorWindow.cpp" line="141"/>
        <source>&amp;Find...</source>
        <translation>Rec&amp;hercher...</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditorWindow.cpp" line="142"/>
        <source>Find &amp;next</source>
        <translation>Rechercher le &amp;suivant</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditorWindow.cpp" line="144"/>
        <source>R&amp;eplace...</source>
        <translation>R&amp;emplacer...</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditorWindow.cpp" line="146"/>
        <source>&amp;Go to line...</source>
        <translation>&amp;Aller à la ligne...</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditorWindow.cpp" line="149"/>
        <source>&amp;Comment or uncomment</source>
        <translation>&amp;Commenter ou décommenter</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditorWindow.cpp" line="152"/>
        <location filename="../src/desktop/editor/EditorWindow.cpp" line="155"/>
        <source>&amp;Run</source>
        <translation>E&amp;xécuter</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditorWindow.cpp" line="153"/>
        <source>Run</source>
        <translation>Exécuter</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditorWindow.cpp" line="158"/>
        <source>&amp;Stop</source>
        <translation>&amp;Arrêter</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditorWindow.cpp" line="198"/>
        <source>Error at line %1</source>
        <translation>Erreur à la ligne %1</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditorWindow.cpp" line="198"/>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditorWindow.cpp" line="205"/>
        <source>External error at line %1</source>
        <translation>Erreur externe à la ligne %1</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditorWindow.cpp" line="205"/>
        <source>External error</source>
        <translation>Erreur externe</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditorWindow.cpp" line="217"/>
        <source>Line %1: %2</source>
        <translation>Ligne %1 : %2</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditorWindow.cpp" line="235"/>
        <source>Go to line</source>
        <translation>Aller à la ligne</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditorWindow.cpp" line="235"/>
        <source>Line:</source>
        <translation>Ligne :</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditorWindow.cpp" line="243"/>
        <location filename="../src/desktop/editor/EditorWindow.cpp" line="309"/>
        <location filename="../src/desktop/editor/EditorWindow.cpp" line="394"/>
        <source>MORVANTEX</source>
        <translation>MORVANTEX</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditorWindow.cpp" line="243"/>
        <source>Cannot open %1</source>
        <translation>Impossible d&apos;ouvrir %1</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditorWindow.cpp" line="294"/>
        <source>Open a program</source>
        <translation>Ouvrir un programme</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditorWindow.cpp" line="295"/>
        <location filename="../src/desktop/editor/EditorWindow.cpp" line="346"/>
        <source>Programs (*.bas);;All files (*)</source>
        <translation>Programmes (*.bas);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditorWindow.cpp" line="310"/>
        <source>Cannot save %1: %2</source>
        <translation>Impossible d&apos;enregistrer %1 : %2</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditorWindow.cpp" line="332"/>
        <location filename="../src/desktop/editor/EditorWindow.cpp" line="342"/>
        <source>untitled</source>
        <translation>sans titre</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditorWindow.cpp" line="345"/>
        <source>Save the program</source>
        <translation>Enregistrer le programme</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditorWindow.cpp" line="366"/>
        <source>Make an executable</source>
        <translation>Créer un exécutable</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditorWindow.cpp" line="387"/>
        <source>Made %1</source>
        <translation>%1 créé</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditorWindow.cpp" line="394"/>
        <source>Save the changes?</source>
        <translation>Enregistrer les modifications ?</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditorWindow.cpp" line="403"/>
        <source>%1 (example)</source>
        <translation>%1 (exemple)</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/ViewMenu.cpp" line="21"/>
        <source>&amp;View</source>
        <translation>&amp;Affichage</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/ViewMenu.cpp" line="26"/>
        <source>&amp;Output</source>
        <translation>&amp;Sortie</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/ViewMenu.cpp" line="30"/>
        <source>&amp;Debugger</source>
        <translation>&amp;Débogueur</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/ViewMenu.cpp" line="33"/>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/ViewMenu.cpp" line="52"/>
        <source>Zoom &amp;in</source>
        <translation>Zoom &amp;avant</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/ViewMenu.cpp" line="53"/>
        <source>Zoom o&amp;ut</source>
        <translation>Zoom a&amp;rrière</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/ViewMenu.cpp" line="55"/>
        <source>&amp;Normal size</source>
        <translation>Taille &amp;normale</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/ViewMenu.cpp" line="58"/>
        <source>&amp;Font...</source>
        <translation>&amp;Police...</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/ViewMenu.cpp" line="60"/>
        <source>The program&apos;s font</source>
        <translation>La police du programme</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/ViewMenu.cpp" line="64"/>
        <source>&amp;Tab width</source>
        <translation>Largeur des &amp;tabulations</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/ViewMenu.cpp" line="74"/>
        <source>T&amp;heme</source>
        <translation>T&amp;hème</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/ViewMenu.cpp" line="81"/>
        <source>As the &amp;desktop</source>
        <translation>Comme le &amp;bureau</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/ViewMenu.cpp" line="82"/>
        <source>&amp;Light</source>
        <translation>&amp;Clair</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/ViewMenu.cpp" line="83"/>
        <source>D&amp;ark</source>
        <translation>&amp;Sombre</translation>
    </message>
</context>
<context>
    <name>Find_Bar</name>
    <message>
        <location filename="../src/desktop/editor/EditingTools.cpp" line="179"/>
        <source>Find</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditingTools.cpp" line="181"/>
        <source>Replace with</source>
        <translation>Remplacer par</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditingTools.cpp" line="182"/>
        <source>&amp;Whole word</source>
        <translation>&amp;Mot entier</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditingTools.cpp" line="183"/>
        <source>Match &amp;case</source>
        <translation>Respecter la &amp;casse</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditingTools.cpp" line="185"/>
        <source>&amp;Next</source>
        <translation>&amp;Suivant</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditingTools.cpp" line="186"/>
        <source>&amp;Replace</source>
        <translation>&amp;Remplacer</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditingTools.cpp" line="187"/>
        <source>Replace &amp;all</source>
        <translation>Remplacer &amp;tout</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditingTools.cpp" line="188"/>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/EditingTools.cpp" line="245"/>
        <source>Not found</source>
        <translation>Introuvable</translation>
    </message>
    <message numerus="yes">
        <location filename="../src/desktop/editor/EditingTools.cpp" line="273"/>
        <source>%n replaced</source>
        <translation>
            <numerusform>%n remplacé</numerusform>
            <numerusform>%n remplacés</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Help_Browser</name>
    <message>
        <location filename="../src/desktop/editor/HelpBrowser.cpp" line="31"/>
        <source>MORVANTEX language reference</source>
        <translation>Référence du langage MORVANTEX</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/HelpBrowser.cpp" line="33"/>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/HelpBrowser.cpp" line="80"/>
        <source>The language reference was not found: it is installed in share/morvantex/reference, or named by MORVANTEX_REFERENCE.</source>
        <translation>La référence du langage est introuvable : elle est installée dans share/morvantex/reference, ou désignée par MORVANTEX_REFERENCE.</translation>
    </message>
</context>
<context>
    <name>Output_Pane</name>
    <message>
        <location filename="../src/desktop/editor/OutputPane.cpp" line="80"/>
        <source>[dialog] </source>
        <translation>[dialogue] </translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/OutputPane.cpp" line="84"/>
        <source>Line %1: %2</source>
        <translation>Ligne %1 : %2</translation>
    </message>
</context>
<context>
    <name>Run_Control</name>
    <message>
        <location filename="../src/desktop/editor/RunControl.cpp" line="38"/>
        <source>The link folder is not private: errors of runs cannot be shown.</source>
        <translation>Le dossier du lien n&apos;est pas privé : les erreurs des exécutions ne peuvent pas être montrées.</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/RunControl.cpp" line="44"/>
        <source>Cannot listen for runs: </source>
        <translation>Impossible d&apos;écouter les exécutions : </translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/RunControl.cpp" line="80"/>
        <source>Ended by an external error</source>
        <translation>Arrêté par une erreur externe</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/RunControl.cpp" line="96"/>
        <source>The program&apos;s window was closed.</source>
        <translation>La fenêtre du programme a été fermée.</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/RunControl.cpp" line="102"/>
        <source>Ended by an error</source>
        <translation>Arrêté par une erreur</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/RunControl.cpp" line="114"/>
        <location filename="../src/desktop/editor/RunControl.cpp" line="144"/>
        <source>Running</source>
        <translation>En cours</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/RunControl.cpp" line="114"/>
        <source>Ready</source>
        <translation>Prêt</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/RunControl.cpp" line="124"/>
        <source>Cannot start the run-time: </source>
        <translation>Impossible de démarrer le run-time : </translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/RunControl.cpp" line="137"/>
        <source>The run-time does not answer.</source>
        <translation>Le run-time ne répond pas.</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/RunControl.cpp" line="166"/>
        <source>Stopped</source>
        <translation>Arrêté</translation>
    </message>
    <message>
        <location filename="../src/desktop/editor/RunControl.cpp" line="168"/>
        <source>Finished</source>
        <translation>Terminé</translation>
    </message>
</context>
</TS>
