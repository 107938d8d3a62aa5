/*
 * Holds one journal entry while it is typed: its lines lie side by side as numbered fields of a
 * single CdsEcriture record, the header is in TblEcritureJournal and the VAT lines are in
 * TblEcritureDetTVA. Writing an amount or a VAT code sets off rules that update the matching VAT
 * line and refresh the totals; bulk writes cut those rules first. The header needs its key before
 * VAT lines are opened or searched, because they are read by it. Enregistrer checks the entry,
 * copies the lines in use to TblEcritureDet, applies the three tables in one transaction, then
 * posts the year's entries in a second one.
 */
#include "MEcriture.h"

#include "Abort.h"
#include "DeclarationModule.h"
#include "EvenementsCoupes.h"
#include "FormatNombre.h"
#include "Globales.h"
#include "MBaseFactDev.h"
#include "Messages.h"
#include "RegistreFenetres.h"
#include "TransactionGuard.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Flags are one-letter texts, in the tables as in CONTROLE_DATA_, so they are compared as strings.
const QString oui = QStringLiteral("T");
const QString non = QStringLiteral("F");

// cles identifies a header; clesLigne adds the line number, and serves both as the key of the two
// detail tables and as the search key given to Locate.
const QStringList cles = {QStringLiteral("ID_EXERCICE"), QStringLiteral("ID")};
const QStringList clesLigne = {QStringLiteral("ID_EXERCICE"), QStringLiteral("ID"), QStringLiteral("ORDER_ID")};

// The values of a line that move with it when a line above is removed.
const char* const valeursLigne[]
    = {"CATEGORIE_", "COMPTE_", "DF_TYPE_TVA_", "CONTROLE_DATA_", "DESCRIPTION_", "MNT_DEBIT_", "MNT_CREDIT_", "DATE_ECHEANCE_", "MODE_PAI_"};

// The two VAT accounts on which a line must name the VAT code it declares.
const QStringList comptesTVA = {QStringLiteral("4456610000"), QStringLiteral("4456210000")};

// Header values proposed for one kind of entry; both are UTF-8 literals, and an empty Journal
// leaves the journal code blank in the header.
struct TPreset {
    const char* Journal;
    const char* Reference;
};
// The position in this table is the TypeEcriture given to AppliquerPreset: 1, for example, gives
// journal OD and the amortissement reference. Reordering the rows changes what callers get.
const TPreset presets[] = {
    {"OD", "Saisie écriture inventaire"},
    {"OD", "Saisie écriture amortissement"},
    {"", "Comptabilisation facture fournisseur non parvenues"},
    {"", "Comptabilisation factures non envoyées"},
    {"", "Comptabilisation charges constatées d'avance"},
    {"OD", "Comptabilisation produits constatés d'avance"},
};

// Builds the name of a numbered field: "COMPTE_" and 3 give COMPTE_3.
QString nomChamp(const char* Champ, int n)
{
    return QString::fromUtf8(Champ) + QString::number(n);
}

// The message must contain %1, which takes the line number.
QString texteLigne(const char* Message, int n)
{
    return QString::fromUtf8(Message).arg(n);
}

// The rules of some fields of lines Premiere to Derniere, off for the life of the object: values
// written as they are (a load, a move, a reset) set none of them going.
class TReglesCoupees {
public:
    // Both bounds are included, so passing n twice cuts a single line. The object must be a named
    // variable: a temporary would end the cut before the writes that follow.
    TReglesCoupees(const TMdEcriture& Md, const std::vector<const char*>& Champs, int Premiere, int Derniere)
    {
        for (int n = Premiere; n <= Derniere; ++n)
            for (const char* champ : Champs)
                coupes_.push_back(std::make_unique<TEvenementCoupe<std::function<void(TField&)>>>(Md.Ligne(champ, n).OnValidate));
    }

private:
    // One cut for each field of each line, held by pointer so that a cut keeps its address while
    // the vector grows.
    std::vector<std::unique_ptr<TEvenementCoupe<std::function<void(TField&)>>>> coupes_;
};

// The rules that a written value of a line sets going.
const std::vector<const char*> regles = {"CATEGORIE_", "DF_TYPE_TVA_", "MNT_DEBIT_", "MNT_CREDIT_"};

} // namespace

// Declares the datasets, their fields and rules, and the stored procedures, without opening any
// table: OuvrirListes, NouvelleEcriture and the other methods open what they need.
TMdEcriture::TMdEcriture(QObject* owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("MdEcriture"));

    DeclarerModifiable(TblEcritureJournal, UpdEcritureJournal, QStringLiteral("TblEcritureJournal"),
        QStringLiteral("SELECT * FROM ECRITURE_JOURNAL ORDER BY ID_EXERCICE, ID"), QStringLiteral("ECRITURE_JOURNAL"), cles,
        {QStringLiteral("ID_EXERCICE"), QStringLiteral("ID"), QStringLiteral("NUM_PIECE"), QStringLiteral("REFERENCE"), QStringLiteral("JOURNAL"),
            QStringLiteral("DATE_PIECE"), QStringLiteral("CONTREPASSEE")});
    DeclarerChamps(TblEcritureJournal,
        {{"ID_EXERCICE", ftInteger}, {"ID", ftInteger}, {"NUM_PIECE", ftString, 10}, {"REFERENCE", ftString, 100}, {"JOURNAL", ftString, 5},
            {"DATE_PIECE", ftDateTime}, {"CONTREPASSEE", ftString, 1}});
    DsEcritureJournal.SetDataSet(&TblEcritureJournal);
    TblEcritureJournal.OnNewRecord = [this](TDataSet& DataSet) { TblEcritureJournalNewRecord(DataSet); };
    // ApresDeplacement is tested at each call, not here, so it may be set, replaced or emptied
    // after construction. Cancelling an edit reports through it too, since the values shown may
    // have changed without a move.
    const auto deplacement = [this](TDataSet&) {
        if (ApresDeplacement)
            ApresDeplacement();
    };
    TblEcritureJournal.AfterScroll = deplacement;
    TblEcritureJournal.AfterCancel = deplacement;

    // The two parameters are filled from the current header by OuvrirSurEntete, so this table
    // holds the lines of one entry at a time.
    DeclarerModifiable(TblEcritureDet, UpdEcritureDet, QStringLiteral("TblEcritureDet"),
        QStringLiteral("SELECT * FROM ECRITURES_DETAIL WHERE ID_EXERCICE = :ID_EXERCICE AND ID = :ID ORDER BY ORDER_ID"),
        QStringLiteral("ECRITURES_DETAIL"), clesLigne,
        clesLigne
            + QStringList{QStringLiteral("COMPTE"), QStringLiteral("REFERENCE"), QStringLiteral("DEBIT"), QStringLiteral("CREDIT"),
                QStringLiteral("DF_TYPE_TVA"), QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("DATE_ECHEANCE"), QStringLiteral("MODE_PAI")});
    DeclarerChamps(TblEcritureDet,
        {{"ID_EXERCICE", ftInteger}, {"ID", ftInteger}, {"ORDER_ID", ftInteger}, {"COMPTE", ftString, 10}, {"REFERENCE", ftString, 100},
            {"DEBIT", ftFloat}, {"CREDIT", ftFloat}, {"DF_TYPE_TVA", ftString, 2}, {"TRANSFERT_COMPTA", ftString, 1}, {"DATE_ECHEANCE", ftDateTime},
            {"MODE_PAI", ftString, 10}});
    DSEcritureDet.SetDataSet(&TblEcritureDet);

    // A VAT line bears the ORDER_ID of the entry line it comes from. That shared number is the
    // only link between the two, and there is at most one VAT line for each entry line.
    DeclarerModifiable(TblEcritureDetTVA, UpdDetEcritureTVA, QStringLiteral("TblEcritureDetTVA"),
        QStringLiteral("SELECT * FROM ECRITURES_DETAIL_TVA WHERE ID_EXERCICE = :ID_EXERCICE AND ID = :ID ORDER BY ORDER_ID"),
        QStringLiteral("ECRITURES_DETAIL_TVA"), clesLigne,
        clesLigne
            + QStringList{QStringLiteral("COMPTE"), QStringLiteral("REFERENCE"), QStringLiteral("DEBIT"), QStringLiteral("CREDIT"),
                QStringLiteral("TRANSFERT_COMPTA")});
    DeclarerChamps(TblEcritureDetTVA,
        {{"ID_EXERCICE", ftInteger}, {"ID", ftInteger}, {"ORDER_ID", ftInteger}, {"COMPTE", ftString, 10}, {"REFERENCE", ftString, 100},
            {"DEBIT", ftFloat}, {"CREDIT", ftFloat}, {"TRANSFERT_COMPTA", ftString, 1}});
    DsEcritureDetTVA.SetDataSet(&TblEcritureDetTVA);
    TblEcritureDetTVA.OnNewRecord = [this](TDataSet& DataSet) { TblEcritureDetTVANewRecord(DataSet); };

    CdsEcriture.setObjectName(QStringLiteral("CdsEcriture"));
    // The lines are fields rather than records, so all of them sit in one record and are edited
    // and posted together. Each rule captures its own n, by value, to know which line was written.
    for (int n = 1; n <= NbLignesEcriture; ++n) {
        CdsEcriture.AddField(nomChamp("ORDER_ID_", n), ftInteger);
        CdsEcriture.AddField(nomChamp("COMPTE_", n), ftString, 10);
        // Writing the account's name looks up its number, which goes into COMPTE_ of the same
        // line.
        CdsEcriture.AddField(nomChamp("CATEGORIE_", n), ftString, 100).OnValidate = [this, n](TField&) { CategorieValidate(n); };
        // Three characters: the two of the stored code, then "a" for a purchase or "v" for a sale.
        // The database column holds only the first two.
        CdsEcriture.AddField(nomChamp("DF_TYPE_TVA_", n), ftString, 3).OnValidate = [this, n](TField&) { CodeTVAValidate(n); };
        CdsEcriture.AddField(nomChamp("CONTROLE_DATA_", n), ftString, 1);
        CdsEcriture.AddField(nomChamp("DESCRIPTION_", n), ftString, 100);
        // The flag passed to MontantValidate tells which side was just written, and therefore
        // which side gives way.
        CdsEcriture.AddField(nomChamp("MNT_DEBIT_", n), ftFloat).OnValidate = [this, n](TField&) { MontantValidate(n, true); };
        CdsEcriture.AddField(nomChamp("MNT_CREDIT_", n), ftFloat).OnValidate = [this, n](TField&) { MontantValidate(n, false); };
        CdsEcriture.AddField(nomChamp("DATE_ECHEANCE_", n), ftDate);
        CdsEcriture.AddField(nomChamp("MODE_PAI_", n), ftString, 10);
        for (const char* montant : {"MNT_DEBIT_", "MNT_CREDIT_"})
            FormaterChamp(Ligne(montant, n), FormatMontant, QStringLiteral("0.00"));
        FormaterDate(Ligne("DATE_ECHEANCE_", n));
    }
    DsEcriture.SetDataSet(&CdsEcriture);

    CdsTVA.setObjectName(QStringLiteral("CdsTVA"));
    // DF_TYPE_TVA_1 is the code with its side letter, unique in the list, while DF_TYPE_TVA is the
    // bare code that two rows may share.
    CdsTVA.AddField(QStringLiteral("DF_TYPE_TVA_1"), ftString, 3);
    CdsTVA.AddField(QStringLiteral("DF_TYPE_TVA"), ftString, 2);
    CdsTVA.AddField(QStringLiteral("DF_TVA_LIB"), ftString, 100);
    CdsTVA.AddField(QStringLiteral("VENTE"), ftString, 1);
    CdsTVA.AddField(QStringLiteral("ACHAT"), ftString, 1);
    CdsTVA.AddField(QStringLiteral("DF_POURC_TVA"), ftFloat);
    DsCdsTVA.SetDataSet(&CdsTVA);

    DeclarerLecture(QrJournal, QStringLiteral("QrJournal"),
        QStringLiteral("SELECT JOURNAL, TYPE_JOURNAL, LIBELLE_JOURNAL, COMPTE_TRESO, COMPTE_ATTENTE FROM JOURNAUX ORDER BY JOURNAL"));
    DsJournal.SetDataSet(&QrJournal);
    DeclarerLecture(QrPlanComptable, QStringLiteral("QrPlanComptable"),
        QStringLiteral("SELECT NUMERO, NOM_A_AFFICHER FROM PLAN_COMPTABLE WHERE ACTIF = 'T' ORDER BY NUMERO"));
    DsPlanComptable.SetDataSet(&QrPlanComptable);
    DeclarerLecture(
        QrTVA, QStringLiteral("QrTVA"), QStringLiteral("SELECT * FROM TVA WHERE DF_CODE_ACTIF = 'T' AND ACTIF = 'T' ORDER BY DF_TYPE_TVA DESC"));
    DsTVA.SetDataSet(&QrTVA);
    DeclarerLecture(QrModPai, QStringLiteral("QrModPai"), QStringLiteral("SELECT CODE, LIBELLE, PAIEMENT FROM TYPE_PAIEMENT ORDER BY CODE"));
    DsModPai.SetDataSet(&QrModPai);
    // Several accounts may bear the same name; the sort makes the first one in NUMERO order the
    // one that CategorieValidate takes.
    DeclarerLecture(QrRechCompte, QStringLiteral("QrRechCompte"),
        QStringLiteral("SELECT NUMERO, TAUX_TVA FROM PLAN_COMPTABLE WHERE NOM_A_AFFICHER = :NOM_A_AFFICHER ORDER BY NUMERO"));
    DeclarerLecture(QrRechTVA, QStringLiteral("QrRechTVA"), QStringLiteral("SELECT * FROM TVA WHERE DF_TYPE_TVA = :DF_TYPE_TVA"));
    // There is no filter on ACTIF here, unlike in QrPlanComptable, so an old entry still shows the
    // name of an account that has since been deactivated.
    DeclarerLecture(
        QrRechCategorie, QStringLiteral("QrRechCategorie"), QStringLiteral("SELECT NOM_A_AFFICHER FROM PLAN_COMPTABLE WHERE NUMERO = :NUMERO"));
    DeclarerLecture(QrRechTVAAAfficher, QStringLiteral("QrRechTVAAAfficher"),
        QStringLiteral("SELECT COMPTE FROM ECRITURES_DETAIL_TVA WHERE ID_EXERCICE = :ID_EXERCICE AND ID = :ID AND ORDER_ID = :ORDER_ID"));
    DeclarerLecture(QrPCTVA, QStringLiteral("QrPCTVA"), QStringLiteral("SELECT TVA_COLL FROM PLAN_COMPTABLE WHERE NUMERO = :NUMERO"));

    DeclarerProcedure(SpIdEcriture, QStringLiteral("SpIdEcriture"), QStringLiteral("ID_ECRITURE"));
    DeclarerProcedure(SpTransfertCompta, QStringLiteral("SpTransfertCompta"), QStringLiteral("TRANSFERT_COMPTA_ECRITURES"));
    DeclarerProcedure(SpVerrouillerEcritures, QStringLiteral("SpVerrouillerEcritures"), QStringLiteral("VERROUILLER_ECRITURES"));
    DeclarerProcedure(SpContrePasserEcr, QStringLiteral("SpContrePasserEcr"), QStringLiteral("CONTREPASSER_ECR"));
    // The global points to the module built last.
    MdEcriture = this;
}

TMdEcriture::~TMdEcriture()
{
    // Cleared only if it still points here: a module built later may have taken the global over,
    // and must keep it.
    if (MdEcriture == this)
        MdEcriture = nullptr;
}

// Asks the stored procedure for an entry number in the given year; the number comes back in its
// parameter X.
int TMdEcriture::IdEcriture(int IdExercice)
{
    SpIdEcriture.UnPrepare();
    return ExecuterProcedure(SpIdEcriture, {{"ID_EXERCICE", IdExercice}}).ParamByName(QStringLiteral("X")).AsInteger();
}

// n must lie between 1 and NbLignesEcriture, the only numbers for which the constructor created
// fields.
TField& TMdEcriture::Ligne(const char* Champ, int n) const
{
    return CdsEcriture.FieldByName(nomChamp(Champ, n));
}

TField& TMdEcriture::Entete(const char* Champ) const
{
    return TblEcritureJournal.FieldByName(QString::fromLatin1(Champ));
}

// Callers rely on Abort to leave the check at once, and have no return after this call. An empty
// Message shows nothing, for cases where the test has already told the user; an empty Controle
// leaves the focus alone.
void TMdEcriture::Refuser(const QString& Message, const QString& Controle)
{
    if (!Message.isEmpty())
        MessageDlgErreur(Message);
    // The module can work without a window attached, hence the test on Vue.
    if (Vue && !Controle.isEmpty())
        Vue->Montrer(Controle);
    Abort();
}

void TMdEcriture::OuvrirListes()
{
    // Closed and reopened, so that accounts or payment modes changed since the last window are
    // read again.
    for (TSQuery* liste : {&QrPlanComptable, &QrModPai}) {
        liste->Close();
        liste->Open();
    }
    ConstruireListeTVA();
    QrJournal.Close();
    QrJournal.Open();
}

// Turns the active VAT codes into a list with one row for each side. A code AB flagged for both
// purchases and sales gives two rows, ABa and ABv, with the same rate; a code flagged for neither
// gives none.
void TMdEcriture::ConstruireListeTVA()
{
    // Built once for the life of the module: a later window finds it as it was.
    if (CdsTVA.Active())
        return;
    QrTVA.Close();
    QrTVA.Open();
    CdsTVA.CreateDataSet();
    const auto ajouter = [this](const QString& Cote, const QString& Libelle, bool Achat) {
        const QString code = QrTVA.FieldByName(QStringLiteral("DF_TYPE_TVA")).AsString();
        CdsTVA.Append();
        CdsTVA.FieldByName(QStringLiteral("DF_TYPE_TVA_1")).SetAsString(code + Cote);
        CdsTVA.FieldByName(QStringLiteral("DF_TYPE_TVA")).SetAsString(code);
        // A code shipped without a description is shown by its label.
        QString description = QrTVA.FieldByName(QStringLiteral("DESCRIPTION")).AsString().trimmed();
        // The side is added to whichever text was kept, so that the two rows of one code can be
        // told apart.
        if (description.isEmpty())
            description = QrTVA.FieldByName(QStringLiteral("DF_TVA_LIB")).AsString();
        CdsTVA.FieldByName(QStringLiteral("DF_TVA_LIB")).SetAsString(description + Libelle);
        CdsTVA.FieldByName(QStringLiteral("DF_POURC_TVA")).SetAsFloat(QrTVA.FieldByName(QStringLiteral("DF_TVA_POURC")).AsFloat());
        CdsTVA.FieldByName(QStringLiteral("ACHAT")).SetAsString(Achat ? oui : non);
        CdsTVA.FieldByName(QStringLiteral("VENTE")).SetAsString(Achat ? non : oui);
        CdsTVA.Post();
    };
    for (QrTVA.First(); !QrTVA.Eof(); QrTVA.Next()) {
        if (QrTVA.FieldByName(QStringLiteral("TVA_ACHAT")).AsString() == oui)
            ajouter(QStringLiteral("a"), QStringLiteral(" (achats)"), true);
        if (QrTVA.FieldByName(QStringLiteral("TVA_VENTE")).AsString() == oui)
            ajouter(QStringLiteral("v"), QStringLiteral(" (ventes)"), false);
    }
    // The rows become the base data of the dataset instead of staying in its log as pending
    // insertions.
    CdsTVA.MergeChangeLog();
    CdsTVA.First();
}

// Append runs TblEcritureJournalNewRecord, which gives the header its key. The VAT lines can only
// be opened after that, since they are read by this key.
void TMdEcriture::NouvelleEcriture()
{
    TblEcritureJournal.Close();
    TblEcritureJournal.Open();
    TblEcritureJournal.Append();
    OuvrirLignesTVA();
}

// Opens any query that has the parameters ID_EXERCICE and ID on the current header, even one not
// yet posted. Other parameters, such as ORDER_ID in CodeTVAAffiche, must be set before the call.
void TMdEcriture::OuvrirSurEntete(TSQuery& Requete)
{
    Requete.Close();
    Requete.ParamByName(QStringLiteral("ID_EXERCICE")).SetValue(Entete("ID_EXERCICE").Value());
    Requete.ParamByName(QStringLiteral("ID")).SetValue(Entete("ID").Value());
    Requete.Open();
}

void TMdEcriture::OuvrirLignesTVA()
{
    OuvrirSurEntete(TblEcritureDetTVA);
}

// Runs on each Append to the header table. The number is requested at once, not when saving,
// because the VAT lines typed meanwhile need it as their key.
void TMdEcriture::TblEcritureJournalNewRecord(TDataSet& DataSet)
{
    DataSet.FieldByName(QStringLiteral("ID_EXERCICE")).SetAsInteger(IdExerciceCourant);
    DataSet.FieldByName(QStringLiteral("ID")).SetAsInteger(IdEcriture(IdExerciceCourant));
    for (const char* vide : {"NUM_PIECE", "REFERENCE", "JOURNAL"})
        DataSet.FieldByName(QLatin1String(vide)).SetAsString(QString());
    DataSet.FieldByName(QStringLiteral("CONTREPASSEE")).SetAsString(non);
}

// Ties the new VAT line to the header and starts both amounts at 0. ORDER_ID is left to
// MontantValidate, which knows the line.
void TMdEcriture::TblEcritureDetTVANewRecord(TDataSet& DataSet)
{
    DataSet.FieldByName(QStringLiteral("ID_EXERCICE")).SetValue(Entete("ID_EXERCICE").Value());
    DataSet.FieldByName(QStringLiteral("ID")).SetValue(Entete("ID").Value());
    DataSet.FieldByName(QStringLiteral("COMPTE")).SetAsString(QString());
    DataSet.FieldByName(QStringLiteral("REFERENCE")).SetAsString(QString());
    DataSet.FieldByName(QStringLiteral("DEBIT")).SetAsFloat(0);
    DataSet.FieldByName(QStringLiteral("CREDIT")).SetAsFloat(0);
    DataSet.FieldByName(QStringLiteral("TRANSFERT_COMPTA")).SetAsString(non);
}

// Makes the single record writable whatever its state: it is created if missing and put in edit if
// posted. If it is already being edited or inserted, nothing happens and the pending values stay.
void TMdEcriture::EditerLignes()
{
    if (!CdsEcriture.Active()) {
        CdsEcriture.CreateDataSet();
        CdsEcriture.Append();
    } else if (CdsEcriture.IsEmpty()) {
        CdsEcriture.Append();
    } else if (CdsEcriture.State() == dsBrowse) {
        CdsEcriture.Edit();
    }
}

// Starts from one fresh, blank record. The dataset is emptied when it already exists, since its
// structure needs creating only once.
void TMdEcriture::PreparerLignes()
{
    if (CdsEcriture.Active())
        CdsEcriture.EmptyDataSet();
    else
        CdsEcriture.CreateDataSet();
    CdsEcriture.Append();
    // The record is being inserted at this point, so EditerLignes, called inside, leaves it as it
    // is.
    InitialiserLignes();
    CdsEcriture.Post();
}

// Blanks all the lines and renumbers them, leaving the first two in use and the others out. The
// record stays in edit: posting is up to the caller.
void TMdEcriture::InitialiserLignes()
{
    EditerLignes();
    // Empty lines: the VAT lines are left to the caller.
    const TReglesCoupees coupees(*this, regles, 1, NbLignesEcriture);
    for (int n = 1; n <= NbLignesEcriture; ++n) {
        Ligne("ORDER_ID_", n).SetAsInteger(n);
        // EffacerLigne puts the line out of use, so the flag of the first two lines has to be set
        // after it.
        EffacerLigne(n);
        if (n <= 2)
            Ligne("CONTROLE_DATA_", n).SetAsString(oui);
    }
}

// When no account bears the name, COMPTE_ keeps its previous value; ControlerEcriture looks the
// name up again and refuses it then.
void TMdEcriture::CategorieValidate(int n)
{
    QrRechCompte.Close();
    QrRechCompte.ParamByName(QStringLiteral("NOM_A_AFFICHER")).SetAsString(Ligne("CATEGORIE_", n).AsString());
    QrRechCompte.Open();
    if (!QrRechCompte.IsEmpty())
        Ligne("COMPTE_", n).SetAsString(QrRechCompte.FieldByName(QStringLiteral("NUMERO")).AsString());
    QrRechCompte.Close();
}

// Changing the code has the amount already typed validated again, which updates the VAT line;
// emptying it removes that VAT line.
void TMdEcriture::CodeTVAValidate(int n)
{
    // A line without a code carries no VAT: a VAT line left behind would still count.
    if (Ligne("DF_TYPE_TVA_", n).AsString().trimmed().isEmpty()) {
        SupprimerLigneTVA(n);
        AfficherTotaux();
        return;
    }
    RevaliderMontantLigne(n);
}

// Replays the rule of the side that holds a positive amount, debit first. When neither side does,
// nothing is touched and the totals are not refreshed.
void TMdEcriture::RevaliderMontantLigne(int n)
{
    if (Ligne("MNT_DEBIT_", n).AsFloat() > 0)
        MontantValidate(n, true);
    else if (Ligne("MNT_CREDIT_", n).AsFloat() > 0)
        MontantValidate(n, false);
}

// Empties the opposite side, brings the line's VAT line up to date when there is a code, then
// refreshes the totals. For a debit of 33.33 at 20 %, the VAT is 6.666, stored as a debit of 6.67.
void TMdEcriture::MontantValidate(int n, bool Debit)
{
    const char* cote = Debit ? "DEBIT" : "CREDIT";
    const char* autre = Debit ? "CREDIT" : "DEBIT";
    {
        // Without this cut, writing 0 on the other side would run this method for that side, which
        // would in turn erase the amount just typed.
        const TReglesCoupees coupees(*this, {Debit ? "MNT_CREDIT_" : "MNT_DEBIT_"}, n, n);
        Ligne(Debit ? "MNT_CREDIT_" : "MNT_DEBIT_", n).SetAsFloat(0);
    }
    const QString codeLigne = Ligne("DF_TYPE_TVA_", n).AsString();
    if (!codeLigne.trimmed().isEmpty()) {
        // The table of codes knows only the first two characters; the third, the side, is read
        // further down to choose the account.
        const QString code = codeLigne.left(2);
        QrRechTVA.Close();
        QrRechTVA.ParamByName(QStringLiteral("DF_TYPE_TVA")).SetAsString(code);
        QrRechTVA.Open();
        // TrouverLigneTVA leaves the cursor on the line it found, so Edit applies to that one.
        // Appending without this search would give the same line two VAT lines.
        if (TrouverLigneTVA(n)) {
            TblEcritureDetTVA.Edit();
        } else {
            TblEcritureDetTVA.Append();
            TblEcritureDetTVA.FieldByName(QStringLiteral("ORDER_ID")).SetAsInteger(n);
        }
        // An amount that moves from debit to credit must take its VAT along, with nothing left on
        // the side it came from.
        TblEcritureDetTVA.FieldByName(QLatin1String(autre)).SetAsFloat(0);
        // A sale code books the VAT collected, a purchase code the VAT deductible, each on the
        // account of the company's VAT basis.
        const bool encaissement = ParamGeneraux && ParamGeneraux->WGestionTVA() == QLatin1String("E");
        // The side and the basis make up the name of the column to read: "v" with basis "E" gives
        // CODE_TVA_COLL_ENCAISS, "a" with any other basis, or without ParamGeneraux, gives
        // CODE_TVA_DEDU_DEBIT.
        const bool vente = codeLigne.mid(2, 1) == QLatin1String("v");
        const QString colonne
            = QStringLiteral("CODE_TVA_%1_%2")
                  .arg(vente ? QStringLiteral("COLL") : QStringLiteral("DEDU"), encaissement ? QStringLiteral("ENCAISS") : QStringLiteral("DEBIT"));
        TblEcritureDetTVA.FieldByName(QStringLiteral("COMPTE")).SetAsString(QrRechTVA.FieldByName(colonne).AsString());
        TblEcritureDetTVA.FieldByName(QStringLiteral("REFERENCE")).SetAsString(QrRechTVA.FieldByName(QStringLiteral("DF_TVA_LIB")).AsString());
        const double montant = Ligne(Debit ? "MNT_DEBIT_" : "MNT_CREDIT_", n).AsFloat();
        if (montant > 0) {
            // The rate is a percentage, and the VAT is rounded to the cent before it is stored, so
            // the totals add up amounts already rounded.
            const double taux = MdBaseFactDev->RechTauxTVA(code);
            TblEcritureDetTVA.FieldByName(QLatin1String(cote)).SetAsFloat(arrondi(montant * (taux / 100), 2));
        }
        TblEcritureDetTVA.Post();
        QrRechTVA.Close();
    }
    // Outside the test on the code: a line without VAT changes the totals too.
    AfficherTotaux();
}

// Puts the cursor on the VAT line of entry line n, opening the table if needed. On true, the
// caller may edit or delete the current record straight away.
bool TMdEcriture::TrouverLigneTVA(int n)
{
    if (!TblEcritureDetTVA.Active())
        OuvrirLignesTVA();
    // A pending edit is settled before the search moves the cursor.
    TblEcritureDetTVA.CheckBrowseMode();
    return TblEcritureDetTVA.Locate(clesLigne, {Entete("ID_EXERCICE").Value(), Entete("ID").Value(), n});
}

// Does nothing when the line has no VAT line, so callers need not check first.
void TMdEcriture::SupprimerLigneTVA(int n)
{
    if (TrouverLigneTVA(n))
        TblEcritureDetTVA.Delete();
}

// Adds up debit and credit, separately for the lines and for their VAT. The scan moves the cursor
// of TblEcritureDetTVA, so a caller must search again before it edits a VAT line.
TTotauxEcriture TMdEcriture::Totaux()
{
    TTotauxEcriture totaux;
    QList<int> enUsage;
    if (CdsEcriture.Active() && !CdsEcriture.IsEmpty())
        for (int n = 1; n <= NbLignesEcriture; ++n) {
            // Only the lines in use are part of the entry: they alone are checked and written.
            if (Ligne("CONTROLE_DATA_", n).AsString() != oui)
                continue;
            enUsage.append(n);
            totaux.Debit += Ligne("MNT_DEBIT_", n).AsFloat();
            totaux.Credit += Ligne("MNT_CREDIT_", n).AsFloat();
        }
    if (TblEcritureDetTVA.Active()) {
        TblEcritureDetTVA.CheckBrowseMode();
        for (TblEcritureDetTVA.First(); !TblEcritureDetTVA.Eof(); TblEcritureDetTVA.Next()) {
            if (!enUsage.contains(TblEcritureDetTVA.FieldByName(QStringLiteral("ORDER_ID")).AsInteger()))
                continue;
            totaux.DebitTVA += TblEcritureDetTVA.FieldByName(QStringLiteral("DEBIT")).AsFloat();
            totaux.CreditTVA += TblEcritureDetTVA.FieldByName(QStringLiteral("CREDIT")).AsFloat();
        }
    }
    return totaux;
}

// Called after each change to the lines or to their VAT; without a window the sums are computed
// but shown nowhere.
void TMdEcriture::AfficherTotaux()
{
    const TTotauxEcriture totaux = Totaux();
    if (Vue)
        Vue->AfficherTotaux(totaux);
}

// Blanks line n where it stands and puts it out of use; the lines below keep their places, unlike
// in SupprimerLigne.
void TMdEcriture::ViderLigne(int n)
{
    EditerLignes();
    {
        const TReglesCoupees coupees(*this, regles, n, n);
        EffacerLigne(n);
    }
    // With the rules cut, blanking the code did not remove the VAT line, so it is done here.
    SupprimerLigneTVA(n);
    CdsEcriture.Post();
    AfficherTotaux();
}

// Callers cut the rules beforehand; otherwise each write would start a VAT update on a half-blank
// line. ORDER_ID_ is not touched, as it belongs to the position.
void TMdEcriture::EffacerLigne(int n)
{
    for (const char* vide : {"COMPTE_", "CATEGORIE_", "DF_TYPE_TVA_", "DESCRIPTION_", "MODE_PAI_"})
        Ligne(vide, n).SetAsString(QString());
    Ligne("MNT_CREDIT_", n).SetAsFloat(0);
    Ligne("MNT_DEBIT_", n).SetAsFloat(0);
    // Null rather than a default date: Enregistrer replaces a missing due date with the date of
    // the entry.
    Ligne("DATE_ECHEANCE_", n).Clear();
    Ligne("CONTROLE_DATA_", n).SetAsString(non);
}

// Copies line De over line Vers, including whether it is in use, then hands over its VAT line.
// ORDER_ID_ is absent from valeursLigne, so each position keeps its own number.
void TMdEcriture::DeplacerLigne(int Vers, int De)
{
    for (const char* champ : valeursLigne)
        Ligne(champ, Vers).SetValue(Ligne(champ, De).Value());
    // The old VAT line of the target goes first, otherwise two would bear the same number once the
    // other is renumbered.
    SupprimerLigneTVA(Vers);
    if (TrouverLigneTVA(De)) {
        TblEcritureDetTVA.Edit();
        // Renumbering is enough to attach the VAT line to its new place, and keeps its amount and
        // account exactly as they were.
        TblEcritureDetTVA.FieldByName(QStringLiteral("ORDER_ID")).SetAsInteger(Vers);
        TblEcritureDetTVA.Post();
    }
}

void TMdEcriture::SupprimerLigne(int N)
{
    EditerLignes();
    {
        // The values move as they are: the VAT lines move with them, not recomputed.
        const TReglesCoupees coupees(*this, regles, 1, NbLignesEcriture);
        // The order must be ascending: each line is copied up before it is overwritten by the
        // next. Going downwards would spread the last line over all the others.
        for (int k = N; k < NbLignesEcriture; ++k)
            DeplacerLigne(k, k + 1);
        EffacerLigne(NbLignesEcriture);
        // Needed when N is the last line itself: the loop then does not run, and its VAT line is
        // still there.
        SupprimerLigneTVA(NbLignesEcriture);
        // The shift may have brought unused lines into the first two places, which always stay in
        // use.
        for (int n = 1; n <= 2; ++n)
            Ligne("CONTROLE_DATA_", n).SetAsString(oui);
    }
    CdsEcriture.Post();
    AfficherTotaux();
}

// Blanks the lines and removes all the VAT lines of the entry; the header keeps its values.
void TMdEcriture::RemiseAZero()
{
    InitialiserLignes();
    if (TblEcritureDetTVA.Active()) {
        TblEcritureDetTVA.CheckBrowseMode();
        // Each deletion shortens the table, so the loop takes the first record until none is left
        // instead of stepping through with Next.
        while (!TblEcritureDetTVA.IsEmpty()) {
            TblEcritureDetTVA.First();
            TblEcritureDetTVA.Delete();
        }
    }
    AfficherTotaux();
}

// Returns an empty name when no account has this number.
QString TMdEcriture::NomCompte(const QString& Numero)
{
    QrRechCategorie.Close();
    QrRechCategorie.ParamByName(QStringLiteral("NUMERO")).SetAsString(Numero);
    QrRechCategorie.Open();
    const QString nom = QrRechCategorie.IsEmpty() ? QString() : QrRechCategorie.Fields(0).AsString();
    QrRechCategorie.Close();
    return nom;
}

// The stored code has lost its side letter, so it is rebuilt from the account of the VAT line:
// stored code AB gives ABv if that account has TVA_COLL at T, ABa otherwise. A line without a VAT
// line shows no code, even if one is stored.
QString TMdEcriture::CodeTVAAffiche(const QString& Code, int OrderId)
{
    QrRechTVAAAfficher.ParamByName(QStringLiteral("ORDER_ID")).SetAsInteger(OrderId);
    OuvrirSurEntete(QrRechTVAAAfficher);
    const bool avecLigne = !QrRechTVAAAfficher.IsEmpty();
    const QString compte = avecLigne ? QrRechTVAAAfficher.Fields(0).AsString() : QString();
    QrRechTVAAAfficher.Close();
    if (!avecLigne)
        return {};
    QrPCTVA.Close();
    QrPCTVA.ParamByName(QStringLiteral("NUMERO")).SetAsString(compte);
    QrPCTVA.Open();
    QString affiche;
    if (!QrPCTVA.IsEmpty())
        affiche = Code + (QrPCTVA.Fields(0).AsString() == oui ? QStringLiteral("v") : QStringLiteral("a"));
    QrPCTVA.Close();
    return affiche;
}

int TMdEcriture::ChargerEcriture()
{
    OuvrirSurEntete(TblEcritureDet);
    EditerLignes();
    int derniere = 2;
    for (TblEcritureDet.First(); !TblEcritureDet.Eof(); TblEcritureDet.Next()) {
        const auto detail = [this](const char* Champ) -> TField& { return TblEcritureDet.FieldByName(QLatin1String(Champ)); };
        const int n = detail("ORDER_ID").AsInteger();
        // Such a number has no matching fields in CdsEcriture, and Ligne would look for a field
        // that does not exist.
        if (n < 1 || n > NbLignesEcriture)
            continue;
        // The stored values as they are, the stored number whatever account bears its name today.
        const TReglesCoupees coupees(*this, regles, n, n);
        Ligne("ORDER_ID_", n).SetAsInteger(n);
        Ligne("COMPTE_", n).SetAsString(detail("COMPTE").AsString());
        Ligne("CATEGORIE_", n).SetAsString(NomCompte(detail("COMPTE").AsString()));
        Ligne("DESCRIPTION_", n).SetAsString(detail("REFERENCE").AsString());
        Ligne("MNT_DEBIT_", n).SetAsFloat(detail("DEBIT").AsFloat());
        Ligne("MNT_CREDIT_", n).SetAsFloat(detail("CREDIT").AsFloat());
        Ligne("DF_TYPE_TVA_", n).SetAsString(CodeTVAAffiche(detail("DF_TYPE_TVA").AsString(), n));
        // The field holds a date without time, and a missing due date stays null instead of
        // turning into a real date.
        Ligne("DATE_ECHEANCE_", n).SetValue(detail("DATE_ECHEANCE").IsNull() ? QVariant() : QVariant(detail("DATE_ECHEANCE").AsDateTime().date()));
        Ligne("MODE_PAI_", n).SetAsString(detail("MODE_PAI").AsString());
        Ligne("CONTROLE_DATA_", n).SetAsString(oui);
        derniere = std::max(derniere, n);
    }
    return derniere;
}

// Fills the header for one of the kinds in presets, dated the last day of the current year; an
// index outside the table changes nothing.
void TMdEcriture::AppliquerPreset(int TypeEcriture)
{
    if (TypeEcriture < 0 || TypeEcriture >= int(std::size(presets)))
        return;
    // A header just appended is already being inserted, so only one at rest needs Edit.
    if (TblEcritureJournal.State() == dsBrowse)
        TblEcritureJournal.Edit();
    Entete("DATE_PIECE").SetAsDateTime(FinExerciceCourant.startOfDay());
    // The header gets another number, hence another key: VAT lines opened before this no longer
    // belong to it.
    Entete("ID").SetAsInteger(IdEcriture(IdExerciceCourant));
    Entete("JOURNAL").SetAsString(QString::fromUtf8(presets[TypeEcriture].Journal));
    Entete("REFERENCE").SetAsString(QString::fromUtf8(presets[TypeEcriture].Reference));
    // The VAT lines follow their header's key.
    OuvrirLignesTVA();
}

// Checks the header, then each line in use, then the balance, and stops at the first refusal. It
// returns true or does not return at all, as Refuser aborts. It may also write: a line on a VAT
// account receives the code that the user picks.
bool TMdEcriture::ControlerEcriture()
{
    if (CdsEcriture.State() == dsEdit || CdsEcriture.State() == dsInsert)
        CdsEcriture.Post();
    const QString controleDate = QStringLiteral("EdDateJournal");
    TField& date = Entete("DATE_PIECE");
    if (ErreurChampAlphaNonRenseigne(date))
        Refuser(QString(), controleDate);
    const QDate jour = date.AsDateTime().date();
    // Both ends of the year are allowed; AppliquerPreset itself uses the last day.
    if (jour < DebutExerciceCourant || jour > FinExerciceCourant)
        Refuser(QStringLiteral("La date de l'écriture doit être comprise dans la période de l'exercice comptable"), controleDate);
    for (const auto& [champ, controle] :
        {std::pair{"NUM_PIECE", "EdNumPiece"}, std::pair{"REFERENCE", "EdReference"}, std::pair{"JOURNAL", "EdJournal"}})
        if (ErreurChampAlphaNonRenseigne(Entete(champ)))
            Refuser(QString(), QLatin1String(controle));

    for (int n = 1; n <= NbLignesEcriture; ++n) {
        if (Ligne("CONTROLE_DATA_", n).AsString() != oui)
            continue;
        const QString controleCompte = QStringLiteral("CbxCategorie%1").arg(n);
        if (ErreurChampAlphaNonRenseigne(Ligne("CATEGORIE_", n)))
            Refuser(QString(), controleCompte);
        // A name that names no account would post the line on no account, or on an older one.
        QrRechCompte.Close();
        QrRechCompte.ParamByName(QStringLiteral("NOM_A_AFFICHER")).SetAsString(Ligne("CATEGORIE_", n).AsString());
        QrRechCompte.Open();
        const bool inconnu = QrRechCompte.IsEmpty();
        // Closed before the result is acted on, because Refuser would skip any later Close.
        QrRechCompte.Close();
        if (inconnu) {
            MessageChampObligatoire(Ligne("CATEGORIE_", n));
            Refuser(QString(), controleCompte);
        }
        if (ErreurChampAlphaNonRenseigne(Ligne("DESCRIPTION_", n)))
            Refuser(QString(), QStringLiteral("EdDescription_%1").arg(n));
        const double debit = Ligne("MNT_DEBIT_", n).AsFloat();
        const double credit = Ligne("MNT_CREDIT_", n).AsFloat();
        // Each line carries one amount, on one side: 0 and 0 is refused here, 10 and 10 by the
        // next test.
        if (debit == 0 && credit == 0)
            Refuser(texteLigne("Vous devez renseigner le montant au crédit ou le montant au débit (ligne %1), veuillez vérifier votre saisie", n));
        if (debit > 0 && credit > 0)
            Refuser(texteLigne("Le montant au débit et au crédit ne peuvent être renseignés simultanément sur une même ligne (ligne %1), "
                               "veuillez vérifier votre saisie",
                n));
        const QString compte = Ligne("COMPTE_", n).AsString();
        if (comptesTVA.contains(compte)) {
            MessageDlgInfo(
                QStringLiteral("Vous avez saisi le compte de TVA, ") + compte + QStringLiteral(" vous devez sélectionner le taux de TVA associé"));
            QString code;
            // Closing the choice without a code has the same effect as picking none: the whole
            // save stops.
            if (!Fenetres::ChoisirCodeTVA(code) || code.isEmpty())
                Refuser(QStringLiteral("La sélection d'un code de TVA associé au compte de TVA sélectionné est obligatoire"));
            // The code names the VAT the line declares: no VAT line comes of it.
            CdsEcriture.Edit();
            {
                const TReglesCoupees coupees(*this, {"DF_TYPE_TVA_"}, n, n);
                Ligne("DF_TYPE_TVA_", n).SetAsString(code);
            }
            CdsEcriture.Post();
        }
    }

    const TTotauxEcriture totaux = Totaux();
    // Sums of floating-point amounts are compared to the cent, since 0.1 + 0.2 is not exactly 0.3.
    // A debit of 100 with 20 of VAT balances a credit of 120.
    if (arrondi(totaux.Debit + totaux.DebitTVA, 2) != arrondi(totaux.Credit + totaux.CreditTVA, 2))
        Refuser(QStringLiteral("La somme des montants au débit et au crédit doivent être équilibrées, veuillez vérifier votre saisie"));
    return true;
}

// The order matters: check, copy of the lines, joint write, then posting. A refused check aborts
// before any line is copied, so the tables are untouched.
void TMdEcriture::Enregistrer()
{
    ControlerEcriture();
    OuvrirSurEntete(TblEcritureDet);
    for (int n = 1; n <= NbLignesEcriture; ++n) {
        if (Ligne("CONTROLE_DATA_", n).AsString() != oui)
            continue;
        const auto detail = [this](const char* Champ) -> TField& { return TblEcritureDet.FieldByName(QLatin1String(Champ)); };
        // A line already stored under this number is updated in place, and one not stored yet is
        // added, so saving again does not create duplicates.
        if (TblEcritureDet.Locate(clesLigne, {Entete("ID_EXERCICE").Value(), Entete("ID").Value(), n}))
            TblEcritureDet.Edit();
        else
            TblEcritureDet.Append();
        detail("ID_EXERCICE").SetValue(Entete("ID_EXERCICE").Value());
        detail("ID").SetValue(Entete("ID").Value());
        detail("ORDER_ID").SetAsInteger(Ligne("ORDER_ID_", n).AsInteger());
        detail("COMPTE").SetAsString(Ligne("COMPTE_", n).AsString());
        detail("REFERENCE").SetAsString(Ligne("DESCRIPTION_", n).AsString());
        detail("DEBIT").SetAsFloat(Ligne("MNT_DEBIT_", n).AsFloat());
        detail("CREDIT").SetAsFloat(Ligne("MNT_CREDIT_", n).AsFloat());
        // Drops the side letter, since the column is two characters wide: ABv is stored as AB.
        // CodeTVAAffiche finds the letter again when loading.
        detail("DF_TYPE_TVA").SetAsString(Ligne("DF_TYPE_TVA_", n).AsString().left(2));
        TField& echeance = Ligne("DATE_ECHEANCE_", n);
        // A line without a due date is stored as due on the date of the entry.
        detail("DATE_ECHEANCE").SetValue(echeance.IsNull() ? Entete("DATE_PIECE").Value() : QVariant(echeance.AsDateTime()));
        detail("MODE_PAI").SetAsString(Ligne("MODE_PAI_", n).AsString());
        // A line written again goes back to not transferred, even if it had been transferred
        // before.
        detail("TRANSFERT_COMPTA").SetAsString(non);
        TblEcritureDet.Post();
    }
    // Values still in the edit buffer must be posted to the dataset before ApplyUpdates, and the
    // same holds for the VAT lines below.
    if (TblEcritureJournal.State() == dsEdit || TblEcritureJournal.State() == dsInsert)
        TblEcritureJournal.Post();
    TblEcritureDetTVA.CheckBrowseMode();
    {
        TTransactionGuard transaction(MdBaseFactDev->VaDovuzADO);
        // Header, lines and VAT lines are saved together or not at all: if one of them fails,
        // Abort leaves before Commit.
        if (!transaction.ApplyUpdates({&TblEcritureJournal, &TblEcritureDet, &TblEcritureDetTVA}))
            Abort();
        transaction.Commit();
    }
    // The year's entries still to post are read under its lock: another workstation posting at
    // that moment has posted and flagged its own before this one reads them.
    TTransactionGuard transaction(MdBaseFactDev->VaDovuzADO);
    // The lock must be taken in the same transaction as the transfer and before it. The entry
    // itself was committed above, so a failure from here on leaves it saved.
    ExecuterProcedure(SpVerrouillerEcritures, {{"ID_EXERCICE", IdExerciceCourant}});
    SpTransfertCompta.UnPrepare();
    ExecuterProcedure(SpTransfertCompta, {{"ID_EXERCICE", IdExerciceCourant}});
    transaction.Commit();
}
