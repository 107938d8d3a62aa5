/*
 * Loads the period's accounting lines into memory in one pass, then reads the expenses, links,
 * breakdowns and names into hash tables, and finally walks the lines to label each one and write
 * it to the report dataset. The order given by the query, class then account, drives the running
 * balance, which restarts at each change. Sums by account, by class and overall grow in the same
 * walk. The last module built is reachable through a global pointer until its destruction.
 */
#include "MGrandLivre.h"

#include "DeclarationModule.h"
#include "LibelleGrandLivre.h"
#include "MBaseFactDev.h"
#include "RawCursor.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

// The chart's join alone, which the order needs: the names of the customers and suppliers come
// from caches, a join per line costing more than the rest of the query. A line on an account the
// chart lacks is kept, under its own number and in class 0 as the balances put it: the ledger
// holds every line of the books.
const QString SqlGrandLivre = QStringLiteral(
    "SELECT M.ID, CAST(M.DATE_PIECE AS DATE), M.DF_NUM, COALESCE(P.CLASSE, 0), M.CODE_COMPTE, P.NOM_A_AFFICHER, M.MONTANT_DEBIT, M.MONTANT_CREDIT, "
    "M.JOURNAL, M.NATURE, M.CLI_CODE, M.FOU_CODE, M.RECETTE_ID, M.ACHAT_ID, M.ID_EXERCICE "
    "FROM TRANSFERT_COMPTA M "
    "LEFT JOIN PLAN_COMPTABLE P ON P.NUMERO = M.CODE_COMPTE "
    "WHERE M.DATE_PIECE >= :DATE_DEB AND M.DATE_PIECE < :LENDEMAIN AND M.JOURNAL <> 'RP' "
    "AND (M.MONTANT_DEBIT > 0 OR M.MONTANT_CREDIT > 0) "
    "ORDER BY 4, M.CODE_COMPTE, M.DATE_ECHEANCE, M.ID, M.ORDER_ID");
// Positions in the select list above, counted from 0, so both must change together. The ORDER BY
// counts from 1: its 4 is the class, which is cClasse = 3 here.
enum ColonneGL { cId, cDate, cPiece, cClasse, cNumero, cNom, cDebit, cCredit, cJournal, cNature, cClient, cFournisseur, cRecette, cAchat, cExercice };

// A line as read, before the caches give it its label.
struct TLigneLue {
    TLigneLibelle Libelle;
    int Id = 0;
    int Exercice = 0;
    double Credit = 0;
    QString Nom;
    // Left as null strings when the column is null, which Calculer tests before looking a name up.
    QString CodeClient, CodeFournisseur;
};

// Copies the column into a string of its own, so the value stays valid after the cursor moves to
// the next row.
QString Texte(const fb::RawCursor& Ligne, int Colonne)
{
    return QString::fromUtf8(Ligne.text(Colonne));
}

using TCle = std::pair<int, int>;

// The expense behind a bank line, by the line's year and entry number.
struct TLien {
    int Achat = 0;
};
// An expense's breakdown: its rows and the display name of the first one's account.
struct TDetail {
    int Nombre = 0;
    QString NomCompte;
};

// A code as the database compares it, trailing blanks left out.
QString CleCode(QString Code)
{
    // Blanks are cut only at the end: "C01  " and "C01" share one key, while a leading blank still
    // counts. Both the filling and the look-ups must go through here, or padded codes would find
    // no name.
    while (!Code.isEmpty() && Code.back() == QLatin1Char(' '))
        Code.chop(1);
    return Code;
}

// The names of a table by their codes.
QHash<QString, QString> Noms(TSQuery& Requete)
{
    QHash<QString, QString> noms;
    Requete.Close();
    Requete.Open();
    for (Requete.First(); !Requete.Eof(); Requete.Next())
        noms.insert(CleCode(Requete.Fields(0).AsString()), Requete.Fields(1).AsString());
    Requete.Close();
    return noms;
}

} // namespace

TMdGrandLivre::TMdGrandLivre(QObject* owner)
    : TMdRapportPeriode(QStringLiteral("MdGrandLivre"), QStringLiteral("PER_TVA_GL"), owner)
{
    DeclarerLecture(QrClients, QStringLiteral("QrClients"), QStringLiteral("SELECT CLI_CODE, CLI_RAISOC FROM CLIENT"));
    DeclarerLecture(QrFournisseurs, QStringLiteral("QrFournisseurs"), QStringLiteral("SELECT FOU_CODE, FOU_RAISOC FROM FOURNISSEUR"));
    // The sort on ORDER_ID matters here and in the next two queries: Calculer keeps the first row
    // met for each key, so another order would change which label, link or account name is used.
    DeclarerLecture(
        QrAchat, QStringLiteral("QrAchat"), QStringLiteral("SELECT ID_EXERCICE, ID, AC_NATURE FROM ACHAT ORDER BY ID_EXERCICE, ID, ORDER_ID"));
    DeclarerLecture(QrLienAchatEcr, QStringLiteral("QrLienAchatEcr"),
        QStringLiteral("SELECT ID_EXERCICE, ID_COMPTA, ID FROM LIEN_ACHAT_ECR_COMPTA ORDER BY ID_EXERCICE, ID_COMPTA, ORDER_ID"));
    DeclarerLecture(QrAchatDetail, QStringLiteral("QrAchatDetail"),
        QStringLiteral("SELECT D.ID_EXERCICE, D.ID, P.NOM_A_AFFICHER FROM ACHAT_DETAIL D LEFT JOIN PLAN_COMPTABLE P ON P.NUMERO = D.COMPTE "
                       "ORDER BY D.ID_EXERCICE, D.ID, D.ORDER_ID"));
    CdsGrandLivre.setObjectName(QStringLiteral("CdsGrandLivre"));
    DeclarerChamps(CdsGrandLivre,
        {{"CLASSE", ftSmallint}, {"CODE_COMPTA", ftString, 10}, {"LIB_CODE_COMPTA", ftString, 100}, {"MONTANT_CREDIT", ftFloat},
            {"MONTANT_DEBIT", ftFloat}, {"ID", ftInteger}, {"DATE_PIECE", ftDate}, {"DF_NUM", ftString, 15}, {"JOURNAL", ftString, 2},
            {"NATURE", ftString, 100}, {"CUM_SOLDE", ftFloat}, {"INDEX", ftInteger}});
    MdGrandLivre = this;
}

TMdGrandLivre::~TMdGrandLivre()
{
    // Clears the pointer only if it is still this module's, since one built later may have
    // replaced it.
    if (MdGrandLivre == this)
        MdGrandLivre = nullptr;
}

// Runs in three steps: fetch the lines, read the caches, then label and total. The previous run's
// rows and sums are cleared first, so a period without lines returns false with an empty dataset
// and zero totals.
bool TMdGrandLivre::Calculer(const QDate& Debut, const QDate& Fin, const std::function<void(int)>& Avancement)
{
    if (CdsGrandLivre.Active())
        CdsGrandLivre.EmptyDataSet();
    else
        CdsGrandLivre.CreateDataSet();
    TotalDebit = TotalCredit = 0;
    SommesComptes.clear();
    SommesClasses.clear();

    // The lines read in place from the fetched rows, in one pass, before any cache is read.
    std::vector<TLigneLue> lues;
    {
        fb::Attachment& attachement = MdBaseFactDev->VaDovuzADO.Attachment();
        // The transaction covers the fetch alone. The block ends after the commit, so the cursor
        // and the transaction are released before the caches are read.
        const std::unique_ptr<fb::Transaction> lecture = attachement.startTransaction(true);
        fb::RawCursor ligne(attachement, *lecture, SqlGrandLivre);
        ligne.bind(QStringLiteral("DATE_DEB"), Debut.startOfDay());
        // The last day is whole, whatever the time of its lines.
        ligne.bind(QStringLiteral("LENDEMAIN"), Fin.addDays(1).startOfDay());
        ligne.execute();
        while (ligne.fetch()) {
            // This reference holds only until the next emplace_back, which may move the whole
            // vector.
            TLigneLue& lue = lues.emplace_back();
            TLigneLibelle& l = lue.Libelle;
            lue.Id = int(ligne.integer(cId));
            lue.Exercice = int(ligne.integer(cExercice));
            l.Classe = int(ligne.integer(cClasse));
            l.Compte = Texte(ligne, cNumero);
            if (!ligne.isNull(cNom))
                lue.Nom = Texte(ligne, cNom);
            l.Journal = Texte(ligne, cJournal);
            l.Ligne = Texte(ligne, cNature);
            if (!ligne.isNull(cClient))
                lue.CodeClient = Texte(ligne, cClient);
            if (!ligne.isNull(cFournisseur))
                lue.CodeFournisseur = Texte(ligne, cFournisseur);
            l.Piece = Texte(ligne, cPiece);
            l.Date = ligne.date(cDate);
            l.Recette = int(ligne.integer(cRecette));
            l.Achat = int(ligne.integer(cAchat));
            l.Debit = ligne.number(cDebit);
            lue.Credit = ligne.number(cCredit);
        }
        lecture->commit();
    }
    // Leaves before the caches are read, as they would serve no line.
    if (lues.empty())
        return false;

    // The key pairs the financial year with the entry number, so equal numbers of two years stay
    // apart.
    QHash<TCle, QString> achats;
    QrAchat.Close();
    QrAchat.Open();
    for (QrAchat.First(); !QrAchat.Eof(); QrAchat.Next()) {
        const TCle cle{QrAchat.Fields(0).AsInteger(), QrAchat.Fields(1).AsInteger()};
        // An expense may have several rows under one key; the first in ORDER_ID order gives the
        // label, and later ones are ignored.
        if (!achats.contains(cle))
            achats.insert(cle, QrAchat.Fields(2).AsString());
    }
    QHash<TCle, TLien> liens;
    QrLienAchatEcr.Close();
    QrLienAchatEcr.Open();
    for (QrLienAchatEcr.First(); !QrLienAchatEcr.Eof(); QrLienAchatEcr.Next()) {
        const TCle cle{QrLienAchatEcr.Fields(0).AsInteger(), QrLienAchatEcr.Fields(1).AsInteger()};
        if (!liens.contains(cle))
            liens.insert(cle, {QrLienAchatEcr.Fields(2).AsInteger()});
    }
    QHash<TCle, TDetail> details;
    // Breakdowns are reached only through a link, so this read is skipped when there is none.
    if (!liens.isEmpty()) {
        QrAchatDetail.Close();
        QrAchatDetail.Open();
        for (QrAchatDetail.First(); !QrAchatDetail.Eof(); QrAchatDetail.Next()) {
            TDetail& d = details[{QrAchatDetail.Fields(0).AsInteger(), QrAchatDetail.Fields(1).AsInteger()}];
            // Counts every row but takes the name from the first: three rows give 3 and the first
            // account's name.
            if (d.Nombre++ == 0)
                d.NomCompte = QrAchatDetail.Fields(2).AsString();
        }
    }

    const QHash<QString, QString> clients = Noms(QrClients);
    const QHash<QString, QString> fournisseurs = Noms(QrFournisseurs);

    const auto rapport = [this](const char* Nom) -> TField& { return CdsGrandLivre.FieldByName(QLatin1String(Nom)); };
    TField &rClasse = rapport("CLASSE"), &rCompte = rapport("CODE_COMPTA"), &rLib = rapport("LIB_CODE_COMPTA"), &rCredit = rapport("MONTANT_CREDIT"),
           &rDebit = rapport("MONTANT_DEBIT"), &rId = rapport("ID"), &rDate = rapport("DATE_PIECE"), &rPiece = rapport("DF_NUM"),
           &rJournal = rapport("JOURNAL"), &rNature = rapport("NATURE"), &rSolde = rapport("CUM_SOLDE"), &rIndex = rapport("INDEX");

    const int total = int(lues.size());
    double solde = 0;
    for (int n = 0; n < total; ++n) {
        TLigneLue& lue = lues[std::size_t(n)];
        TLigneLibelle& l = lue.Libelle;
        // No opening balance: every account starts at 0 on the first day of the period.
        if (n > 0 && (lues[std::size_t(n - 1)].Libelle.Classe != l.Classe || lues[std::size_t(n - 1)].Libelle.Compte != l.Compte))
            solde = 0;
        // An absent code, or one without a matching row, leaves the name empty, and the label
        // rules then use their fallback where they have one.
        if (!lue.CodeClient.isNull())
            l.Client = clients.value(CleCode(lue.CodeClient));
        if (!lue.CodeFournisseur.isNull())
            l.Fournisseur = fournisseurs.value(CleCode(lue.CodeFournisseur));
        // Uses the line's own expense number; the link followed below is a separate path to an
        // expense.
        if (const auto a = achats.constFind({lue.Exercice, l.Achat}); a != achats.cend()) {
            l.AchatTrouve = true;
            l.LibelleAchat = *a;
        }
        // Only the class 5 label uses the link, so other classes skip the look-up. The link is
        // found by the line's own entry number.
        if (l.Classe == 5)
            if (const auto lien = liens.constFind({lue.Exercice, lue.Id}); lien != liens.cend()) {
                l.Lien = true;
                // A linked expense without breakdown gives the default value, 0 rows and an empty
                // name.
                const TDetail d = details.value({lue.Exercice, lien->Achat});
                l.NbDetails = d.Nombre;
                l.NomCompteDetail = d.NomCompte;
            }
        const double d = l.Debit, c = lue.Credit;

        CdsGrandLivre.Append();
        rId.SetAsInteger(lue.Id);
        rIndex.SetAsInteger(31 + n);
        rDate.SetValue(l.Date);
        rPiece.SetAsString(l.Piece);
        // The dataset field holds 2 characters; the label still compares the full journal code.
        rJournal.SetAsString(l.Journal.left(2));
        // Must come after the look-ups above, since the label is made only of what they have put
        // in the line.
        rNature.SetAsString(LibelleGrandLivre(l));
        rClasse.SetAsInteger(l.Classe);
        rCompte.SetAsString(l.Compte);
        rLib.SetAsString(lue.Nom);
        rCredit.SetAsFloat(c);
        rDebit.SetAsFloat(d);
        TotalDebit += d;
        TotalCredit += c;
        // A debit of 100 followed by a credit of 30 shows 100, then 70; a negative balance is a
        // credit one.
        solde += d - c;
        rSolde.SetAsFloat(solde);
        CdsGrandLivre.Post();

        TSommes& compte = SommesComptes[l.Compte];
        compte.Debit += d;
        compte.Credit += c;
        // Overwritten at each line, so the account's last line leaves its closing balance. The
        // class sums below get no balance.
        compte.Solde = solde;
        TSommes& sommesClasse = SommesClasses[l.Classe];
        sommesClasse.Debit += d;
        sommesClasse.Credit += c;

        // With 1200 lines the calls come at 500, 1000 and 1200, with 59, 88 and 100. The last line
        // is tested separately so that 100 is reached whatever the count.
        if (Avancement && ((n + 1) % 500 == 0 || n + 1 == total))
            Avancement(30 + 70 * (n + 1) / total);
    }
    CdsGrandLivre.MergeChangeLog();
    CdsGrandLivre.First();
    return true;
}
