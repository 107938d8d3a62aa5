/*
 * Merges the ticked quotes or orders of one customer into one new invoice. Two constant sets of
 * texts and switches carry what differs between the kinds, so one routine serves both. It copies
 * the ticked rows out of the list, checks their discounts and, for orders, their entities, then
 * adds up the deposits and asks for the dates and answers. Only the numbers are left to the
 * transaction, which creates the invoice first, then its lines, then its amounts, and deletes the
 * sources last.
 */
#include "MFusion.h"

#include "DeclarationModule.h"
#include "RegistreFenetres.h"
#include "EcritureNumerotee.h"
#include "Globales.h"
#include "Horloge.h"
#include "MBaseFactDev.h"
#include "MFactures.h"
#include "Messages.h"
#include "OutilsDonnees.h"
#include "UClassesParam.h"
#include "UClassesRegles.h"
#include "VuesFactures.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace donnees;

namespace {

QString UnSeul(const QString& Document)
{
    return QStringLiteral("Un seul %1 pour ce client, vous devez procéder à la tranformation du %1 en facture via le menu \"Vuvovuda\", "
                          "opération impossible")
        .arg(Document);
}

const TTextesFusion Devis = {
    .TypeDF = QStringLiteral("DV"),
    .AucunDocument = QStringLiteral("Aucun devis pour ce client, opération impossible"),
    .UnSeulDocument = UnSeul(QStringLiteral("devis")),
    .AucunSelectionne = QStringLiteral("Aucun devis sélectionné, fusion impossible"),
    .RemisesDifferentes = QStringLiteral("Les remises globales sur les devis sélectionnés ne sont pas identiques, fusion impossible"),
    .PrefixeReference = QStringLiteral("Facture sur Rarod N° "),
    .SansDate = QStringLiteral("La facture n'a pas été créée, vous n'avez pas sélectionné de date de facture"),
    .QuestionSuppression = QStringLiteral("Voulez-vous supprimer les devis ayant permis la création de la facture ?"),
    .ControleEntites = false,
    .AvecEcheance = false,
};

const TTextesFusion Commandes = {
    .TypeDF = QStringLiteral("BC"),
    .AucunDocument = QStringLiteral("Aucun bon de commande pour ce client, opération impossible"),
    .UnSeulDocument = UnSeul(QStringLiteral("bon de commande")),
    .AucunSelectionne = QStringLiteral("Aucun bon de commande sélectionné, fusion impossible"),
    .RemisesDifferentes = QStringLiteral("Les remises globales sur les bons de commandes sélectionnés ne sont pas identiques, fusion impossible"),
    .PrefixeReference = QStringLiteral("Facture sur BdC N° "),
    .SansDate = QStringLiteral("La facture n'a pas été créé, vous n'avez pas sélectionné de date de facture"),
    .QuestionSuppression = QStringLiteral("Voulez-vous supprimer les bons de commandes ayant permis la création de la facture ?"),
    .ControleEntites = true,
    .AvecEcheance = true,
};

const QString EntitesDifferentes = QStringLiteral("Les entités (raison sociale) des devis sélectionnés ne sont pas identiques, fusion impossible");
const QString SansNumero = QStringLiteral("La facture n'a pas été créée, vous n'avez pas saisi de numéro de facture");
const QString SansNumeroAcompte = QStringLiteral("La facture n'a pas été créée, vous n'avez pas saisi de numéro de facture d'acompte");

// The columns of the invoice's header copied from the list row it is made on.
constexpr const char* ColonnesEntete[] = {"CLI_CODE", "CLI_RAISOC", "CLI_ADR1", "CLI_ADR2", "CLI_LIEU_DIT", "CLI_BP", "CLI_CP", "CLI_VILLE",
    "CLI_PAYS", "COD_CIV", "DF_TYPE_PAIEMENT", "CIVILITE", "AVOIR_DEVIS", "CLI_ADR_FACT", "CLI_ADR1_FACT", "CLI_ADR2_FACT", "CLI_LIEU_DIT_FACT",
    "CLI_BP_FACT", "CLI_CP_FACT", "CLI_VILLE_FACT", "CLI_PAYS_FACT", "NUM_BDC_CLIENT", "ENTITE_RAISOC", "NUM_ADHERENT"};

struct TSource {
    int Ligne; // in the list, from 0
    QString Numero, TypeRemise, Entite;
    double Remise;
};

// The global discount of the invoice. A source without one ("A" or no kind, and 0) plays no part;
// rates merge only when they are the same, amounts add up.
struct TRemiseFusion {
    QString Type;
    // The common rate, or the sum of the amounts.
    double Valeur = 0;
    bool Differentes = false;

    // The first source that counts fixes the kind and the value, and later ones are held against
    // it. Two "M" sources of 10 and 15 give 25; another kind keeps its value, so 5 and 5 give 5
    // while 5 and 7 set Differentes. An "M" beside a rate sets it too, whatever the values.
    void Ajouter(const QString& TypeRemise, double Remise)
    {
        if ((TypeRemise.isEmpty() || TypeRemise == QLatin1String("A")) && Remise == 0)
            return;
        if (Type.isEmpty()) {
            Type = TypeRemise;
            Valeur = Remise;
        } else if (TypeRemise != Type) {
            Differentes = true;
        } else if (Type == QLatin1String("M")) {
            Valeur += Remise;
        } else if (std::llround(Remise * 100) != std::llround(Valeur * 100)) {
            // Rates are compared in whole hundredths: 5.001 and 5.00 both become 500 and agree,
            // while 5.01 becomes 501 and differs. A plain comparison of doubles could refuse equal
            // rates over a rounding residue.
            Differentes = true;
        }
    }
};

// Returns the ticked rows in list order, which becomes the order of the numbers in the reference
// and the order in which the sources' lines are made.
std::vector<TSource> SourcesCochees(const TDataSet& Liste)
{
    std::vector<TSource> sources;
    for (int r = 0; r < Liste.RecordCount(); ++r)
        Liste.WithRecord(r, [&] {
            if (Champ(Liste, "DF_SELECTION").AsString() == oui)
                sources.push_back({r, Champ(Liste, "DF_NUM").AsString(), Champ(Liste, "DF_TYPE_REMISE").AsString().trimmed(),
                    Champ(Liste, "ENTITE_RAISOC").AsString(), Champ(Liste, "DF_REMISE").AsString().toDouble()});
        });
    return sources;
}

// Works out the due date from the payment term's record. An unknown term, or one that gives no
// valid date, falls back on the invoice's own date, so an invalid result is not written.
QDate Echeance(const QString& CodePaiement, const QDate& Date)
{
    TQuery& terme = MdBaseFactDev->QrPaiement;
    Rouvrir(terme, {{"PAIEMENT", CodePaiement}});
    if (terme.IsEmpty())
        return Date;
    const QDate echeance = CalculDateEcheance(CodePaiement, Champ(terme, "FIN_MOIS").AsString(), Champ(terme, "FIN_MOIS_2").AsString(), Date,
        Champ(terme, "JOURS").AsInteger(), Champ(terme, "CHOIX").AsInteger());
    return echeance.isValid() ? echeance : Date;
}

} // namespace

const TTextesFusion& TextesFusion(const QString& TypeDF)
{
    return TypeDF == QLatin1String("BC") ? Commandes : Devis;
}

TMdFusion::TMdFusion(const QString& TypeDF, QObject* owner)
    : QObject(owner)
    , Textes(TextesFusion(TypeDF))
{
    DeclarerLecture(
        QrRechFactAC, QStringLiteral("QrRechFactAC"), QStringLiteral("SELECT DF_ACOMPTE FROM FACTDEV WHERE DF_NUM = :DF_NUM AND DF_TYPE = :DF_TYPE"));
    DeclarerProcedure(SpMajMontantFusion, QStringLiteral("SpMajMontantFusion"), QStringLiteral("MAJ_MONTANT_FUSION"));
}

bool TMdFusion::Fusionner()
{
    TClientDataSet& liste = MdBaseFactDev->CdsListeDevis;
    const auto refuser = [this](const QString& Texte) {
        MessageDlgErreur(Texte);
        if (Vue)
            Vue->Focaliser(QStringLiteral("DbgListe"));
        return false;
    };
    const std::vector<TSource> sources = SourcesCochees(liste);
    if (sources.empty())
        return refuser(Textes.AucunSelectionne);
    TRemiseFusion remise;
    bool entitesDifferentes = false;
    // Comparing each entity with the first is enough: if all equal it, they equal one another. One
    // pass gathers both findings, and the discount's refusal comes first when both apply.
    for (const TSource& s : sources) {
        remise.Ajouter(s.TypeRemise, s.Remise);
        entitesDifferentes = entitesDifferentes || s.Entite != sources.front().Entite;
    }
    if (remise.Differentes)
        return refuser(Textes.RemisesDifferentes);
    if (Textes.ControleEntites && entitesDifferentes)
        return refuser(EntitesDifferentes);

    double acompte = 0;
    QStringList numeros;
    for (const TSource& s : sources) {
        // The deposit is read from the document's own record, one query per source: 100 on one and
        // 50 on another give 150. A document not found adds nothing.
        Rouvrir(QrRechFactAC, {{"DF_NUM", s.Numero}, {"DF_TYPE", Textes.TypeDF}});
        if (!QrRechFactAC.IsEmpty())
            acompte += Champ(QrRechFactAC, "DF_ACOMPTE").AsFloat();
        numeros << s.Numero;
    }

    QDate date = Aujourdhui();
    if (!Fenetres::SelectDateFact(date, QStringLiteral("FA"))) {
        MessageDlgInfo(Textes.SansDate);
        return false;
    }
    // The question comes only for a deposit above 0, and the date only after a yes, as && stops at
    // the first false. This date is passed as DF_DATE_AC even without a deposit invoice.
    QDate dateAcompte = Aujourdhui();
    // Declined, or its date not given: no deposit invoice, and no deposit on the invoice.
    const bool avecAcompte = acompte > 0 && MessageDlgInfoAsk(QStringLiteral("Voulez-vous créer une facture d'acompte ?"))
        && Fenetres::SelectDateFactAC(dateAcompte, QStringLiteral("AC"));
    if (!avecAcompte)
        acompte = 0;

    // The invoice is addressed as the row under the cursor, when it is one of the merged ones.
    const int courante = liste.RecNo() - 1;
    const bool courantCoche = std::any_of(sources.begin(), sources.end(), [courante](const TSource& s) { return s.Ligne == courante; });
    // Parameters settled before the transaction. DF_REF is cut to 64 characters: "Facture sur BdC
    // N° " takes 19, which leaves 45 for the numbers and their " - ". An "M" discount of 25 goes
    // into both DF_REMISE and MNT_REMISE; a rate of 5 goes into DF_REMISE, with MNT_REMISE at 0.
    std::vector<std::pair<const char*, QVariant>> valeurs
        = {{"ID_EXERCICE", IdExerciceCourant}, {"DF_REF", (Textes.PrefixeReference + numeros.join(QStringLiteral(" - "))).left(64)},
            {"DF_REMISE", remise.Valeur}, {"DF_ACOMPTE", acompte}, {"DF_TYPE_REMISE", remise.Type.isEmpty() ? QStringLiteral("A") : remise.Type},
            // A rate's amount follows from the merged lines, once they are in.
            {"MNT_REMISE", remise.Type == QLatin1String("M") ? remise.Valeur : 0.0}, {"DF_MONTANT", 0.0}, {"DF_DATE", QDateTime(date, QTime())},
            {"FRAIS_PORT", 0.0}, {"FRAIS_DOSS", 0.0}, {"ESCOMPTE", 0.0}, {"DEVBDC_FACTCOM", non}, {"DF_NUM_ORIGINE", QString()},
            {"DF_TYPE_ORIGINE", QString()}, {"REM_GLO_FDD", ParamGeneraux->WRemFDD() ? oui : non},
            {"REM_GLO_FDP", ParamGeneraux->WRemFDP() ? oui : non}, {"DF_DATE_AC", QDateTime(dateAcompte, QTime())}, {"AUTO_LIQUIDATION", non}};
    // Falls back on the first ticked row when the current one is not ticked. For orders, the due
    // date follows this row's payment term, whatever the terms of the others.
    liste.WithRecord(courantCoche ? courante : sources.front().Ligne, [&] {
        for (const char* colonne : ColonnesEntete)
            valeurs.emplace_back(colonne, Champ(liste, colonne).Value());
        if (Textes.AvecEcheance)
            valeurs.emplace_back("DF_DATE_ECHEANCE", QDateTime(Echeance(Champ(liste, "DF_TYPE_PAIEMENT").AsString(), date), QTime()));
    });

    const bool supprimer = MessageDlgInfoAsk(Textes.QuestionSuppression);
    const bool commandes = Textes.TypeDF == QLatin1String("BC");
    QString numero;
    // The numbers are drawn in the transaction that writes the invoice and its deposit.
    const bool ecrite = EcrireNumerote([&](TNumerosEcriture& Numeros, TTransactionGuard&) {
        // numero and parametres are set afresh inside the lambda: should it run again, no old
        // number and no second NUM_FACTURE would remain.
        numero.clear();
        const QString facture = Numeros.Tirer(QStringLiteral("FA"), date);
        // Kept as soon as it is drawn: if the next draw stops the writing, a filled numero tells
        // the message below which number was missing.
        numero = facture;
        std::vector<std::pair<const char*, QVariant>> parametres = valeurs;
        parametres.emplace_back("NUM_FACTURE", facture);
        parametres.emplace_back("DF_FACT_AC", avecAcompte ? Numeros.Tirer(QStringLiteral("AC"), dateAcompte) : QString());
        ExecuterProcedure(MdBaseFactDev->SpCreationFacture, parametres);
        int rang = 0;
        for (const QString& source : numeros)
            ExecuterProcedure(MdBaseFactDev->SpCreerLigneDevis,
                {{"NUM_FACT", facture}, {"NUM_DEVIS", source}, {"EXERCICE", IdExerciceCourant}, {"NUM_LIGNE", ++rang},
                    {"TYPE_DEVIS", Textes.TypeDF}});
        // The invoice was created with DF_MONTANT at 0, so its amounts can be worked out only once
        // the lines of the last source are in.
        ExecuterProcedure(SpMajMontantFusion, {{"DF_NUM", facture}, {"DF_TYPE", QStringLiteral("FA")}});
        // Deleting comes after the lines are made from the sources, and in the same transaction,
        // so a failure here brings the sources back and undoes the invoice.
        if (supprimer)
            for (const QString& source : numeros) {
                if (commandes)
                    ExecuterProcedure(MdBaseFactDev->SpSuppBdC, {{"NUM_BDC", source}, {"EXERCICE", IdExerciceCourant}});
                else
                    ExecuterProcedure(
                        MdBaseFactDev->SpSuppDevis, {{"NUM_DEVIS", source}, {"EXERCICE", IdExerciceCourant}, {"TYPE_DEVIS", Textes.TypeDF}});
            }
    });
    if (!ecrite) {
        // The invoice's number is drawn first: with it, the deposit's was not given.
        MessageDlgInfo(numero.isEmpty() ? SansNumero : SansNumeroAcompte);
        return false;
    }
    MessageDlgInfo(QStringLiteral("La facture ") + numero + QStringLiteral(" a été créée"));
    return true;
}
