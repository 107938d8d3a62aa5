#pragma once
// Checks one search box of a list window as a user types into it, key by key: "50%" and "50_"
// each find the one row of the grid that holds that text ("%" and "_" are plain characters), and a
// text of 200 characters, then a pasted text as long as the box takes, find nothing; no search
// shows a message. The window's rows hold "50%", "50_" and "500" in the box's column, and no other
// row holds "50%" or "50_".

class QWidget;
class ScriptedMessages;

void VerifierBoiteRecherche(QWidget* Fenetre, const char* Boite, const char* Grille, ScriptedMessages& Messages);
