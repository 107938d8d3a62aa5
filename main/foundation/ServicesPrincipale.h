#pragma once
// Services of the main window that the rest of the program uses: unique file names for PDF files,
// scans and mail attachments, the temporary folder of outgoing mails, the loading and shrinking of
// logo pictures, the measuring of a text for the print layouts. They need nothing of the window
// itself, so they live here and the window forwards to them.

#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>

// The name reduced to a plain file name of its folder: "/" and "\" become "-", control characters
// go, a run of dots becomes one dot, a leading dot gets "_" in front, the ends are trimmed; an
// empty result gives "_". Every name made of a number, a name or a period goes through it.
QString NomFichierSur(const QString& Nom);

// Folder (ending with its separator) + the name, or, when that file exists and Remplacer is not
// set, + base + "(n)" + extension for the first free n from 1.
QString NomFichierUnique(const QString& Dossier, const QString& NomFichier, bool Remplacer);
// The same choice, giving the file name alone.
QString NomFichierUniqueSeul(const QString& Dossier, const QString& NomFichier, bool Remplacer);

// The user's temporary folder + "MailBrenvo/", created with its parents at each call.
QString CheminMailTemp();
// A name free in the mail temporary folder, without the folder.
QString NomFichierMailUnique(const QString& NomFichier);

// Reads the JPEG file into a 24-bit picture; an empty name gives false at once, an unreadable file
// its error box and false.
bool ChargerImageJPEG(QImage& Image, const QString& Dossier, const QString& NomFichier);
// Fills the target, already sized, with the source resampled (bilinear, 16.16 fixed point).
void RedimensionnerBitmap(const QImage& Source, QImage& Cible);
// Writes the picture as a 24-bit JPEG, creating the folder with its parents; a failure is thrown
// (ErreurEntreeSortie).
bool EnregistrerImageJPEG(const QImage& Image, const QString& Dossier, const QString& NomFichier, int Qualite);

// Loads the JPEG file and, when it is wider than LargeurMax, rewrites it in place at that width
// with its proportions. HauteurMax is given by every caller but limits nothing. False after the
// error box when the file can't be read or rewritten; a failed rewrite brings the file back.
bool ChargerLogo(const QString& Chemin, int LargeurMax, int HauteurMax);

// Width and height in screen pixels of the text in that font (the default one when absent), line
// breaks honoured and tabs expanded to every eight average characters.
void TailleTexte(const QString& Texte, const QFont* Police, QSize& Taille);
