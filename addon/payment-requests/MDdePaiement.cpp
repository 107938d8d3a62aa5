/*
 * Turns a client's invoices into stored payment requests and hands them to the URSSAF service. A
 * request is the set of SAP_DDE_PAIEMENT rows that share an ID, one row per invoice numbered by
 * ORDER_ID, with the invoice's lines in SAP_DDE_PAIEMENT_DETAIL_2. LireFacture gathers and checks
 * an invoice in memory, then Creer or Enregistrer passes the result to ecrire inside a
 * transaction. An empty IDDEMANDEPAIEMENT marks a row as not sent, which decides what Supprimer
 * accepts and what TransmettreTout picks up. Sending goes through Envoi, with a token jeton
 * obtains from the business's credentials.
 */
#include "MDdePaiement.h"

#include "DbError.h"
#include "Horloge.h"
#include "MBaseFactDevComplement.h"
#include "Messages.h"
#include "OutilsRequetes.h"
#include "RechercheDemandes.h"
#include "SecretChamp.h"
#include "TransactionGuard.h"
#include "UClassesComplement.h"
#include "UPaiCom1Commun.h"

#include <initializer_list>
#include <utility>

namespace {

using donnees::Champ;
using donnees::S;

using Valeurs = std::initializer_list<std::pair<const char*, QVariant>>;

// The query belongs to the caller, who reads the rows from it afterwards, so it must outlive the
// reading.
void Lire(TQuery& Requete, TDatabase& Base, const QString& Sql, Valeurs Parametres)
{
    Requete.SetDatabase(&Base);
    Requete.SetSQL(Sql);
    donnees::Rouvrir(Requete, Parametres);
}

// Runs a statement that gives no rows on a query of its own. It opens no transaction: callers that
// need several statements to land together hold the guard themselves.
void Executer(TDatabase& Base, const QString& Sql, Valeurs Parametres)
{
    TQuery requete;
    requete.SetDatabase(&Base);
    requete.SetSQL(Sql);
    for (const auto& [nom, valeur] : Parametres)
        requete.ParamByName(QString::fromLatin1(nom)).SetValue(valeur);
    requete.ExecSQL();
}

// Never returns, so the code after a check can count on the check having passed, and callers write
// no return of their own.
[[noreturn]] void Refus(const QString& Texte)
{
    MessageDlgErreur(Texte);
    Abort();
}

// An invalid date becomes an empty variant, so that a missing birth date or deposit date is stored
// as no value. JourDe does the reverse when reading.
QVariant Jour(const QDate& Date)
{
    return Date.isValid() ? QVariant(Date) : QVariant();
}

QDate JourDe(const TField& Champ_)
{
    return Champ_.IsNull() ? QDate() : Champ_.AsDateTime().date();
}

} // namespace

TMdDdePaiement::TMdDdePaiement(TDatabase& Base, QObject* owner)
    : QObject(owner)
    , Envoi(Base, ServiceUrssaf())
    , base_(Base)
{
    // The hook looks up the global MdBaseFactDev when it is called, not when it is set, so that
    // module must exist by the time Envoi searches an invoice.
    Envoi.RechercheFacture = [](const QString& Jeton, const QString& NumFacture) {
        TRechercheDemandes(*Complement::MdBaseFactDev).ObtenirDdePaiementNumFact(Jeton, NumFacture);
    };
    // The queries are members that also have this object as Qt parent. Members are destroyed
    // before the QObject base, and each leaves its parent then, so they are not deleted twice.
    TblDdePaiement.setParent(this);
    TblDdePaiement.SetDatabase(&Base);
    // The screen's detail appends or edits the list's row; the request itself is written by
    // Creer and Enregistrer, never by the list.
    TblDdePaiement.CachedUpdates = true;
    // The left join keeps a request in the list even when its client's row is gone. A NULL or
    // blank label both end up as "Non transmise".
    TblDdePaiement.SetSQL(QStringLiteral(
        "SELECT D.ID, D.ORDER_ID, D.CLI_CODE, C.CLI_RAISOC, D.NUMFACTURECLIENT, D.DATEFACTURE, D.MNTFACTURETTC, D.IDDEMANDEPAIEMENT, "
        "COALESCE(NULLIF(TRIM(D.LIBSTATUTDEMANDE), ''), 'Non transmise') AS ETAT, D.IDCLIENT, D.DATENAISSANCECLIENT "
        "FROM SAP_DDE_PAIEMENT D LEFT JOIN CLIENT C ON C.CLI_CODE = D.CLI_CODE ORDER BY D.ID DESC, D.ORDER_ID"));
    QrFacturesClient.setParent(this);
    QrFacturesClient.SetDatabase(&Base);
    // A NULL DF_ANNULEE counts as not cancelled. The last condition looks at the requests of every
    // client and state, the same test Creer repeats before it writes.
    QrFacturesClient.SetSQL(QStringLiteral(
        "SELECT F.DF_NUM, F.DF_DATE, F.DF_MONTANT_TTC FROM FACTDEV F WHERE F.CLI_CODE = :CLI_CODE AND F.DF_TYPE = 'FA' AND F.DF_VALIDE = 'T' "
        "AND COALESCE(F.DF_ANNULEE, 'F') <> 'T' "
        "AND EXISTS (SELECT 1 FROM LIGNE_DF L WHERE L.DF_NUM = F.DF_NUM AND L.DF_TYPE = F.DF_TYPE AND L.SERV_PERS = 'T') "
        "AND NOT EXISTS (SELECT 1 FROM SAP_DDE_PAIEMENT D WHERE D.NUMFACTURECLIENT = F.DF_NUM) ORDER BY F.DF_DATE, F.DF_NUM"));
}

// Closing first makes Open run the SELECT again, so rows written since the last opening appear.
void TMdDdePaiement::OuvrirListe()
{
    TblDdePaiement.Close();
    TblDdePaiement.Open();
}

void TMdDdePaiement::OuvrirFactures(const QString& CliCode)
{
    donnees::Rouvrir(QrFacturesClient, {{"CLI_CODE", CliCode}});
}

// Builds the request's view of an invoice from four reads: heading and client, employment period,
// deposits, then personal-services lines. It writes nothing, so a refusal at any step leaves the
// database as it was.
TFactureDemande TMdDdePaiement::LireFacture(const QString& NumFacture)
{
    TFactureDemande facture;
    facture.Numero = NumFacture;
    TQuery entete;
    // CLI_SAP is left joined: a client without a row there still gives an invoice, only without
    // its URSSAF identifier and birth details.
    Lire(entete, base_,
        QStringLiteral("SELECT F.CLI_CODE, F.DF_DATE, F.DF_MONTANT, F.DF_MONTANT_TVA, F.DF_MONTANT_TTC, S.ID_CLIENT_URSSAF, S.DATENAISSANCE, "
                       "S.NOMNAISSANCE, S.PRENOMS FROM FACTDEV F LEFT JOIN CLI_SAP S ON S.CLI_CODE = F.CLI_CODE "
                       "WHERE F.DF_NUM = :DF_NUM AND F.DF_TYPE = 'FA'"),
        {{"DF_NUM", NumFacture}});
    if (entete.IsEmpty())
        Refus(QStringLiteral("La facture N°") + NumFacture + S(" n'existe pas, demande de paiement impossible"));
    facture.CliCode = Champ(entete, "CLI_CODE").AsString();
    facture.DateFacture = JourDe(Champ(entete, "DF_DATE"));
    facture.HT = Champ(entete, "DF_MONTANT").AsFloat();
    facture.TVA = Champ(entete, "DF_MONTANT_TVA").AsFloat();
    facture.TTC = Champ(entete, "DF_MONTANT_TTC").AsFloat();
    facture.IdClient = Champ(entete, "ID_CLIENT_URSSAF").AsString().trimmed();
    facture.Naissance = JourDe(Champ(entete, "DATENAISSANCE"));
    facture.NomNaissance = Champ(entete, "NOMNAISSANCE").AsString();
    facture.Prenoms = Champ(entete, "PRENOMS").AsString();

    TQuery periode;
    // MIN and MAX without grouping give one row even when the invoice has no intervention, with
    // both values NULL. The invoice's date then stands for the start and the end of the period.
    Lire(periode, base_,
        QStringLiteral("SELECT MIN(DATE_PRESTA) AS DEBUT, MAX(DATE_PRESTA) AS FIN FROM INTERVENTIONS WHERE DF_NUM = :DF_NUM AND DF_TYPE = 'FA'"),
        {{"DF_NUM", NumFacture}});
    facture.DebutEmploi = JourDe(Champ(periode, "DEBUT"));
    facture.FinEmploi = JourDe(Champ(periode, "FIN"));
    if (!facture.DebutEmploi.isValid())
        facture.DebutEmploi = facture.FinEmploi = facture.DateFacture;
    // The year is compared as well as the month, otherwise March of one year to March of the next
    // would pass. A period from 28 January to 3 February is refused, one from 1 to 31 January is
    // accepted.
    if (facture.DebutEmploi.year() != facture.FinEmploi.year() || facture.DebutEmploi.month() != facture.FinEmploi.month())
        Refus(QStringLiteral("La période d'emploi de la facture N°") + NumFacture + S(" couvre deux mois, demande de paiement impossible"));

    // The deposits the client has paid on the invoice.
    TQuery acomptes;
    // Only deposits settled and not cancelled count. The payment date kept is the latest one, so
    // two deposits of 50 and 30 give 80 with the date of the second settlement.
    Lire(acomptes, base_,
        QStringLiteral("SELECT SUM(DF_MONTANT) AS MONTANT, MAX(DF_DATE_REGLEE) AS VERSEMENT FROM FACTACT WHERE DF_FACT_ASS = :DF_NUM "
                       "AND DF_REGLEE = 'T' AND COALESCE(DF_ANNULEE, 'F') <> 'T'"),
        {{"DF_NUM", NumFacture}});
    facture.Acompte = Champ(acomptes, "MONTANT").AsFloat();
    facture.VersementAcompte = JourDe(Champ(acomptes, "VERSEMENT"));

    TQuery lignes;
    Lire(lignes, base_,
        QStringLiteral("SELECT DF_LIG, ART_CODE, ART_LIBCOURT, CODE_ACTIVITE, CODE_NATURE, ART_QTE, UNITE, DF_MNT_LIG, DF_MNT_LIG_HT "
                       "FROM LIGNE_DF WHERE DF_NUM = :DF_NUM AND DF_TYPE = 'FA' AND SERV_PERS = 'T' ORDER BY DF_LIG"),
        {{"DF_NUM", NumFacture}});
    for (lignes.First(); !lignes.Eof(); lignes.Next()) {
        TLigneDemande ligne;
        ligne.Quantite = Champ(lignes, "ART_QTE").AsFloat();
        // ecrire divides the line's amount by this quantity to get the unit price, so a zero must
        // be stopped here.
        if (ligne.Quantite == 0)
            Refus(QStringLiteral("La quantité d'une ligne de la facture N°") + NumFacture + S(" est nulle, demande de paiement impossible"));
        // Codes are trimmed before the cut, so leading spaces do not use up the six characters
        // kept.
        ligne.Activite = Champ(lignes, "CODE_ACTIVITE").AsString().trimmed().left(6);
        ligne.Nature = Champ(lignes, "CODE_NATURE").AsString().trimmed();
        ligne.Unite = Champ(lignes, "UNITE").AsString().trimmed();
        ligne.TTC = Champ(lignes, "DF_MNT_LIG").AsFloat();
        ligne.HT = Champ(lignes, "DF_MNT_LIG_HT").AsFloat();
        // The tax is derived from the two stored amounts. Rounding removes the binary residue of
        // the subtraction: 0.3 - 0.1 gives 0.19999999999999998, stored as 0.2.
        ligne.TVA = arrondi(ligne.TTC - ligne.HT, 2);
        ligne.Complement1 = Champ(lignes, "ART_LIBCOURT").AsString().left(50);
        // The invoice number, article, document type and line number together make this reference.
        // NumeroSAP gets the full article code, and only its result is cut to 50 characters.
        ligne.Complement2
            = NumeroSAP(NumFacture, Champ(lignes, "ART_CODE").AsString(), QStringLiteral("FA"), Champ(lignes, "DF_LIG").AsInteger()).left(50);
        facture.Lignes.push_back(ligne);
    }
    return facture;
}

// Inserts the invoice's row, then its lines. It opens no transaction, so the caller must hold one,
// and it leaves the service's identifier and state unset: a new row therefore counts as not sent,
// and Enregistrer puts them back for an existing one.
void TMdDdePaiement::ecrire(int Id, int Ordre, const TFactureDemande& Facture)
{
    Executer(base_,
        QStringLiteral("INSERT INTO SAP_DDE_PAIEMENT (ID, ORDER_ID, IDTIERSFACTURATION, IDCLIENT, CLI_CODE, DATENAISSANCECLIENT, NUMFACTURECLIENT, "
                       "DATEFACTURE, DATEDEBUTEMPLOI, DATEFINEMPLOI, MNTACOMPTE, DATEVERSEMENTACOMPTE, MNTFACTURETTC, MNTFACTURETVA, MNTFACTUREHT, "
                       "NOMNAISSANCE, PRENOMS) VALUES (:ID, :ORDER_ID, :TIERS, :IDCLIENT, :CLI_CODE, :NAISSANCE, :NUMERO, :DATEFACTURE, :DEBUT, :FIN, "
                       ":ACOMPTE, :VERSEMENT, :TTC, :TVA, :HT, :NOM, :PRENOMS)"),
        {{"ID", Id}, {"ORDER_ID", Ordre}, {"TIERS", IdTiersFacturation}, {"IDCLIENT", Facture.IdClient}, {"CLI_CODE", Facture.CliCode},
            {"NAISSANCE", Jour(Facture.Naissance)}, {"NUMERO", Facture.Numero}, {"DATEFACTURE", Jour(Facture.DateFacture)},
            {"DEBUT", Jour(Facture.DebutEmploi)}, {"FIN", Jour(Facture.FinEmploi)}, {"ACOMPTE", Facture.Acompte},
            {"VERSEMENT", Jour(Facture.VersementAcompte)}, {"TTC", Facture.TTC}, {"TVA", Facture.TVA}, {"HT", Facture.HT},
            {"NOM", Facture.NomNaissance}, {"PRENOMS", Facture.Prenoms}});
    // Lines are numbered from 1 in the order LireFacture read them, that of DF_LIG, whatever gaps
    // DF_LIG itself has.
    int detail = 0;
    for (const TLigneDemande& ligne : Facture.Lignes)
        Executer(base_,
            QStringLiteral("INSERT INTO SAP_DDE_PAIEMENT_DETAIL_2 (ID, ORDER_ID, ORDER_ID_DETAIL, CODE_ACTIVITE, CODE_NATURE, QUANTITE, UNITE, "
                           "MNTUNITAIRETTC, MNTPRESTATIONHT, MNTPRESTATIONTVA, MNTPRESTATIONTTC, COMPLEMENT1, COMPLEMENT2) VALUES (:ID, :ORDER_ID, "
                           ":DETAIL, :ACTIVITE, :NATURE, :QUANTITE, :UNITE, :UNITAIRE, :HT, :TVA, :TTC, :C1, :C2)"),
            {{"ID", Id}, {"ORDER_ID", Ordre}, {"DETAIL", ++detail}, {"ACTIVITE", ligne.Activite}, {"NATURE", ligne.Nature},
                {"QUANTITE", ligne.Quantite}, {"UNITE", ligne.Unite}, {"UNITAIRE", arrondi(ligne.TTC / ligne.Quantite, 3)}, {"HT", ligne.HT},
                {"TVA", ligne.TVA}, {"TTC", ligne.TTC}, {"C1", ligne.Complement1}, {"C2", ligne.Complement2}});
}

// The lines go before the row they hang from. Both keys are needed in each statement, since ID
// alone would take the request's other invoices too.
void TMdDdePaiement::effacer(int Id, int Ordre)
{
    Executer(base_, QStringLiteral("DELETE FROM SAP_DDE_PAIEMENT_DETAIL_2 WHERE ID = :ID AND ORDER_ID = :ORDER_ID"), {{"ID", Id}, {"ORDER_ID", Ordre}});
    Executer(base_, QStringLiteral("DELETE FROM SAP_DDE_PAIEMENT WHERE ID = :ID AND ORDER_ID = :ORDER_ID"), {{"ID", Id}, {"ORDER_ID", Ordre}});
}

int TMdDdePaiement::Creer(const QString& CliCode, const QStringList& Factures)
{
    if (Factures.isEmpty())
        Refus(S("Veuillez sélectionner au moins une facture pour créer votre demande de paiement"));
    // The message spells out 10, so a change of FacturesParDemande must be made in the text as
    // well.
    if (Factures.size() > FacturesParDemande)
        Refus(S("Une demande de paiement ne peut pas regrouper plus de 10 factures"));
    // Every invoice is read and checked before anything is written.
    std::vector<TFactureDemande> factures;
    TQuery demandee;
    demandee.SetDatabase(&base_);
    demandee.SetSQL(QStringLiteral("SELECT FIRST 1 ID FROM SAP_DDE_PAIEMENT WHERE NUMFACTURECLIENT = :DF_NUM"));
    for (int i = 0; i < Factures.size(); ++i) {
        const QString& numero = Factures[i];
        donnees::Rouvrir(demandee, {{"DF_NUM", numero}});
        // Refuses an invoice already stored in a request and one listed twice in this call. With
        // A, B, A, the third item is at index 2 while indexOf finds A at 0, so it is refused.
        if (!demandee.IsEmpty() || Factures.indexOf(numero) < i)
            Refus(QStringLiteral("La facture N°") + numero + S(" a déjà une demande de paiement"));
        factures.push_back(LireFacture(numero));
        // The invoice's own client is compared with the one asked for, which keeps a request from
        // mixing clients.
        if (factures.back().CliCode != CliCode)
            Refus(QStringLiteral("La facture N°") + numero + S(" n'est pas une facture de ce client, demande de paiement impossible"));
    }
    TTransactionGuard transaction(base_);
    TQuery suivant;
    // The number is taken only after every check has passed, and one ID serves all the invoices,
    // told apart by ORDER_ID 1, 2, 3 and so on.
    Lire(suivant, base_, QStringLiteral("SELECT ID FROM PROCHAIN_ID_DDE_PAIEMENT"), {});
    const int id = Champ(suivant, "ID").AsInteger();
    int ordre = 0;
    for (const TFactureDemande& facture : factures)
        ecrire(id, ++ordre, facture);
    transaction.Commit();
    return id;
}

// Replaces the row by deleting and inserting it again, which would lose the columns ecrire does
// not write. The four that tie the row to the service are read first and put back after. Another
// column to be preserved must be added to both the SELECT and the UPDATE.
void TMdDdePaiement::Enregistrer(int Id, int Ordre, const TFactureDemande& Facture)
{
    TTransactionGuard transaction(base_);
    // The service's identifier and state of the row stay with it.
    TQuery garde;
    Lire(garde, base_,
        QStringLiteral("SELECT IDDEMANDEPAIEMENT, STATUTDEMANDE, LIBSTATUTDEMANDE, DATE_ENVOI_DEMANDE FROM SAP_DDE_PAIEMENT "
                       "WHERE ID = :ID AND ORDER_ID = :ORDER_ID"),
        {{"ID", Id}, {"ORDER_ID", Ordre}});
    const QVariant idDP = Champ(garde, "IDDEMANDEPAIEMENT").AsString(), statut = Champ(garde, "STATUTDEMANDE").AsString(),
                   libelle = Champ(garde, "LIBSTATUTDEMANDE").AsString();
    // NULL is carried as an empty variant, so a row never sent does not gain a sending date.
    const QVariant envoi = Champ(garde, "DATE_ENVOI_DEMANDE").IsNull() ? QVariant() : QVariant(Champ(garde, "DATE_ENVOI_DEMANDE").AsDateTime());
    effacer(Id, Ordre);
    ecrire(Id, Ordre, Facture);
    // Without an earlier row there is nothing to put back and the call amounts to an insertion.
    // NULLIF turns the empty texts read from NULL columns into NULL again.
    if (!garde.IsEmpty())
        Executer(base_,
            QStringLiteral("UPDATE SAP_DDE_PAIEMENT SET IDDEMANDEPAIEMENT = NULLIF(:IDDP, ''), STATUTDEMANDE = NULLIF(:STATUT, ''), "
                           "LIBSTATUTDEMANDE = NULLIF(:LIBELLE, ''), DATE_ENVOI_DEMANDE = :ENVOI WHERE ID = :ID AND ORDER_ID = :ORDER_ID"),
            {{"IDDP", idDP}, {"STATUT", statut}, {"LIBELLE", libelle}, {"ENVOI", envoi}, {"ID", Id}, {"ORDER_ID", Ordre}});
    transaction.Commit();
}

void TMdDdePaiement::Supprimer()
{
    if (TblDdePaiement.IsEmpty())
        Refus(S("Aucun enregistrement ne peut être supprimé"));
    const QString numero = Champ(TblDdePaiement, "NUMFACTURECLIENT").AsString().trimmed();
    // A row the service has numbered must stay, because its later states are matched to it.
    if (!Champ(TblDdePaiement, "IDDEMANDEPAIEMENT").AsString().trimmed().isEmpty())
        Refus(S("La demande de paiement de la facture N°") + numero + S(" a été transmise, elle ne peut pas être supprimée"));
    if (!MessageDlgInfoAsk(S("Voulez-vous supprimer la facture N°") + numero + S(" de sa demande de paiement ?")))
        return;
    // Both keys are copied before the deletion and the reopening of the list. The other invoices
    // keep their ORDER_ID, so removing 2 from 1, 2, 3 leaves 1 and 3.
    const int id = Champ(TblDdePaiement, "ID").AsInteger();
    const int ordre = Champ(TblDdePaiement, "ORDER_ID").AsInteger();
    TTransactionGuard transaction(base_);
    effacer(id, ordre);
    transaction.Commit();
    OuvrirListe();
}

QString TMdDdePaiement::jeton()
{
    TQuery& servPers = Complement::MdBaseFactDev->QrServPers;
    donnees::Rouvrir(servPers);
    // accestoken gives either the token or a text starting with "Erreur", and that prefix is the
    // only sign of failure. The secret is turned into clear text just for this call.
    const QString jeton = accestoken(ServiceUrssaf(), Champ(servPers, "CLIENT_ID").AsString().trimmed(), SecretClair(Champ(servPers, "CLIENT_SECRET")));
    if (jeton.startsWith(QStringLiteral("Erreur")))
        Refus(jeton);
    return jeton;
}

// Picks one row to speak for the whole request, unsent rows first and then the lowest ORDER_ID. If
// row 1 was sent and row 2 was not, row 2 is taken.
TClientDemande TMdDdePaiement::client(int IdDemande)
{
    TQuery demande;
    Lire(demande, base_,
        QStringLiteral("SELECT IDCLIENT, DATENAISSANCECLIENT, CLI_CODE, NUMFACTURECLIENT FROM SAP_DDE_PAIEMENT WHERE ID = :ID "
                       "ORDER BY CASE WHEN TRIM(COALESCE(IDDEMANDEPAIEMENT, '')) = '' THEN 0 ELSE 1 END, ORDER_ID"),
        {{"ID", IdDemande}});
    return TClientDemande{Champ(demande, "IDCLIENT").AsString().trimmed(), JourDe(Champ(demande, "DATENAISSANCECLIENT")),
        Champ(demande, "CLI_CODE").AsString(), Champ(demande, "NUMFACTURECLIENT").AsString().trimmed()};
}

void TMdDdePaiement::Transmettre()
{
    if (TblDdePaiement.IsEmpty())
        Refus(S("Veuillez sélectionner la demande de paiement à transmettre"));
    // The user has already been told by RefusProgrammePrincipal, so this is a plain Abort; Refus
    // would show a second message.
    if (RefusProgrammePrincipal())
        Abort();
    const int id = Champ(TblDdePaiement, "ID").AsInteger();
    TClientDemande demande = client(id);
    // The client's code and the invoice number come from the row the user selected, while the
    // URSSAF identifier and birth date stay those client() found for the request.
    demande.Code = Champ(TblDdePaiement, "CLI_CODE").AsString();
    demande.NumFacture = Champ(TblDdePaiement, "NUMFACTURECLIENT").AsString().trimmed();
    Envoi.EnvoiDdePaiement(jeton(), demande, id);
}

QString TMdDdePaiement::TransmettreTout()
{
    if (RefusProgrammePrincipal())
        Abort();
    TQuery enAttente;
    // A request has a row per invoice, so DISTINCT keeps it from being sent several times. One
    // unsent row is enough for the request to be taken.
    Lire(enAttente, base_,
        QStringLiteral("SELECT DISTINCT ID FROM SAP_DDE_PAIEMENT WHERE TRIM(COALESCE(IDDEMANDEPAIEMENT, '')) = '' ORDER BY ID"), {});
    if (enAttente.IsEmpty())
        Refus(S("Aucune demande de paiement n'est en attente de transmission"));
    // The identifiers are copied out first, so the sending loop does not depend on an open query
    // over the table being processed.
    std::vector<int> demandes;
    for (enAttente.First(); !enAttente.Eof(); enAttente.Next())
        demandes.push_back(Champ(enAttente, "ID").AsInteger());
    // One token and one log serve the whole batch, both obtained before the first sending.
    const QString cle = jeton();
    const TJournalUrssaf journal(LogEnvoiDemandes, Maintenant());
    journal.EnTete(TitreDemandesPaiement, Maintenant());
    int envoyees = 0;
    for (const int id : demandes)
        if (Envoi.EnvoiDdePaiementMasse(cle, client(id), journal, id))
            ++envoyees;
    // Everything not reported as sent counts as an error: 5 requests with 3 successes give 2. The
    // message is reached only if no sending aborts the loop.
    const int enErreur = int(demandes.size()) - envoyees;
    MessageDlgInfo(S("Transmission terminée : %1 demande(s) de paiement envoyée(s), %2 en erreur").arg(envoyees).arg(enErreur));
    return journal.Fichier();
}
