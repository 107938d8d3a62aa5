#pragma once
// The layout commands every rich-text editor's menu offers: tables and their rows, columns, cells
// and properties, the horizontal line, the fill colour of the selection, indentation, numbering,
// paragraph settings, and the properties of the object at the cursor (Alt+Enter).

class QMenu;
class QTextEdit;

// Adds those commands to the editor's menu.
void AjouterMiseEnPage(QMenu& Menu, QTextEdit& Editeur);
// A table's properties inside a table, a picture's size on a picture, otherwise nothing.
void ProprietesObjet(QTextEdit& Editeur);
