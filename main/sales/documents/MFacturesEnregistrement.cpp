// The save of the entry screen and the finalising built on it. Every check comes first and a
// refusal ends in a silent abort; the number, the stored lines and interventions, the credit
// balance of a credit note and a new customer are only cached, so that the header's post writes
// them all in one transaction with the mark of the quotes the document was made from, or none;
// a save that does not get that far gives its new number back. An invoice stored with a deposit
// to ask then gets its deposit invoice, made or attached.

#include "MFactures.h"

#include "AcomptesFacture.h"
#include "CalculsDocument.h"
#include "ChronologieFactures.h"
#include "ClientOutils.h"
#include "CopieDocument.h"
#include "RegistreFenetres.h"
#include "EcritureNumerotee.h"
#include "EvenementsCoupes.h"
#include "Globales.h"
#include "Horloge.h"
#include "Messages.h"
#include "OutilsDonnees.h"
#include "SaisiesAcompte.h"
#include "TransactionGuard.h"
#include "UClasses.h"
#include "UClassesParam.h"
#include "UClassesRegles.h"
#include "UStdCom1.h"

#include <QScopeGuard>

#include <cmath>
#include <map>
#include <optional>
#include <vector>

using namespace donnees;
using namespace factures;

namespace {

// A refusal of the save: its message when it has one, then the silent abort; nothing is written.
[[noreturn]] void Refuser(const QString& Message)
{
    if (!Message.isEmpty())
        MessageDlgErreur(Message);
    Abort();
}

long long Cents(double Montant)
{
    return std::llround(Montant * 100);
}

// The text of a kind, or nothing for a kind the table does not name.
QString ParGenre(const std::map<QString, const char*>& Textes, const QString& Type)
{
    const auto texte = Textes.find(Type);
    return texte == Textes.end() ? QString() : S(texte->second);
}

// The stored column of a line and the working field it is copied from.
const std::pair<const char*, const char*> colonnesLigne[] = {{"ART_CODE", "ART_CODE"}, {"ART_LIBCOURT", "ART_LIBCOURT"}, {"TAR_ID", "TAR_ID"},
    {"ART_QTE", "ARt_QTE"}, {"ART_PU", "ART_PU"}, {"DF_MNT_LIG", "DF_MNT_LIG"}, {"DF_REMISE", "DF_REMISE"}, {"DF_TYPE_REMISE", "DF_TYPE_REMISE"},
    {"ART_DESIGNATION", "ART_DESIGNATION"}, {"ART_DESIGNATION_TXT", "ART_DESIGNATION_TXT"}, {"DF_NB_LIG", "DF_NB_LIG"}, {"TYPE_ART", "TYPE_ART"},
    {"UNITE", "ART_UNITE"}, {"CODE_EP", "CODE_EP"}, {"MNT_EP", "MNT_EP"}, {"SERV_PERS", "SERV_PERS"}, {"CODE_NATURE", "CODE_NATURE"},
    {"CODE_ACTIVITE", "CODE_ACTIVITE"}, {"SP_TYPE_FACT", "SP_TYPE_FACTURATION"}, {"MNT_A_ZERO", "MNT_A_ZERO"}, {"ART_LIEN_WEB", "ART_LIEN_WEB"},
    {"CODE_COMPTA", "CODE_COMPTA"}, {"COMPTE_TVA", "COMPTE_TVA"}};

// The first refusal an intervention of a personal-services line meets, empty when it has none.
QString RefusIntervention(const TDataSet& Intervention, const QString& Facturation, double Quantite)
{
    const TField& debut = Champ(Intervention, "DATE_PRESTA_DEBUT");
    const TField& fin = Champ(Intervention, "DATE_PRESTA");
    if (Champ(Intervention, "INT_CODE").AsString().trimmed().isEmpty())
        return S("La sélection d'un intervenant est obligatoire, veuillez vérifier votre saisie");
    if (Facturation == QLatin1String("D") && fin.IsNull())
        return S("La date de prestation est obligatoire, veuillez vérifier votre saisie");
    if (Facturation == QLatin1String("M")) {
        if (debut.IsNull())
            return S("La date de début de période est obligatoire, veuillez vérifier votre saisie");
        if (fin.IsNull())
            return S("La date de fin de période est obligatoire, veuillez vérifier votre saisie");
        if (fin.AsDateTime().date() < debut.AsDateTime().date())
            return S("La date de début de prestation ne peut être supérieure à la date de fin de prestation");
        if (fin.AsDateTime().date() == debut.AsDateTime().date())
            return S("La date de début de prestation ne peut être égale à la date de fin de prestation");
    }
    if (Quantite > 0 && Champ(Intervention, "INT_DUREE").AsFloat() == 0)
        return S("La durée de l'intervention est obligatoire, veuillez vérifier votre saisie");
    return {};
}

// An address of a new customer: unknown when its three lines are blank, forced when its postcode
// and town are not a pair of the postcode table, whose place it takes otherwise.
struct TAdresse {
    const char *Adr1, *Adr2, *LieuDit, *BP, *CP, *Ville, *Pays;
};
const TAdresse AdresseSiege = {"CLI_ADR1", "CLI_ADR2", "CLI_LIEU_DIT", "CLI_BP", "CLI_CP", "CLI_VILLE", "CLI_PAYS"};
const TAdresse AdresseFacturation
    = {"CLI_ADR1_FACT", "CLI_ADR2_FACT", "CLI_LIEU_DIT_FACT", "CLI_BP_FACT", "CLI_CP_FACT", "CLI_VILLE_FACT", "CLI_PAYS_FACT"};

bool AdresseInconnue(const TDataSet& Entete, const TAdresse& Adresse)
{
    return Champ(Entete, Adresse.Adr1).AsString().trimmed().isEmpty() && Champ(Entete, Adresse.Adr2).AsString().trimmed().isEmpty()
        && Champ(Entete, Adresse.LieuDit).AsString().trimmed().isEmpty();
}

// Copies an address of the header into a row of the same columns or of the billing ones.
void CopierAdresse(const TDataSet& Entete, const TAdresse& Source, TDataSet& Cible, const TAdresse& Colonnes)
{
    const std::pair<const char*, const char*> paires[]
        = {{Colonnes.Adr1, Source.Adr1}, {Colonnes.Adr2, Source.Adr2}, {Colonnes.LieuDit, Source.LieuDit}, {Colonnes.BP, Source.BP},
            {Colonnes.CP, Source.CP}, {Colonnes.Ville, Source.Ville}, {Colonnes.Pays, Source.Pays}};
    for (const auto& [cible, source] : paires)
        Champ(Cible, cible).SetValue(Champ(Entete, source).Value());
}

void EcrireInterventions(TMdFactures& md)
{
    const TClientDataSet& ligne = md.CdsLigFactAff;
    const TClientDataSet& intervention = md.CdsInterventions;
    const QString facturation = Champ(ligne, "SP_TYPE_FACTURATION").AsString();
    const bool mensuelle = facturation == QLatin1String("M");
    const double quantite = Champ(ligne, "ARt_QTE").AsFloat();
    bool trouvee = false;
    for (int rang = 0; rang < intervention.RecordCount(); ++rang)
        intervention.WithRecord(rang, [&] {
            for (const char* cle : {"DF_NUM", "DF_TYPE", "ART_CODE"})
                if (Champ(intervention, cle).AsString() != Champ(ligne, cle).AsString())
                    return;
            if (Champ(intervention, "DF_LIG").AsInteger() != Champ(ligne, "DF_LIG").AsInteger())
                return;
            trouvee = true;
            const QString refus = RefusIntervention(intervention, facturation, quantite);
            if (!refus.isEmpty())
                Refuser(refus);
            md.TblIntervention.Append();
            for (const char* colonne : {"ART_CODE", "DF_NUM", "DF_TYPE", "DF_LIG"})
                Champ(md.TblIntervention, colonne).SetValue(Champ(md.TblLigDF, colonne).Value());
            for (const char* colonne : {"INT_CODE", "UNIT_J_H", "DATE_PRESTA"})
                Champ(md.TblIntervention, colonne).SetValue(Champ(intervention, colonne).Value());
            Champ(md.TblIntervention, "DATE_PRESTA_DEBUT").SetValue(Champ(intervention, mensuelle ? "DATE_PRESTA_DEBUT" : "DATE_PRESTA").Value());
            Champ(md.TblIntervention, "SP_FACTURATION_MENS").SetAsString(mensuelle ? oui : non);
            Champ(md.TblIntervention, "INT_DUREE").SetAsFloat(mensuelle ? quantite : Champ(intervention, "INT_DUREE").AsFloat());
            md.TblIntervention.Post();
        });
    if (!trouvee)
        Refuser(S("Vous devez saisir un intervenant pour la prestation avec le code article : ") + Champ(ligne, "ART_CODE").AsString());
}

void EcrireLignes(TMdFactures& md)
{
    const TDataSet& entete = md.TblFactures;
    if (!md.TblLigDF.Active())
        Rouvrir(md.TblLigDF,
            {{"ID_EXERCICE", Champ(entete, "ID_EXERCICE").Value()}, {"DF_NUM", Champ(entete, "DF_NUM").Value()},
                {"DF_TYPE", Champ(entete, "DF_TYPE").Value()}});
    while (!md.TblLigDF.IsEmpty()) {
        md.TblLigDF.First();
        md.TblLigDF.Delete();
    }
    Rouvrir(md.TblIntervention, {{"DF_NUM", Champ(entete, "DF_NUM").Value()}, {"DF_TYPE", Champ(entete, "DF_TYPE").Value()}});
    while (!md.TblIntervention.IsEmpty()) {
        md.TblIntervention.First();
        md.TblIntervention.Delete();
    }

    // The working sets are read where they stand: their current records stay current, whatever
    // refuses.
    Journal(QStringLiteral("Enregistrement - Insertion des lignes de factures"));
    const bool debours = Champ(entete, "DF_DEBOURS").AsString() == oui;
    const TClientDataSet& ligne = md.CdsLigFactAff;
    // A refused line leaves no stored line or intervention half entered for the next save.
    const auto abandon = qScopeGuard([&md] {
        for (TSQuery* stockee : {&md.TblIntervention, &md.TblLigDF})
            if (stockee->State() == dsInsert)
                stockee->Cancel();
    });
    for (int rang = 0; rang < ligne.RecordCount(); ++rang)
        ligne.WithRecord(rang, [&] {
            md.TblLigDF.Append();
            for (const char* cle : {"ID_EXERCICE", "DF_NUM", "DF_TYPE"})
                Champ(md.TblLigDF, cle).SetValue(Champ(entete, cle).Value());
            Champ(md.TblLigDF, "DF_LIG").SetValue(Champ(ligne, "DF_NB_LIG").Value());
            for (const auto& [colonne, source] : colonnesLigne)
                Champ(md.TblLigDF, colonne).SetValue(Champ(ligne, source).Value());
            Champ(md.TblLigDF, "ART_PU_HT").SetValue(Champ(ligne, debours ? "ART_PU" : "ART_PU_HT").Value());
            Champ(md.TblLigDF, "DF_MNT_LIG_HT").SetValue(Champ(ligne, debours ? "DF_MNT_LIG" : "DF_MNT_LIG_HT").Value());
            Champ(md.TblLigDF, "DF_TYPE_TVA").SetValue(debours ? QVariant(QStringLiteral("00")) : Champ(ligne, "DF_TYPE_TVA").Value());
            Champ(md.TblLigDF, "DF_SAUT_LG").SetAsString(non);
            if (Champ(md.TblLigDF, "SERV_PERS").AsString() == oui)
                EcrireInterventions(md);
            md.TblLigDF.Post();
        });
    Journal(QStringLiteral("Enregistrement - Fin Insertion des lignes de factures"));
}

// The customer whose credit a credit note holds, once its refunded fees were checked against its
// invoice's.
QString ControlerAvoirClient(TMdFactures& md)
{
    Journal(QStringLiteral("Enregistrement d'un avoir "));
    const TDataSet& entete = md.TblFactures;
    const QString numero = Champ(entete, "DF_NUM").AsString();
    QString client = Champ(entete, "CLI_CODE").AsString();
    if (!md.ModeCreation) {
        Journal(S("Enregistrement d'un avoir - Recherche du N° de facture associé à l'avoir "));
        Rouvrir(md.QrRechFactAss, {{"DF_NUM", numero}});
        md.NumFactureOrigine = Champ(md.QrRechFactAss, "DF_FA_AV_ASS").AsString();
        client = Champ(md.QrRechFactAss, "CLI_CODE").AsString();
        Journal(QStringLiteral("Enregistrement d'un avoir - Facture : ") + md.NumFactureOrigine + QLatin1Char(' ') + client);
    }

    double port = 0, dossier = 0;
    MdBaseFactDev->RechFraisPortDossier(md.NumFactureOrigine, port, dossier);
    const TFraisDocument frais = LireFrais(md.TblFactOpt);
    if (Cents(frais.FraisPort) > Cents(port)) {
        Journal(QStringLiteral("Enregistrement d'un avoir - Erreur sur les frais de port"));
        Refuser(S("Le montant des frais de port à rembourser ne peut être supérieur au montant des frais de port de la facture d'origine, "
                  "veuillez vérifier votre saisie"));
    }
    if (Cents(frais.FraisDossier) > Cents(dossier)) {
        Journal(QStringLiteral("Enregistrement d'un avoir - Erreur sur les frais de dossier"));
        Refuser(S("Le montant des frais de dossier à rembourser ne peut être supérieur au montant des frais de port de la facture d'origine, "
                  "veuillez vérifier votre saisie"));
    }
    return client;
}

void EnregistrerAvoirClient(TMdFactures& md, const QString& client, double TotalTVA, double TotalTTC)
{
    const QString numero = Champ(md.TblFactures, "DF_NUM").AsString();
    const double avoir = TotalTTC - TotalTVA;
    Journal(QStringLiteral("Enregistrement d'un avoir - Rechercher si l'avoir existe "));
    Rouvrir(md.QrCliAvoir_3, {{"CLI_CODE", client}});
    const bool trouve = md.QrCliAvoir_3.Locate({QStringLiteral("DF_NUM"), QStringLiteral("DF_AVOIR")}, {md.NumFactureOrigine, numero});
    if (trouve) {
        Journal(QStringLiteral("Enregistrement d'un avoir - Mise à jour de l'avoir (1) avec : %1").arg(avoir));
        md.QrCliAvoir_3.Edit();
    } else if (md.ModeCreation) {
        Journal(S("Enregistrement d'un avoir - Création de l'avoir avec : %1 %2 %3 %4").arg(client, md.NumFactureOrigine, numero).arg(avoir));
        md.QrCliAvoir_3.Append();
        Champ(md.QrCliAvoir_3, "CLI_CODE").SetAsString(client);
        Champ(md.QrCliAvoir_3, "DF_NUM").SetAsString(md.NumFactureOrigine);
        Champ(md.QrCliAvoir_3, "DF_AVOIR").SetAsString(numero);
        Champ(md.QrCliAvoir_3, "MNT_REMBOURSE").SetAsFloat(0);
        Champ(md.QrCliAvoir_3, "MNT_REMBOURSE_TVA").SetAsFloat(0);
        Champ(md.QrCliAvoir_3, "DF_RBT").SetAsString(non);
    } else {
        return;
    }
    Champ(md.QrCliAvoir_3, "MNT_AVOIR").SetAsFloat(avoir);
    Champ(md.QrCliAvoir_3, "MNT_AVOIR_TVA").SetAsFloat(TotalTVA);
    md.QrCliAvoir_3.Post();
}

// The code of the document's new customer, typed by the user or computed, asked before anything
// is locked for the write.
QString CodeNouveauClient()
{
    QString code;
    if (ParamGeneraux->WSaiManCLICode()) {
        Fenetres::SaisieCodeClient(ParamGeneraux->WPrefCLI() ? ParamGeneraux->WPrefCLIVal() : QString(), ParamGeneraux->WPrefCLINb(), code);
        // No code typed, no customer and no document.
        if (code.trimmed().isEmpty())
            Abort();
    } else {
        MdBaseFactDev->NouveauCodeClient(code);
    }
    return code;
}

void CreerClientDocument(TMdFactures& md, const QString& code)
{
    Journal(QStringLiteral("Enregistrement - Insertion d'un nouveau client"));
    TDataSet& entete = md.TblFactures;
    Champ(entete, "CLI_CODE").SetAsString(code);
    for (TSQuery* table : {&md.QrClient, &md.QrCliTel, &md.QrCliAdrSiege, &md.QrCliAdr, &md.QrCliAdrFact, &md.TblContactCli}) {
        Rouvrir(*table, {{"CLI_CODE", code}});
        if (table != &md.TblContactCli) {
            table->Append();
            Champ(*table, "CLI_CODE").SetAsString(code);
        }
    }

    for (const char* colonne : {"CLI_RAISOC", "COD_CIV", "CIVILITE", "CLI_ADR_FACT"})
        Champ(md.QrClient, colonne).SetValue(Champ(entete, colonne).Value());
    for (const char* vide : {"CLI_ACTIVITE", "CLI_SITE_WEB", "DF_TYPE_PAIEMENT", "CODE_PROSPECT"})
        Champ(md.QrClient, vide).SetAsString({});
    Champ(md.QrClient, "CLI_REMISE").SetAsFloat(0);
    Champ(md.QrClient, "CLI_ADR_F").SetAsInteger(0);
    Champ(md.QrClient, "ACTIF").SetAsString(oui);
    Champ(md.QrClient, "SIRET").SetAsString(md.SiretNouveauClient);
    Champ(md.QrClient, "NUM_TVA_INTRA").SetAsString(md.TvaIntraNouveauClient);

    for (const char* vide : {"CLI_PREF_TEL", "CLI_TEL_FIXE", "CLI_PREF_FAX", "CLI_FAX", "CLI_PORT", "CLI_PREF_PORT"})
        Champ(md.QrCliTel, vide).SetAsString({});

    // Whether the postcode table knows the pair, and then where it lies.
    const auto codePostal = [&md](const TDataSet& Source, const TAdresse& Adresse) {
        Rouvrir(md.QrRechCP2, {{"CODE_POSTAL", Champ(Source, Adresse.CP).AsString()}, {"VILLE", Champ(Source, Adresse.Ville).AsString()}});
        return !md.QrRechCP2.IsEmpty();
    };
    const bool connu = codePostal(entete, AdresseSiege);
    for (TSQuery* adresse : {&md.QrCliAdrSiege, &md.QrCliAdr}) {
        CopierAdresse(entete, AdresseSiege, *adresse, AdresseSiege);
        Champ(*adresse, "ADR_INCONNUE").SetAsString(AdresseInconnue(entete, AdresseSiege) ? oui : non);
        Champ(*adresse, "ADR_FORCEE").SetAsString(connu ? non : oui);
        Champ(*adresse, "CODE_CANTON").SetValue(connu ? Champ(md.QrRechCP2, "CODE_CANTON").Value() : QVariant(0));
        Champ(*adresse, "CLI_LAT").SetValue(connu ? Champ(md.QrRechCP2, "LATITUDE").Value() : QVariant(QStringLiteral("0")));
        Champ(*adresse, "CLI_LONG").SetValue(connu ? Champ(md.QrRechCP2, "LONGITUDE").Value() : QVariant(QStringLiteral("0")));
        Champ(*adresse, "CLI_KMS").SetAsFloat(0);
        Champ(*adresse, "CLI_TEMPS_TRAJET").SetAsString(S("Non Calculé"));
    }

    const bool facturation = Champ(entete, "CLI_ADR_FACT").AsInteger() == 1;
    const TAdresse& source = facturation ? AdresseFacturation : AdresseSiege;
    CopierAdresse(entete, source, md.QrCliAdrFact, AdresseFacturation);
    Champ(md.QrCliAdrFact, "ADR_INCONNUE").SetAsString(!facturation && AdresseInconnue(entete, AdresseSiege) ? oui : non);
    Champ(md.QrCliAdrFact, "ADR_FORCEE").SetAsString(codePostal(entete, source) ? non : oui);

    const TClientDataSet& contacts = md.CdsContactCli;
    for (int rang = 0; rang < contacts.RecordCount(); ++rang)
        contacts.WithRecord(rang, [&] {
            const QString nom = Champ(contacts, "CLI_INTERLOCUTEUR").AsString();
            if (md.TblContactCli.Locate(QStringLiteral("CLI_INTERLOCUTEUR"), nom))
                return;
            md.TblContactCli.Append();
            Champ(md.TblContactCli, "CLI_CODE").SetAsString(code);
            for (const char* colonne : {"CLI_INTERLOCUTEUR", "CLI_FONCTION", "CLI_MAIL", "CLI_TEL", "CLI_FAX", "CLI_PORT", "CLI_PREF_TEL",
                     "CLI_PREF_PORT", "CLI_CIVILITE", "ENVOI_FACT"})
                Champ(md.TblContactCli, colonne).SetValue(Champ(contacts, colonne).Value());
            md.TblContactCli.Post();
        });

    for (TSQuery* table : {&md.QrClient, &md.QrCliAdrSiege, &md.QrCliAdr, &md.QrCliAdrFact, &md.QrCliTel})
        table->Post();
}

// The deposit invoice a saved invoice asks for, made for it and attached: dated as the user says
// (today without a choice), under the number typed by hand or the one its write draws; nothing is
// made without a number typed.
void CreerAcompteFacture(TMdFactures& md)
{
    const TDataSet& facture = md.TblFactures;
    QDate date = Aujourdhui();
    if (!Fenetres::SelectDateFactAC(date, QStringLiteral("AC")))
        date = Aujourdhui();
    const QString numero = NumeroAvantEcriture(QStringLiteral("AC"));
    if (numero.isEmpty())
        Abort();
    Journal(S("Enregistrement - Numéro de l'acompte : ") + numero);

    TSQuery& acompte = md.QrRechFactAC;
    // The amounts are set as they are, not split by the rules.
    const TValidateursCoupes coupes(acompte, {"DF_MONTANT_NON_SOUMIS_TVA", "DF_MONTANT_SOUMIS_TVA", "DF_TYPE_TVA"});
    acompte.Append();
    const auto texte = [&acompte](const char* Nom, const QString& Valeur) { Champ(acompte, Nom).SetAsString(Valeur); };
    Champ(acompte, "DF_DATE_ACT").SetAsDateTime(QDateTime(date, QTime()));
    texte("DF_NUM", numero);
    texte("DF_FACT_ASS", Champ(facture, "DF_NUM").AsString());
    // The customer's name is not kept with a deposit: its lists read it from the customer.
    for (const char* colonne :
        {"CLI_CODE", "CIVILITE", "ID_EXERCICE", "NUM_BDC_CLIENT", "CLI_ADR1", "CLI_ADR2", "CLI_LIEU_DIT", "CLI_BP", "CLI_CP", "CLI_VILLE", "CLI_PAYS",
            "CLI_ADR_FACT", "CLI_ADR1_FACT", "CLI_ADR2_FACT", "CLI_LIEU_DIT_FACT", "CLI_BP_FACT", "CLI_CP_FACT", "CLI_VILLE_FACT", "CLI_PAYS_FACT"})
        Champ(acompte, colonne).SetValue(Champ(facture, colonne).Value());
    for (const char* vide : {"BANQUE", "DF_MODE_PAIEMENT", "DF_AC_AV_ASS", "TYPE_ART", "DESCRIPTION"})
        texte(vide, QString());
    const double montant = Champ(facture, "DF_ACOMPTE").AsFloat();
    Champ(acompte, "DF_MONTANT").SetAsFloat(montant);
    Champ(acompte, "DF_MONTANT_HT").SetAsFloat(montant);
    for (const char* zero : {"DF_MONTANT_TVA", "DF_MONTANT_SOUMIS_TVA", "DF_MONTANT_NON_SOUMIS_TVA"})
        Champ(acompte, zero).SetAsFloat(0);
    texte("DF_TYPE_TVA", Entreprise->WTVADefault());
    for (const char* drapeau : {"DF_REGLEE", "DF_VALIDE", "DF_ANNULEE", "TRANSFERT_COMPTA"})
        texte(drapeau, non);
    Champ(acompte, "DF_DATE_REGLEE").Clear();
    Champ(acompte, "DF_DATE_VALID").Clear();
    texte("ENTITE_RAISOC", Entreprise->WEntRaisoc());
    texte("CREATION", QStringLiteral("A"));
    acompte.Post();
}

// The deposit of a stored invoice that asks for one: a deposit invoice made for it, the one it
// has, or the customer's free ones offered in the picker; declined, the invoice asks none. The
// deposits are written with the header, posted again.
void AcompteFacture(TMdFactures& md)
{
    TSQuery& entete = md.TblFactures;
    const QString numero = Champ(entete, "DF_NUM").AsString();
    const QString client = Champ(entete, "CLI_CODE").AsString();
    // A deposit made here that could not be written is not kept: no later write of the invoice
    // stores it unseen.
    const auto poster = [&entete, &md] {
        try {
            MettreEnEdition(entete);
            entete.Post();
        } catch (...) {
            md.QrRechFactAC.CancelUpdates();
            throw;
        }
    };
    const auto sansAcompte = [&entete, &poster] {
        MettreEnEdition(entete);
        Champ(entete, "DF_ACOMPTE").SetAsFloat(0);
        poster();
    };
    const TModuleAcomptes module;
    OuvrirAcomptesFacture(TAcomptesOfferts::Libres, client, numero);
    if (!MdFactures_AC->QrFactureAC.IsEmpty()) {
        if (!MessageDlgInfoAsk(
                S("Vous avez saisi un montant d'acompte, souhaitez-vous rattacher le ou les acomptes de ce client à cette facture ?"))) {
            sansAcompte();
            return;
        }
        Fenetres::SelectionnerAcompte();
        poster();
        Rouvrir(md.QrRechFactAC, {{"DF_FACT_ASS", numero}});
        return;
    }
    TSQuery& rattaches = md.QrRechFactAC;
    if (rattaches.IsEmpty()) {
        if (!MessageDlgInfoAsk(S("Vous avez saisi un montant d'acompte, souhaitez-vous créer la facture associée ?"))) {
            sansAcompte();
            return;
        }
        CreerAcompteFacture(md);
        Fenetres::SaisirAcompte(TEcranAcompte::AC3, TOuvreurAcompte::Facture, false, false);
        // Its detail not confirmed, the deposit stays as it was made.
        if (rattaches.State() != dsBrowse)
            rattaches.Cancel();
    } else {
        Journal(S("Enregistrement - Mise à jour de la facture d'acompte : ") + Champ(rattaches, "DF_NUM").AsString() + QLatin1Char(' ') + client);
        MettreEnEdition(rattaches);
        Champ(rattaches, "DF_FACT_ASS").SetAsString(numero);
        Champ(rattaches, "CLI_CODE").SetAsString(client);
        rattaches.Post();
    }
    poster();
}

// A quote or order imported into the document, by the link row waiting to be written; Facture
// when the document is an invoice, not an order.
struct TSourceImportee {
    QString Numero, Type;
    bool Facture;
};

std::vector<TSourceImportee> SourcesImportees(const TMdFactures& md)
{
    std::vector<TSourceImportee> sources;
    const std::pair<const TSQuery*, bool> liens[] = {{&md.QrLienDevFact, true}, {&md.QrLienDevBdC, false}};
    for (const auto& [lien, facture] : liens) {
        if (!lien->Active())
            continue;
        const TSQuery& l = *lien;
        const bool f = facture;
        for (int rang = 0; rang < l.RecordCount(); ++rang)
            l.WithRecord(rang, [&] {
                if (l.UpdateStatus() == usInserted)
                    sources.push_back({Champ(l, "NUM_DEVIS").AsString(), md.TypeSourceImportee(Champ(l, "ID").AsInteger()), f});
            });
    }
    return sources;
}

// The number of the document on its header, its working lines and interventions and its options.
void PorterNumero(TMdFactures& md, const QString& Numero)
{
    MettreEnEdition(md.TblFactures);
    Champ(md.TblFactures, "DF_NUM").SetAsString(Numero);
    Renumeroter(md.CdsInterventions, Numero);
    Journal(S("Enregistrement - Pour chaque ligne de facture affecter le N° de Facture"));
    Renumeroter(md.CdsLigFactAff, Numero);
    // The lines and interventions already cached for the write, and the links of an imported
    // quote, wait under the document's number.
    const std::pair<TSQuery*, const char*> enAttente[]
        = {{&md.TblLigDF, "DF_NUM"}, {&md.TblIntervention, "DF_NUM"}, {&md.QrLienDevFact, "NUM_FACT"}, {&md.QrLienDevBdC, "NUM_BDC"}};
    for (const auto& [ds, colonne] : enAttente)
        EcrireLignesInserees(*ds, [ds, colonne, &Numero](int) { Champ(*ds, colonne).SetAsString(Numero); });
    if (md.TblFactOpt.Active() && (md.TblFactOpt.State() != dsBrowse || !md.TblFactOpt.IsEmpty())) {
        Journal(S("Enregistrement - Mise à jour des options de facture"));
        MettreEnEdition(md.TblFactOpt);
        Champ(md.TblFactOpt, "DF_NUM").SetAsString(Numero);
        md.TblFactOpt.Post();
    }
}

// The number of a document saved for the first time, on all its rows: Numero as drawn, or, when
// it is empty, the one the user types (no number, no save).
void NumeroterEnregistrement(TMdFactures& md, const QString& Type, QString Numero)
{
    Journal(S("Enregistrement - Calcul du Numéro "));
    if (Numero.isEmpty() && (!Fenetres::SaisieNumFact(Type, Numero) || Numero.trimmed().isEmpty()))
        Abort();
    Journal(ParGenre({{QStringLiteral("FA"), "Enregistrement - Numéro de facture : "}, {QStringLiteral("DV"), "Enregistrement - Numéro de Rarod : "},
                         {QStringLiteral("AV"), "Enregistrement - Numéro d'avoir : "},
                         {QStringLiteral("BC"), "Enregistrement - Numéro de bon de commande : "}},
                Type)
        + Numero);
    PorterNumero(md, Numero);
}

} // namespace

void TMdFactures::DefinirEnregistrement()
{
    DeclarerLecture(QrRechFactAss, QStringLiteral("QrRechFactAss"),
        QStringLiteral("Select DF_FA_AV_ASS, CLI_CODE From FACTDEV Where DF_NUM =:DF_NUM And DF_TYPE = 'AV'"));
    DeclarerLecture(QrRechCP2, QStringLiteral("QrRechCP2"),
        QStringLiteral("Select CODE_CANTON, LATITUDE, LONGITUDE From CODE_POSTAUX Where CODE_POSTAL =:CODE_POSTAL And VILLE =:VILLE"));
    DeclarerLecture(QrRechCP, QStringLiteral("QrRechCP"), ModeleSQLCodePostaux.arg(QString(), QStringLiteral(" Order by VILLE")));
    DeclarerLecture(QrListeVille, QStringLiteral("QrListeVille"), ModeleSQLCodePostaux.arg(QString(), QString()));
    DeclarerLecture(QrCodePostaux, QStringLiteral("QrCodePostaux"), ModeleSQLCodePostaux.arg(QString(), QStringLiteral(" Order by CODE_POSTAL")));
    DeclarerLecture(QrCatJur, QStringLiteral("QrCatJur"), QStringLiteral("Select CODE_CIV, LIB_CIV From CIVILITES Order by CODE_CIV"));
    DeclarerLecture(QrPays, QStringLiteral("QrPays"), QStringLiteral("Select LIB_PAYS From PAYS Order by LIB_PAYS"));
    DeclarerLecture(QrRechContactCli, QStringLiteral("QrRechContactCli"), QStringLiteral("Select * From CONTACT_CLIENT Where CLI_CODE =:CLI_CODE"));
    DsCatJur.SetDataSet(&QrCatJur);
    DsPays.SetDataSet(&QrPays);
}

void TMdFactures::EnregistrerDocument()
{
    TSQuery& entete = TblFactures;
    const auto champ = [&entete](const char* nom) -> TField& { return Champ(entete, nom); };
    Journal(QStringLiteral("Enregistrement : ") + champ("DF_NUM").AsString());
    if (entete.State() != dsEdit && entete.State() != dsInsert)
        entete.Edit();
    const QString type = champ("DF_TYPE").AsString();
    const QDate date = champ("DF_DATE").AsDateTime().date();

    if (champ("COD_CIV").AsString().trimmed().isEmpty() || champ("CLI_RAISOC").AsString().trimmed().isEmpty())
        Refuser(S("Vous devez sélectionner ou saisir les coordonnées de votre client"));
    if (champ("DF_DATE").IsNull() || !date.isValid())
        Refuser(ParGenre(
            {{QStringLiteral("FA"), "La date de la facture est obligatoire"}, {QStringLiteral("DV"), "La date du devis est obligatoire"},
                {QStringLiteral("AV"), "La date de l'avoir est obligatoire"}, {QStringLiteral("BC"), "La date du bon de commande est obligatoire"},
                {QStringLiteral("CO"), "La date du contrat est obligatoire"}},
            type));
    if (type == QLatin1String("FA") && (date > FinExerciceCourant || date < DebutExerciceCourant))
        Refuser(S("La date de la facture doit être comprise entre le %1 et le %2 veuillez vérifier votre saisie")
                    .arg(DebutExerciceCourant.toString(QStringLiteral("dd/MM/yyyy")), FinExerciceCourant.toString(QStringLiteral("dd/MM/yyyy"))));
    double totalTVA = 0, totalTTC = 0;
    CalculTotaux(champ("DF_TYPE_REMISE").AsString(), champ("MNT_REMISE").AsFloat(), totalTVA, totalTTC);
    if (Cents(TotalHT()) < 0)
        Refuser(S("Vous ne pouvez pas enregistrer un document avec un montant inférieur à 0.00 €, utilisez pour cela les avoirs de factures"));

    const bool numerote = champ("DF_NUM").AsString() == NumTemporaire;
    // A number typed by hand is asked before anything is written; an automatic one is drawn in the
    // save's transaction, once every question was answered.
    const bool automatique = numerote && !NumerotationManuelle(type);
    if (numerote && !automatique)
        NumeroterEnregistrement(*this, type, {});
    try {
        std::optional<TTransactionGuard> transaction;
        if (type == QLatin1String("DV") || type == QLatin1String("BC")) {
            const bool devis = type == QLatin1String("DV");
            const QString confirmation
                = devis ? S("Confirmez-vous l'enregistrement de ce devis ?") : S("Confirmez-vous l'enregistrement de ce bon de commande ?");
            const QString document = devis ? S("ce devis a été") : S("ce bon de commande a été");
            const struct {
                const char *Drapeau, *Etat, *Libelle;
            } etats[] = {{"DF_REGLEE", "accepté", "ACCEPTE"}, {"DF_ANNULEE", "refusé", "REFUSE"}};
            for (const auto& [drapeau, etat, libelle] : etats) {
                if (champ(drapeau).AsString() != oui)
                    continue;
                if (!MessageDlgInfoAsk(S("ATTENTION, %1 %2, si vous l'enregistrer de nouveau, celui-ci ne sera plus à l'état \"%3\"")
                                           .arg(document, S(etat), QString::fromLatin1(libelle)),
                        confirmation))
                    Abort();
                champ("DF_VALIDE").SetAsString(non);
                champ("DF_DATE_VALID").Clear();
                champ("DF_REGLEE").SetAsString(non);
                champ("DF_ANNULEE").SetAsString(non);
                champ("DF_DATE_REGLEE").Clear();
                if (VueSaisie)
                    VueSaisie->Montrer(QStringLiteral("LblAnnulation"), false);
            }
            AcompteParDefaut();
        }

        if (AssujettiALaDate()) {
            for (int ligne = 0; ligne < CdsLigFactAff.RecordCount(); ++ligne) {
                bool sansCompte = false;
                CdsLigFactAff.WithRecord(ligne, [&] { sansCompte = Champ(CdsLigFactAff, "CODE_COMPTA").AsString().trimmed().isEmpty(); });
                if (sansCompte)
                    Refuser(
                        ParGenre({{QStringLiteral("FA"), "Vérifiez vos lignes de facture, certaines n'ont pas compte comptable renseigné"},
                                     {QStringLiteral("AV"), "Vérifiez vos lignes d'avoir, certaines n'ont pas compte comptable renseigné"},
                                     {QStringLiteral("DV"), "Vérifiez vos lignes du devis, certaines n'ont pas compte comptable renseigné"},
                                     {QStringLiteral("BC"), "Vérifiez vos lignes du bon de commande, certaines n'ont pas compte comptable renseigné"},
                                     {QStringLiteral("CO"), "Vérifiez vos lignes du contrat, certaines n'ont pas compte comptable renseigné"}},
                            type));
            }
        }

        // Whatever asks the user comes before the series is locked for the number.
        if (champ("DF_ACOMPTE").AsFloat() > 0 && champ("DF_VALIDE").AsString() == non && Cents(totalTTC) < Cents(champ("DF_ACOMPTE").AsFloat())) {
            MessageDlgInfo(S("Le montant de l'acompte demandé est supérieur au montant total de la facture"));
            if (VueSaisie)
                VueSaisie->Focaliser(QStringLiteral("EdAcompte"));
            Abort();
        }
        const QString clientAvoir = type == QLatin1String("AV") ? ControlerAvoirClient(*this) : QString();
        InsertionClient = !ClientExiste(champ("CLI_CODE").AsString());
        const QString codeClient = InsertionClient ? CodeNouveauClient() : QString();
        EcrireLignes(*this);

        if (automatique) {
            transaction.emplace(MdBaseFactDev->VaDovuzADO);
            QString numero;
            try {
                MdBaseFactDev->Num_Fact(type, numero, date);
            } catch (const ENumerotationImpossible& e) {
                // Asked by hand, the number waits for the user outside any transaction.
                transaction.reset();
                MessageDlgErreur(e.Message);
            }
            NumeroterEnregistrement(*this, type, numero);
        }
        const QString refusDate = RefusDateFacture(type, champ("DF_NUM").AsString(), date);
        if (!refusDate.isEmpty()) {
            transaction.reset();
            Refuser(refusDate);
        }

        if (type == QLatin1String("AV"))
            EnregistrerAvoirClient(*this, clientAvoir, totalTVA, totalTTC);

        if (InsertionClient)
            CreerClientDocument(*this, codeClient);

        if (entete.State() == dsEdit || entete.State() == dsInsert) {
            champ("DF_TEXTE_LIBRE").SetValue(champ("DF_TEXTE_LIBRE").Value());
            // The quotes and orders the document was made from are marked in the transaction that
            // writes it with its links: no quote is marked for a document that was not stored.
            const std::vector<TSourceImportee> sources = SourcesImportees(*this);
            if (sources.empty() && !transaction)
                entete.Post();
            else {
                {
                    const TEvenementCoupe ecriture(entete.AfterPost);
                    entete.Post();
                }
                ErreurMiseAJour = false;
                const TSablier sablier;
                if (!transaction)
                    transaction.emplace(MdBaseFactDev->VaDovuzADO);
                if (!transaction->ApplyUpdates(DataSetsEcrits()) || ErreurMiseAJour) {
                    ErreurMiseAJour = true;
                    Abort();
                }
                for (const TSourceImportee& source : sources)
                    MdBaseFactDev->MiseAJourDevis(source.Numero, source.Type, source.Facture);
                transaction->Commit();
            }
        }
    } catch (...) {
        // A refused save gives its number back: the next one draws afresh, so that a number
        // another workstation stored meanwhile does not stop every later save.
        if (numerote)
            PorterNumero(*this, NumTemporaire);
        throw;
    }

    if (type == QLatin1String("FA") && !EnregistrementAcompte && QrRechFactAC.Active() && champ("DF_ACOMPTE").AsFloat() > 0)
        AcompteFacture(*this);

    // The stored amounts first: the header read after them is the row as stored, which the next
    // write of it (a validation, a payment) must find unchanged.
    Journal(QStringLiteral("Enregistrement - Calcul (6)"));
    MdBaseFactDev->MajMontant();
    Refreshe(entete, {QStringLiteral("DF_NUM"), QStringLiteral("DF_TYPE")});
    CdsLigFactAff.First();
    if (type == QLatin1String("FA") && VueSaisie)
        VueSaisie->AfficherDocument();
}

void TMdFactures::FinaliserDocument()
{
    EnregistrerDocument();
    ValiderDocument();
    const bool valide = Champ(TblFactures, "DF_VALIDE").AsString() == oui;
    MdBaseFactDev->MajMontant();
    Refreshe(TblFactures, {QStringLiteral("DF_NUM"), QStringLiteral("DF_TYPE")});
    if (!valide || !VueSaisie)
        return;
    // The list that shows every document shows this one validated; any other has lost it.
    if (!VueListe || VueListe->ToutesAffichees())
        VueSaisie->AfficherDocument();
    else
        VueSaisie->Fermer();
}
