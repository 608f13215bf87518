// The catalogue of numbered errors, one row each: number, the name the code
// raises it by, English text, French text (UTF-8). A row made with
// RUNTIME_ERROR_WITH_MESSAGE is followed by the evaluation's own message.
// Numbers 24 to 27 exist in both families with different meanings.
// Included with the row macros defined (those left undefined expand to
// nothing); values/ErrorCatalogue.h makes the names, ErrorCatalogue.cpp the
// texts.
#ifndef STRUCTURE_ERROR
#define STRUCTURE_ERROR(number, name, english, french)
#endif
#ifndef RUNTIME_ERROR
// Left empty by default so that a file wanting only the structure rows can include the list
// without defining this macro.
#define RUNTIME_ERROR(number, name, english, french)
#endif
#ifndef RUNTIME_ERROR_WITH_MESSAGE
// By default a with-message row expands as a plain RUNTIME_ERROR row. This is how the Error enum
// in ErrorCatalogue.h gets names such as Bad_Arithmetic = 29 while defining only RUNTIME_ERROR.
#define RUNTIME_ERROR_WITH_MESSAGE(number, name, english, french) \
  RUNTIME_ERROR(number, name, english, french)
#endif

// Found while the program's blocks are matched, before the run starts.
STRUCTURE_ERROR(5, More_End_If_Than_If, "More END_IF than IF", "Plus de END_IF que de IF")
STRUCTURE_ERROR(6, More_If_Than_End_If, "More IF than END_IF", "Plus de IF que de END_IF")
STRUCTURE_ERROR(7, More_Else_Than_If, "More ELSE than IF", "Plus de ELSE que de IF")
STRUCTURE_ERROR(8, More_Else_Than_End_If, "More ELSE than END_IF", "Plus de ELSE que de END_IF")
STRUCTURE_ERROR(9, More_Next_Than_For, "More NEXT than FOR", "Plus de NEXT que de FOR")
STRUCTURE_ERROR(10, More_For_Than_Next, "More FOR than NEXT", "Plus de FOR que de NEXT")
STRUCTURE_ERROR(12, More_End_While_Than_While, "More END_WHILE than WHILE",
                "Plus de END_WHILE que de WHILE")
STRUCTURE_ERROR(13, More_While_Than_End_While, "More WHILE than END_WHILE",
                "Plus de WHILE que de END_WHILE")
STRUCTURE_ERROR(16, More_Until_Than_Repeat, "More UNTIL than REPEAT", "Plus de UNTIL que de REPEAT")
STRUCTURE_ERROR(17, More_Repeat_Than_Until, "More REPEAT than UNTIL", "Plus de REPEAT que de UNTIL")
STRUCTURE_ERROR(18, More_End_Select_Than_Select, "More END_SELECT than SELECT",
                "Plus de END_SELECT que de SELECT")
STRUCTURE_ERROR(19, More_Select_Than_End_Select, "More SELECT than END_SELECT",
                "Plus de SELECT que de END_SELECT")
STRUCTURE_ERROR(22, Bad_Case_Value, "Error in Value after CASE", "Erreur dans la valeur après CASE")
STRUCTURE_ERROR(23, Same_Case_Twice, "Two CASE with the Same value",
                "Deux CASE avec la même valeur")
STRUCTURE_ERROR(25, More_End_Sub_Than_Sub, "More END_SUB than SUB", "Plus de END_SUB que de SUB")
STRUCTURE_ERROR(26, More_Sub_Than_End_Sub, "More SUB than END_SUB", "Plus de SUB que de END_SUB")
STRUCTURE_ERROR(27, Nesting_Too_Deep, "Too much nested GOSUB or EVENTS (more than 1000)",
                "Trop de GOSUB ou d'EVENEMENTS imbriqués (plus de 1000)")

// Raised while the program runs.
RUNTIME_ERROR(24, Bad_Parameter_Count, "Not correct expression : error in parameter number",
              "Expression incorrecte : Erreur dans le Nombre de Paramètres")
RUNTIME_ERROR(25, Equals_Missing, "\"=\" is missing", "Il manque \"=\"")
RUNTIME_ERROR(26, To_Missing, "\"TO\" is missing", "Il manque \"TO\"")
RUNTIME_ERROR(27, Bad_Variable_Name, "Illegal variable name", "Nom de variable incorrect")
RUNTIME_ERROR(28, Variable_Not_Declared, "Not defined variable (DIM)",
              "Variable non déclarée (DIM)")
RUNTIME_ERROR_WITH_MESSAGE(29, Bad_Arithmetic, "Not correct arithmetic expression : ",
                           "Expression arithmétique incorrecte : ")
RUNTIME_ERROR(30, Index_Out_Of_Range, "Array index overflow or underflow",
              "Indice de tableau hors limites")
RUNTIME_ERROR(31, Bad_Index_Expression, "Not correct expression in variable index of array",
              "Expression incorrecte dans une variable indexant un tableau")
RUNTIME_ERROR(32, Unknown_Statement, "Illegal instruction", "Instruction inconnue")
RUNTIME_ERROR_WITH_MESSAGE(33, Bad_Logical,
                           "Not correct logical expression : ", "Expression logique incorrecte : ")
RUNTIME_ERROR(34, No_End_If, "No corresponding END_IF found", "END_IF correspondant introuvable")
RUNTIME_ERROR(35, Name_Already_Defined, "Name already defined", "Nom déjà défini")
RUNTIME_ERROR(36, Too_Many_Dimensions, "Too many dimensions in array variable",
              "Trop de dimensions dans un tableau")
RUNTIME_ERROR(37, Name_Is_Function, "Used name is a function name",
              "Le nom utilisé est réservé pour une fonction")
RUNTIME_ERROR(38, Bad_Array_Size, "Not correct array size", "Taille de tableau incorrecte")
RUNTIME_ERROR(39, Array_Too_Large, "Allowed capacity of array exceeded",
              "Dépassement de la capacité autorisée du tableau")
RUNTIME_ERROR(40, Too_Many_Variables, "More variables than allowed Number",
              "Plus de variables que le nombre autorisé")
RUNTIME_ERROR(41, For_Variable_Not_Simple,
              "Loop FOR/NEXT : variable must be simple integer or simple real",
              "Boucle FOR/NEXT : la variable doit être un entier simple ou réel simple")
RUNTIME_ERROR_WITH_MESSAGE(42, Bad_For_Start, "Loop FOR/NEXT : not correct START expression : ",
                           "Boucle FOR/NEXT : expression START incorrecte : ")
RUNTIME_ERROR_WITH_MESSAGE(44, Bad_For_End, "Loop FOR/NEXT : not correct END expression : ",
                           "Boucle FOR/NEXT : expression END incorrecte : ")
RUNTIME_ERROR_WITH_MESSAGE(45, Bad_For_Step, "Loop FOR/NEXT : not correct STEP expression : ",
                           "Boucle FOR/NEXT : expression STEP incorrecte : ")
RUNTIME_ERROR_WITH_MESSAGE(46, Bad_Object_Number, "Not correct expression in OBJECT number : ",
                           "Expression incorrecte dans le numéro d'OBJET : ")
RUNTIME_ERROR(47, Object_Out_Of_Range, "OBJECT number out of range", "Numéro d'OBJET hors limites")
RUNTIME_ERROR(48, Bad_Expression, "Not correct expression", "Expression incorrecte")
RUNTIME_ERROR(49, Cannot_Play_Sound, "System not able to PLAY a sound",
              "Le système ne permet pas de jouer un son")
RUNTIME_ERROR(50, Not_For_This_Object, "Not successful command for this kind of OBJECT",
              "Commande non applicable pour ce type d'OBJET")
RUNTIME_ERROR(51, Object_Not_Created, "OBJECT does not exist (Not Created)",
              "L'OBJET n'existe pas (pas créé)")
RUNTIME_ERROR_WITH_MESSAGE(52, Bad_String,
                           "Not correct string expression : ", "Expression string incorrecte : ")
RUNTIME_ERROR_WITH_MESSAGE(53, Bad_Object3D_Number, "Not correct expression in 3D OBJECT number : ",
                           "Expression incorrecte dans le numéro d'OBJET 3D : ")
RUNTIME_ERROR_WITH_MESSAGE(54, Bad_Sprite_Number, "Not correct expression in SPRITE number : ",
                           "Expression incorrecte dans le numéro de SPRITE : ")
RUNTIME_ERROR_WITH_MESSAGE(55, Bad_File_Number, "Not correct expression in FILE number : ",
                           "Expression incorrecte dans le numéro de FICHIER : ")
RUNTIME_ERROR(56, Bad_Label, "Not a legal label", "Label non valide")
RUNTIME_ERROR(57, Wait_Out_Of_Range, "WAIT value must be between 1 and 30000",
              "WAIT doit être entre 1 et 30000")
RUNTIME_ERROR(58, For_Structure, "Loop FOR/NEXT : error in the structure",
              "Boucle FOR/NEXT : erreur dans la structure")
RUNTIME_ERROR(59, No_Data, "No DATA found", "Pas trouvé de DATA")
RUNTIME_ERROR(60, Out_Of_Data, "Out of data", "Plus aucune donnée")
RUNTIME_ERROR(61, Stop, "STOP", "STOP")
RUNTIME_ERROR(62, Object_Already_Defined, "OBJECT already defined", "OBJET déjà défini")
RUNTIME_ERROR(63, File_Error, "File error", "Erreur de fichier")
RUNTIME_ERROR(64, Select_Structure, "Error in SELECT / END_SELECT structure",
              "Erreur dans la structure SELECT / END_SELECT")
RUNTIME_ERROR(65, No_Matching_End_If, "No Corresponding END_IF found",
              "Pas trouvé de END_IF correspondant")
RUNTIME_ERROR(66, No_Matching_End_While, "No Corresponding END_WHILE found",
              "Pas trouvé de END_WHILE correspondant")
RUNTIME_ERROR(67, No_Matching_Repeat, "No Corresponding REPEAT found",
              "Pas trouvé de REPEAT correspondant")
RUNTIME_ERROR(68, Label_Defined_Twice, "Label defined twice", "Label défini deux fois")
RUNTIME_ERROR(69, Too_Many_Labels, "More LABELS than allowed number",
              "Plus de LABELS que le nombre autorisé")
RUNTIME_ERROR(70, Label_Not_Defined, "Label not defined (LABEL)", "Label non déclaré (LABEL)")
RUNTIME_ERROR(72, Value_Not_1_To_2000, "Value must be between 1 and 2000",
              "La valeur doit être comprise entre 1 et 2000")
RUNTIME_ERROR(73, Value_Not_Above_1, "Value must be between greater than 1",
              "La valeur doit être comprise entre 1 et 30")
RUNTIME_ERROR(74, Value_Not_1_To_20, "Value must be between 1 and 20",
              "La valeur doit être comprise entre 1 et 20")
RUNTIME_ERROR(75, Value_Not_0_To_255, "Value must be between 0 and 255",
              "La valeur doit être comprise entre 0 et 255")
RUNTIME_ERROR(76, Object3D_Out_Of_Range, "3D OBJECT number out of range",
              "Numéro d'OBJET 3D hors limites")
RUNTIME_ERROR(77, Sprite_Out_Of_Range, "SPRITE number out of range",
              "Numéro de SPRITE hors limites")
RUNTIME_ERROR(78, File_Out_Of_Range, "FILE number out of range", "Numéro de FICHIER hors limites")
RUNTIME_ERROR(79, Zero_Or_Negative, "Zero or negative value", "Valeur nulle ou négative")
RUNTIME_ERROR(80, No_Scene3D_For_Object, "No SCENE3D to receive this 3D OBJECT",
              "Aucun SCENE3D pour recevoir cet OBJET 3D")
RUNTIME_ERROR(81, No_Scene3D, "No SCENE3D is created", "Aucun SCENE3D n'est créé")
RUNTIME_ERROR(82, Object3D_Already_Defined, "3D OBJECT already defined", "L'OBJET 3D existe déjà")
RUNTIME_ERROR(83, Return_Without_Gosub, "RETURN without GOSUB", "RETURN sans GOSUB")
RUNTIME_ERROR(84, Form0_Not_Deletable, "FORM0 cannot be deleted", "FORM0 ne peut pas être supprimé")
RUNTIME_ERROR(85, Target_2D_Not_Deletable, "OBJECT is a 2D TARGET and cannot be deleted",
              "L'OBJET est une CIBLE 2D et ne peut pas être supprimé")
RUNTIME_ERROR(86, Command_Target_Not_Deletable, "OBJECT is a COMMAND TARGET and cannot be deleted",
              "L'OBJET est une CIBLE des COMMANDES et ne peut pas être supprimé")
RUNTIME_ERROR(87, Print_Target_Not_Deletable, "OBJECT is a PRINT TARGET and cannot be deleted",
              "L'OBJET est une CIBLE des AFFICHAGES et ne peut pas être supprimé")
RUNTIME_ERROR(88, Own_Father, "An OBJECT cannot be father of itself",
              "Un OBJET ne peut être son père")
RUNTIME_ERROR(89, Cannot_Link, "Impossible to link", "Impossible à relier")
RUNTIME_ERROR(90, No_Scene2D_For_Sprite, "No SCENE2D to receive this SPRITE",
              "Aucun SCENE2D pour recevoir ce SPRITE")
RUNTIME_ERROR(91, Sprite_Already_Defined, "SPRITE number already defined",
              "Numéro de SPRITE déjà défini")
RUNTIME_ERROR(92, Object3D_Not_Created, "3D OBJECT does not exist (not created)",
              "L'OBJET 3D n'existe pas (pas créé)")
RUNTIME_ERROR(93, File_Not_Created, "FILE does not exist (not created)",
              "Le FICHIER n'existe pas (pas créé)")
RUNTIME_ERROR(94, No_For_Loop, "No loop FOR / NEXT", "Pas de boucle FOR / NEXT")
RUNTIME_ERROR(95, No_While_Loop, "No loop WHILE / END_WHILE", "Pas de boucle WHILE / END_WHILE")
RUNTIME_ERROR(96, No_Repeat_Loop, "No loop REPEAT / UNTIL", "Pas de boucle REPEAT / UNTIL")
RUNTIME_ERROR(97, Cannot_Execute, "Impossible to execute", "Impossible d'executer")
RUNTIME_ERROR(98, Not_For_This_Object3D, "Not successful command for this kind of 3D OBJECT",
              "Commande non applicable pour ce type d'OBJET 3D")
RUNTIME_ERROR(99, Cannot_Load_File, "Impossible to load the FILE",
              "Impossible de charger le FICHIER")
RUNTIME_ERROR(100, Chained_To_Itself, "A 3D OBJECT cannot be chained to itself",
              "Un OBJECT 3D ne peut être chainé à lui-même")
RUNTIME_ERROR(101, Already_Chained, "3D OBJECT is already chained", "L'OBJET 3D est déjà chainé")
RUNTIME_ERROR(102, Cannot_Create_Directory, "Impossible to create directory",
              "Impossible de créer le répertoire")
RUNTIME_ERROR(103, File_Not_For_Reading, "FILE number not used for reading",
              "Numéro de FICHIER non utilisé en lecture")
RUNTIME_ERROR(104, Object3D_Has_Children,
              "3D OBJECT cannot be deleted : it has one or several children",
              "L'OBJET 3D ne peut être supprimé: Il a un ou plusieurs fils")
RUNTIME_ERROR(105, Cannot_Save_File, "Impossible to save to the FILE",
              "Impossible de sauvegarder dans le FICHIER")
RUNTIME_ERROR(106, No_Matching_While, "No corresponding WHILE found",
              "Pas trouvé de WHILE correspondant")
RUNTIME_ERROR(107, Excel_Not_Running, "Excel not running", "Excel non démarré")
RUNTIME_ERROR(108, File_Number_Not_Defined, "FILE number not defined",
              "Numéro de FICHIER non défini")
RUNTIME_ERROR(109, File_Not_For_Writing, "FILE number not used for writing",
              "Numéro de FICHIER non utilisé en écriture")
RUNTIME_ERROR(110, Excel_Already_Running, "Excel already running", "Excel déjà démarré")
RUNTIME_ERROR(111, Cannot_Run_Excel, "Impossible to run Excel", "Impossible de démarrer Excel")
RUNTIME_ERROR(112, No_File_Open, "No FILE opened", "Aucun FICHIER ouvert")
RUNTIME_ERROR(113, File_Already_Exists, "FILE already exists", "Le FICHIER existe déjà")
RUNTIME_ERROR(114, Sprite_Not_Created, "SPRITE does not exist (not created)",
              "Le SPRITE n'existe pas (pas créé)")
RUNTIME_ERROR(115, Parallel_Already_On, "Parallel port is already ON",
              "Le port parallèle est déjà ouvert")
RUNTIME_ERROR(116, Parallel_Library_Not_Ready, "Inpout32.dll is not ready",
              "Inpout32.dll n'est pas en service")
RUNTIME_ERROR(117, Chain_Variable_Only, "Only chain variable can be used",
              "La variable doit être de type chain")
RUNTIME_ERROR(118, Parallel_Not_On, "Parallel port is not ON", "Le port parallèle n'est pas ouvert")
RUNTIME_ERROR(119, Parallel_Already_Off, "Parallel port is already OFF",
              "Le port parallèle est déjà fermé")
RUNTIME_ERROR(120, Port_Out_Of_Range, "PORT number out of range", "Numéro de PORT hors limites")
RUNTIME_ERROR(121, Value_Not_1_To_199, "Value must be greater than 0 and less than 200",
              "La valeur doit être supérieure à 0 et inférieure à 200")
RUNTIME_ERROR(122, File_Already_Used, "FILE already used", "Le FICHIER est déjà utilisé")
RUNTIME_ERROR(123, Points_At_Itself, "A 3D OBJECT cannot point itself",
              "Un OBJECT 3D ne peut se pointer lui-même")
RUNTIME_ERROR(124, Not_This_Father, "3D OBJECT has no father or not this father",
              "L'OBJET 3D n'a aucun PERE ou pas ce PERE")
RUNTIME_ERROR(125, Negative_Value, "Negative value", "Valeur négative")
RUNTIME_ERROR(126, Bad_Mail_Address, "No valid mail address", "Adresse mail non valide")
RUNTIME_ERROR(127, Cannot_Send_Mail, "Impossible to send mail", "Impossible d'envoyer le mail")
RUNTIME_ERROR_WITH_MESSAGE(128, Bad_File_Format,
                           "Not correct file format : ", "Format de fichier incorrect : ")
RUNTIME_ERROR(130, Value_Not_1_To_127, "Value must be between 1 and 127",
              "La valeur doit être comprise entre 1 et 127")
RUNTIME_ERROR(131, Midi_Not_On, "MIDI output is not ON", "La sortie MIDI n'est pas ouverte")
RUNTIME_ERROR(132, Midi_Already_On, "MIDI output is already ON", "La sortie MIDI est déjà ouverte")
RUNTIME_ERROR(133, Cannot_Use_Midi, "Not possible to use MIDI output",
              "Impossible d'utiliser la sortie MIDI")
RUNTIME_ERROR(134, Midi_Note_Out_Of_Range, "MIDI note out of range", "Note MIDI hors limites")
RUNTIME_ERROR(135, Midi_Note_Type_Out_Of_Range, "MIDI note type out of range",
              "Type de note MIDI hors limites")
RUNTIME_ERROR(136, Cannot_Load_Dll, "Impossible to load DLL", "Impossible de charger la DLL")
RUNTIME_ERROR(137, No_Dll, "No DLL in use", "Pas de DLL utilisée")
RUNTIME_ERROR(138, Dll_Already_Used, "A DLL is already used", "Une DLL est déjà utilisée")
RUNTIME_ERROR(139, Cannot_Remove_Directory,
              "Impossible to remove directory (not empty or protected)",
              "Impossible de détruire le répertoire (non vide ou protégé)")
RUNTIME_ERROR(140, Bad_File_Extension, "File extension is not correct",
              "L'extension de fichier est incorrecte")
RUNTIME_ERROR(141, Value_Not_Minus_128_To_127, "Value must be between -128 and 127",
              "La valeur doit être comprise entre -128 et 127")
RUNTIME_ERROR(142, Root_Key_Already_Used, "A root key is already used",
              "Une clé principale est déjà utilisée")
RUNTIME_ERROR(143, No_Such_Root_Key, "Root key does not exist", "La clé principale n'existe pas")
RUNTIME_ERROR(144, No_Root_Key, "No root key in use", "Pas de clé principale utilisée")
RUNTIME_ERROR(145, Integer_Array_Only, "Only 1 index integer array variable can be used",
              "La variable doit être de type tableau entier 1 indice")
RUNTIME_ERROR(146, Trace_Already_Running, "TRACE already running", "TRACE déjà démarré")
RUNTIME_ERROR(147, Trace_Not_Running, "TRACE not running", "TRACE pas démarré")
RUNTIME_ERROR(149, Label_Found_Several_Times, "LABEL found several times",
              "LABEL trouvé plusieurs fois")
RUNTIME_ERROR(150, Bad_Sub_Name, "Not correct SUB name", "Nom de SUB incorrect")
RUNTIME_ERROR(151, Sub_Name_Used, "SUB name is already used", "Nom de SUB déjà utilisé")
RUNTIME_ERROR(152, End_Sub_Without_Call, "END_SUB without CALL", "END_SUB sans appel")
RUNTIME_ERROR(153, Dim_Local_Without_Sub, "DIM_LOCAL without SUB", "DIM_LOCAL sans SUB")
RUNTIME_ERROR(154, Already_A_Parameter, "Variable already declared as parameter",
              "Variable déjà déclarée comme paramètre")
RUNTIME_ERROR(155, Bad_Sub_Parameter, "Not correct SUB parameter", "Paramètre incorrect de SUB")
RUNTIME_ERROR(156, Bad_Sub_Argument_Count, "Not correct parameter number in SUB call",
              "Appel de SUB avec nombre incorrect de paramètres")
RUNTIME_ERROR(158, Beyond_Object_Size, "Value greater than object size",
              "Valeur supérieure à la taille de l'objet")
RUNTIME_ERROR(159, Grid_All_Fixed, "GRID with only fixed cells",
              "GRID avec uniquement des cellules fixes")
RUNTIME_ERROR(160, Cannot_Insert, "Not possible to insert", "Insertion impossible")
RUNTIME_ERROR(161, Unknown_Directory, "Unknown directory", "Répertoire inconnu")
RUNTIME_ERROR(165, Negative_Coordinate, "Negative value for coordinate", "Coordonnée négative")
RUNTIME_ERROR(167, Bad_Parity, "PARITY must be 0, 1, 2", "La parité doit être 0, 1, 2")
RUNTIME_ERROR(168, Port_Not_1_To_10, "PORT number must be between 1 and 10",
              "Le numéro de PORT doit être de 1 à 10")
RUNTIME_ERROR(169, Bad_Rate,
              "RATE allowed : 110,300,600,1200,2400,4800,9600,14400,19200,38400,56000,57600,115200",
              "La vitesse différente de : "
              "110,300,600,1200,2400,4800,9600,14400,19200,38400,56000,57600,115200")
RUNTIME_ERROR(170, Bad_Data_Bits, "DATA BITS must be 5, 6, 7, 8",
              "Le nombre de bits de données doit être 5, 6, 7, 8")
RUNTIME_ERROR(171, Bad_Stop_Bits, "STOP BITS must be 1, 1.5, 2",
              "Le nombre de stop bits doit être 1, 1.5, 2")
RUNTIME_ERROR(172, No_On_Click, "No active ON_CLICK for this object",
              "Pas de ON_CLICK actif pour cet objet")
RUNTIME_ERROR(176, Negative_Fixed_Cells, "Negative value", "Valeur négative")
RUNTIME_ERROR(177, Library_Out_Of_Range, "LIBRARY number out of range",
              "Numéro de LIBRAIRIE hors limites")
RUNTIME_ERROR(178, Library_Already_Defined, "LIBRARY already defined", "LIBRAIRIE déjà définie")
RUNTIME_ERROR(179, Unknown_Library, "LIBRARY number is unknown", "Numéro de LIBRAIRIE inconnu")
RUNTIME_ERROR(180, Command_Already_Declared, "COMMAND already declared", "COMMANDE déjà déclarée")
RUNTIME_ERROR(181, Command_Out_Of_Range, "COMMAND number out of range",
              "Numéro de COMMANDE hors limites")
RUNTIME_ERROR(182, Too_Many_Parameters, "Too many parameters", "Trop de paramètres")
RUNTIME_ERROR(183, Not_In_Library, "Command or function not found in library",
              "Commande ou fonction inconnue dans la librairie")
RUNTIME_ERROR(184, Bad_Calling_Convention, "Error in calling convention",
              "Erreur dans la convention d'appel")
RUNTIME_ERROR(185, Function_Out_Of_Range, "FUNCTION number out of range",
              "Numéro de FONCTION hors limites")
RUNTIME_ERROR(187, One_Main_Menu_Per_Form, "Only one MAIN_MENU or one MAIN_MENU_POP per FORM",
              "Un seul MAIN_MENU ou MAIN_MENU_POP par FORM")
RUNTIME_ERROR(191, Value_Not_Positive, "Value must be positive", "La valeur doit être positive")
RUNTIME_ERROR(206, Object_Size_Overflow, "Size of object overflow",
              "Débordement de la taille de l'objet")
RUNTIME_ERROR(207, Not_On_Command_Target, "Impossible action on the command target OBJECT",
              "Action impossible sur l'OBJET cible des commandes")
RUNTIME_ERROR(208, No_On_Key_Up, "No active ON_KEY_UP for this object",
              "Pas de ON_KEY_UP actif pour cet objet")
RUNTIME_ERROR(209, No_On_Key_Down, "No active ON_KEY_DOWN for this object",
              "Pas de ON_KEY_DOWN actif pour cet objet")

#undef STRUCTURE_ERROR
#undef RUNTIME_ERROR
#undef RUNTIME_ERROR_WITH_MESSAGE
