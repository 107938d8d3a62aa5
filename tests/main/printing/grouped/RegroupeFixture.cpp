/*
 * Stores the sample invoice, then puts an opened document into the state the grouped layouts read,
 * stopping early when an inherited step has failed.
 */
#include "RegroupeFixture.h"

#include "Globales.h"
#include "MiseEnPageVente.h"
#include "TotauxDocument.h"
#include "UClassesParam.h"

void Regroupe::SetUp()
{
    Edition::SetUp();
    // A fatal assertion leaves only the function it is in, so the caller has to ask.
    if (HasFatalFailure())
        return;
    ParamGeneraux->SetSousTotFact(true);
    facture(NumRegroupe, QStringLiteral("FA"),
        {{10, 110, 132, "03", "A", 0, "Services"}, {2, 50, 60, "03", "A", 0, "Biens"}, {1, 34.5, 41.4, "03", "A", 0, "Biens"}});
}

void Regroupe::ouvrirRegroupe(const QString& Num, const QString& Type)
{
    ouvrirDocument(Num, Type);
    if (HasFatalFailure())
        return;
    TypeDFCourant = Type;
    md->RemplirLignesEdition();
    ChoixMiseEnPage(Type, true, true, TSortieEdition::Papier).TrierLignes();
}
