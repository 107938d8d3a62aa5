#pragma once
// A company liable to VAT on the monthly or quarterly return, debits basis, quarterly, opened by
// the program's own opening with its fiscal year 2025, a bank with its account and a payment
// mode; the returns window driven as the user drives it, with the windows of the other VAT folders
// replaced by stand-ins that record their calls.

#include "OpenedCompanyFixture.h"

#include <QDate>

#include <functional>

class QWidget;
class TFrmDeclaTVA_1;

using Kind = ScriptedMessages::Kind;

inline const QDate DebutT1(2025, 1, 1);
inline const QDate FinT1(2025, 3, 31);

struct DeclarationsTVAFixture : OpenedCompanyFixture {
    void lignesDeDepart() override;
    void SetUp() override;
    void TearDown() override;

    // A return of the list with that state, its amounts and, unless Record is false, its CA3
    // record with those columns.
    void declaration(int Id, const QDate& Debut, const QDate& Fin, const QString& Etat, double Du = 0, double Paiement = 0,
        const ParametresSql& Colonnes = {}, bool Record = true);
    // The returns window opened from its menu command's road, the action run on it, then closed.
    void fenetre(const std::function<void(TFrmDeclaTVA_1&)>& Action);
    // The returns window moved down to the return of that ID.
    static void allerA(TFrmDeclaTVA_1& Fenetre, int Id);
    // What the enabled state of the six actions reads, in the window's order, as "P-R-F-" letters.
    static QString actions(const TFrmDeclaTVA_1& Fenetre);
    // The balance of an account over the lines of the books.
    double solde(const char* Compte);

    // The calls of the stand-ins: the return ID the CA3 preparation and the recap print were
    // asked for.
    std::vector<int> preparations;
    std::vector<int> recapitulatifs;
};
