#pragma once
// What the data modules of the yearly rate tables share (rate sets, ACRE reduced rates, training
// contribution), on the kit of the reference tables: the rows, newest year first, each change
// written at once; the look-ups of the latest year and of one year; the checks of a year's row.
// The list puts the row in insert ("Créer") or in edit ("Modifier") and opens the entry form on
// it; a refused check names its column, whose entry on the form takes the focus.

#include "DonneesReference.h"
#include "FormatNombre.h"
#include "Globales.h"

#include <QStringList>

// A year created a second time.
extern const QString TexteAnneeExistante;


class TMdTableAnnuelle : public TDonneesReference {
    Q_OBJECT
public:
    // The query Nom reads Sql; its rows are written to Table by ANNEE, through the columns given
    // (every field when empty).
    TMdTableAnnuelle(const QString& Nom, const QString& Sql, const QString& Table, const QStringList& Colonnes, QObject* owner);

    // The latest year's row; the row of the year given.
    TSQuery QrRechPeriode;
    TSQuery QrRechAnnee;

    // The row was put in insert by "Créer" (true) or in edit by "Modifier" (false).
    bool Ajout = false;

    int Annee() const;
    bool EnSaisie() const;

protected:
    TField& Champ(const QString& Nom) const;
    // When the table has a row and the user wants it, a new row takes the latest year's values:
    // true, with that row in QrRechPeriode.
    bool CopierAnneePrecedente();
    // A required value, empty or 0: its box, the focus on the form's entry of that column, and
    // true.
    bool Manque(const QString& Colonne);
    // The same, refusing the post.
    void Exiger(const QString& Colonne);
    // In creation, a year already stored refuses the post with that text.
    void RefuserAnneeExistante(const QString& Texte);
    // The sales documents dated in the current row's year, counted by that query: when there is
    // one, the box and true.
    bool DocumentsDansAnnee(TSQuery& Comptage);
    // Deletes the current row after the question, asked when the settings want deletions confirmed.
    bool SupprimerApresConfirmation(const QString& Question);
    // The question of the rate sets and of the ACRE rates.
    QString QuestionSuppressionTaux() const;
};
