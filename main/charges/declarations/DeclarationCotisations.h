#pragma once
// What both declaration windows check and write: a payment date inside the current fiscal year,
// the treasury account the contributions leave from, and the record of the declaration through
// RGLT_CHRG (a first one) or RGLT_CHRG_MAJ (an update), which write the expenses and post them.

#include <QDate>
#include <QString>

class TMdBaseFactDev;

// False, after the error box, for a day outside the current fiscal year (both bounds allowed).
bool DateReglementValide(const QDate& Jour);

// The company's default account; else the only one; else the one picked among several. Empty,
// after its error box, when there is none or none was picked.
QString CompteCotisations(TMdBaseFactDev& Base);

// The current fiscal year has monthly declaration periods.
bool ExerciceMensuel();

// A declaration of exactly these bounds exists.
bool PeriodeDeclaree(TMdBaseFactDev& Base, const QDate& Du, const QDate& Au);

struct TDeclarationCotisations {
    QDate Reglement, Du, Au;
    double Charges = 0, Formation = 0, FraisChambre = 0;
    // Empty for a declaration without payment.
    QString Compte;
};
void EnregistrerDeclaration(TMdBaseFactDev& Base, const TDeclarationCotisations& Declaration, bool MiseAJour);
