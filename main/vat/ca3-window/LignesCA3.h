#pragma once
// The rows of the CA3 form as the preparation window and the printed return show them: each box's
// label, the columns it shows and what a click on a computed or earlier amount does.

#include <QString>

#include <vector>

// What a click on the computed or the earlier amount of a box does.
enum class TClicCase {
    Detail, // lists the lines behind the amount
    SansDonnee, // "Aucune donnée pour cette rubrique"
    Aucun, // no click
};

struct TLigneCA3 {
    QString Code; // "08T"
    QString Libelle; // in the window
    QString LibelleImprime; // on paper
    // The computed and the earlier columns shown in the window; the declared one always is.
    bool ColonnesEcran;
    // The columns printed: the earlier one may print without the computed one (23, 25).
    bool CalculeImprime;
    bool AjustementImprime;
    TClicCase Clic;

    QString Champ(const QString& Colonne) const { return QStringLiteral("CASE_") + Code + Colonne; }
};

// Every box in the form's order.
const std::vector<TLigneCA3>& LignesCA3();
