/*
 * Runs the shared selection list modally on Exercices and hands the current row of its query to
 * the caller as four separate values.
 */
#include "FSelExercice.h"

#include "QrSigma.h"
#include "TailleEcran.h"

#include <memory>

TFrmSelExercice::TFrmSelExercice(QWidget* parent)
    : TFrmListeSelection(QStringLiteral("FrmSelExercice"), QStringLiteral("Sélection de l'exercice"),
        QStringLiteral("Select * From Exercices\nOrder By DT_FIN_EX Desc"),
        {{QStringLiteral("ID"), QStringLiteral("Exercice"), 100, ftInteger},
            {QStringLiteral("DT_DEB_EX"), QStringLiteral("Date de début"), 150, ftDateTime},
            {QStringLiteral("DT_FIN_EX"), QStringLiteral("Date de fin"), 150, ftDateTime},
            {QStringLiteral("EX_CLOTURE"), QStringLiteral("Clôturé"), 100, ftString, 1, fkData, true}},
        parent)
{
    TaillerFenetre(*this, {560, 320});
}

// On a cancel the references keep what the caller had put in them, so they mean something only
// after true.
bool SelectionExercice(int& IdExercice, QDate& DebutExercice, QDate& FinExercice, bool& Cloture)
{
    const auto Fiche = std::make_unique<TFrmSelExercice>();
    if (Fiche->exec() != QDialog::Accepted)
        return false;
    const TSQuery& q = *Fiche->QrSelect;
    IdExercice = q.FieldByName(QStringLiteral("ID")).AsInteger();
    // The time of day is dropped, so that the bounds compare as whole days.
    DebutExercice = q.FieldByName(QStringLiteral("DT_DEB_EX")).AsDateTime().date();
    FinExercice = q.FieldByName(QStringLiteral("DT_FIN_EX")).AsDateTime().date();
    // Only the exact text "T" means closed; another text reads as open.
    Cloture = q.FieldByName(QStringLiteral("EX_CLOTURE")).AsString() == QStringLiteral("T");
    return true;
}
