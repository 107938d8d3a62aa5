#include "MGrandLivre.h"

#include "DeclarationModule.h"
#include "LibelleGrandLivre.h"

#include <utility>

namespace {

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
    // The chart's join alone, which the order needs: the names of the customers and suppliers
    // come from caches, a join per line costing more than the rest of the query.
    DeclarerLecture(QrGrandLivre, QStringLiteral("QrGrandLivre"),
        QStringLiteral("SELECT M.ID, M.DATE_PIECE, M.DF_NUM, P.CLASSE, P.NUMERO, P.NOM_A_AFFICHER, M.MONTANT_DEBIT, M.MONTANT_CREDIT, M.JOURNAL, "
                       "M.NATURE, M.CLI_CODE, M.FOU_CODE, M.RECETTE_ID, M.ACHAT_ID, M.ID_EXERCICE "
                       "FROM TRANSFERT_COMPTA M "
                       "JOIN PLAN_COMPTABLE P ON P.NUMERO = M.CODE_COMPTE "
                       "WHERE M.DATE_PIECE >= :DATE_DEB AND M.DATE_PIECE < :LENDEMAIN AND M.JOURNAL <> 'RP' "
                       "AND (M.MONTANT_DEBIT > 0 OR M.MONTANT_CREDIT > 0) "
                       "ORDER BY P.CLASSE, P.NUMERO, M.DATE_ECHEANCE, M.ID, M.ORDER_ID"));
    DeclarerLecture(QrClients, QStringLiteral("QrClients"), QStringLiteral("SELECT CLI_CODE, CLI_RAISOC FROM CLIENT"));
    DeclarerLecture(QrFournisseurs, QStringLiteral("QrFournisseurs"), QStringLiteral("SELECT FOU_CODE, FOU_RAISOC FROM FOURNISSEUR"));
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
    if (MdGrandLivre == this)
        MdGrandLivre = nullptr;
}

bool TMdGrandLivre::Calculer(const QDate& Debut, const QDate& Fin, const std::function<void(int)>& Avancement)
{
    QrGrandLivre.Close();
    QrGrandLivre.ParamByName(QStringLiteral("DATE_DEB")).SetValue(Debut.startOfDay());
    // The last day is whole, whatever the time of its lines.
    QrGrandLivre.ParamByName(QStringLiteral("LENDEMAIN")).SetValue(Fin.addDays(1).startOfDay());
    QrGrandLivre.Open();
    if (CdsGrandLivre.Active())
        CdsGrandLivre.EmptyDataSet();
    else
        CdsGrandLivre.CreateDataSet();
    TotalDebit = TotalCredit = 0;
    SommesComptes.clear();
    SommesClasses.clear();
    if (QrGrandLivre.IsEmpty())
        return false;

    QHash<TCle, QString> achats;
    QrAchat.Close();
    QrAchat.Open();
    for (QrAchat.First(); !QrAchat.Eof(); QrAchat.Next()) {
        const TCle cle{QrAchat.Fields(0).AsInteger(), QrAchat.Fields(1).AsInteger()};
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
    if (!liens.isEmpty()) {
        QrAchatDetail.Close();
        QrAchatDetail.Open();
        for (QrAchatDetail.First(); !QrAchatDetail.Eof(); QrAchatDetail.Next()) {
            TDetail& d = details[{QrAchatDetail.Fields(0).AsInteger(), QrAchatDetail.Fields(1).AsInteger()}];
            if (d.Nombre++ == 0)
                d.NomCompte = QrAchatDetail.Fields(2).AsString();
        }
    }

    const QHash<QString, QString> clients = Noms(QrClients);
    const QHash<QString, QString> fournisseurs = Noms(QrFournisseurs);

    const auto champ = [this](const char* Nom) -> TField& { return QrGrandLivre.FieldByName(QLatin1String(Nom)); };
    const auto rapport = [this](const char* Nom) -> TField& { return CdsGrandLivre.FieldByName(QLatin1String(Nom)); };
    TField &id = champ("ID"), &datePiece = champ("DATE_PIECE"), &piece = champ("DF_NUM"), &classe = champ("CLASSE"), &numero = champ("NUMERO"),
           &nom = champ("NOM_A_AFFICHER"), &debit = champ("MONTANT_DEBIT"), &credit = champ("MONTANT_CREDIT"), &journal = champ("JOURNAL"),
           &nature = champ("NATURE"), &recette = champ("RECETTE_ID"), &achat = champ("ACHAT_ID"), &exercice = champ("ID_EXERCICE"),
           &client = champ("CLI_CODE"), &fournisseur = champ("FOU_CODE");
    TField &rClasse = rapport("CLASSE"), &rCompte = rapport("CODE_COMPTA"), &rLib = rapport("LIB_CODE_COMPTA"), &rCredit = rapport("MONTANT_CREDIT"),
           &rDebit = rapport("MONTANT_DEBIT"), &rId = rapport("ID"), &rDate = rapport("DATE_PIECE"), &rPiece = rapport("DF_NUM"),
           &rJournal = rapport("JOURNAL"), &rNature = rapport("NATURE"), &rSolde = rapport("CUM_SOLDE"), &rIndex = rapport("INDEX");

    const int total = QrGrandLivre.RecordCount();
    double solde = 0;
    int index = 31;
    int lue = 0;
    QrGrandLivre.First();
    while (!QrGrandLivre.Eof()) {
        const int laClasse = classe.AsInteger();
        const QString leCompte = numero.AsString();
        TLigneLibelle l;
        l.Classe = laClasse;
        l.Compte = leCompte;
        l.Journal = journal.AsString();
        l.Ligne = nature.AsString();
        l.Client = client.IsNull() ? QString() : clients.value(CleCode(client.AsString()));
        l.Fournisseur = fournisseur.IsNull() ? QString() : fournisseurs.value(CleCode(fournisseur.AsString()));
        l.Piece = piece.AsString();
        l.Date = datePiece.AsDateTime().date();
        l.Recette = recette.AsInteger();
        l.Achat = achat.AsInteger();
        l.Debit = debit.AsFloat();
        if (const auto a = achats.constFind({exercice.AsInteger(), l.Achat}); a != achats.cend()) {
            l.AchatTrouve = true;
            l.LibelleAchat = *a;
        }
        if (laClasse == 5)
            if (const auto lien = liens.constFind({exercice.AsInteger(), id.AsInteger()}); lien != liens.cend()) {
                l.Lien = true;
                const TDetail d = details.value({exercice.AsInteger(), lien->Achat});
                l.NbDetails = d.Nombre;
                l.NomCompteDetail = d.NomCompte;
            }
        const double d = debit.AsFloat(), c = credit.AsFloat();

        CdsGrandLivre.Append();
        rId.SetAsInteger(id.AsInteger());
        rIndex.SetAsInteger(index);
        rDate.SetValue(datePiece.Value());
        rPiece.SetAsString(l.Piece);
        rJournal.SetAsString(l.Journal.left(2));
        rNature.SetAsString(LibelleGrandLivre(l));
        rClasse.SetAsInteger(laClasse);
        rCompte.SetAsString(leCompte);
        rLib.SetAsString(nom.AsString());
        rCredit.SetAsFloat(c);
        rDebit.SetAsFloat(d);
        TotalDebit += d;
        TotalCredit += c;
        solde += d - c;
        rSolde.SetAsFloat(solde);
        CdsGrandLivre.Post();

        TSommes& compte = SommesComptes[leCompte];
        compte.Debit += d;
        compte.Credit += c;
        compte.Solde = solde;
        TSommes& sommesClasse = SommesClasses[laClasse];
        sommesClasse.Debit += d;
        sommesClasse.Credit += c;

        QrGrandLivre.Next();
        // No opening balance: every account starts at 0 on the first day of the period.
        if (!QrGrandLivre.Eof() && (classe.AsInteger() != laClasse || numero.AsString() != leCompte))
            solde = 0;
        ++index;
        if (Avancement && (++lue % 500 == 0 || QrGrandLivre.Eof()))
            Avancement(30 + 70 * lue / total);
    }
    CdsGrandLivre.MergeChangeLog();
    CdsGrandLivre.First();
    return true;
}
