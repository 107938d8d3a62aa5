#pragma once
// The small dialogs of the compose window's body: the size of a new table, the properties of a
// table and of a picture. Each is a column of whole numbers, each in its own range.

#include <QList>
#include <QString>

class QTextCursor;
class QTextTable;
class QWidget;

struct ChampNombre {
    const char* nom;
    QString libelle;
    int minimum, maximum, valeur;
};

// Asks the numbers in the modal window of that object name; false when it is cancelled, and the
// values are then left as they were.
bool DemanderNombres(QWidget* Parent, const char* Nom, const QString& Titre, QList<ChampNombre>& Champs);

// Rows and columns of a new table, 2 and 2 proposed.
bool DemanderTailleTableau(QWidget* Parent, int& Lignes, int& Colonnes);
// Border, cell padding, cell spacing and width (in percent of the page) of the table.
bool ModifierProprietesTableau(QWidget* Parent, QTextTable& Tableau);
// The properties of what is at the cursor: its table, or the picture just after it. False when
// there is neither, or when the user cancels.
bool ModifierProprietesObjet(QWidget* Parent, const QTextCursor& Curseur);
