// The state changes the documents list makes on its current document without opening it: a quote
// or order accepted, refused or turned into an invoice, an invoice credited, a document numbered
// or deleted. Each one writes everything or nothing.

#include "MFactures.h"

#include "RegistreFenetres.h"
#include "EcritureNumerotee.h"
#include "EvenementsCoupes.h"
#include "Globales.h"
#include "Horloge.h"
#include "MBaseFactDev.h"
#include "Messages.h"
#include "OutilsDonnees.h"
#include "TransactionGuard.h"
#include "UClasses.h"
#include "UClassesParam.h"
#include "UClassesRegles.h"

using namespace donnees;

namespace {

QDateTime Jour(const QDate& Date)
{
    return QDateTime(Date, QTime());
}

} // namespace

void TMdFactures::DefinirEtats()
{
    DeclarerLecture(QrRechLienDevFact2, QStringLiteral("QrRechLienDevFact2"),
        QStringLiteral("Select * From LIEN_DEV_FACT Where NUM_DEVIS =:NUM_DEVIS And TYPE_DEVIS =:TYPE_DEVIS Order By ID"));
    DeclarerLecture(QrRechStock, QStringLiteral("QrRechStock"),
        QStringLiteral("Select L.ART_CODE From LIGNE_DF L Join ARTICLES A On A.ART_CODE = L.ART_CODE "
                       "Where L.DF_NUM =:DF_NUM And L.DF_TYPE =:DF_TYPE And A.ART_GESTION_STOCK = 'T'"));
    DeclarerLecture(
        QrRechAcpt2, QStringLiteral("QrRechAcpt2"), QStringLiteral("Select * From FACTACT Where DF_FACT_ASS =:DF_FACT_ASS Order By DF_NUM"));
    DeclarerLecture(QrRechDdePaiement, QStringLiteral("QrRechDdePaiement"),
        QStringLiteral("Select ID From SAP_DDE_PAIEMENT Where NUMFACTURECLIENT =:DF_NUM And CLI_CODE =:CLI_CODE "
                       "And Coalesce(Trim(IDDEMANDEPAIEMENT), '') <> ''"));
    DeclarerLecture(QrRechAvoirPartiel, QStringLiteral("QrRechAvoirPartiel"),
        QStringLiteral("Select Count(1) As NOMBRE From FACTDEV Where DF_FA_AV_ASS =:DF_NUM"));
    DeclarerLecture(QrRechFactRegle, QStringLiteral("QrRechFactRegle"),
        QStringLiteral("Select Count(1) As NOMBRE From RECETTE R Join FACTDEV F On F.DF_NUM = R.DF_NUM And F.DF_TYPE = R.TYPE_DF "
                       "Where F.DF_TYPE = 'FA' And F.DF_REGLEE = 'T' And F.DF_VALIDE = 'T' And F.DF_ANNULEE = 'F' And R.ID_EXERCICE <=:EXERCICE"));
    DeclarerProcedure(SpSuppLienDevFact, QStringLiteral("SpSuppLienDevFact"), QStringLiteral("SUPP_LIEN_DEV_FACT"));
    DeclarerProcedure(SpAvoirFact, QStringLiteral("SpAvoirFact"), QStringLiteral("AVOIR_FACT"));
    DeclarerProcedure(SpAnnulFact, QStringLiteral("SpAnnulFact"), QStringLiteral("ANNUL_FACT"));
    DeclarerProcedure(SpAvoirFact_AC, QStringLiteral("SpAvoirFact_AC"), QStringLiteral("AVOIR_FACT_AC"));
    DeclarerProcedure(SpRemettreStock, QStringLiteral("SpRemettreStock"), QStringLiteral("RESTOCKER"));
    DeclarerProcedure(SpValideRelance, QStringLiteral("SpValideRelance"), QStringLiteral("VALIDE_RELANCE"));
}

namespace {

// The header changed and written at once, in a transaction of its own with what Ensuite writes
// after it, drawing the numbers of its new documents: the rules of a save do not run for a change
// of state. A header that cannot be written shows ErreurEcriture, when one is given, before its
// error goes on. False, with nothing written, when the user gives no number.
bool AppliquerEntete(TMdFactures& Md, const std::function<void(TDataSet&)>& Modifier, const std::function<void(TNumerosEcriture&)>& Ensuite = {},
    const QString& ErreurEcriture = {})
{
    TSQuery& entete = Md.TblFactures;
    const TEvenementCoupe avant(entete.BeforePost);
    const TEvenementCoupe apres(entete.AfterPost);
    Md.MajEtatDepuisListe = true;
    return EcrireNumerote([&](TNumerosEcriture& Numeros, TTransactionGuard& Transaction) {
        try {
            try {
                entete.Edit();
                Modifier(entete);
                entete.Post();
                if (!Transaction.ApplyUpdates({&entete}))
                    Abort();
            } catch (...) {
                if (!ErreurEcriture.isEmpty())
                    MessageDlgErreur(ErreurEcriture);
                throw;
            }
            if (Ensuite)
                Ensuite(Numeros);
        } catch (...) {
            if (entete.State() != dsBrowse)
                entete.Cancel();
            entete.CancelUpdates();
            throw;
        }
    });
}

} // namespace

void TMdFactures::AccepterDocument(const QDate& Date)
{
    AppliquerEntete(*this, [&](TDataSet& entete) {
        Champ(entete, "DF_VALIDE").SetAsString(oui);
        Champ(entete, "DF_DATE_VALID").SetAsDateTime(Jour(Date));
        Champ(entete, "DF_REGLEE").SetAsString(oui);
        Champ(entete, "DF_ANNULEE").SetAsString(non);
        Champ(entete, "DF_DATE_REGLEE").SetAsDateTime(Jour(Date));
    });
}

void TMdFactures::RefuserDocument(bool SupprimerLiens)
{
    const QString numero = Champ(TblFactures, "DF_NUM").AsString();
    const QString type = Champ(TblFactures, "DF_TYPE").AsString();
    QStringList factures;
    if (SupprimerLiens) {
        Rouvrir(QrRechLienDevFact2, {{"NUM_DEVIS", numero}, {"TYPE_DEVIS", type}});
        for (QrRechLienDevFact2.First(); !QrRechLienDevFact2.Eof(); QrRechLienDevFact2.Next())
            factures << Champ(QrRechLienDevFact2, "NUM_FACT").AsString();
    }
    // The refusal and the cut links land together.
    AppliquerEntete(
        *this,
        [&](TDataSet& entete) {
            Champ(entete, "DF_VALIDE").SetAsString(non);
            Champ(entete, "DF_DATE_VALID").Clear();
            Champ(entete, "DF_REGLEE").SetAsString(non);
            Champ(entete, "DF_ANNULEE").SetAsString(oui);
            Champ(entete, "DF_DATE_REGLEE").Clear();
        },
        [&](TNumerosEcriture&) {
            for (const QString& facture : factures)
                ExecuterProcedure(SpSuppLienDevFact, {{"NUM_DEVIS", numero}, {"NUM_FACT", facture}, {"TYPE_DEVIS", type}});
        });
}

QString TMdFactures::FacturerDocument(const QDate& Date, bool ApresAcceptation)
{
    const TDataSet& source = TblFactures;
    const auto champ = [&source](const char* nom) -> TField& { return Champ(source, nom); };
    const QString origine = champ("DF_NUM").AsString();
    const QString typeOrigine = champ("DF_TYPE").AsString();
    Rouvrir(TblFactOpt, {{"DF_NUM", origine}, {"DF_TYPE", typeOrigine}});
    const auto option = [this](const char* nom) { return TblFactOpt.IsEmpty() ? QVariant() : Champ(TblFactOpt, nom).Value(); };
    Rouvrir(QrModePaiement, {{"DF_TYPE_PAIEMENT", champ("DF_TYPE_PAIEMENT").AsString()}});
    const auto terme = [this](const char* nom) -> TField& { return Champ(QrModePaiement, nom); };
    QDate echeance = Date;
    if (!QrModePaiement.IsEmpty()) {
        const QDate calculee = CalculDateEcheance(champ("DF_TYPE_PAIEMENT").AsString(), terme("FIN_MOIS").AsString(), terme("FIN_MOIS_2").AsString(),
            Date, terme("JOURS").AsInteger(), terme("CHOIX").AsInteger());
        if (calculee.isValid())
            echeance = calculee;
    }

    // The invoice's number is drawn in the transaction that writes it.
    QString numero;
    const bool ecrite = AppliquerEntete(
        *this, [](TDataSet& entete) { Champ(entete, "DF_DEV_FACT").SetAsString(oui); },
        [&](TNumerosEcriture& Numeros) {
            numero = Numeros.Tirer(QStringLiteral("FA"), Date);
            std::vector<std::pair<const char*, QVariant>> valeurs = {{"DF_NUM_ORIGINE", origine}, {"DF_TYPE_ORIGINE", typeOrigine},
                {"NUM_FACTURE", numero}, {"ID_EXERCICE", IdExerciceCourant}, {"DF_ACOMPTE", ApresAcceptation ? 0.0 : champ("DF_ACOMPTE").AsFloat()},
                {"DEVBDC_FACTCOM", ParamGeneraux->WDevToFactCom() ? oui : non}, {"DF_DATE", Jour(Date)}, {"FRAIS_PORT", option("DF_FRAIS_PORT")},
                {"FRAIS_DOSS", option("DF_FRAIS_DOSSIER")}, {"ESCOMPTE", option("DF_ESCOMPTE")}, {"DF_TYPE_TVA_PORT", option("DF_TYPE_TVA_PORT")},
                {"DF_TYPE_TVA_DOSSIER", option("DF_TYPE_TVA_DOSSIER")}, {"COMPTE_TVA_FDP", option("COMPTE_TVA_FDP")},
                {"COMPTE_TVA_FDD", option("COMPTE_TVA_FDD")}, {"COMPTE_COMPTA_FDP", option("COMPTE_COMPTA_FDP")},
                {"COMPTE_COMPTA_FDD", option("COMPTE_COMPTA_FDD")}, {"REM_GLO_FDD", option("REM_FDD")}, {"REM_GLO_FDP", option("REM_FDP")},
                {"DF_DATE_ECHEANCE", Jour(echeance)}};
            for (const char* nom : {"DF_REF", "DF_REMISE", "CLI_CODE", "CLI_RAISOC", "CLI_ADR1", "CLI_ADR2", "CLI_LIEU_DIT", "CLI_BP", "CLI_CP",
                     "CLI_VILLE", "CLI_PAYS", "CLI_ADR_FACT", "CLI_ADR1_FACT", "CLI_ADR2_FACT", "CLI_LIEU_DIT_FACT", "CLI_BP_FACT", "CLI_CP_FACT",
                     "CLI_VILLE_FACT", "CLI_PAYS_FACT", "NUM_BDC_CLIENT", "DF_TYPE_REMISE", "MNT_REMISE", "COD_CIV", "DF_TYPE_PAIEMENT", "DF_MONTANT",
                     "CIVILITE", "AVOIR_DEVIS", "DF_MONTANT_TVA", "FACTURER_TTC", "AUTO_LIQUIDATION", "ENTITE_RAISOC", "NUM_ADHERENT"})
                valeurs.emplace_back(nom, champ(nom).Value());
            ExecuterProcedure(MdBaseFactDev->SpCreationFacture, valeurs);
            MdBaseFactDev->DupliDevis(origine, typeOrigine, numero, IdExerciceCourant);
            const int lien = MdBaseFactDev->IdLienDevFact();
            MdBaseFactDev->VaDovuzADO.ExecSQL(
                QStringLiteral("Insert Into LIEN_DEV_FACT (ID, NUM_DEVIS, NUM_FACT, TYPE_DEVIS) Values (:ID, :NUM_DEVIS, :NUM_FACT, :TYPE_DEVIS)"),
                {{QStringLiteral("ID"), lien}, {QStringLiteral("NUM_DEVIS"), origine}, {QStringLiteral("NUM_FACT"), numero},
                    {QStringLiteral("TYPE_DEVIS"), typeOrigine}});
        },
        ApresAcceptation ? QString()
                         : S("Une erreur s'est produite lors de la création de la facture, veuillez fermer la fenêtre et relancer l'opération"));
    if (!ecrite)
        return {};
    if (ApresAcceptation)
        Rouvrir(QrRechFactAC, {{"DF_FACT_ASS", origine}});
    return numero;
}

QString TMdFactures::AvoirFacture(const QDate& Date, bool Restocker)
{
    // What the credit note needs of the invoice, read before anything moves.
    const TDataSet& facture = TblFactures;
    const QString numero = Champ(facture, "DF_NUM").AsString();
    const QString client = Champ(facture, "CLI_CODE").AsString();
    const bool reglee = Champ(facture, "DF_REGLEE").AsString() != non;
    const bool validee = Champ(facture, "DF_VALIDE").AsString() == oui;
    const QDateTime date = Jour(Date);

    // The deposits of an unpaid invoice not yet credited get their credit notes with it: the user
    // is told before anything is locked.
    struct TAcompte {
        QString Numero, Client;
        bool Valide;
    };
    std::vector<TAcompte> acomptes;
    if (!reglee) {
        Rouvrir(QrRechAcpt2, {{"DF_FACT_ASS", numero}});
        for (QrRechAcpt2.First(); !QrRechAcpt2.Eof(); QrRechAcpt2.Next())
            if (Champ(QrRechAcpt2, "DF_AC_AV_ASS").AsString().trimmed().isEmpty())
                acomptes.push_back({Champ(QrRechAcpt2, "DF_NUM").AsString(), Champ(QrRechAcpt2, "CLI_CODE").AsString(),
                    Champ(QrRechAcpt2, "DF_VALIDE").AsString() == oui});
        for (const TAcompte& acompte : acomptes)
            MessageDlgInfo(S("Un acompte (N° ") + acompte.Numero + S(") est associé à la facture, un avoir d'acompte va être créé"));
    }

    QString avoir;
    const bool ecrit = EcrireNumerote([&](TNumerosEcriture& Numeros, TTransactionGuard&) {
        avoir = Numeros.Tirer(QStringLiteral("AV"), Date);
        Journal(S(reglee ? "Création d'un avoir - Facture réglée - Numéro avoir : " : "Création d'un avoir - Numéro de l'avoir ") + avoir);
        if (Restocker)
            ExecuterProcedure(SpRemettreStock,
                {{"DF_NUM", numero}, {"NUM_AVOIR", avoir}, {"OPERATION", S("Annulation facture")}, {"DEVALID_FACT", non},
                    {"DF_TYPE", TypeDFCourant}});
        ExecuterProcedure(
            reglee ? SpAvoirFact : SpAnnulFact, {{"NUM_FACT", numero}, {"NUM_AVOIR", avoir}, {"EXERCICE", IdExerciceCourant}, {"DATE_FACT", date}});
        // The invoice's sale was posted at its validation: the credit note is posted as its
        // reverse, a draft's as nothing.
        if (validee)
            Transfert_Compta_Validation(client, QStringLiteral("AV"), avoir, 0, 0, false, oui, non);
        for (const TAcompte& acompte : acomptes) {
            const QString avoirAcompte = Numeros.Tirer(QStringLiteral("AA"), Date);
            ExecuterProcedure(
                SpAvoirFact_AC, {{"NUM_FACT", acompte.Numero}, {"NUM_AVOIR", avoirAcompte}, {"EXERCICE", IdExerciceCourant}, {"DATE_FACT", date}});
            if (acompte.Valide && Entreprise->WAssujettiTVA())
                ComptabiliserAcompte(acompte.Client, QStringLiteral("AA"), avoirAcompte);
        }
    });
    if (!ecrit)
        return {};
    return avoir;
}

QString TMdFactures::CrediterFacture(bool DepuisSaisie)
{
    const TDataSet& facture = TblFactures;
    const QString numero = Champ(facture, "DF_NUM").AsString();
    const QDate dateFacture = Champ(facture, "DF_DATE").AsDateTime().date();
    bool ajustement = false;
    if (!ConfirmationValTVA(dateFacture, ajustement))
        return {};
    const bool reglee = Champ(facture, "DF_REGLEE").AsString() != non;
    const bool validee = Champ(facture, "DF_VALIDE").AsString() == oui;
    QDate date;
    if (reglee) {
        Journal(S("Création d'un avoir - Facture réglée - génération d'un avoir global pour : ") + numero);
        if (!MessageDlgInfoAsk(
                S("La Facture N°") + numero + S(" a été réglée en totalité"), S("Confirmez-vous la création d'un avoir total pour cette facture ?")))
            return {};
        if (!Fenetres::SelectDateFact(date, QStringLiteral("AV")))
            date = Maintenant().date();
    } else {
        Journal(S("Création d'un avoir - Facture non réglée "));
        if (!MessageDlgInfoAsk(S("La Facture N°") + numero + S(DepuisSaisie ? " n'a pas été réglée" : " n'a pas été réglé"),
                S("Confirmez-vous la création d'un avoir pour annuler cette facture ?")))
            return {};
        if (!Fenetres::SelectDateFact(date, QStringLiteral("AV")))
            date = Maintenant().date();
        else if (dateFacture > date) {
            MessageDlgErreur(S("La date de l'avoir ne peut être antérieure à la date de la facture, création de l'avoir impossible"));
            return {};
        }
    }
    bool restocker = false;
    if (reglee || validee) {
        const auto journal = [&numero, reglee](const char* Reglee, const char* NonReglee) { Journal(S(reglee ? Reglee : NonReglee) + numero); };
        journal("Création d'un avoir - Facture réglée - Recherche Stock pour : ", "Création d'un avoir - Avoir Validé - recherche stock pour : ");
        Rouvrir(QrRechStock, {{"DF_NUM", numero}, {"DF_TYPE", Champ(facture, "DF_TYPE").AsString()}});
        restocker = !QrRechStock.IsEmpty()
            && MessageDlgInfoAsk(S("Il existe dans la facture des articles avec gestion de stock"), S("Voulez-vous re-stocker ces articles ?"));
        if (restocker)
            journal("Création d'un avoir - Facture réglée - Restockage des articles pour : ",
                "Création d'un avoir - Avoir Validé - Restocker le produit pour : ");
        else if (QrRechStock.IsEmpty() || reglee)
            journal("Création d'un avoir - Facture réglée - Aucun article à restocker pour : ",
                "Création d'un avoir - Avoir Validé - Aucun article à restocker pour : ");
        else
            Journal(S("Création d'un avoir - Avoir Validé - Ne pas restocker le produit pour : ") + numero);
        journal(
            "Création d'un avoir - Facture réglée - génération de l'avoir : ", "Création d'un avoir - Avoir Validé - Annulation de la facture : ");
    }
    return AvoirFacture(date, restocker);
}

bool TMdFactures::DernierDeSerie(const QString& Numero, const QString& Type)
{
    const qsizetype tiret = Numero.lastIndexOf(QLatin1Char('-'));
    bool chiffre = false;
    const qlonglong compteur = Numero.mid(tiret + 1).toLongLong(&chiffre);
    // A number typed by hand outside any series leaves no hole.
    if (!chiffre)
        return true;
    Rouvrir(QrNumerosSuivants, {{"DF_TYPE", Type}, {"PREFIXE", Numero.left(tiret + 1)}, {"COMPTEUR", compteur}});
    return QrNumerosSuivants.FieldByName(QStringLiteral("SUIVANTS")).AsInteger() == 0;
}

void TMdFactures::SupprimerDocument()
{
    const QString numero = Champ(TblFactures, "DF_NUM").AsString();
    const QString type = Champ(TblFactures, "DF_TYPE").AsString();
    TTransactionGuard transaction(MdBaseFactDev->VaDovuzADO);
    if (type == QLatin1String("DV"))
        ExecuterProcedure(SpSuppDevis, {{"NUM_DEVIS", numero}, {"EXERCICE", IdExerciceCourant}, {"TYPE_DEVIS", type}});
    else if (type == QLatin1String("BC"))
        ExecuterProcedure(MdBaseFactDev->SpSuppBdC, {{"NUM_BDC", numero}, {"EXERCICE", IdExerciceCourant}});
    else
        ExecuterProcedure(MdBaseFactDev->SpSuppFact, {{"NUM_FACT", numero}, {"DF_TYPE", type}, {"EXERCICE", IdExerciceCourant}});
    transaction.Commit();
}
