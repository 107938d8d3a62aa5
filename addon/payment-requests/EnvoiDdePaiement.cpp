/*
 * Sends the invoices of a payment request to URSSAF as one JSON array and records what comes back.
 * CreateArrayDP builds the array from the stored rows, envoyer posts it, and ReadJSONDP turns the
 * answer into rows of SAP_DDE_PAIEMENT_RETOUR and new states written through etats_.
 * EnvoiDdePaiement does this for one request with its own log and dialogs, while
 * EnvoiDdePaiementMasse writes to its caller's log and reports by its result. Both pass Memo1, the
 * text last sent, to ReadJSONDP for storage beside the answer, so envoyer has to run first.
 */
#include "EnvoiDdePaiement.h"

#include "ConseilsUrssaf.h"
#include "DbError.h"
#include "FormatsUrssaf.h"
#include "Horloge.h"
#include "Messages.h"
#include "OutilsRequetes.h"
#include "Query.h"
#include "TransactionGuard.h"
#include "UClassesComplement.h"
#include "UPaiCom1Commun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

using donnees::S;

// A member written in JSON notation, a text keeping its quotation marks; empty when missing.
QString FormeTexte(const QJsonValue& Valeur)
{
    // A missing member gives an empty text, unlike a JSON null, which is present and comes out as
    // the word null.
    if (Valeur.isUndefined())
        return {};
    // A JSON document holds an array or an object, not a bare value, so the value is wrapped in an
    // array of one and the two brackets are cut off: [2] gives 2, and ["abc"] gives "abc" with its
    // quotation marks.
    const QByteArray tableau = QJsonDocument(QJsonArray{Valeur}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(tableau.mid(1, tableau.size() - 2));
}

// Makes a number and a text comparable: 10 and "10" both come out as 10, whichever way the service
// writes them. Quotation marks inside the text go as well.
QString SansGuillemets(const QJsonValue& Valeur)
{
    return FormeTexte(Valeur).remove(QLatin1Char('"'));
}

// " hr " becomes HEURE; any other unit is sent trimmed and in capitals.
QString Unite(const QString& Stockee)
{
    const QString unite = Stockee.trimmed().toUpper();
    return unite == QStringLiteral("HR") ? QStringLiteral("HEURE") : unite;
}

// The moment the client's account was found active: its day (today when it has none) and its time.
struct TActivation {
    QDate Jour;
    QString Heure;
};

// Cuts a text laid out as "05/03/2024 14:07:09": ten characters for the day, then eight from
// position 11 for the time. A text holding the day alone gives the time 00:00:00.
TActivation Activation(const QString& IdClientUrssaf)
{
    const QString texte = RechercherDateActivationCompteClient(IdClientUrssaf);
    const QString jour = texte.left(10);
    TActivation activation;
    // 30/12/1899 is day zero of Delphi's date type, so it is taken as no date, just like an empty
    // text.
    activation.Jour = jour.isEmpty() || jour == QStringLiteral("30/12/1899") ? Aujourdhui() : QDate::fromString(jour, QStringLiteral("dd/MM/yyyy"));
    activation.Heure = texte.mid(11, 8);
    if (activation.Heure.isEmpty())
        activation.Heure = QStringLiteral("00:00:00");
    return activation;
}

QDate Jour(const TDataSet& Ligne, const char* Nom)
{
    return Ligne.FieldByName(QLatin1StringView(Nom)).AsDateTime().date();
}

double Nombre(const TDataSet& Ligne, const char* Nom)
{
    return Ligne.FieldByName(QLatin1StringView(Nom)).AsFloat();
}

QString Texte(const TDataSet& Ligne, const char* Nom)
{
    return Ligne.FieldByName(QLatin1StringView(Nom)).AsString().trimmed();
}

// Builds one service line of an invoice. The unit price is not read from the row but derived from
// the total and the quantity.
TValeurJSON Prestation(const TDataSet& Detail)
{
    QString activite = Texte(Detail, "CODE_ACTIVITE");
    // This one stored code is sent in a longer form; the others go as they are.
    if (activite == QStringLiteral("100A00"))
        activite = QStringLiteral("100A001");
    const double quantite = Nombre(Detail, "QUANTITE");
    const double ttc = Nombre(Detail, "MNTPRESTATIONTTC");
    TValeurJSON prestation = TValeurJSON::Objet();
    // The unit price keeps three decimals and the totals two: 100 for a quantity of 3 gives 33.333
    // beside a total of 100. A zero quantity gives a unit price of 0 instead of a division by
    // zero.
    prestation.Membre(QStringLiteral("codeActivite"), activite)
        .Membre(QStringLiteral("codeNature"), FormaterCodeNature(Texte(Detail, "CODE_NATURE")))
        .Membre(QStringLiteral("quantite"), quantite)
        .Membre(QStringLiteral("unite"), Unite(Texte(Detail, "UNITE")))
        .Membre(QStringLiteral("mntUnitaireTTC"), quantite == 0 ? 0.0 : arrondi(ttc / quantite, 3))
        .Membre(QStringLiteral("mntPrestationTTC"), arrondi(ttc, 2))
        .Membre(QStringLiteral("mntPrestationHT"), arrondi(Nombre(Detail, "MNTPRESTATIONHT"), 2))
        .Membre(QStringLiteral("mntPrestationTVA"), arrondi(Nombre(Detail, "MNTPRESTATIONTVA"), 2))
        .Membre(QStringLiteral("complement1"), Detail.FieldByName(QStringLiteral("COMPLEMENT1")).AsString())
        .Membre(QStringLiteral("complement2"), Detail.FieldByName(QStringLiteral("COMPLEMENT2")).AsString());
    return prestation;
}

// One answer row of SAP_DDE_PAIEMENT_RETOUR, cut to its columns.
struct TLigneRetour {
    // Filled by position in ReadJSONDP, so a change in the order of these fields has to be carried
    // over there.
    QString IdDemande, NumFacture, Statut, Code, Message, Description;
};

} // namespace

TEnvoiDdePaiement::TEnvoiDdePaiement(TDatabase& Base, const TServiceUrssaf& Service)
    : base_(Base)
    , service_(Service)
    , etats_(Base)
{
}

// Reads the invoices with one query and the lines of each with a second, reopened for every
// invoice sent. The array is empty when the request has no row, or when all its invoices already
// have a request identifier.
TValeurJSON TEnvoiDdePaiement::CreateArrayDP(const QString& IdClientUrssaf, const QDate& Naissance, int IdDemande)
{
    TQuery factures;
    factures.SetDatabase(&base_);
    factures.SetSQL(QStringLiteral("SELECT * FROM SAP_DDE_PAIEMENT WHERE ID = :ID ORDER BY ID, ORDER_ID"));
    factures.ParamByName(QStringLiteral("ID")).SetValue(IdDemande);
    factures.Open();
    TQuery details;
    details.SetDatabase(&base_);
    details.SetSQL(QStringLiteral("SELECT * FROM SAP_DDE_PAIEMENT_DETAIL_2 WHERE ID = :ID AND ORDER_ID = :ORDER_ID ORDER BY ORDER_ID_DETAIL"));

    TValeurJSON tableau = TValeurJSON::Tableau();
    bool activationLue = false;
    TActivation activation;
    for (factures.First(); !factures.Eof(); factures.Next()) {
        const QString numero = Texte(factures, "NUMFACTURECLIENT");
        // A zero total stops the whole request, not just this invoice, and since the array is
        // still being built nothing has been sent. The test precedes the one on the identifier, so
        // it also applies to an invoice that would be skipped. Modifier, when set, runs before the
        // abort because nothing after Abort is reached.
        if (Nombre(factures, "MNTFACTURETTC") == 0) {
            MessageDlgErreur(QStringLiteral("La facture N°") + numero
                + S(" a été modifiée, dans la page suivante, cliquez sur le bouton \"Rafraichir\" puis sur le bouton \"Enregistrer\" avant de "
                         "transmettre à nouveau votre demande de paiement"));
            if (Modifier)
                Modifier();
            Abort();
        }
        // An invoice that already has a request identifier is left out, so sending the request
        // again covers only the remaining ones.
        if (!Texte(factures, "IDDEMANDEPAIEMENT").isEmpty())
            continue;
        // Looked up at the first invoice that needs it and kept for the others, as the client is
        // the same for the whole request.
        if (!activationLue) {
            activation = Activation(IdClientUrssaf);
            activationLue = true;
        }
        // An employment that starts on or before the activation day has its dates sent with the
        // activation time. With an activation on 5 March at 14:07:09, a start on 4 or 5 March
        // takes 14:07:09, and a start on 6 March takes the plain form.
        const bool aActivation = Jour(factures, "DATEDEBUTEMPLOI") <= activation.Jour;
        // Applies that one choice to the invoice, start and end dates alike, so they cannot differ
        // in form within an invoice. The dates of birth and of the deposit bypass it.
        const auto date = [&](const char* Nom) {
            const QDate jour = Jour(factures, Nom);
            return aActivation ? FormaterDateJSONTime(jour, activation.Heure) : FormaterDateJSON(jour);
        };
        const TField& versement = factures.FieldByName(QStringLiteral("DATEVERSEMENTACOMPTE"));
        // A null column becomes an invalid date, which is sent below as an empty text.
        const QDate jourVersement = versement.IsNull() ? QDate() : versement.AsDateTime().date();
        TValeurJSON prestations = TValeurJSON::Tableau();
        // Closed before its parameters change, since the query is still open on the lines of the
        // previous invoice.
        details.Close();
        details.ParamByName(QStringLiteral("ID")).SetValue(IdDemande);
        details.ParamByName(QStringLiteral("ORDER_ID")).SetValue(factures.FieldByName(QStringLiteral("ORDER_ID")).AsInteger());
        details.Open();
        for (details.First(); !details.Eof(); details.Next())
            prestations.Element(Prestation(details));
        TValeurJSON facture = TValeurJSON::Objet();
        facture.Membre(QStringLiteral("idTiersFacturation"), IdTiersFacturation)
            .Membre(QStringLiteral("idClient"), IdClientUrssaf)
            .Membre(QStringLiteral("dateNaissanceClient"), FormaterDateJSON(Naissance))
            .Membre(QStringLiteral("numFactureTiers"), numero)
            .Membre(QStringLiteral("dateFacture"), date("DATEFACTURE"))
            .Membre(QStringLiteral("dateDebutEmploi"), date("DATEDEBUTEMPLOI"))
            .Membre(QStringLiteral("dateFinEmploi"), date("DATEFINEMPLOI"))
            .Membre(QStringLiteral("mntAcompte"), Nombre(factures, "MNTACOMPTE"))
            .Membre(QStringLiteral("dateVersementAcompte"), jourVersement.isValid() ? FormaterDateJSON(jourVersement) : QString())
            .Membre(QStringLiteral("mntFactureTTC"), arrondi(Nombre(factures, "MNTFACTURETTC"), 2))
            .Membre(QStringLiteral("mntFactureHT"), arrondi(Nombre(factures, "MNTFACTUREHT"), 2))
            .Membre(QStringLiteral("inputPrestations"), prestations);
        tableau.Element(facture);
    }
    return tableau;
}

// Keeps the laid-out text in Memo1 and posts those same bytes, so what ReadJSONDP stores as
// DATASEND is what the service received. Each call replaces the text of the one before.
TReponseHttp TEnvoiDdePaiement::envoyer(const QString& Jeton, TOperationUrssaf Operation, const TValeurJSON& Tableau)
{
    Memo1 = Tableau.MisEnPage();
    return AppelUrssaf(service_, Operation, "POST", CheminDemandePaiement, Jeton, Memo1.toUtf8());
}

void TEnvoiDdePaiement::EnvoiDdePaiement(const QString& Jeton, const TClientDemande& Client, int IdDemande)
{
    const TJournalUrssaf journal(LogEnvoiDemandes, Maintenant());
    // Built before the log heading is written, so an abort over a zero invoice leaves neither a
    // heading nor a body for a request that was not sent.
    const TValeurJSON tableau = CreateArrayDP(Client.IdUrssaf, Client.Naissance, IdDemande);
    journal.EnTete(TitreDemandePaiement, Maintenant());
    journal.Ligne(tableau.Compact());
    const TReponseHttp reponse = envoyer(Jeton, TOperationUrssaf::DemandePaiement, tableau);
    const TSuiteUrssaf suite = SuiteStatut(TOperationUrssaf::DemandePaiement, reponse);
    // A readable answer may still refuse some invoices. ReadJSONDP then returns false, and the
    // errors it has logged are offered instead of the success message.
    if (suite == TSuiteUrssaf::Lire) {
        const QJsonValue valeur = LireReponseUrssaf(reponse);
        if (ReadJSONDP(Jeton, valeur, Client.Code, QString::fromUtf8(reponse.TexteStatut), Memo1, journal, reponse.Statut))
            MessageDlgInfo(DemandeEnvoyee);
        else
            ProposerErreurs(reponse, journal.Fichier(), TitreErreursDemande);
        return;
    }
    // For the other outcomes the body is logged only if it parses as JSON; otherwise the method
    // ends here, with nothing to add to the log or to show.
    QJsonParseError erreur;
    const QJsonDocument document = QJsonDocument::fromJson(reponse.Corps, &erreur);
    if (erreur.error != QJsonParseError::NoError || document.isNull())
        return;
    journal.Ligne(QString::fromUtf8(document.toJson(QJsonDocument::Compact)));
    ProposerErreurs(reponse, journal.Fichier(), TitreErreursDemande);
}

// Leaves one closing line in the log for a technical failure or a success, and lets ReadJSONDP log
// the errors of a refused invoice. The result is true only if the answer was readable and
// ReadJSONDP accepted it. An abort raised while building or reading passes through to the caller.
bool TEnvoiDdePaiement::EnvoiDdePaiementMasse(const QString& Jeton, const TClientDemande& Client, const TJournalUrssaf& Journal, int IdDemande)
{
    const TValeurJSON tableau = CreateArrayDP(Client.IdUrssaf, Client.Naissance, IdDemande);
    const TReponseHttp reponse = envoyer(Jeton, TOperationUrssaf::DemandesPaiementLot, tableau);
    if (SuiteStatut(TOperationUrssaf::DemandesPaiementLot, reponse) != TSuiteUrssaf::Lire) {
        Journal.Ligne(QStringLiteral("Erreur technique de la demande de paiement pour la facture N° ") + Client.NumFacture
            + QStringLiteral(" est en erreur, Statut retour Urssaf : ") + QString::number(reponse.Statut));
        return false;
    }
    const QJsonValue valeur = LireReponseUrssaf(reponse);
    if (!ReadJSONDP(Jeton, valeur, Client.Code, QString::fromUtf8(reponse.TexteStatut), Memo1, Journal, reponse.Statut))
        return false;
    Journal.Ligne(QStringLiteral("Demande de paiement pour la facture N° ") + Client.NumFacture + S(" a été envoyée avec succès"));
    return true;
}

// Goes through the answer twice: first to check that each element can be used, then to record
// them. The result turns false as soon as one invoice is refused or its new state cannot be
// written, but the loop still goes on to the remaining elements.
bool TEnvoiDdePaiement::ReadJSONDP(const QString& Jeton, const QJsonValue& Reponse, const QString& CodeClient, const QString& TexteStatut,
    const QString& Envoye, const TJournalUrssaf& Journal, int Statut)
{
    if (!Reponse.isArray()) {
        MessageDlgErreur(UrssafIllisible);
        Abort();
    }
    // Each element needs either an array of errors or a request identifier. Checking them all
    // beforehand means that one unusable element aborts before any row is inserted, rather than
    // halfway through the answer.
    for (const QJsonValue& element : Reponse.toArray()) {
        const QJsonObject item = element.toObject();
        if (!item.value(QStringLiteral("errors")).isArray() && SansGuillemets(item.value(QStringLiteral("idDemandePaiement"))).isEmpty()) {
            Journal.Ligne(ReponseDemandeInexploitable);
            MessageDlgErreur(ReponseDemandeInexploitable);
            Abort();
        }
    }
    // The rows of one answer share this identifier and are told apart by ORDER_ID, counted from 1.
    const int id = etats_.ID_SAP_DP_RETOUR(CodeClient);
    int ordre = 0;
    const auto inserer = [&](const TLigneRetour& Ligne) {
        TQuery requete;
        requete.SetDatabase(&base_);
        requete.SetSQL(QStringLiteral(
            "INSERT INTO SAP_DDE_PAIEMENT_RETOUR (ID, ORDER_ID, IDCLIENT, IDDEMANDEDEPAIEMENT, NUMFACTURETIERS, STATUT, ERRCODE, ERRMESSAGE, "
            "ERRDESCRIPTION, DATASEND, STATUT_RETOUR, STATUT_RETOUR_LIB, DATE_RETOUR) VALUES (:ID, :ORDER_ID, :IDCLIENT, :IDDP, :NUMFACTURE, "
            ":STATUT, :ERRCODE, :ERRMESSAGE, :ERRDESCRIPTION, :DATASEND, :STATUT_RETOUR, :STATUT_RETOUR_LIB, :DATE_RETOUR)"));
        // The texts are cut here so that a long message from the service does not exceed its
        // column; the body sent is stored whole. Building this list also advances ordre, once per
        // inserted row.
        const std::pair<const char*, QVariant> valeurs[] = {
            {"ID", id},
            {"ORDER_ID", ++ordre},
            {"IDCLIENT", CodeClient.left(7)},
            {"IDDP", Ligne.IdDemande.left(50)},
            {"NUMFACTURE", Ligne.NumFacture.left(15)},
            {"STATUT", Ligne.Statut.left(3)},
            {"ERRCODE", Ligne.Code.left(60)},
            {"ERRMESSAGE", Ligne.Message.left(100)},
            {"ERRDESCRIPTION", Ligne.Description.left(200)},
            {"DATASEND", Envoye},
            {"STATUT_RETOUR", Statut},
            {"STATUT_RETOUR_LIB", TexteStatut.left(50)},
            {"DATE_RETOUR", MaintenantALaSeconde()},
        };
        for (const auto& [nom, valeur] : valeurs)
            requete.ParamByName(QString::fromLatin1(nom)).SetValue(valeur);
        // Each row has its own transaction, so rows already inserted stay when a later one fails.
        // An exception in ExecSQL leaves before the Commit.
        TTransactionGuard transaction(base_);
        requete.ExecSQL();
        transaction.Commit();
    };

    bool resultat = true;
    bool doublon = false;
    for (const QJsonValue& element : Reponse.toArray()) {
        const QJsonObject item = element.toObject();
        const QString idDemande = SansGuillemets(item.value(QStringLiteral("idDemandePaiement")));
        const QString numFacture = SansGuillemets(item.value(QStringLiteral("numFactureTiers")));
        const QString statut = SansGuillemets(item.value(QStringLiteral("statut")));
        const QJsonValue erreurs = item.value(QStringLiteral("errors"));
        const bool enErreur = erreurs.isArray();
        // Prepared with state "2", the one recorded for a refusal, and without a request
        // identifier; the loop over the errors supplies its texts.
        TLigneRetour echec{QString(), numFacture, QStringLiteral("2"), {}, {}, {}};
        if (enErreur) {
            bool premiere = true;
            for (const QJsonValue& e : erreurs.toArray()) {
                const QJsonObject erreur = e.toObject();
                echec.Code = FormeTexte(erreur.value(QStringLiteral("code")));
                echec.Message = FormeTexte(erreur.value(QStringLiteral("message")));
                echec.Description = FormeTexte(erreur.value(QStringLiteral("description")));
                // An empty line separates the errors of an invoice, starting with the second.
                if (!premiere)
                    Journal.Ligne(QString());
                premiere = false;
                Journal.Ligne(QStringLiteral("Numéro facture : ") + numFacture);
                Journal.Ligne(echec.Code);
                Journal.Ligne(echec.Message);
                Journal.Ligne(echec.Description);
                // The code is handed over with its quotation marks, as FormeTexte keeps them, so
                // the advice has to be looked up in that form.
                for (const QString& conseil : ConseilsDemandePaiement(echec.Code))
                    Journal.Ligne(conseil);
                // Compared without quotation marks, unlike the form kept in echec.Code. The search
                // for the invoice takes place only if a handler has been set.
                if (SansGuillemets(erreur.value(QStringLiteral("code"))) == QStringLiteral("ERR_FACTURE_DOUBLON")) {
                    if (RechercheFacture)
                        RechercheFacture(Jeton, numFacture);
                    doublon = true;
                }
            }
        }
        if (doublon) {
            resultat = false;
            continue;
        }
        if (!idDemande.isEmpty()) {
            // The answer row is committed before the invoice's state is updated, so the identifier
            // given by the service is kept even if that update fails.
            inserer(TLigneRetour{idDemande, numFacture, statut, {}, {}, {}});
            // A state that is not a number is looked up as 0, which is what toInt gives on
            // failure.
            const QString libelle = etats_.RechercheLibStatutDemandeDP(statut.toInt());
            // A state that could not be written is no success either.
            if (!etats_.Maj_DP_Client(CodeClient, numFacture, idDemande, libelle, statut, Maintenant()))
                resultat = false;
            // State "10" calls for this further step, taken after the state itself has been
            // written.
            if (statut == QStringLiteral("10"))
                etats_.MAJ_Facture_Validation(idDemande);
        }
        // An element may carry both an identifier and errors. It then gets two answer rows, and
        // state "2" is the later of the two states written for the invoice.
        if (enErreur) {
            inserer(echec);
            etats_.Maj_DP_Client(CodeClient, numFacture, idDemande, etats_.RechercheLibStatutDemandeDP(2), QStringLiteral("2"), Maintenant());
            resultat = false;
        }
    }
    return resultat;
}
