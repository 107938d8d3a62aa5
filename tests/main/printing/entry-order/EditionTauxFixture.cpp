#include "EditionTauxFixture.h"

#include "MBaseFactDev.h"
#include "TotauxDocument.h"

void EditionTaux::SetUp()
{
    Edition::SetUp();
    if (!HasFatalFailure())
        module->ChargerTabTauxTVA();
}

void EditionTaux::ouvrir(const QString& Num, const QString& Type)
{
    ouvrirPourImpression(Num, Type);
    if (HasFatalFailure())
        return;
    TClientDataSet& lignes = module->CdsLigFact;
    for (lignes.First(); !lignes.Eof(); lignes.Next()) {
        lignes.Edit();
        lignes.FieldByName(QStringLiteral("DF_TAUX_TVA")).SetAsFloat(TauxTVACode(lignes.FieldByName(QStringLiteral("DF_TYPE_TVA")).AsString()));
        lignes.Post();
    }
    lignes.First();
}

const TComposantImprime* EditionTaux::impression(const TEditionVente& E, const char* Nom)
{
    for (const TComposantImprime& c : E.QRFactDev.Releve().Composants)
        if (c.Nom == QLatin1String(Nom))
            return &c;
    return nullptr;
}

QString EditionTaux::texte(const TEditionVente& E, const char* Nom)
{
    const TComposantImprime* c = impression(E, Nom);
    return c != nullptr ? QString(c->Texte).replace(QLatin1Char('\n'), QLatin1Char(' ')).trimmed() : QStringLiteral("<absent>");
}
