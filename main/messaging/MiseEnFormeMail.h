#pragma once
// What the compose window's bar and keys do to the body beyond Qt's own text edit: the links a
// user types, and the indents of the paragraphs.

#include <QString>

class QKeyEvent;
class QTextCursor;
class QTextDocument;
class QUrl;

// The step of one indent and the deepest indent, in pixels.
inline constexpr int PasRetrait = 24;
inline constexpr int RetraitMaximal = 200;

// True when the key ends a word that may be a link: Enter, Tab, space, "," or ";".
bool FinDeLien(const QKeyEvent& Touche);
// The target of a word typed as a link (a web or mail address), empty when it is none.
QString CibleLien(const QString& Mot);
// Makes the word just before the cursor a link when it is one; false when it is none.
bool TerminerLien(const QTextCursor& Curseur);
// The links of content read between the two positions (pasted, dropped or loaded): a link keeps its
// target as a typed one has it, and a bare web or mail address becomes a link.
void LireLiens(QTextDocument& Document, int Debut, int Fin);
// A link's hint: its own hint, then "; " when it has one, then its target.
QString BulleLien(const QString& Bulle, const QString& Cible);
// Only a web or mail link is followed: nothing else is run from a mail.
bool LienSuivable(const QUrl& Lien);
// Moves the paragraphs of the selection one step right (up to the deepest indent) or left (back
// to none).
void DecalerRetrait(const QTextCursor& Curseur, bool Augmenter);

// The tables of the body: a new one at the cursor, which goes into its first cell, and the changes
// to the one the cursor is in.
enum class ChangementTableau { LigneApres, ColonneApres, SupprimerLigne, SupprimerColonne, Fusionner, Scinder };
void InsererTableau(QTextCursor& Curseur, int Lignes, int Colonnes);
// False when the cursor is in no table, or the change has nothing to act on (one cell to merge,
// a cell that spans nothing to split).
bool ChangerTableau(const QTextCursor& Curseur, ChangementTableau Changement);
