// The article list's export: the rows the list shows, one per tariff, with the prices with VAT.

#include "MArticles.h"

#include "ExportClasseur.h"
#include "JournalExport.h"
#include "OutilsDonnees.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"

#include <iterator>

using namespace donnees;

// Builds the query and the description of the sheet, then lets ExporterClasseur drive the writing
// through the Ecrire callback. Nothing is read from the on-screen dataset: the list's conditions
// are applied to a query of its own.
QString TMdArticles::ExporterListeArticles()
{
    // With a single purchase price the cost is held by the article; otherwise each tariff carries
    // its own. This is the same choice as in CoutTarif, made here in SQL.
    const bool prixUnique = ParamGeneraux && ParamGeneraux->WArtPuUnique();
    TSQuery lignes;
    DeclarerLecture(lignes, QStringLiteral("QrExportArticles"), QString());
    // Replacing %1 by itself while %2 receives the price column leaves a %1 in the text for
    // Preparer. The inner join gives an article with three tariffs three rows and one without
    // tariffs none. The left joins keep a row whose VAT type is not found, with a rate of 0.
    ConditionsListe().Preparer(lignes,
        QStringLiteral("Select A.ART_CODE, A.ART_LIBCOURT, A.TYPE_ART, A.UNITE, %2 As ACHAT, COALESCE(VA.DF_TVA_POURC, 0) As TAUX_ACHAT, "
                       "A.FOU_CODE, A.ART_REF_FOURNISSEUR, A.ART_GESTION_STOCK, A.ART_STOCK_LIMITE, T.ART_TAR_LIB, T.ART_PRIX_BRUT, "
                       "COALESCE(VV.DF_TVA_POURC, 0) As TAUX_VENTE "
                       "From ARTICLES A Join ART_TARIF T On T.ART_CODE = A.ART_CODE "
                       "Left Join TVA VA On VA.DF_TYPE_TVA = A.DF_TYPE_TVA_ACHAT Left Join TVA VV On VV.DF_TYPE_TVA = T.DF_TYPE_TVA%1 "
                       "Order By A.ART_CODE, T.ART_TAR_ID")
            .arg(QStringLiteral("%1"), prixUnique ? QStringLiteral("A.ART_PRIX_ACHAT") : QStringLiteral("T.PRIX_REVIENT")));
    lignes.Open();
    TExportClasseur export_
        = CadreExport(QStringLiteral("articles-"), QStringLiteral("articles"), QStringLiteral(" D'EXPORT DES ARTICLES / PRESTATIONS"),
            {"Référence", "Libellé", "Type article", "Unité", "Prix d'achat (HT)", "Taux de TVA", "Prix d'achat (TTC)", "Code fournisseur",
                "Réf. fournisseur", "Gestion du stock", "Stock limite", "Libellé Tarif", "Tarif (prix de vente HT)", "Taux de TVA",
                "Tarif (prix de vente TTC)"});
    export_.Lignes = lignes.RecordCount();
    // The callback holds lignes by reference, so it may only be used while this method is running.
    // Ligne serves both as record number and as sheet row, so it starts at 1 and leaves row 0 to
    // the headings.
    export_.Ecrire = [&lignes](TClasseurXlsx& Classeur, int Ligne) {
        lignes.SetRecNo(Ligne);
        const auto texte = [&](int Colonne, const QString& Valeur) { Classeur.Texte(Ligne, Colonne, Valeur); };
        const auto nombre = [&](int Colonne, double Valeur) { Classeur.Nombre(Ligne, Colonne, Chiffres(Valeur)); };
        const auto champ = [&](const char* Nom) -> TField& { return Champ(lignes, Nom); };
        const double achat = champ("ACHAT").AsFloat(), vente = champ("ART_PRIX_BRUT").AsFloat();
        const double tauxAchat = champ("TAUX_ACHAT").AsFloat(), tauxVente = champ("TAUX_VENTE").AsFloat();
        texte(0, champ("ART_CODE").AsString());
        texte(1, champ("ART_LIBCOURT").AsString());
        texte(2, champ("TYPE_ART").AsString());
        texte(3, champ("UNITE").AsString());
        nombre(4, achat);
        nombre(5, tauxAchat);
        // The rate is a percentage: 10.99 at 5.5 gives 11.594 and is written as 11.59.
        nombre(6, arrondi(achat * (1 + tauxAchat / 100), 2));
        texte(7, champ("FOU_CODE").AsString());
        texte(8, champ("ART_REF_FOURNISSEUR").AsString());
        // Any value other than oui, an empty one included, is written as "Non".
        texte(9, champ("ART_GESTION_STOCK").AsString() == oui ? QStringLiteral("Oui") : QStringLiteral("Non"));
        nombre(10, champ("ART_STOCK_LIMITE").AsFloat());
        texte(11, champ("ART_TAR_LIB").AsString());
        nombre(12, vente);
        nombre(13, tauxVente);
        nombre(14, arrondi(vente * (1 + tauxVente / 100), 2));
    };
    return ExporterClasseur(export_);
}

// Fills the texts shared by the article exports and leaves Lignes and Ecrire to the caller. The
// order of Entetes must match the column numbers used in that Ecrire, as nothing ties the two
// together.
TExportClasseur TMdArticles::CadreExport(
    const QString& NomClasseur, const QString& NomLog, const QString& Operation, std::initializer_list<const char*> Entetes)
{
    TExportClasseur cadre;
    cadre.NomClasseur = NomClasseur;
    cadre.NomLog = NomLog;
    cadre.Operation = Operation;
    cadre.LibelleCompte = QStringLiteral("Nombre d'articles/prestations exportés         : ");
    cadre.TitreLog = QStringLiteral("Résultat de l'exportation des articles/prestations");
    cadre.TitreAttente = QStringLiteral("Traitement de l'export Articles/Prestations");
    for (const char* entete : Entetes)
        cadre.Entetes << QString::fromUtf8(entete);
    return cadre;
}
