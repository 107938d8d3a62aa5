// The import of a quote (or, into an invoice, of an order) into the document being created: the
// source's lines with their interventions and its options go into the working sets, its header is
// taken over and the link of the two documents waits in its cache, and the document's number when
// it is typed by hand. Nothing is written and no number drawn here: the save draws it, writes the
// document with the link and marks the quote in the same transaction, and a cancel of the screen
// drops them all.

#include "MFactures.h"

#include "CopieDocument.h"
#include "Designation.h"
#include "RegistreFenetres.h"
#include "EcritureNumerotee.h"
#include "EvenementsCoupes.h"
#include "Globales.h"
#include "Messages.h"
#include "OutilsDonnees.h"
#include "UClasses.h"
#include "UClassesParam.h"

#include <initializer_list>

using namespace donnees;
using namespace factures;

namespace {

// The columns of a line the copy takes over unchanged, then those it stores under another name
// in the working set; its position, number, kind and fiscal year are the new document's.
const std::initializer_list<const char*> colonnesLigne = {"ART_CODE", "ART_DESIGNATION", "ART_LIBCOURT", "ART_LIEN_WEB", "TYPE_ART", "TAR_ID",
    "ART_PU", "ART_PU_HT", "DF_MNT_LIG", "DF_MNT_LIG_HT", "DF_TYPE_REMISE", "DF_REMISE", "DF_TYPE_TVA", "CODE_COMPTA", "COMPTE_TVA", "CODE_EP",
    "MNT_EP", "MNT_A_ZERO", "SERV_PERS", "CODE_NATURE", "CODE_ACTIVITE"};
const std::pair<const char*, const char*> colonnesRenommees[]
    = {{"ARt_QTE", "ART_QTE"}, {"ART_UNITE", "UNITE"}, {"SP_TYPE_FACTURATION", "SP_TYPE_FACT"}, {"DF_SAUT_LIG", "DF_SAUT_LG"}};

// The options the copy takes from the source's row.
const std::initializer_list<const char*> colonnesOptions = {"DF_FRAIS_PORT", "DF_FRAIS_DOSSIER", "DF_TYPE_TVA_PORT", "DF_TYPE_TVA_DOSSIER",
    "COMPTE_TVA_FDP", "COMPTE_TVA_FDD", "COMPTE_COMPTA_FDP", "COMPTE_COMPTA_FDD", "DF_FRAIS_PORT_TTC", "DF_FRAIS_DOSSIER_TTC"};

// The header the copy takes over, in its order, for both targets; an order also takes the
// customer's order number and billing address, an invoice the payment term.
const std::initializer_list<const char*> colonnesEntete
    = {"DF_REF", "COD_CIV", "CLI_CODE", "CLI_RAISOC", "CLI_ADR1", "CLI_ADR2", "CLI_LIEU_DIT", "CLI_BP", "CLI_CP", "CLI_VILLE", "CLI_PAYS"};
const std::initializer_list<const char*> colonnesCommande = {"NUM_BDC_CLIENT", "CLI_ADR_FACT", "CLI_ADR1_FACT", "CLI_ADR2_FACT", "CLI_LIEU_DIT_FACT",
    "CLI_BP_FACT", "CLI_CP_FACT", "CLI_VILLE_FACT", "CLI_PAYS_FACT"};

// The source's lines after the working lines there are, numbered on from them, each with its
// interventions: what the copy of the database would store under the new number, as the loading
// of a document reads it.
void CopierLignes(TMdFactures& Md, const QString& Source, const QString& TypeSource, const QString& Numero, const QString& Type)
{
    TClientDataSet& lignes = Md.CdsLigFactAff;
    TClientDataSet& interventions = Md.CdsInterventions;
    const TReglesLignesCoupees regles(lignes);
    const TEvenementCoupe nouvelleIntervention(interventions.OnNewRecord);
    const TValidateursCoupes dates(interventions, {"DATE_PRESTA", "DATE_PRESTA_DEBUT"});
    TSQuery& stockees = Md.QrLigDevis;
    Rouvrir(stockees, {{"DF_NUM", Source}, {"DF_TYPE", TypeSource}});
    // The lines typed before the import take the document's number with the copies.
    for (TClientDataSet* travail : {&lignes, &interventions}) {
        if (!travail->Active())
            travail->CreateDataSet();
        Renumeroter(*travail, Numero);
    }
    int rang = lignes.RecordCount();
    for (stockees.First(); !stockees.Eof(); stockees.Next()) {
        ++rang;
        lignes.Append();
        Champ(lignes, "ID_EXERCICE").SetValue(Champ(Md.TblFactures, "ID_EXERCICE").Value());
        Champ(lignes, "DF_NUM").SetAsString(Numero);
        Champ(lignes, "DF_TYPE").SetAsString(Type);
        Champ(lignes, "DF_LIG").SetAsInteger(rang);
        Champ(lignes, "DF_NB_LIG").SetAsInteger(rang);
        CopierChamps(stockees, lignes, colonnesLigne);
        for (const auto& [travail, stockee] : colonnesRenommees)
            Champ(lignes, travail).SetValue(Champ(stockees, stockee).Value());
        Champ(lignes, "ART_DESIGNATION_TXT").SetAsString(TexteDesignation(Champ(stockees, "ART_DESIGNATION").AsString()));
        DonneesArticle(Md, lignes);
        lignes.Post();

        Rouvrir(Md.TblInterventionOrigine, {{"DF_NUM", Source}, {"DF_TYPE", TypeSource}, {"DF_LIG", Champ(stockees, "DF_LIG").Value()}});
        TSQuery& origine = Md.TblInterventionOrigine;
        for (origine.First(); !origine.Eof(); origine.Next()) {
            interventions.Append();
            Champ(interventions, "DF_NUM").SetAsString(Numero);
            Champ(interventions, "DF_TYPE").SetAsString(Type);
            Champ(interventions, "DF_LIG").SetAsInteger(rang);
            Champ(interventions, "FACTURATION_MENS").SetValue(Champ(origine, "SP_FACTURATION_MENS").Value());
            CopierChamps(origine, interventions, {"ART_CODE", "INT_CODE", "DATE_PRESTA", "UNIT_J_H", "INT_DUREE", "DATE_PRESTA_DEBUT"});
            interventions.Post();
        }
    }
    lignes.First();
}

// The options row of the document, as the copy leaves it: the source's, or no fees without one;
// never a cash discount, and the discount on the fees as the settings say.
void CopierOptions(TMdFactures& Md, const QString& Source, const QString& TypeSource, const QString& Numero, const QString& Type)
{
    TSQuery& options = EditerOptions(Md, Numero, Type);
    Rouvrir(Md.QrSelectDevisOpt, {{"DF_NUM", Source}, {"DF_TYPE", TypeSource}});
    if (Md.QrSelectDevisOpt.IsEmpty())
        for (const char* frais : {"DF_FRAIS_PORT", "DF_FRAIS_DOSSIER", "DF_FRAIS_PORT_TTC", "DF_FRAIS_DOSSIER_TTC"})
            Champ(options, frais).SetAsFloat(0);
    else
        CopierChamps(Md.QrSelectDevisOpt, options, colonnesOptions);
    options.Post();
}

// The link of the source to the new document, with the next identifier; a link of an earlier
// import not saved yet stays with it.
// TypeSource, when given, is the kind the link stores.
int CreerLien(TSQuery& Lien, const char* Colonne, int Id, const QString& Source, const QString& Numero, const QString& TypeSource = QString())
{
    if (!Lien.Active() || !Lien.UpdatesPending())
        Rouvrir(Lien, {{Colonne, Numero}});
    Lien.Append();
    Champ(Lien, "ID").SetAsInteger(Id);
    Champ(Lien, "NUM_DEVIS").SetAsString(Source);
    if (!TypeSource.isEmpty())
        Champ(Lien, "TYPE_DEVIS").SetAsString(TypeSource);
    Champ(Lien, Colonne).SetAsString(Numero);
    Lien.Post();
    return Id;
}

void CopierEntete(TMdFactures& Md, const QDate& Date, bool Facture)
{
    TSQuery& entete = Md.TblFactures;
    const TDataSet& source = Md.QrSelectDevis;
    Champ(entete, "DF_TYPE").SetAsString(TypeDFCourant);
    Champ(entete, "DF_REF").SetValue(Champ(source, "DF_REF").Value());
    Champ(entete, "DF_DATE").SetAsDateTime(QDateTime(Date, QTime()));
    CopierChamps(source, entete, colonnesEntete);
    if (!Facture)
        CopierChamps(source, entete, colonnesCommande);
    CopierChamps(source, entete, {"TVA_NON_APPLIC", "DF_TYPE_REMISE", "DF_REMISE"});
    if (ParamGeneraux->WDevToFactCom())
        Champ(entete, "DF_TEXTE_LIBRE").SetValue(Champ(source, "DF_TEXTE_LIBRE").Value());
    Champ(entete, "DF_DEBOURS").SetAsString(non);
    CopierChamps(source, entete, {"INT_CODE", "DF_COM"});
    Champ(entete, "DF_REGLEE").SetAsString(non);
    Champ(entete, "DF_VALIDE").SetAsString(non);
    Champ(entete, "DF_DATE_VALID").Clear();
    Champ(entete, "DF_ANNULEE").SetAsString(non);
    Champ(entete, "DF_FA_AV_ASS").SetAsString({});
    // The payment term gives an invoice its due date, from the date just set.
    if (Facture)
        Champ(entete, "DF_TYPE_PAIEMENT").SetValue(Champ(source, "DF_TYPE_PAIEMENT").Value());
    CopierChamps(source, entete, {"DF_ACOMPTE", "CIVILITE"});
    Champ(entete, "DF_DEV_FACT").SetAsString(oui);
}

} // namespace

QString TMdFactures::TypeSourceImportee(int Lien) const
{
    const auto type = typesSourcesImportees_.find(Lien);
    return type == typesSourcesImportees_.end() ? QString() : type->second;
}

void TMdFactures::ImporterDevis(bool AvecBdC)
{
    const bool facture = TypeDFCourant == QLatin1String("FA");
    const QString cible = facture ? QStringLiteral("FA") : QStringLiteral("BC");
    // Only whether there is one matters.
    QrRechDevis.Close();
    QrRechDevis.SetSQL(AvecBdC ? QStringLiteral("Select First 1 DF_NUM From FACTDEV Where DF_TYPE in ('DV','BC')")
                               : QStringLiteral("Select First 1 DF_NUM From FACTDEV Where DF_TYPE = 'DV'"));
    QrRechDevis.Open();
    if (QrRechDevis.IsEmpty()) {
        MessageDlgErreur(AvecBdC ? S("Aucun devis ou bon de commande existant") : S("Aucun devis existant"));
        return;
    }

    QString source, typeSource;
    if (!Fenetres::SelectDevis(source, typeSource, AvecBdC))
        return;
    Journal(QStringLiteral("Selection Rarod"));
    // The row picked, by its number and its kind: a quote and an order may share a number.
    Rouvrir(QrSelectDevis, {{"DF_NUM", source}, {"DF_TYPE", typeSource}});
    if (QrSelectDevis.IsEmpty()) {
        Journal(S("Aucun devis sélectionné"));
        MessageDlgErreur(S("Aucun devis sélectionné"));
        if (VueSaisie && ParamGeneraux->WSaisieReference())
            VueSaisie->Focaliser(QStringLiteral("EdReference"));
        return;
    }

    if (facture)
        Journal(QStringLiteral("Début transformation Rarod en Facture"));
    TSQuery& entete = TblFactures;
    QDate date = Champ(entete, "DF_DATE").AsDateTime().date();
    if (!Fenetres::SelectDateFact(date, cible))
        return;
    QString numero = Champ(entete, "DF_NUM").AsString();
    if (numero == NumTemporaire) {
        // No number typed, no import; an automatic one is drawn by the save.
        numero = NumeroAvantEcriture(cible);
        if (numero.isEmpty())
            Abort();
    }

    MettreEnEdition(entete);
    Champ(entete, "DF_NUM").SetAsString(numero);
    if (facture)
        Journal(QStringLiteral("N° de Facture : ") + numero);

    TAttente attente(S("Récupération des données du devis"));
    attente.Avancer(10, 100);
    CopierLignes(*this, source, typeSource, numero, cible);
    MemoriserLigneCourante();
    attente.Avancer(50, 100);
    const int lien = facture ? CreerLien(QrLienDevFact, "NUM_FACT", MdBaseFactDev->IdLienDevFact(), source, numero, typeSource)
                             : CreerLien(QrLienDevBdC, "NUM_BDC", MdBaseFactDev->IdLienDevBdC(), source, numero);
    typesSourcesImportees_[lien] = typeSource;
    attente.Avancer(60, 100);
    if (facture)
        Journal(QStringLiteral("Création de la facture"));
    CopierEntete(*this, date, facture);
    attente.Avancer(70, 100);
    CopierOptions(*this, source, typeSource, numero, cible);
    // The discount's amount once the fees it may cover are there.
    CalculRemiseDocument();
    attente.Avancer(100, 100);

    if (VueSaisie) {
        VueSaisie->AfficherTotaux();
        VueSaisie->MajBoutonsNavigation();
        if (ParamGeneraux->WSaisieReference())
            VueSaisie->Focaliser(QStringLiteral("EdReference"));
    }
    MessageDlgInfo(
        facture ? S("Transformation du devis ou du bon de commande en facture terminée") : S("Transformation du devis en bon de commande terminée"));
}
