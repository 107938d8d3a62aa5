/*
 * Prepares a database with one payment mode and a fresh data module for each test, and gives the
 * tests two ways to make a supplier. One inserts rows directly by SQL, for suppliers that already
 * exist; the other fills the module's data sets as a card would and writes nothing until
 * enregistrer() is called. lignes() then counts what reached the tables.
 */
#include "FournisseursFixture.h"

#include "ConditionsRecherche.h"
#include "UStdCom1Fiche.h"

void FournisseursFixture::SetUp()
{
    ParametersFixture::SetUp();
    // A fatal failure in the base set-up only returns from that function, so it is tested before
    // the database is used.
    if (HasFatalFailure())
        return;
    ParamGeneraux->SetOpeConfSupp(false);
    ParamGeneraux->SetConfAnnulation(false);
    sql(QStringLiteral("INSERT INTO TYPE_PAIEMENT (CODE, LIBELLE, PAIEMENT) VALUES ('CHQ', 'Chèque', 'Chèque')"));
    md = std::make_unique<TMdFournisseur>();
}

void FournisseursFixture::TearDown()
{
    // The module is released before the base fixture it was built on.
    md.reset();
    ParametersFixture::TearDown();
}

void FournisseursFixture::fournisseur(const QString& Code, const QString& Nom, const QString& CP, const QString& Ville)
{
    sql(QStringLiteral("INSERT INTO FOURNISSEUR (FOU_CODE, COD_CIV, FOU_RAISOC, DF_TYPE_PAIEMENT) VALUES (:C, 'SARL', :N, 'Chèque')"),
        {{QStringLiteral("C"), Code}, {QStringLiteral("N"), Nom}});
    sql(QStringLiteral("INSERT INTO FOU_ADR (FOU_CODE, FOU_ADR1, FOU_CP, FOU_VILLE) VALUES (:C, '1 rue Neuve', :P, :V)"),
        {{QStringLiteral("C"), Code}, {QStringLiteral("P"), CP}, {QStringLiteral("V"), Ville}});
}

void FournisseursFixture::texte(TDataSet& DataSet, const char* Champ, const QString& Valeur)
{
    // Only a browsing set is put in edit; one already inserting keeps its new row.
    if (DataSet.State() == dsBrowse)
        DataSet.Edit();
    DataSet.FieldByName(QString::fromLatin1(Champ)).SetAsString(Valeur);
}

void FournisseursFixture::nouveauFournisseur(const QString& Nom)
{
    md->OuvrirFournisseurs(TConditionsRecherche());
    md->TblFournisseur.Append();
    // The card's rows are opened once the new supplier exists, and before the address fields are
    // filled.
    md->OuvrirFicheFournisseur();
    texte(md->TblFournisseur, "COD_CIV", QStringLiteral("SARL"));
    texte(md->TblFournisseur, "FOU_RAISOC", Nom);
    texte(md->TblFournisseur, "DF_TYPE_PAIEMENT", QStringLiteral("Chèque"));
    texte(md->TblFouAdr, "FOU_ADR1", QStringLiteral("2 rue Neuve"));
    texte(md->TblFouAdr, "FOU_CP", QStringLiteral("74000"));
    texte(md->TblFouAdr, "FOU_VILLE", QStringLiteral("ANNECY"));
}

bool FournisseursFixture::enregistrer()
{
    return ExecuterCommande([this] { md->EnregistrerFournisseur(); }, md->TblFournisseur, {QStringLiteral("FOU_CODE")});
}

std::vector<int> FournisseursFixture::lignes(const QString& Code)
{
    std::vector<int> nombres;
    // The order is part of the result: a supplier made by fournisseur() gives 1, 1, 0, 0.
    for (const char* table : {"FOURNISSEUR", "FOU_ADR", "FOU_TEL", "CONTACT_FOURNISSEUR"})
        nombres.push_back(valeur(QStringLiteral("Select Count(*) From %1 Where FOU_CODE = :C").arg(QString::fromLatin1(table)),
            {{QStringLiteral("C"),
                Code}}).toInt());
    return nombres;
}
