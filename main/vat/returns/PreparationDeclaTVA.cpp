/*
 * Fills a VAT return record from the current row of the returns list and posts it. Both entry
 * points run the same routine and differ only in the record they pass and in the module whose box
 * calculation they hand over as a callback. The callback runs after the header fields are written
 * and before the post.
 */
#include "PreparationDeclaTVA.h"

#include "EvenementsCoupes.h"
#include "MDeclaTVA.h"
#include "MDeclaTVACA12.h"
#include "OutilsDonnees.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"

#include <QDate>

using donnees::Champ;
using donnees::Rouvrir;

namespace {

// Both records take the same header; Calculer computes the boxes on the debits basis or not.
void Preparer(TSQuery& declaration, TMdDeclaTVA& Module, bool Ouvrir, const QDate& DateDebut, const QDate& DateFin,
    const std::function<void(bool Debit)>& Calculer)
{
    const TSQuery& liste = Module.TblListeDeclaTVA;
    const int id = Champ(liste, "ID").AsInteger();
    if (Ouvrir)
        Rouvrir(declaration, {{"ID", id}});
    // Lives until the function returns, so it spans the date writes, the calculation and the post.
    const TValidateursCoupes dates(declaration, {"DATE_DEBUT", "DATE_FIN"});
    if (Ouvrir) {
        // A return without a record gets one under the list row's ID. When Ouvrir is false, the
        // caller must have left the record in edit or insert state.
        if (declaration.IsEmpty()) {
            declaration.Append();
            Champ(declaration, "ID").SetAsInteger(id);
        } else
            declaration.Edit();
    }
    Champ(declaration, "DATE_DEBUT").SetAsDateTime(DateDebut.startOfDay());
    Champ(declaration, "DATE_FIN").SetAsDateTime(DateFin.startOfDay());
    Champ(declaration, "DATE_DECLARATION").SetValue(Champ(liste, "DATE_DECLARATION").Value());
    // Only the first character is stored: "ABC" becomes "A".
    Champ(declaration, "ETAT_DECLARATION").SetAsString(Champ(liste, "ETAT").AsString().left(1));
    Champ(declaration, "PAIEMENT_DECLARATION").SetAsFloat(arrondi(Champ(liste, "PAIEMENT").AsFloat(), 0));
    Champ(declaration, "SOLDE_DECLARATION").SetAsFloat(arrondi(Champ(liste, "SOLDE").AsFloat(), 0));
    Champ(declaration, "PERIODICITE").SetAsString(ParamGeneraux ? ParamGeneraux->WPeriodeTVA() : QString());
    Champ(declaration, "TVA_COLLECTEE").SetAsFloat(arrondi(Module.TVACollectee, 0));
    Champ(declaration, "TVA_DEDUCTIBLE").SetAsFloat(arrondi(Module.TVADeductible, 0));
    // Without general settings the test is false, so the calculation is the same as for a setting
    // other than "D".
    Calculer(ParamGeneraux && ParamGeneraux->WGestionTVA() == QStringLiteral("D"));
    declaration.Post();
}

} // namespace

void PreparerDeclaration(TMdDeclaTVA& Module, bool Ouvrir, const QDate& DateDebut, const QDate& DateFin)
{
    Preparer(Module.TblDeclaTVA, Module, Ouvrir, DateDebut, DateFin, [&](bool Debit) {
        if (Debit)
            Module.CalculCasesDebit(DateDebut, DateFin);
        else
            Module.CalculCasesEncaissement(DateDebut, DateFin);
    });
}

void PreparerDeclarationCA12(TMdDeclaTVA& Module, TMdDeclaTVACA12& ModuleCA12, bool Ouvrir, const QDate& DateDebut, const QDate& DateFin)
{
    Preparer(ModuleCA12.TblDeclaCA12, Module, Ouvrir, DateDebut, DateFin, [&](bool Debit) {
        if (Debit)
            ModuleCA12.CalculCasesDebit(DateDebut, DateFin);
        else
            ModuleCA12.CalculCasesEncaissement(DateDebut, DateFin);
    });
}
