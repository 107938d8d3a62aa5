#include "CalculComptabilite.h"

#include "ComptabilisationVente.h"
#include "DbError.h"
#include "FbClient.h"
#include "DeclarationModule.h"
#include "Horloge.h"
#include "MBaseFactDev.h"
#include "MParamComp.h"
#include "Messages.h"
#include "TexteErreur.h"
#include "TransactionGuard.h"
#include "UClasses.h"
#include "UClassesParam.h"
#include "UStdCom1.h"
#include "VclDeriv.h"

#include <QDate>
#include <QDateTime>
#include <QHash>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

TVueCalculComptabilite* vueCalcul = nullptr;

// A posting that failed, in the words of the error box: the operation and the engine's reason.
class EComptabilisation : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

const QString FormatJour = QStringLiteral("dd/MM/yyyy");
const int TailleLot = 500;

// The times a lot waits again for another workstation posting the same year: each wait ends when
// the other one commits, or after the engine's lock time-out.
const int EssaisVerrou = 30;

// A lock another workstation held past the wait, as the engine or the lock procedure tells it.
bool VerrouAutrePoste(const std::exception& E)
{
    const auto* e = dynamic_cast<const fb::Error*>(&E);
    return e != nullptr && (e->isLockConflict() || (e->has(fb::gds::except) && e->message().contains(QLatin1String("\n-E_VERROU\n"))));
}

// The last run that went to its end, and the entries it wrote.
int calculsFinis = 0;
int ecrituresDernierCalcul = 0;

// The entries the transaction open wrote, as the accounting lines' trigger counts them.
int EcrituresEcrites()
{
    int ecrites = 0;
    TDatabase& base = *BasePrincipale();
    base.RunInTransaction([&](fb::Transaction& tr) {
        fb::Statement compte(base.Attachment(), tr,
            QStringLiteral("SELECT CAST(RDB$GET_CONTEXT('USER_TRANSACTION', 'ECRITURES_ECRITES') AS INTEGER) FROM RDB$DATABASE"));
        compte.execute();
        if (compte.fetch())
            ecrites = compte.value(0).toInt();
    });
    return ecrites;
}

// The kinds of operation of the event list, as the postings tell them apart.
enum TypeEnreg {
    Vente = 1,
    Acompte = 2,
    ReglementAcompte = 3,
    ReglementVente = 4,
    AvoirAcompte = 5,
    RemboursementAvoirAcompte = 6,
    Depense = 7,
    DeclarationTVA = 8,
    Virement = 9,
    Ecriture = 10,
    Cloture = 11,
    DeclarationTVACA12 = 12,
    AcompteTVA = 13,
};

// One operation to post: DatePassage is the posting date that orders the list.
struct TOperation {
    int Type = 0;
    QDate Date{}, DatePassage{};
    QString Client{}, TypeDF{}, Num{}, Valide = QStringLiteral("F"), Annulee = QStringLiteral("F");
    int Id = 0, Ordre = 0;
    bool Reglement = false;
};

// A sales document or a deposit as the collection reads it.
struct TDocument {
    QString Num, Type, Client, Valide, Annulee;
    QDate Date;
    bool Poste = false;
};

struct TRecette {
    int Id = 0, Ordre = 0;
    QDate Date;
    QString Client;
};

QString Texte(TDataSet& d, const char* Champ)
{
    return d.FieldByName(QLatin1String(Champ)).AsString();
}

QDate Jour(TDataSet& d, const char* Champ)
{
    return d.FieldByName(QLatin1String(Champ)).AsDateTime().date();
}

void Ouvrir(TSQuery& q, std::initializer_list<std::pair<const char*, QVariant>> Parametres)
{
    q.Close();
    for (const auto& [nom, valeur] : Parametres)
        q.ParamByName(QLatin1String(nom)).SetValue(valeur);
    q.Open();
}

// The current row of a query of documents (FACTDEV or FACTACT columns).
TDocument Document(TSQuery& q, const char* ChampDate, const QString& Type)
{
    return {Texte(q, "DF_NUM"), Type.isEmpty() ? Texte(q, "DF_TYPE") : Type, Texte(q, "CLI_CODE"), Texte(q, "DF_VALIDE"), Texte(q, "DF_ANNULEE"),
        Jour(q, ChampDate), Texte(q, "TRANSFERT_COMPTA") == QLatin1String("T")};
}

// The rows of a query of documents, read before the next query opens.
std::vector<TDocument> Documents(TSQuery& q, const char* ChampDate, const QString& Type = {})
{
    std::vector<TDocument> documents;
    for (q.First(); !q.Eof(); q.Next())
        documents.push_back(Document(q, ChampDate, Type));
    return documents;
}

// Rows read once and looked up by the document they belong to, in the order of the query.
template <class T> class TParDocument {
public:
    void Ajouter(const QString& Cle, T Ligne) { lignes_[Cle].push_back(std::move(Ligne)); }
    const std::vector<T>& De(const QString& Cle) const
    {
        static const std::vector<T> aucune;
        const auto ligne = lignes_.constFind(Cle);
        return ligne == lignes_.cend() ? aucune : *ligne;
    }

private:
    QHash<QString, std::vector<T>> lignes_;
};

TParDocument<TDocument> DocumentsPar(TSQuery& q, const char* Cle, const char* ChampDate, const QString& Type = {})
{
    TParDocument<TDocument> documents;
    for (q.First(); !q.Eof(); q.Next())
        documents.Ajouter(Texte(q, Cle), Document(q, ChampDate, Type));
    return documents;
}

QString CleRecette(const QString& Num, const QString& Type)
{
    return Num + QLatin1Char('\n') + Type;
}

// A document's date for the postings that follow it: never before the day after the document
// they belong to.
QDate Apres(const QDate& Date, const QDate& Reference)
{
    return Date < Reference ? Reference.addDays(1) : Date;
}

class TCalculExercice {
public:
    TCalculExercice(TMdParamComp& Module, TComptabilisationVente& Ventes, int Id, const QDate& Debut, const QDate& Fin, bool Clos)
        : m_(Module)
        , ventes_(Ventes)
        , id_(Id)
        , debut_(Debut)
        , fin_(Fin)
        , clos_(Clos)
    {
        DeclarerProcedure(aPoster_, QStringLiteral("SpSourceAPoster"), QStringLiteral("SOURCE_A_POSTER"));
    }

    // The year's event list, sorted by posting date (same dates in collection order).
    int Collecter();
    // Posts the list in order, committed by lots (ParLots) or in the caller's transaction; a
    // posting that fails throws EComptabilisation, what was posted before it staying.
    void Poster(TAttente& Attente, bool ParLots);

private:
    bool Dans(const QDate& d) const { return d.isValid() && d >= debut_ && d <= fin_; }
    void Ajouter(const TOperation& o);
    TOperation Lire();
    const std::vector<TRecette>& Recettes(const QString& Num, const QString& Type) const { return recettes_.De(CleRecette(Num, Type)); }
    void LireDocuments();
    void AvoirsSurAcompte(const QString& NumAcompte, const QDate& Reference);
    void CollecterVentes();
    void CollecterAcomptesManuels();
    void CollecterDeclarationsTVA();
    // The paid VAT deposits declared in the year whose payment has no entry.
    void CollecterAcomptesTVA();
    // The returns of that list filed in the year whose entry on that piece is missing, each of that
    // kind, posted on its period's end (CA3) or on its filing day (CA12).
    void CollecterDeclarations(TSQuery& Declarations, TSQuery& Ecriture, const QString& Piece, int Type, bool AuDepot);
    // Posts Operations[Debut, Fin) in the transaction open; the index of the one that failed, with
    // Erreur its reason, or Fin. UneParUne purges the sales' errors before each sale and reads them
    // after it; otherwise that is the caller's, once for the whole range.
    int PosterSuite(const std::vector<TOperation>& Operations, int Debut, int Fin, bool UneParUne, QString& Erreur, TAttente& Attente);
    void Executer(const TOperation& o, bool UneParUne);
    void PosterVente(const TPieceVente& Piece, const QString& Valide, const QString& Annulee, bool UneParUne);
    void PosterAcompte(const TPieceVente& Piece, const QString& Valide, const QString& Annulee, bool UneParUne);
    void DeclarerTVA(const TOperation& o);
    void DeclarerTVACA12(const TOperation& o);
    void PosterAcompteTVA(const TOperation& o);
    // The return's row of that list, none when it is gone.
    static bool Positionner(TSQuery& Declarations, int Id);
    // The payment or refund of a settled return, when it has one.
    void PosterPaiementTVA(const TOperation& o);
    bool VenteEnErreur();
    void VerifierVente();
    static QString Designation(const TOperation& o);

    TMdParamComp& m_;
    TComptabilisationVente& ventes_;
    const int id_;
    const QDate debut_, fin_;
    const bool clos_;
    int compteur_ = 0;
    bool ecrituresPostees_ = false;
    int montres_ = 0, pourcent_ = -1;
    // The last posting that failed was refused for a lock another workstation held.
    bool verrou_ = false;
    TParDocument<TRecette> recettes_;
    TParDocument<TDocument> acomptes_, avoirs_, acomptesManuels_;
    TSStoredProc aPoster_;
    // Whether the receipt, expense or transfer is still to post, under its lock: another
    // workstation may have posted it since the list was read.
    bool APoster(const char* Source, int Id, int Ordre);

public:
    // A CA3 return was posted by the pass.
    bool TVAPostee = false;
    // The entries the pass wrote.
    int Ecrites = 0;
};

void TCalculExercice::Ajouter(const TOperation& o)
{
    TClientDataSet& c = m_.CdsParamComp;
    const auto champ = [&c](const char* nom) -> TField& { return c.FieldByName(QLatin1String(nom)); };
    c.Append();
    champ("ID_EXERCICE").SetAsInteger(id_);
    champ("TYPE_ENREG").SetAsInteger(o.Type);
    champ("DF_DATE").SetAsDateTime(QDateTime(o.Date, QTime(0, 0)));
    champ("DF_DATE_2").SetAsDateTime(QDateTime(o.DatePassage, QTime(0, 0)));
    champ("CLI_CODE").SetAsString(o.Client);
    champ("DF_TYPE").SetAsString(o.TypeDF);
    champ("DF_NUM").SetAsString(o.Num);
    champ("DF_VALIDE").SetAsString(o.Valide);
    champ("DF_ANNULEE").SetAsString(o.Annulee);
    champ("ID").SetAsInteger(o.Id);
    champ("ORDER_ID").SetAsInteger(o.Ordre);
    champ("REGLEMENT").SetAsBoolean(o.Reglement);
    champ("WORDER_ID").SetAsInteger(++compteur_);
    c.Post();
}

TOperation TCalculExercice::Lire()
{
    TClientDataSet& c = m_.CdsParamComp;
    const auto champ = [&c](const char* nom) -> TField& { return c.FieldByName(QLatin1String(nom)); };
    return {champ("TYPE_ENREG").AsInteger(), champ("DF_DATE").AsDateTime().date(), champ("DF_DATE_2").AsDateTime().date(),
        champ("CLI_CODE").AsString(), champ("DF_TYPE").AsString(), champ("DF_NUM").AsString(), champ("DF_VALIDE").AsString(),
        champ("DF_ANNULEE").AsString(), champ("ID").AsInteger(), champ("ORDER_ID").AsInteger(), champ("REGLEMENT").AsBoolean()};
}

// The receipts of the year not posted yet, the deposits of the invoices, the credit notes on
// deposits and the deposits typed by hand for an invoice to post, each read once for the pass.
void TCalculExercice::LireDocuments()
{
    TSQuery& q = m_.TblRecette;
    Ouvrir(q, {{"ID_EXERCICE", id_}});
    for (q.First(); !q.Eof(); q.Next())
        recettes_.Ajouter(CleRecette(Texte(q, "DF_NUM"), Texte(q, "TYPE_DF")),
            {q.FieldByName(QStringLiteral("ID")).AsInteger(), q.FieldByName(QStringLiteral("ORDER_ID")).AsInteger(), Jour(q, "RC_DATE"),
                Texte(q, "RC_CLI_CODE")});
    Ouvrir(m_.TblFactAC, {});
    acomptes_ = DocumentsPar(m_.TblFactAC, "DF_FACT_ASS", "DF_DATE_ACT", QStringLiteral("AC"));
    Ouvrir(m_.TblFacturesAV, {});
    avoirs_ = DocumentsPar(m_.TblFacturesAV, "DF_FA_AV_ASS", "DF_DATE");
    Ouvrir(m_.QrRechAcompteM, {});
    acomptesManuels_ = DocumentsPar(m_.QrRechAcompteM, "DF_FACT_ASS", "DF_DATE_ACT", QStringLiteral("AC"));
}

// The credit notes of the year on a deposit, whatever the deposit's date and state, and their
// refunds of the year, whatever the credit note's state.
void TCalculExercice::AvoirsSurAcompte(const QString& NumAcompte, const QDate& Reference)
{
    for (const TDocument& a : avoirs_.De(NumAcompte)) {
        if (!Dans(a.Date))
            continue;
        const QDate passage = Apres(a.Date, Reference);
        if (!a.Poste)
            Ajouter({AvoirAcompte, a.Date, passage, a.Client, a.Type, a.Num, a.Valide, a.Annulee});
        for (const TRecette& r : Recettes(a.Num, a.Type))
            Ajouter({RemboursementAvoirAcompte, a.Date, passage, r.Client, a.Type, a.Num, a.Valide, a.Annulee, r.Id, r.Ordre, true});
    }
}

// The sales of the year: each validated invoice or credit note with its deposits, their receipts
// and credit notes, and its own receipts. A receipt is never posted before the deposits it
// follows.
void TCalculExercice::CollecterVentes()
{
    Ouvrir(m_.TblFactures, {{"ID_EXERCICE", id_}});
    for (const TDocument& v : Documents(m_.TblFactures, "DF_DATE")) {
        if (Dans(v.Date) && !v.Poste)
            Ajouter({Vente, v.Date, v.Date, v.Client, v.Type, v.Num, v.Valide, v.Annulee});
        QDate dernierAcompte;
        const auto relever = [&dernierAcompte](QDate d) { return dernierAcompte.isValid() && d < dernierAcompte ? dernierAcompte : d; };
        for (const TDocument& d : acomptes_.De(v.Num)) {
            if (Dans(d.Date) && !d.Poste) {
                dernierAcompte = Apres(d.Date, v.Date);
                Ajouter({Acompte, d.Date, dernierAcompte, d.Client, d.Type, d.Num, d.Valide, d.Annulee});
            }
            for (const TRecette& r : Recettes(d.Num, d.Type))
                Ajouter(
                    {ReglementAcompte, r.Date, relever(Apres(r.Date, v.Date)), r.Client, d.Type, d.Num, d.Valide, d.Annulee, r.Id, r.Ordre, true});
            AvoirsSurAcompte(d.Num, v.Date);
        }
        for (const TRecette& r : Recettes(v.Num, v.Type))
            Ajouter({ReglementVente, r.Date, relever(Apres(r.Date, v.Date)), r.Client, v.Type, v.Num, v.Valide, v.Annulee, r.Id, r.Ordre, true});
    }
}

// The deposits typed by hand, attached to no invoice or to one whose posting does not take them.
void TCalculExercice::CollecterAcomptesManuels()
{
    Ouvrir(m_.TblFactACTempo, {{"ID_EXERCICE", id_}});
    for (const TDocument& a : Documents(m_.TblFactACTempo, "DF_DATE_ACT", QStringLiteral("AC"))) {
        if (Dans(a.Date) && !a.Poste)
            Ajouter({Acompte, a.Date, a.Date, a.Client, a.Type, a.Num, a.Valide, a.Annulee});
        for (const TRecette& r : Recettes(a.Num, a.Type))
            Ajouter({ReglementAcompte, r.Date, Apres(r.Date, a.Date), r.Client, a.Type, a.Num, a.Valide, a.Annulee, r.Id, r.Ordre, true});
        AvoirsSurAcompte(a.Num, a.Date);
    }
}

int TCalculExercice::Collecter()
{
    TClientDataSet& liste = m_.CdsParamComp;
    if (liste.Active())
        liste.EmptyDataSet();
    else
        liste.CreateDataSet();
    LireDocuments();

    TSQuery& virements = m_.TblVirement;
    Ouvrir(virements, {{"ID_EXERCICE", id_}});
    for (virements.First(); !virements.Eof(); virements.Next()) {
        const QDate jour = Jour(virements, "DATE_VIR");
        Ajouter({Virement, jour, jour, {}, {}, {}, QStringLiteral("F"), QStringLiteral("F"),
            virements.FieldByName(QStringLiteral("ID_VIREMENT")).AsInteger()});
    }
    TSQuery& ecritures = m_.TblEcritures;
    Ouvrir(ecritures, {{"ID_EXERCICE", id_}});
    for (ecritures.First(); !ecritures.Eof(); ecritures.Next()) {
        const QDate jour = Jour(ecritures, "DATE_PIECE");
        Ajouter({Ecriture, jour, jour, {}, {}, Texte(ecritures, "NUM_PIECE"), QStringLiteral("F"), QStringLiteral("F"),
            ecritures.FieldByName(QStringLiteral("ID")).AsInteger()});
    }
    CollecterVentes();
    CollecterAcomptesManuels();
    TSQuery& achats = m_.TblAchat;
    Ouvrir(achats, {{"ID_EXERCICE", id_}});
    for (achats.First(); !achats.Eof(); achats.Next()) {
        const QDate jour = Jour(achats, "AC_DATE");
        Ajouter({Depense, jour, jour, {}, QStringLiteral("HA"), {}, QStringLiteral("F"), QStringLiteral("F"),
            achats.FieldByName(QStringLiteral("ID")).AsInteger(), achats.FieldByName(QStringLiteral("ORDER_ID")).AsInteger(), true});
    }
    CollecterDeclarationsTVA();
    if (clos_)
        Ajouter({Cloture, debut_, fin_});

    liste.SortOn(QStringLiteral("DF_DATE_2"));
    return liste.RecordCount();
}

void TCalculExercice::CollecterDeclarationsTVA()
{
    CollecterDeclarations(m_.TblDeclaTVACA3, m_.TblRechCA3TC, QStringLiteral("TVA-CA3"), DeclarationTVA, false);
    CollecterDeclarations(m_.TblDeclaTVACA12, m_.TblRechCA12TC, QStringLiteral("TVA-CA12"), DeclarationTVACA12, true);
    CollecterAcomptesTVA();
}

void TCalculExercice::CollecterAcomptesTVA()
{
    TSQuery& acomptes = m_.TblDeclaTVAACPT;
    Ouvrir(acomptes, {});
    for (acomptes.First(); !acomptes.Eof(); acomptes.Next()) {
        const QDate declaration = Jour(acomptes, "DATE_DECLARATION");
        const QDate paiement = Jour(acomptes, "DATE_PAIEMENT");
        if (!Dans(declaration) || !paiement.isValid())
            continue;
        const QDateTime jour(paiement, QTime(0, 0));
        Ouvrir(m_.TblRechCA12_ATC,
            {{"DATE_PIECE", jour}, {"JOURNAL", QStringLiteral("OD")}, {"DATE_ECHEANCE", jour}, {"DF_NUM", QStringLiteral("ACPT-TVA")}});
        if (!m_.TblRechCA12_ATC.IsEmpty())
            continue;
        Ajouter({AcompteTVA, declaration, paiement, {}, QStringLiteral("TV"), {}, QStringLiteral("F"), QStringLiteral("F"),
            acomptes.FieldByName(QStringLiteral("ID")).AsInteger(), 0, acomptes.FieldByName(QStringLiteral("MONTANT_REGLE")).AsFloat() > 0});
    }
}

void TCalculExercice::CollecterDeclarations(TSQuery& declarations, TSQuery& Ecriture, const QString& Piece, int Type, bool AuDepot)
{
    Ouvrir(declarations, {});
    for (declarations.First(); !declarations.Eof(); declarations.Next()) {
        const QDate jour = Jour(declarations, "DATE_DECLARATION");
        const QDate fin = Jour(declarations, "DATE_FIN");
        if (!Dans(jour))
            continue;
        Ouvrir(Ecriture,
            {{"DATE_PIECE", QDateTime(jour, QTime(0, 0))}, {"JOURNAL", QStringLiteral("OD")}, {"DATE_ECHEANCE", QDateTime(fin, QTime(0, 0))},
                {"DF_NUM", Piece}});
        if (!Ecriture.IsEmpty())
            continue;
        Ajouter({Type, jour, AuDepot ? jour : fin, {}, QStringLiteral("TV"), {}, QStringLiteral("F"), QStringLiteral("F"),
            declarations.FieldByName(QStringLiteral("ID")).AsInteger(), 0, Texte(declarations, "ETAT") == QString::fromUtf8("Déclarée et payée")});
    }
}

bool TCalculExercice::Positionner(TSQuery& Declarations, int Id)
{
    Ouvrir(Declarations, {});
    while (!Declarations.Eof() && Declarations.FieldByName(QStringLiteral("ID")).AsInteger() != Id)
        Declarations.Next();
    return !Declarations.Eof();
}

// The return posted as its generation posts it, then its payment when it is settled.
void TCalculExercice::DeclarerTVA(const TOperation& o)
{
    TSQuery& d = m_.TblDeclaTVACA3;
    if (!Positionner(d, o.Id))
        return;
    const auto c = [&d](const char* Nom) { return d.FieldByName(QLatin1String(Nom)).AsFloat(); };
    const auto avecJ = [&c](const char* Case) {
        const QByteArray nom = QByteArray("CASE_") + Case;
        return c(nom.constData()) + c((nom + "J").constData());
    };
    const auto jour = [&d](const char* Nom) { return QDateTime(Jour(d, Nom), QTime(0, 0)); };
    ExecuterProcedure(m_.SpTransfertComptaTVA,
        {{"EXERCICE", id_}, {"DATE_DEBUT", jour("DATE_DEBUT")}, {"DATE_FIN", jour("DATE_FIN")}, {"DATE_DECLARATION", jour("DATE_DECLARATION")},
            {"NATURE", QString::fromUtf8("TVA déclarée")}, {"WMNT_CASE_32", avecJ("32")}, {"WMNT_CASE_32A", c("CASE_32A")},
            {"WMNT_CASE_25", c("CASE_25")}, {"WMNT_CASE_25A", c("CASE_25A")}, {"WMNT_CASE_26A", 0.0},
            {"WMNT_CASE_27A", c("CASE_26A") + c("CASE_27A")}, {"ID_TVA", double(o.Id)},
            {"WMNT_BASE_HT_COLL", avecJ("08") + avecJ("09") + avecJ("9B") + avecJ("10") + avecJ("11") + avecJ("14")},
            {"WMNT_BASE_HT_DEDU", c("CASE_19BH") + c("CASE_19JBH") + c("CASE_20BH") + c("CASE_20JBH") + c("CASE_21BH")}, {"WCASE09T", avecJ("09T")},
            {"WCASE09", avecJ("09")}, {"WCASE08T", avecJ("08T")}, {"WCASE08", avecJ("08")}, {"WCASE9BT", avecJ("9BT")}, {"WCASE9B", avecJ("9B")},
            {"WCASE20", avecJ("20")}, {"WCASE20B", c("CASE_20BH") + c("CASE_20JBH")}, {"WCASE19", avecJ("19")},
            {"WCASE19B", c("CASE_19BH") + c("CASE_19JBH")}, {"WCASE10T", avecJ("10T")}, {"WCASE10", avecJ("10")}, {"WCASE11T", avecJ("11T")},
            {"WCASE11", avecJ("11")}});
    TVAPostee = true;
    PosterPaiementTVA(o);
}

// The CA12 return posted as its generation posts it, then its payment when it is settled.
void TCalculExercice::DeclarerTVACA12(const TOperation& o)
{
    TSQuery& d = m_.TblDeclaTVACA12;
    if (!Positionner(d, o.Id))
        return;
    const auto jour = [&d](const char* Nom) { return QDateTime(Jour(d, Nom), QTime(0, 0)); };
    std::vector<std::pair<const char*, QVariant>> entrees{{"EXERCICE", id_}, {"DATE_DEBUT", jour("DATE_DEBUT")}, {"DATE_FIN", jour("DATE_FIN")},
        {"DATE_DECLARATION", jour("DATE_DECLARATION")}, {"NATURE", QString::fromUtf8("TVA déclarée")},
        {"WMNT_CASE_AC1", d.FieldByName(QStringLiteral("CASE_AC1_A")).AsFloat()},
        {"WMNT_CASE_AC2", d.FieldByName(QStringLiteral("CASE_AC2_A")).AsFloat()}, {"WMNT_DM_D", d.FieldByName(QStringLiteral("DM_D")).AsFloat()},
        {"ID_TVA", double(o.Id)}};
    for (const char* montant : {"WMNT_CASE_19_NA", "WMNT_CASE_19", "WMNT_CASE_26_NA", "WMNT_CASE_26", "WMNT_CASE_14", "WMNT_CASE_14T", "WMNT_CASE_15",
             "WMNT_CASE_20", "WMNT_CASE_21", "WMNT_CASE_22", "WMNT_CASE_49", "WMNT_CASE_56", "WMNT_CASE_17", "WMNT_CASE_18", "WMNT_CASE_AD",
             "WMNT_CASE_24", "WMNT_CASE_25", "WMNT_CASE_AE"})
        entrees.push_back({montant, d.FieldByName(QString::fromLatin1(montant).mid(5)).AsFloat()});
    ExecuterProcedure(m_.SpTransfertComptaTVACA12, entrees);
    PosterPaiementTVA(o);
}

// The deposit's payments posted again as one, on its last payment's day.
void TCalculExercice::PosterAcompteTVA(const TOperation& o)
{
    TSQuery& a = m_.TblDeclaTVAACPT;
    if (!o.Reglement || !Positionner(a, o.Id))
        return;
    ExecuterProcedure(m_.SpEnregPaiementTVA_ACPT,
        {{"EXERCICE", id_}, {"MONTANT", a.FieldByName(QStringLiteral("MONTANT_REGLE")).AsFloat()},
            {"DATE_RGLT", QDateTime(Jour(a, "DATE_PAIEMENT"), QTime(0, 0))},
            {"PAIEMENT", Texte(a, "TYPE_RGLT") == QLatin1String("Remboursement") ? QStringLiteral("F") : QStringLiteral("T")},
            {"RBA_CODE", Texte(a, "RBA_CODE")}, {"MOD_PAIEMENT", Texte(a, "TYPE_PAIEMENT")}, {"ID", o.Id}});
}

void TCalculExercice::PosterPaiementTVA(const TOperation& o)
{
    TSQuery& paiement = m_.TblListeDeclaTVARglt;
    Ouvrir(paiement, {{"ID", o.Id}});
    if (!o.Reglement || paiement.IsEmpty() || paiement.FieldByName(QStringLiteral("MONTANT_REGLE")).AsFloat() == 0
        || paiement.FieldByName(QStringLiteral("DATE_PAIEMENT")).IsNull())
        return;
    const QString type = Texte(paiement, "TYPE_RGLT");
    ExecuterProcedure(m_.SpEnregPaiementTVA,
        {{"EXERCICE", id_}, {"MONTANT", paiement.FieldByName(QStringLiteral("MONTANT_REGLE")).AsFloat()},
            {"DATE_RGLT", QDateTime(Jour(paiement, "DATE_PAIEMENT"), QTime(0, 0))},
            {"PAIEMENT",
                type == QLatin1String("Remboursement")  ? QStringLiteral("F")
                    : type == QLatin1String("Paiement") ? QStringLiteral("T")
                                                        : QString()},
            {"RBA_CODE", Texte(paiement, "RBA_CODE")}, {"MOD_PAIEMENT", Texte(paiement, "TYPE_PAIEMENT")}, {"ID", o.Id}});
}

QString TCalculExercice::Designation(const TOperation& o)
{
    const QString jour = o.Date.toString(FormatJour);
    switch (o.Type) {
    case Depense:
        return QStringLiteral("de la dépense n° %1 du %2").arg(o.Id).arg(jour);
    case DeclarationTVA:
    case DeclarationTVACA12:
        return QStringLiteral("de la déclaration de TVA n° %1 du %2").arg(o.Id).arg(jour);
    case AcompteTVA:
        return QStringLiteral("de l'acompte de TVA n° %1 du %2").arg(o.Id).arg(jour);
    case Virement:
        return QStringLiteral("du virement n° %1 du %2").arg(o.Id).arg(jour);
    case Ecriture:
        return QStringLiteral("de l'écriture n° %1 du %2").arg(o.Num.isEmpty() ? QString::number(o.Id) : o.Num, jour);
    case Cloture:
        return QStringLiteral("de la clôture de l'exercice du %1 au %2").arg(jour, o.DatePassage.toString(FormatJour));
    default:
        break;
    }
    // The sales documents and their receipts: an invoice's words, or a credit note's.
    static const std::pair<const char*, const char*> documents[] = {{"de la facture", "de l'avoir"}, {"de l'acompte", "de l'acompte"},
        {"du règlement de l'acompte", "du règlement de l'acompte"}, {"du règlement de la facture", "du remboursement de l'avoir"},
        {"de l'avoir sur acompte", "de l'avoir sur acompte"}, {"du remboursement de l'avoir sur acompte", "du remboursement de l'avoir sur acompte"}};
    const auto& [facture, avoir] = documents[o.Type - Vente];
    return QStringLiteral("%1 n° %2 du %3").arg(QString::fromUtf8(o.TypeDF == QLatin1String("AV") ? avoir : facture), o.Num, jour);
}

// A sales posting that cannot post a sale records why instead of failing: that is its failure.
bool TCalculExercice::VenteEnErreur()
{
    if (Entreprise == nullptr || !Entreprise->WAssujettiTVA())
        return false;
    Ouvrir(m_.QrErreurVente, {});
    return !m_.QrErreurVente.IsEmpty();
}

void TCalculExercice::VerifierVente()
{
    if (VenteEnErreur())
        throw EDatabaseError(Texte(m_.QrErreurVente, "MESSAGE_ERREUR"));
}

void TCalculExercice::PosterVente(const TPieceVente& Piece, const QString& Valide, const QString& Annulee, bool UneParUne)
{
    if (UneParUne) {
        ventes_.ComptabiliserExercice(id_, Piece, Valide, Annulee);
        VerifierVente();
    } else
        ventes_.PosterExercice(id_, Piece, Valide, Annulee);
}

void TCalculExercice::PosterAcompte(const TPieceVente& Piece, const QString& Valide, const QString& Annulee, bool UneParUne)
{
    if (UneParUne) {
        ventes_.ComptabiliserAcompteExercice(id_, Piece, Valide, Annulee);
        VerifierVente();
    } else
        ventes_.PosterAcompteExercice(id_, Piece, Valide, Annulee);
}

bool TCalculExercice::APoster(const char* Source, int Id, int Ordre)
{
    return ExecuterProcedure(aPoster_, {{"SOURCE", QString::fromLatin1(Source)}, {"EXERCICE", id_}, {"ID", Id}, {"ORDRE", Ordre}})
               .ParamByName(QStringLiteral("A_POSTER"))
               .AsString()
        == QLatin1String("T");
}

void TCalculExercice::Executer(const TOperation& o, bool UneParUne)
{
    if (o.Reglement && (o.Type == ReglementAcompte || o.Type == RemboursementAvoirAcompte || o.Type == ReglementVente)
        && !APoster("RECETTE", o.Id, o.Ordre))
        return;
    if ((o.Type == Depense && !APoster("ACHAT", o.Id, o.Ordre)) || (o.Type == Virement && !APoster("VIREMENT", o.Id, 0)))
        return;
    switch (o.Type) {
    case Vente:
        PosterVente({o.Client, o.TypeDF, o.Num}, o.Valide, o.Annulee, UneParUne);
        // The deposits typed by hand for this invoice go with it, as its own window posts them.
        for (const TDocument& a : acomptesManuels_.De(o.Num))
            PosterAcompte({o.Client, a.Type, a.Num}, a.Valide, a.Annulee, UneParUne);
        break;
    case Acompte:
    case AvoirAcompte:
    case ReglementAcompte:
    case RemboursementAvoirAcompte:
        PosterAcompte({o.Client, o.TypeDF, o.Num, o.Id, o.Ordre, o.Reglement}, o.Valide, o.Annulee, UneParUne);
        break;
    case ReglementVente:
        PosterVente({o.Client, o.TypeDF, o.Num, o.Id, o.Ordre, true}, o.Valide, o.Annulee, UneParUne);
        break;
    case Depense:
        ExecuterProcedure(m_.SpTransfertAchatSimple, {{"EXERCICE", id_}, {"ACHAT_ID", o.Id}, {"ACHAT_ORDER_ID", o.Ordre}});
        break;
    case DeclarationTVA:
        DeclarerTVA(o);
        break;
    case DeclarationTVACA12:
        DeclarerTVACA12(o);
        break;
    case AcompteTVA:
        PosterAcompteTVA(o);
        break;
    case Virement:
        ExecuterProcedure(m_.SpTransfertVirement, {{"ID_EXERCICE", id_}, {"ID_VIREMENT", o.Id}});
        break;
    case Ecriture:
        // One run posts every manual entry of the year not posted yet: the later ones find nothing.
        if (!ecrituresPostees_)
            ExecuterProcedure(m_.SpTransfertEcritures, {{"ID_EXERCICE", id_}});
        ecrituresPostees_ = true;
        break;
    case Cloture: {
        const QDateTime debut(o.Date, QTime(0, 0)), fin(o.DatePassage, QTime(0, 0));
        // What may refuse first, the validation of the whole year last, as the closing does.
        for (int etape : {1, 2})
            ExecuterProcedure(m_.SpCloture,
                {{"DATE_DEB", debut}, {"DATE_FIN", fin}, {"WEXERCICE", id_}, {"ETAPE_CLOTURE", etape}, {"DATE_JOUR", Aujourdhui().startOfDay()}});
        ExecuterProcedure(m_.SpValidation, {{"DATE_DEBUT", debut}, {"DATE_FIN", fin}, {"DATE_VAL", fin}});
        break;
    }
    default:
        break;
    }
}

int TCalculExercice::PosterSuite(const std::vector<TOperation>& Operations, int Debut, int Fin, bool UneParUne, QString& Erreur, TAttente& Attente)
{
    const int total = static_cast<int>(Operations.size());
    verrou_ = false;
    for (int i = Debut; i < Fin; ++i) {
        try {
            Executer(Operations[i], UneParUne);
        } catch (const EAbort&) {
            throw;
        } catch (const std::exception& e) {
            Erreur = TexteErreur(e);
            verrou_ = VerrouAutrePoste(e);
            return i;
        }
        // The window is painted again only when the share shown grows; a lot posted again after a
        // failure shows nothing new.
        const int fait = i + 1;
        if (fait > montres_ && (fait * 100 / total != pourcent_ || fait == total)) {
            montres_ = fait;
            pourcent_ = fait * 100 / total;
            Attente.Avancer(fait, total);
        }
    }
    return Fin;
}

void TCalculExercice::Poster(TAttente& Attente, bool ParLots)
{
    TClientDataSet& liste = m_.CdsParamComp;
    std::vector<TOperation> operations;
    for (liste.First(); !liste.Eof(); liste.Next())
        operations.push_back(Lire());
    const int total = static_cast<int>(operations.size());
    // A commit for each posting would cost more than the posting, and so would reading the sales'
    // errors after each one: a lot is committed at once, its errors read once at its end. When a
    // sale of the lot could not post, the lot is undone and posted again one by one up to that
    // sale, so that it stops where a posting one at a time would stop.
    for (int debut = 0; debut < total;) {
        const int fin = ParLots ? std::min(debut + TailleLot, total) : total;
        QString erreur;
        int arret = fin;
        if (ParLots) {
            const bool ecritures = ecrituresPostees_, tva = TVAPostee;
            for (int essai = 1;; ++essai) {
                std::optional<TTransactionGuard> lot(std::in_place, *BasePrincipale());
                ventes_.Purger();
                arret = PosterSuite(operations, debut, fin, false, erreur, Attente);
                if (VenteEnErreur()) {
                    // Nothing of the lot undone stays posted, the manual entries and a return neither.
                    lot.reset();
                    ecrituresPostees_ = ecritures;
                    TVAPostee = tva;
                    lot.emplace(*BasePrincipale());
                    arret = PosterSuite(operations, debut, fin, true, erreur, Attente);
                }
                // Another workstation posting the same year held it past the wait: the lot is undone
                // and waits again, its postings then leaving what the other one wrote.
                if (arret < fin && verrou_ && essai < EssaisVerrou) {
                    lot.reset();
                    ecrituresPostees_ = ecritures;
                    TVAPostee = tva;
                    continue;
                }
                const int ecrites = EcrituresEcrites();
                lot->Commit();
                Ecrites += ecrites;
                break;
            }
        } else {
            arret = PosterSuite(operations, debut, fin, true, erreur, Attente);
            Ecrites = EcrituresEcrites();
        }
        if (arret < fin)
            throw EComptabilisation(
                QStringLiteral("La comptabilisation %1 a échoué :\n%2").arg(Designation(operations[arret]), erreur).toStdString());
        debut = fin;
    }
}

// Brings the amounts of each credit note on a deposit to its deposit's, each one changed written
// at once.
void AlignerAvoirsSurAcompte(TMdParamComp& m)
{
    TSQuery& avoirs = m.QrFactureAA;
    avoirs.Close();
    avoirs.Open();
    const auto centimes = [](double v) { return std::llround(v * 100); };
    for (avoirs.First(); !avoirs.Eof(); avoirs.Next()) {
        Ouvrir(m.QrFactureAC, {{"DF_NUM", Texte(avoirs, "DF_FA_AV_ASS")}});
        if (m.QrFactureAC.IsEmpty())
            continue;
        const double montant = m.QrFactureAC.FieldByName(QStringLiteral("DF_MONTANT")).AsFloat();
        const bool avecTVA = centimes(m.QrFactureAC.FieldByName(QStringLiteral("DF_MONTANT_HT")).AsFloat()) != 0;
        const double tva = avecTVA ? m.QrFactureAC.FieldByName(QStringLiteral("DF_MONTANT_TVA")).AsFloat() : 0.0;
        const std::pair<const char*, double> valeurs[] = {{"DF_MONTANT", montant - tva}, {"DF_MONTANT_TVA", tva}, {"DF_MONTANT_TTC", montant}};
        bool change = false;
        for (const auto& [champ, valeur] : valeurs)
            change = change || avoirs.FieldByName(QLatin1String(champ)).IsNull()
                || centimes(avoirs.FieldByName(QLatin1String(champ)).AsFloat()) != centimes(valeur);
        if (!change)
            continue;
        avoirs.Edit();
        for (const auto& [champ, valeur] : valeurs)
            avoirs.FieldByName(QLatin1String(champ)).SetAsFloat(valeur);
        avoirs.Post();
    }
}

bool GestionTVAChoisie()
{
    return ParamGeneraux != nullptr && !ParamGeneraux->WGestionTVA().trimmed().isEmpty();
}

// The classification of the goods sold, asked when the articles leave it open. False when the VAT
// basis is still to choose.
bool ClasserArticles(TMdParamComp& m)
{
    const bool choisie = GestionTVAChoisie();
    if (!choisie && (vueCalcul == nullptr || !vueCalcul->SaisirParametrageTVA()))
        return false;
    TSQuery& articles = choisie ? m.QrRechArticles : m.QrArticles;
    Ouvrir(articles, {});
    if (articles.IsEmpty())
        ExecuterProcedure(m.SpMajArticles, {{"TYPE_BIENS", QStringLiteral("X")}});
    else if (vueCalcul != nullptr)
        vueCalcul->ChoisirTypeProduits();
    return GestionTVAChoisie();
}

struct TExercice {
    int Id;
    QDate Debut, Fin;
    bool Clos;
};

// One year's pass; a posting that fails throws EComptabilisation. TVAPostee tells a CA3 return
// posted, Ecrites counts the entries written.
void CalculerExercice(TMdParamComp& m, TComptabilisationVente& ventes, const TExercice& x, bool& TVAPostee, int& Ecrites)
{
    if (x.Clos) {
        Ouvrir(m.QrRechRP, {{"DATE_PIECE", QDateTime(x.Fin, QTime(0, 0))}});
        if (!m.QrRechRP.IsEmpty())
            return;
    }
    if (vueCalcul != nullptr) {
        Ouvrir(m.QrLigneDF, {});
        if (!m.QrLigneDF.IsEmpty())
            vueCalcul->CompleterLignesFactures();
    }
    TAttente attente(QStringLiteral("Calcul comptabilité... Veuillez patienter quelques instants...\nExercice du %1 au %2")
                         .arg(x.Debut.toString(FormatJour), x.Fin.toString(FormatJour)));
    TCalculExercice calcul(m, ventes, x.Id, x.Debut, x.Fin, x.Clos);
    // Read in one transaction: one commit rather than one for each query.
    const int nombre = [&] {
        TTransactionGuard lecture(*BasePrincipale());
        ExecuterProcedure(m.SpMajCompta, {});
        const int n = calcul.Collecter();
        lecture.Commit();
        return n;
    }();
    if (nombre == 0)
        return;
    if (x.Clos) {
        TTransactionGuard transaction(*BasePrincipale());
        Ouvrir(m.QrOuvrirCloture, {{"ID", x.Id}});
        calcul.Poster(attente, false);
        transaction.Commit();
    } else {
        calcul.Poster(attente, true);
    }
    TVAPostee = TVAPostee || calcul.TVAPostee;
    Ecrites += calcul.Ecrites;
}

} // namespace

void SetVueCalculComptabilite(TVueCalculComptabilite* Vue)
{
    vueCalcul = Vue;
}

void CalculComptabilite()
{
    try {
        CalculComptabiliteOuEchec();
    } catch (const EComptabilisation& e) {
        MessageDlgErreur(QString::fromUtf8(e.what()));
    }
}

void CalculComptabiliteOuEchec()
{
    TMdParamComp& m = *MdParamComp;
    TComptabilisationVente ventes;
    // Opened for each lot or credit note on a deposit: prepared once.
    for (TSQuery* q : {&m.QrErreurVente, &ventes.QrRechACAA})
        q->Prepare();
    ExecuterProcedure(m.SpMajErreurExercice, {});
    AlignerAvoirsSurAcompte(m);
    if (!ClasserArticles(m))
        return;
    std::vector<TExercice> exercices;
    Ouvrir(m.QrExercice, {});
    for (m.QrExercice.First(); !m.QrExercice.Eof(); m.QrExercice.Next())
        exercices.push_back({m.QrExercice.FieldByName(QStringLiteral("ID")).AsInteger(), Jour(m.QrExercice, "DT_DEB_EX"),
            Jour(m.QrExercice, "DT_FIN_EX"), Texte(m.QrExercice, "EX_CLOTURE") == QLatin1String("T")});
    bool tvaPostee = false;
    int ecrites = 0;
    for (const TExercice& x : exercices)
        CalculerExercice(m, ventes, x, tvaPostee, ecrites);
    // The lines of declared periods no return took are marked again once the returns are posted.
    if (tvaPostee)
        ExecuterProcedure(MdBaseFactDev->SpAjustmentTVACA3, {});
    ecrituresDernierCalcul = ecrites;
    ++calculsFinis;
}

int CalculsComptabiliteFinis()
{
    return calculsFinis;
}

QString BilanDernierCalcul()
{
    const QString debut = QStringLiteral("Calcul de comptabilité terminé : ");
    if (ecrituresDernierCalcul == 0)
        return debut + QStringLiteral("aucune écriture à comptabiliser");
    if (ecrituresDernierCalcul == 1)
        return debut + QStringLiteral("1 écriture comptabilisée");
    return debut + QStringLiteral("%1 écritures comptabilisées").arg(ecrituresDernierCalcul);
}

void ExecuterDeleteFacture()
{
    ExecuterProcedure(MdParamComp->SpDeleteFacture, {});
}

void LancerCalculComptabilite()
{
    if (Entreprise == nullptr || !Entreprise->WAssujettiTVA()) {
        MessageDlgInfo(QStringLiteral("Le calcul de comptabilité ne peut être exécuté que si vous êtes redevable de la TVA"));
        return;
    }
    ExecuterProcedure(MdBaseFactDev->SpCalculCompta, {});
    CalculComptabilite();
    if (ParamGeneraux != nullptr && ParamGeneraux->WRegimeTVA() == QLatin1String("F"))
        ExecuterProcedure(MdBaseFactDev->SpAjustmentTVACA3, {});
}
