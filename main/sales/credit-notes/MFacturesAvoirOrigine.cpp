// A new credit note started from the invoice it refunds: the invoice chosen, its lines in the base
// data module's work set for the choice of what to refund, the lines and fees chosen in its working
// sets and options, the invoice's customer and discount in its header, and the credit note's
// number when it is typed by hand. Nothing is written and no number drawn: the save draws it and
// stores the credit note with the customer's credit for the invoice.

#include "MFactures.h"

#include "CopieDocument.h"
#include "RegistreFenetres.h"
#include "EcritureNumerotee.h"
#include "EvenementsCoupes.h"
#include "Globales.h"
#include "Messages.h"
#include "OutilsDonnees.h"
#include "UPaiCom1.h"

#include <initializer_list>

using namespace donnees;
using namespace factures;

namespace {

const QString avoir = QStringLiteral("AV");

// The columns of an invoice line the work set keeps under their own name, then under another.
const std::initializer_list<const char*> colonnesFacture = {"DF_NUM", "DF_LIG", "ART_CODE", "ART_LIBCOURT", "TAR_ID", "ART_QTE", "ART_PU",
    "ART_PU_HT", "DF_TYPE_TVA", "DF_TYPE_REMISE", "DF_REMISE", "DF_MNT_LIG", "DF_MNT_LIG_HT", "SERV_PERS", "CODE_NATURE", "CODE_ACTIVITE",
    "ART_LIEN_WEB", "CODE_COMPTA", "ART_DESIGNATION", "ART_DESIGNATION_TXT", "DF_NB_LIG", "CODE_EP", "MNT_EP", "COMPTE_TVA"};
const std::pair<const char*, const char*> colonnesRenommees[]
    = {{"ART_UNITE", "UNITE"}, {"SP_TYPE_FACTURATION", "SP_TYPE_FACT"}, {"TYP_ART", "TYPE_ART"}};

// The columns a refunded line takes from the work set, then those stored under another name in
// the working lines.
const std::initializer_list<const char*> colonnesAvoir = {"ID_EXERCICE", "ART_CODE", "ART_LIBCOURT", "TAR_ID", "ART_PU", "ART_PU_HT", "DF_MNT_LIG",
    "DF_MNT_LIG_HT", "DF_REMISE", "DF_TYPE_REMISE", "ART_DESIGNATION", "ART_DESIGNATION_TXT", "DF_TYPE_TVA", "ART_UNITE", "CODE_EP", "MNT_EP",
    "COMPTE_TVA", "CODE_COMPTA", "CODE_NATURE", "CODE_ACTIVITE", "SP_TYPE_FACTURATION"};
const std::pair<const char*, const char*> colonnesAvoirRenommees[] = {{"ARt_QTE", "ART_QTE"}, {"TYPE_ART", "TYP_ART"}};

// The customer and the document discount the credit note takes from its invoice.
const std::initializer_list<const char*> colonnesEntete = {"CIVILITE", "COD_CIV", "CLI_CODE", "CLI_RAISOC", "CLI_ADR1", "CLI_ADR2", "CLI_LIEU_DIT",
    "CLI_BP", "CLI_CP", "CLI_VILLE", "CLI_PAYS", "CLI_ADR_FACT", "CLI_ADR1_FACT", "CLI_ADR2_FACT", "CLI_LIEU_DIT_FACT", "CLI_BP_FACT", "CLI_CP_FACT",
    "CLI_VILLE_FACT", "CLI_PAYS_FACT", "NUM_BDC_CLIENT", "DF_TYPE_REMISE", "DF_REMISE", "MNT_REMISE", "DF_DEBOURS"};

// One invoice line in the work set, with its net amounts in the invoice's entry mode: P the unit
// price and G the gross amount of that mode. Including VAT, the net is already the amount with it.
void AjouterLigneFacture(TMdFactures& Md, TClientDataSet& Travail, const TDataSet& Ligne, bool Ttc)
{
    Travail.Append();
    Champ(Travail, "ID_EXERCICE").SetValue(Champ(Md.TblFactures, "ID_EXERCICE").Value());
    CopierChamps(Ligne, Travail, colonnesFacture);
    for (const auto& [travail, stockee] : colonnesRenommees)
        Champ(Travail, travail).SetValue(Champ(Ligne, stockee).Value());
    Champ(Travail, "FACTURER_TTC").SetAsString(Ttc ? oui : non);
    Champ(Travail, "SELECTED").SetAsString(non);

    const double prix = Champ(Ligne, Ttc ? "ART_PU" : "ART_PU_HT").AsFloat();
    const double brut = Champ(Ligne, Ttc ? "DF_MNT_LIG" : "DF_MNT_LIG_HT").AsFloat();
    const double quantite = Champ(Ligne, "ART_QTE").AsFloat();
    const double valeur = Champ(Ligne, "DF_REMISE").AsFloat();
    const QString type = Champ(Ligne, "DF_TYPE_REMISE").AsString();
    double net = quantite * prix;
    if (type == QLatin1String("P"))
        net = (100 - valeur) / 100 * prix * quantite;
    else if (type == QLatin1String("M"))
        net = prix * quantite - valeur;
    const double remise = type == QLatin1String("P") || type == QLatin1String("M") ? brut - net : 0;
    Champ(Travail, "DF_MNT_HT_REMISE").SetAsFloat(net);
    Champ(Travail, "DF_MNT_REMISE").SetAsFloat(remise);
    Champ(Travail, "DF_MNT_LIG_TTC").SetAsFloat(brut - remise);
    Rouvrir(Md.QrRechTauxTVA, {{"DF_TYPE_TVA", Champ(Ligne, "DF_TYPE_TVA").AsString()}});
    const double taux = Champ(Md.QrRechTauxTVA, "DF_TVA_POURC").AsFloat();
    Champ(Travail, "DF_TAUX_TVA").SetAsFloat(taux);
    Champ(Travail, "MNT_TTC_TVA")
        .SetAsFloat(Ttc ? arrondi(brut - remise, 2) : arrondi((taux / 100 + 1) * (Champ(Ligne, "DF_MNT_LIG_HT").AsFloat() - remise), 2));
    Travail.Post();
}

// The lines of the invoice in the work set, in their order.
void ChargerLignesFacture(TMdFactures& Md, const QString& Facture, int Exercice)
{
    TClientDataSet& travail = MdBaseFactDev->CdsLigFact;
    if (travail.Active())
        travail.EmptyDataSet();
    else
        travail.CreateDataSet();
    Rouvrir(Md.QrLigFactOrigine, {{"ID_EXERCICE", Exercice}, {"DF_NUM", Facture}, {"DF_TYPE", QStringLiteral("FA")}});
    const bool ttc = Champ(Md.QrFactOrigine, "FACTURER_TTC").AsString() == oui;
    // Its prices are the invoice's as stored, not worked out again from one another.
    const TEvenementCoupe regle(travail.BeforePost);
    for (Md.QrLigFactOrigine.First(); !Md.QrLigFactOrigine.Eof(); Md.QrLigFactOrigine.Next())
        AjouterLigneFacture(Md, travail, Md.QrLigFactOrigine, ttc);
    travail.First();
}

// Every line ticked in the work set, in its order, becomes a working line of the credit note,
// numbered on from the ones there are.
void CopierLignesChoisies(TMdFactures& Md, const QString& Numero)
{
    const TClientDataSet& travail = MdBaseFactDev->CdsLigFact;
    TClientDataSet& lignes = Md.CdsLigFactAff;
    if (!lignes.Active())
        lignes.CreateDataSet();
    Renumeroter(lignes, Numero);
    const TReglesLignesCoupees regles(lignes);
    int rang = lignes.RecordCount();
    for (int r = 0; r < travail.RecordCount(); ++r)
        travail.WithRecord(r, [&] {
            if (Champ(travail, "SELECTED").AsString() != oui)
                return;
            ++rang;
            lignes.Append();
            CopierChamps(travail, lignes, colonnesAvoir);
            for (const auto& [ligne, source] : colonnesAvoirRenommees)
                Champ(lignes, ligne).SetValue(Champ(travail, source).Value());
            Champ(lignes, "DF_NUM").SetAsString(Numero);
            Champ(lignes, "DF_TYPE").SetAsString(avoir);
            Champ(lignes, "DF_LIG").SetAsInteger(rang);
            Champ(lignes, "DF_NB_LIG").SetAsInteger(rang);
            Champ(lignes, "MNT_A_ZERO").SetAsString(Champ(travail, "ART_PU").AsFloat() != 0 ? non : oui);
            Champ(lignes, "SERV_PERS").SetAsString(non);
            DonneesArticle(Md, lignes);
            lignes.Post();
        });
    lignes.First();
}

// The options of the credit note: the fees chosen for refund, no cash discount.
void OptionsAvoir(TMdFactures& Md, const QString& Numero, double Port, double Dossier)
{
    TSQuery& options = EditerOptions(Md, Numero, avoir);
    Champ(options, "DF_FRAIS_PORT").SetAsFloat(Port);
    Champ(options, "DF_FRAIS_DOSSIER").SetAsFloat(Dossier);
    options.Post();
}

void EnteteAvoir(TMdFactures& Md, const QString& Numero, const QString& Facture)
{
    TSQuery& entete = Md.TblFactures;
    MettreEnEdition(entete);
    Champ(entete, "DF_NUM").SetAsString(Numero);
    Champ(entete, "DF_REF").SetAsString(S("Avoir sur la facture N° ") + Facture);
    {
        // The invoice's discount as it stands, its amount included.
        const TValidateursCoupes remise(entete, {"DF_TYPE_REMISE", "DF_REMISE"});
        CopierChamps(Md.QrFactOrigine, entete, colonnesEntete);
    }
    Champ(entete, "DF_REGLEE").SetAsString(non);
    Champ(entete, "DF_DATE_REGLEE").Clear();
    Champ(entete, "DF_TYPE_PAIEMENT").SetAsString({});
    Champ(entete, "ID_EXERCICE").SetAsInteger(IdExerciceCourant);
    Champ(entete, "DF_ANNULEE").SetAsString(non);
    Champ(entete, "DF_VALIDE").SetAsString(non);
    Champ(entete, "DF_DATE_VALID").Clear();
    Champ(entete, "DF_FA_AV_ASS").SetAsString(Facture);
}

} // namespace

void TMdFactures::DemarrerAvoir()
{
    NumFactureOrigine.clear();
    ExerciceFactureOrigine = 0;
    QString facture;
    int exercice = 0;
    bool sansReglement = false;
    if (!Fenetres::SelectFactureAvoir(facture, exercice, sansReglement) || facture.isEmpty()) {
        MessageDlgInfo(S("Vous devrez sélectionner la facture de référence avant de valider l'avoir"));
        return;
    }

    Rouvrir(QrFactOrigine, {{"DF_NUM", facture}, {"DF_TYPE", QStringLiteral("FA")}});
    ChargerLignesFacture(*this, facture, exercice);
    const TDataSet& origine = QrFactOrigine;
    const QString typeRemise = Champ(origine, "DF_TYPE_REMISE").AsString();
    const double remise = Champ(origine, typeRemise != QLatin1String("A") && typeRemise != QLatin1String("M") ? "DF_REMISE" : "MNT_REMISE").AsFloat();
    double port = Champ(origine, "DF_FRAIS_PORT").AsFloat();
    double dossier = Champ(origine, "DF_FRAIS_DOSSIER").AsFloat();

    // No number typed, no credit note: the invoice is not taken either. An automatic one is
    // drawn by the save.
    const QString numero = NumeroAvantEcriture(avoir);
    if (numero.isEmpty())
        Abort();
    NumFactureOrigine = facture;
    ExerciceFactureOrigine = exercice;

    bool avecPort = false, avecDossier = false;
    // Cancelled, the credit note keeps its number, header and options, without lines or fees.
    if (Fenetres::SelectLignesAvoir(typeRemise, remise, avecPort, avecDossier, port, dossier))
        CopierLignesChoisies(*this, numero);
    MemoriserLigneCourante();
    OptionsAvoir(*this, numero, avecPort ? port : 0, avecDossier ? dossier : 0);
    EnteteAvoir(*this, numero, facture);
}
