/*
 * Asks the URSSAF service for the state of payment requests and carries the answer into the local
 * requests and their invoices. The two Obtenir methods build the JSON body, by invoice number or
 * by period, and rechercher sends it and sorts the reply by status. A readable reply goes to
 * ReadJSONOP, which works in two passes: it stores the states of the answer, then updates the
 * invoices those states affect. RechercherPeriode repeats the period search until no identifier is
 * left, and each search keeps its own log.
 */
#include "RechercheDemandes.h"

#include "AnnulationFacture.h"
#include "DbError.h"
#include "EtatsDemandesPaiement.h"
#include "FormatsUrssaf.h"
#include "Horloge.h"
#include "IdentifiantsDemandes.h"
#include "JournalUrssaf.h"
#include "MBaseFactDevComplement.h"
#include "Messages.h"
#include "OutilsRequetes.h"
#include "TexteJSON.h"
#include "TransactionGuard.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <optional>
#include <vector>

namespace {

// A member in JSON notation, a text keeping its quotation marks; empty when missing.
QString FormeTexte(const QJsonValue& Valeur)
{
    if (Valeur.isUndefined())
        return QString();
    // A JSON document holds an array or an object, not a bare value, so the value is wrapped in an
    // array and the brackets are cut off. The text F12 passes through ["F12"] and comes out as
    // "F12", quotation marks included.
    const QString tableau = QString::fromUtf8(QJsonDocument(QJsonArray{Valeur}).toJson(QJsonDocument::Compact));
    return tableau.mid(1, tableau.size() - 2);
}

// Lets a member be read alike whether the service sends it as a number or as text: 40 and "40"
// both give 40.
QString SansGuillemets(const QJsonValue& Valeur)
{
    return FormeTexte(Valeur).remove(QLatin1Char('"'));
}

// The amount as the user reads numbers: a decimal comma, no trailing zeros.
QString MontantLu(double Montant)
{
    // For instance, 1234.50 gives 1234,5.
    return QString::number(Montant, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

TRechercheDemandes::TRechercheDemandes(Complement::TMdBaseFactDev& Module, const TServiceUrssaf& Service)
    : module_(Module)
    , service_(Service)
{
}

void TRechercheDemandes::ObtenirDdePaiementNumFact(const QString& Jeton, const QString& NumFacture)
{
    const TJournalUrssaf journal(LogRechercheDemandes, Maintenant());
    TValeurJSON corps = TValeurJSON::Objet();
    corps.Membre(QStringLiteral("numFactureTiers"), TValeurJSON::Tableau().Element(NumFacture));
    rechercher(TOperationUrssaf::RechercheFacture, Jeton, corps, journal, false);
}

// With TracerErreurs the search covers the whole period and leaves Identifiants alone. Without it,
// the call takes the next group of identifiers and narrows the search to them.
void TRechercheDemandes::ObtenirDdePaiement(
    const QString& Jeton, const QDate& Debut, const QDate& Fin, bool TracerErreurs, TIdentifiantsDemandes& Identifiants)
{
    const TJournalUrssaf journal(LogRechercheDemandes, Maintenant());
    TValeurJSON corps = TValeurJSON::Objet();
    corps.Membre(QStringLiteral("dateDebut"), FormaterDateJSONInfosDdeDebut(Debut));
    corps.Membre(QStringLiteral("dateFin"), FormaterDateJSONInfosDdeFin(Fin));
    if (!TracerErreurs) {
        TValeurJSON liste = TValeurJSON::Tableau();
        for (const QString& identifiant : Identifiants.ProchaineRecherche())
            liste.Element(identifiant);
        corps.Membre(QStringLiteral("idDemandePaiements"), liste);
    }
    journal.Ligne(corps.MisEnPage());
    rechercher(TOperationUrssaf::RecherchePeriode, Jeton, corps, journal, TracerErreurs);
}

// Gives the number of calls made, 0 when there is nothing to ask. It has to pass false for
// TracerErreurs: with true no identifiers would be taken from the list and the loop would not
// advance.
int TRechercheDemandes::RechercherPeriode(const QString& Jeton, const QDate& Debut, const QDate& Fin, TIdentifiantsDemandes& Identifiants)
{
    int appels = 0;
    while (Identifiants.ResteARechercher()) {
        ObtenirDdePaiement(Jeton, Debut, Fin, false, Identifiants);
        ++appels;
    }
    return appels;
}

void TRechercheDemandes::rechercher(
    TOperationUrssaf Operation, const QString& Jeton, const TValeurJSON& Corps, const TJournalUrssaf& Journal, bool TracerErreurs)
{
    const TReponseHttp reponse = AppelUrssaf(service_, Operation, "POST", CheminRecherche, Jeton, Corps.MisEnPage().toUtf8());
    if (TracerErreurs)
        Journal.Ligne(Corps.Compact());
    switch (SuiteStatut(Operation, reponse)) {
    case TSuiteUrssaf::Lire:
        ReadJSONOP(LireReponseUrssaf(reponse), Journal, Operation == TOperationUrssaf::RechercheFacture);
        break;
    case TSuiteUrssaf::Erreurs500: {
        const QJsonDocument erreurs = QJsonDocument::fromJson(reponse.Corps);
        // A body that is not valid JSON gives a null document and is not logged, but the errors
        // are still put to the user.
        if (!erreurs.isNull())
            Journal.Ligne(QString::fromUtf8(erreurs.toJson(QJsonDocument::Compact)));
        ProposerErreurs(reponse, Journal.Fichier(), TitreErreursRecherche);
        break;
    }
    case TSuiteUrssaf::Erreurs400:
        // A search's 400 is told and aborted by the frame.
        break;
    }
}

// Reopens the parameters on each call, so a change of the setting applies from the next answer.
bool TRechercheDemandes::paiementAutomatique()
{
    donnees::Rouvrir(module_.QrSAPParam);
    return module_.QrSAPParam.FieldByName(QStringLiteral("SAP_CALCUL_AUTO")).AsString() == donnees::oui;
}

void TRechercheDemandes::ReadJSONOP(const QJsonValue& Reponse, const TJournalUrssaf& Journal, bool ParFacture)
{
    // Nothing is written from an answer that does not have the shape the service documents.
    if (!Reponse.isObject() || !Reponse.toObject().contains(QStringLiteral("infoDemandePaiements"))) {
        MessageDlgErreur(UrssafIllisible);
        Abort();
    }
    const QJsonValue items = Reponse.toObject().value(QStringLiteral("infoDemandePaiements"));
    // A member that is present but not a list, such as null, ends the reading quietly with nothing
    // written; only its absence counts as an unreadable answer.
    if (!items.isArray())
        return;
    struct TEtatTrouve {
        QString identifiant;
        int code = 0;
        double mntVirement = 0;
        QDateTime dateVirement;
    };
    // Keeps what the second pass needs from each item, since the invoices are handled only after
    // the states are committed.
    std::vector<TEtatTrouve> trouves;
    TEtatsDemandesPaiement etats(module_.VaDovuzADO);
    {
        // The states of one answer land together; the invoices follow, each in its own transaction.
        std::optional<TTransactionGuard> garde;
        // If the caller already has a transaction open, the states join it and the commit is left
        // to the caller.
        if (!module_.VaDovuzADO.InTransaction())
            garde.emplace(module_.VaDovuzADO);
        // A label is read once per answer for each code met.
        QHash<int, QString> libelles;
        for (const QJsonValue& valeur : items.toArray()) {
            const QJsonObject item = valeur.toObject();
            TEtatTrouve trouve;
            trouve.identifiant = SansGuillemets(item.value(QStringLiteral("idDemandePaiement")));
            const QJsonObject statut = item.value(QStringLiteral("statut")).toObject();
            // A missing or non-numeric code becomes 0, which the second pass leaves without effect
            // on the invoice.
            trouve.code = SansGuillemets(statut.value(QStringLiteral("code"))).toInt();
            const QJsonObject demande = item.value(QStringLiteral("demandePaiement")).toObject();
            const QString idClient = SansGuillemets(demande.value(QStringLiteral("idClient")));
            const QString facture = SansGuillemets(demande.value(QStringLiteral("numFactureTiers")));
            const QJsonObject rejet = item.value(QStringLiteral("infoRejet")).toObject();
            const QString codeRejet = SansGuillemets(rejet.value(QStringLiteral("code")));
            const QString commentaireRejet = SansGuillemets(rejet.value(QStringLiteral("commentaire")));
            const QJsonValue virement = item.value(QStringLiteral("infoVirement"));
            const QJsonValue montant = virement.toObject().value(QStringLiteral("mntVirement"));
            trouve.mntVirement = montant.isDouble() ? montant.toDouble() : 0;
            const QString dateTexte = SansGuillemets(virement.toObject().value(QStringLiteral("dateVirement")));
            const QDate jourVirement = dateTexte.isEmpty() ? QDate() : ExtraireDateJSON(dateTexte);
            // The service's date is kept as midnight of that day, which Qt supplies for an invalid
            // time. With no usable date, dateVirement stays invalid.
            if (jourVirement.isValid())
                trouve.dateVirement = QDateTime(jourVirement, QTime());

            Journal.Ligne(QStringLiteral("Identifiant de la demande de paiement : ") + trouve.identifiant);
            Journal.Ligne(QStringLiteral("Numéro facture : ") + facture);
            if (virement.isObject())
                Journal.Ligne(QStringLiteral("Montant du virement : ") + MontantLu(trouve.mntVirement));

            if (!libelles.contains(trouve.code))
                libelles.insert(trouve.code, etats.RechercheLibStatutDemandeDP(trouve.code));
            QString libelle = libelles.value(trouve.code);
            // The local label comes first; the service's own text serves only when the code has
            // none here.
            if (libelle.isEmpty())
                libelle = statut.value(QStringLiteral("libelle")).toString();
            const QDateTime maintenant = MaintenantALaSeconde();
            // The search by invoice uses a separate update from the period search; both receive
            // the same values.
            if (ParFacture)
                etats.MAJ_Dde_Paiement_Facture(trouve.identifiant, libelle, codeRejet, commentaireRejet, facture, idClient, trouve.code,
                    trouve.mntVirement, trouve.dateVirement, maintenant);
            else
                etats.MAJ_Dde_Paiement(trouve.identifiant, libelle, codeRejet, commentaireRejet, facture, idClient, trouve.code, trouve.mntVirement,
                    trouve.dateVirement, maintenant);
            trouves.push_back(trouve);
        }
        if (garde)
            garde->Commit();
    }

    // Read once, after the states are committed, so a single setting holds for all the invoices of
    // the answer.
    const bool payerAuto = paiementAutomatique();
    for (const TEtatTrouve& trouve : trouves) {
        // Several codes share one effect on the invoice. A code not listed changes only the stored
        // state, already written by the first pass.
        switch (trouve.code) {
        case 10:
        case 20:
        case 30:
        case 50:
            etats.MAJ_Facture_Validation(trouve.identifiant);
            break;
        case 40:
        case 110:
            TAnnulationFacture(module_).Maj_Facture_Annulation(trouve.identifiant);
            break;
        case 70:
            // When automatic payment is off, the transfer remains recorded on the request but this
            // pass does not mark the invoice as paid.
            if (payerAuto)
                etats.MAJ_Facture_Payee(trouve.identifiant, trouve.dateVirement, trouve.mntVirement);
            break;
        default:
            break;
        }
    }
}
