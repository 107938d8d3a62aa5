/*
 * Writes a one-sheet workbook through libxlsxwriter into a temporary file, then renames that file
 * over the target. The order is fixed: construct, write the cells row by row, then call
 * Enregistrer once as the last step, since it frees the workbook and its sheet. Until the rename
 * succeeds the temporary file is still set to be removed, so an object destroyed early or after a
 * failure takes it away. Library errors are turned into French causes and thrown with the target's
 * name.
 */
#include "ClasseurXlsx.h"

#include "UClasses.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <utility>

#include <xlsxwriter.h>

namespace {

QString Cause(lxw_error Erreur)
{
    switch (Erreur) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return QStringLiteral("mémoire insuffisante");
    case LXW_ERROR_CREATING_TMPFILE:
        return QStringLiteral("aucun fichier de travail ne peut être créé dans le dossier temporaire");
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
        return QStringLiteral("un texte dépasse les 32 767 caractères qu'une cellule peut recevoir");
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE:
        return QStringLiteral("une feuille ne peut pas recevoir plus de 1 048 576 lignes");
    default:
        return QStringLiteral("erreur %1 de l'écriture du classeur").arg(int(Erreur));
    }
}

} // namespace

// The working file sits in the target's own folder, so the final rename stays within one file
// system. For "ventes.xlsx" it is named ".ventes.xlsx." followed by characters that Qt puts in
// place of the X's.
TClasseurXlsx::TClasseurXlsx(const QString& Fichier)
    : fichier_(Fichier)
    , travail_(QFileInfo(Fichier).absolutePath() + QStringLiteral("/.") + QFileInfo(Fichier).fileName() + QStringLiteral(".XXXXXX"))
{
    if (!travail_.open())
        Echec(MessageErreurSysteme());
    // Asking the name gives the file one; the library writes it anew when the workbook closes.
    const QByteArray nom = QFile::encodeName(travail_.fileName());
    travail_.close();
    // Each row goes to disk once the next one begins: a list of years of documents takes no more
    // memory than one of a few.
    lxw_workbook_options options{};
    // In this mode the library cannot return to a row already flushed, hence the row order
    // required of callers.
    options.constant_memory = LXW_TRUE;
    classeur_ = workbook_new_opt(nom.constData(), &options);
    if (classeur_ == nullptr)
        Echec(Cause(LXW_ERROR_MEMORY_MALLOC_FAILED));
    feuille_ = workbook_add_worksheet(classeur_, nullptr);
    if (feuille_ == nullptr) {
        // A constructor that throws does not run the destructor, so the workbook is freed here by
        // hand.
        lxw_workbook_free(std::exchange(classeur_, nullptr));
        Echec(Cause(LXW_ERROR_CREATING_TMPFILE));
    }
}

TClasseurXlsx::~TClasseurXlsx()
{
    // The pointer is null after Enregistrer, even a failed one, so the workbook is not freed
    // twice.
    if (classeur_ != nullptr)
        lxw_workbook_free(classeur_);
}

void TClasseurXlsx::Texte(int Ligne, int Colonne, const QString& Valeur)
{
    if (Valeur.isEmpty())
        return;
    const QByteArray utf8 = Valeur.toUtf8();
    Verifier(worksheet_write_string(feuille_, lxw_row_t(Ligne), lxw_col_t(Colonne), utf8.constData(), nullptr), Ligne, Colonne);
}

void TClasseurXlsx::Nombre(int Ligne, int Colonne, double Valeur)
{
    Verifier(worksheet_write_number(feuille_, lxw_row_t(Ligne), lxw_col_t(Colonne), Valeur, nullptr), Ligne, Colonne);
}

void TClasseurXlsx::Enregistrer()
{
    // The sheet belongs to the workbook and dies with it at the close below.
    feuille_ = nullptr;
    // Closing frees the workbook, whether it was written or not.
    const lxw_error erreur = workbook_close(std::exchange(classeur_, nullptr));
    if (erreur != LXW_NO_ERROR)
        Echec(Cause(erreur));
    // On failure this throws before the automatic removal is switched off, so the working file is
    // deleted with the object.
    if (std::rename(QFile::encodeName(travail_.fileName()).constData(), QFile::encodeName(fichier_).constData()) != 0)
        Echec(MessageErreurSysteme());
    // After the rename nothing of the old name is left for this object to delete.
    travail_.setAutoRemove(false);
}

void TClasseurXlsx::Echec(const QString& Cause) const
{
    throw ErreurEntreeSortie(
        QStringLiteral("Erreur d'entrée-sortie sur le fichier ") + QDir::toNativeSeparators(fichier_) + QStringLiteral(" : ") + Cause);
}

void TClasseurXlsx::Verifier(int Erreur, int Ligne, int Colonne) const
{
    // Positions are reported from 1, as a spreadsheet numbers its rows: row 0, column 2 reads
    // "ligne 1, colonne 3".
    if (Erreur != LXW_NO_ERROR)
        Echec(QStringLiteral("ligne %1, colonne %2 : ").arg(Ligne + 1).arg(Colonne + 1) + Cause(lxw_error(Erreur)));
}
