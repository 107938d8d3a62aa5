#include "EditionFixture.h"

#include "Etiquettes.h"
#include "Globales.h"
#include "MBaseFactDev.h"
#include "PassesEdition.h"
#include "TotauxDocument.h"
#include "UClassesPDF.h"

void Edition::lignesDeDepart()
{
    Factures::lignesDeDepart();
    // The year of the invoice, the default one that the opening makes current.
    sql(QStringLiteral("UPDATE EXERCICES SET EX_DEFAULT = 'F'"));
    inserer(QStringLiteral("EXERCICES"),
        {{QStringLiteral("ID"), 2}, {QStringLiteral("DT_DEB_EX"), QDate(2024, 1, 1)}, {QStringLiteral("DT_FIN_EX"), QDate(2024, 12, 31)},
            {QStringLiteral("EX_CLOTURE"), QStringLiteral("F")}, {QStringLiteral("EX_DEFAULT"), QStringLiteral("T")}});
    inserer(QStringLiteral("ENTREPRISE"),
        {{QStringLiteral("ENT_RAISOC"), QStringLiteral("Menuiserie Dupont")}, {QStringLiteral("ENT_ADR1"), QStringLiteral("12 rue des Artisans")},
            {QStringLiteral("ENT_CP"), QStringLiteral("69003")}, {QStringLiteral("ENT_VILLE"), QStringLiteral("LYON")},
            {QStringLiteral("ENT_TEL"), QStringLiteral("0478000000")}, {QStringLiteral("ENT_SIRET"), QStringLiteral("73282932000074")},
            {QStringLiteral("ENT_NAF"), QStringLiteral("1623Z")}, {QStringLiteral("NUM_TVA"), QStringLiteral("FR44732829320")},
            {QStringLiteral("NUM_RCS"), QStringLiteral("Lyon B 732 829 320")}, {QStringLiteral("ENT_RCS"), QStringLiteral("T")},
            {QStringLiteral("ENT_RM"), QStringLiteral("F")}, {QStringLiteral("ASSUJETTI_TVA"), QStringLiteral("T")},
            {QStringLiteral("DATE_ASSUJETTI_TVA"), QDateTime(QDate(2020, 1, 1), QTime())}, {QStringLiteral("ACTIVITE"), 3}});
    inserer(QStringLiteral("PARAM_GENE_APPLI"), {{QStringLiteral("ID"), 1}, {QStringLiteral("NL_TX_PEN"), 11.0}});
    inserer(QStringLiteral("PARAM_EDT"),
        {{QStringLiteral("ID"), 1}, {QStringLiteral("IMP_DATEEDITION"), QStringLiteral("T")}, {QStringLiteral("IMP_ENT"), QStringLiteral("T")},
            {QStringLiteral("LOGO_ENTREPRISE"), QStringLiteral("T")}, {QStringLiteral("BLOCK_ADRESSE"), QStringLiteral("T")},
            {QStringLiteral("PRE_IMPRIME"), QStringLiteral("F")}});
}

void Edition::SetUp()
{
    Factures::SetUp();
    if (HasFatalFailure())
        return;
    // The sales fixture names its own company: the one written above is read again.
    relireParametres();
    prefixes();
    client(QStringLiteral("CL00001"), QStringLiteral("Durand SARL"),
        {{QStringLiteral("COD_CIV"), QStringLiteral("SARL")}, {QStringLiteral("CIVILITE"), 0},
            {QStringLiteral("NUM_TVA_INTRA"), QStringLiteral("FR12345678901")}});
    facture(Numero, QStringLiteral("FA"), {{2, 60, 72}});
    NombrePagesDocument = 0;
}

void Edition::TearDown()
{
    NombrePagesDocument = 0;
    ImpDuplicata = ImpRelance1 = ImpRelance2 = ImpRelance3 = false;
    Factures::TearDown();
}

void Edition::facture(const QString& Num, const QString& Type, const std::vector<TLigneStockee>& Lignes, const ParametresSql& Entete)
{
    ParametresSql entete = {{QStringLiteral("DF_DATE"), QDateTime(DateFacture, QTime())},
        {QStringLiteral("DF_DATE_ECHEANCE"), QDateTime(QDate(2024, 4, 14), QTime())}, {QStringLiteral("CLI_RAISOC"), QStringLiteral("Durand SARL")},
        {QStringLiteral("COD_CIV"), QStringLiteral("SARL")}, {QStringLiteral("CIVILITE"), 0},
        {QStringLiteral("CLI_ADR1"), QStringLiteral("1 rue du Siège")}, {QStringLiteral("CLI_CP"), QStringLiteral("69001")},
        {QStringLiteral("CLI_VILLE"), QStringLiteral("LYON")}, {QStringLiteral("CLI_PAYS"), QStringLiteral("France")},
        {QStringLiteral("DF_TYPE_PAIEMENT"), QStringLiteral("Chèque")}, {QStringLiteral("ENTITE_RAISOC"), QStringLiteral("Menuiserie Dupont")}};
    remplacer(entete, Entete);
    document(Num, Type, Lignes, entete);
}

void Edition::ouvrirPourImpression(const QString& Num, const QString& Type)
{
    ouvrirDocument(Num, Type);
    if (HasFatalFailure())
        return;
    TypeDFCourant = Type;
    md->RemplirLignesEdition();
}

void Edition::preparer(TEditionVente& E)
{
    E.QRFactDev.Preparer();
    NombrePagesDocument = E.QRFactDev.NombrePages();
    E.QRFactDev.Preparer();
}

QString Edition::pdf(TEditionVente& E, const QString& Nom)
{
    const QString dossier = home.path() + QStringLiteral("/pdf/");
    EnregistrerRapportPDF(RapportEdition(E), dossier, Nom);
    EXPECT_EQ(MotsSuperposes(dossier + Nom).toStdString(), "");
    return dossier + Nom;
}

QString Edition::imprime(const TEditionVente& E, const QString& Nom)
{
    const auto impressions = E.QRFactDev.Releve().Impressions(Nom);
    return impressions.empty() ? QString() : impressions.front().Texte;
}
