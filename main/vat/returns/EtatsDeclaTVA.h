#pragma once
// What the VAT returns window shows of a return: the actions its state allows and the figures of
// its header, the period in course from its balance, a declared return from its record.

#include <QString>

#include <optional>

class QDate;
class TDataSet;
class TMdDeclaTVA;

struct TActionsDeclaTVA {
    bool Preparer = false;
    bool Payer = false;
    bool Recapitulatif = false;
    bool Rembourser = false;
    bool Forcer = false;
    bool DemanderRemboursement = false;
};

// The actions of a return of that state and paid amount; none for a state the program never
// writes.
std::optional<TActionsDeclaTVA> ActionsDeclaration(const QString& Etat, double Paiement);
// The text of a state the program never writes.
QString TexteEtatInconnu();

// The header's figures, in whole euros: the balance, positive when VAT is due.
struct TEnteteDeclaTVA {
    double Solde = 0;
    double Collectee = 0;
    double Deductible = 0;
    double ReportCredit = 0;
};
// The period in course, from the module's last balance (less the deposits paid, which only the
// simplified regime fills).
TEnteteDeclaTVA EnteteEnCours(const TMdDeclaTVA& Module);
// A declared return, from its record: what is deductible is lines 19 to 21, the carried credit line
// 22, and the balance what is due less both.
TEnteteDeclaTVA EnteteDeclaree(const TDataSet& Declaration);
// A declared CA12 return, from its record and the deposits paid in its year: collected line 16,
// deductible line 22, the carried credit line 24.
TEnteteDeclaTVA EnteteDeclareeCA12(const TDataSet& Declaration, double Acomptes);

// "TVA due pour la période" for a positive balance, else "Crédit TVA pour la période".
QString LibelleEntete(double Solde);
// The balance without its sign, zero as "0 €".
QString TexteSolde(double Solde);
// A figure with its sign, zero as "0 €".
QString TexteFigure(double Montant);
// The period as "dd/mm/yyyy au dd/mm/yyyy".
QString TextePeriodeDeclaration(const QDate& Debut, const QDate& Fin);
