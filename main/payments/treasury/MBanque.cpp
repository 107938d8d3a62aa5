/*
 * Checks, completes and writes the treasury accounts of table BANQUE. The work hangs on dataset
 * events: before a post come the checks, the ledger account and the unflagging of the other
 * default accounts; after it, Appliquer sends the pending changes to the database and updates the
 * company's default account. A deletion takes a similar path, with a stored procedure asked first.
 * QrCptDefaut is shared between the steps: both paths begin by closing it, a save with the default
 * flag opens it, and Appliquer takes its being open as the sign that it has rows to write.
 */
#include "MBanque.h"

#include "CleRIB.h"
#include "ClientOutils.h"
#include "DeclarationModule.h"
#include "FormatNombre.h"
#include "MBaseFactDev.h"
#include "Messages.h"
#include "NumeroTelephone.h"
#include "OutilsDonnees.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"
#include "UStdCom1.h"

using donnees::Champ;

namespace {

QString Texte(TDataSet& DataSet, const char* Nom)
{
    return Champ(DataSet, Nom).AsString();
}

// Spaces alone count as not filled in.
bool Renseigne(TDataSet& DataSet, const char* Nom)
{
    return !Texte(DataSet, Nom).trimmed().isEmpty();
}

// The ledger account of an account without category, by the first letters of its journal.
QString CompteSelonJournal(const QString& Journal)
{
    // Three letters are compared, case included: a journal CAI1 gives 5311000000. Another
    // beginning gives an empty text, which the mandatory check in TblBanqueBeforePost then meets.
    const QString debut = Journal.left(3);
    if (debut == QStringLiteral("CAI"))
        return QStringLiteral("5311000000");
    if (debut == QStringLiteral("BQE"))
        return QStringLiteral("5121000000");
    if (debut == QStringLiteral("CCP"))
        return QStringLiteral("5140000000");
    return {};
}

} // namespace

TMdBanque::TMdBanque(QObject* owner)
    : TDonneesReference(QStringLiteral("TblBanque"), QStringLiteral("Select * From BANQUE Order By RBA_NOM"), QStringLiteral("BANQUE"),
        {QStringLiteral("RBA_NOM")}, {}, owner)
{
    setObjectName(QStringLiteral("MdBanque"));
    // The checks name the fields by these labels.
    DeclarerChamps(TblBanque,
        {{"RBA_NOM", ftString, 20, "Poste de trésorerie"}, {"RBA_LIB", ftString, 30, "Libellé"}, {"BANQUE", ftString, 30, "Banque"},
            {"RBA_BANQUE", ftString, 5, "Banque"}, {"RBA_GUICHET", ftString, 5, "Guichet"}, {"RBA_COMPTE", ftString, 11, "N° Compte"},
            {"RBA_CLERIB", ftString, 2, "Clé RIB"}, {"SOLDE_INITIAL", ftFloat, 0, "Solde initial"}, {"RBA_DEFAUT", ftString, 1, "Défaut"},
            {"CODE_COMPTA", ftString, 10, "Catégorie de compte"}, {"JOURNAL", ftString, 5}});
    FormaterChamp(Champ(TblBanque, "SOLDE_INITIAL"), FormatMontant, QStringLiteral("0.00"));
    // The entry puts the row in edit or insert state itself.
    DsBanque.AutoEdit = false;
    TblBanque.OnNewRecord = [this](TDataSet& DataSet) { TblBanqueNewRecord(DataSet); };
    TblBanque.BeforePost = [this](TDataSet& DataSet) { TblBanqueBeforePost(DataSet); };
    TblBanque.BeforeDelete = [this](TDataSet& DataSet) { TblBanqueBeforeDelete(DataSet); };
    // After the post the row is still there, so its name and its flag are read from it.
    TblBanque.AfterPost = [this](TDataSet& DataSet) { Appliquer(Texte(DataSet, "RBA_NOM"), Texte(DataSet, "RBA_DEFAUT") == QStringLiteral("T")); };
    // The row is gone by now, so the name comes from supprime_. Passing false makes Appliquer
    // clear the company's default account if it was the deleted one.
    TblBanque.AfterDelete = [this](TDataSet&) { Appliquer(supprime_, false); };
    Champ(TblBanque, "CODE_COMPTA").OnChange = [this](TField& Champ) { CodeComptaChange(Champ); };

    DeclarerLecture(QrTestBanque, QStringLiteral("QrTestBanque"), QStringLiteral("Select RBA_NOM From BANQUE Where RBA_NOM = :RBA_NOM"));
    // The saved account is left out by its name, so unflagging the rows of this query cannot undo
    // the flag being saved.
    DeclarerModifiable(QrCptDefaut, UpdCptDefaut, QStringLiteral("QrCptDefaut"),
        QStringLiteral("Select RBA_NOM, RBA_DEFAUT From BANQUE Where RBA_NOM <> :RBA_NOM And RBA_DEFAUT = 'T'"), QStringLiteral("BANQUE"),
        {QStringLiteral("RBA_NOM")}, {QStringLiteral("RBA_DEFAUT")});
    DeclarerProcedure(SpSuppBQE, QStringLiteral("SpSuppBQE"), QStringLiteral("SUPP_BANQUE"));
    DeclarerLecture(QrListeBanque, QStringLiteral("QrListeBanque"), QStringLiteral("Select BANQUE From LISTE_BANQUE Order By BANQUE"));
    DsListeBanque.SetDataSet(&QrListeBanque);
    // The condition on J.TYPE_JOURNAL drops the chart accounts without a journal, although the
    // join is a left one: their TYPE_JOURNAL is null.
    DeclarerLecture(QrJournal, QStringLiteral("QrJournal"),
        QStringLiteral("Select P.NUMERO, P.NOM_A_AFFICHER, J.JOURNAL From PLAN_COMPTABLE P Left Join JOURNAUX J On P.CODE_JOURNAUX = J.JOURNAL "
                       "Where J.TYPE_JOURNAL = 3 Order By P.NUMERO"));
    DsJournal.SetDataSet(&QrJournal);
    DeclarerLecture(
        QrRechJournal, QStringLiteral("QrRechJournal"), QStringLiteral("Select CODE_JOURNAUX From PLAN_COMPTABLE Where NUMERO = :NUMERO"));
    DeclarerLecture(QrListeVille, QStringLiteral("QrListeVille"), ModeleSQLCodePostaux.arg(QString(), QString()));
    DeclarerLecture(QrCodePostaux, QStringLiteral("QrCodePostaux"), ModeleSQLCodePostaux.arg(QString(), QString()));
    MdBanque = this;
}

TMdBanque::~TMdBanque()
{
    // A newer module may have taken the global pointer; it is cleared only while it still points
    // to this one.
    if (MdBanque == this)
        MdBanque = nullptr;
}

void TMdBanque::OuvrirListes()
{
    // Closing first makes Open read the rows again, so names and categories added meanwhile
    // appear.
    for (TSQuery* liste : {&QrListeBanque, &QrJournal}) {
        liste->Close();
        liste->Open();
    }
}

void TMdBanque::OuvrirBanques()
{
    Ouvrir();
}

int TMdBanque::ChercherVilles(const QString& CodePostal)
{
    // The leading :: is needed: the member ChercherCodesPostaux hides the free function of the
    // same name, which takes the query and the column to search.
    return ::ChercherCodesPostaux(QrListeVille, QStringLiteral("CODE_POSTAL"), CodePostal);
}

int TMdBanque::ChercherCodesPostaux(const QString& Ville)
{
    return ::ChercherCodesPostaux(QrCodePostaux, QStringLiteral("VILLE"), Ville);
}

QString TMdBanque::LibelleCategorie(const QString& Numero) const
{
    QString libelle;
    // A closed list skips the loop and gives an empty name. The scan runs to the end, so with two
    // rows of the same number the last one would win.
    for (int ligne = 0; QrJournal.Active() && ligne < QrJournal.RecordCount(); ++ligne)
        QrJournal.WithRecord(ligne, [&] {
            if (QrJournal.FieldByName(QStringLiteral("NUMERO")).AsString() == Numero)
                libelle = QrJournal.FieldByName(QStringLiteral("NOM_A_AFFICHER")).AsString();
        });
    return libelle;
}

void TMdBanque::TblBanqueNewRecord(TDataSet& DataSet)
{
    // Text fields start as empty text. This loop must come before the defaults below: RBA_DEFAUT
    // and JOURNAL are text fields too and would be blanked by it.
    for (int i = 0; i < DataSet.FieldCount(); ++i)
        if (DataSet.Fields(i).DataType() == ftString)
            DataSet.Fields(i).SetAsString(QString());
    Champ(DataSet, "RBA_DEFAUT").SetAsString(QStringLiteral("F"));
    Champ(DataSet, "ADR_FORCEE").SetAsString(QStringLiteral("F"));
    Champ(DataSet, "SOLDE_INITIAL").SetAsFloat(0);
    Champ(DataSet, "JOURNAL").SetAsString(QString::fromLatin1(JournalDefaut));
}

void TMdBanque::CodeComptaChange(TField& Compte)
{
    TDataSet& banque = Compte.DataSet();
    // The category can change while the row is merely being browsed; JOURNAL can be written only
    // in edit or insert state.
    if (banque.State() != dsEdit && banque.State() != dsInsert)
        banque.Edit();
    QString journal;
    // A number missing from the chart and an account with a blank journal end the same way:
    // journal stays empty and JournalDefaut is written below.
    if (Trouve(QrRechJournal, {{"NUMERO", Compte.AsString()}}))
        journal = QrRechJournal.FieldByName(QStringLiteral("CODE_JOURNAUX")).AsString().trimmed();
    Champ(banque, "JOURNAL").SetAsString(journal.isEmpty() ? QString::fromLatin1(JournalDefaut) : journal);
}

// The telephone and fax checks return their message as text, and an empty text means that nothing
// is wrong. This turns such a result into a refusal on the named control.
void TMdBanque::RefuserSi(const QString& Message, const QString& Controle)
{
    if (!Message.isEmpty())
        Refuser(Message, Controle);
}

void TMdBanque::TblBanqueBeforePost(TDataSet& DataSet)
{
    // An earlier save that failed may have left the other account's flag pending.
    QrCptDefaut.Close();
    // The search is made on insertion only: when an existing account is changed, its own row would
    // be found and the save refused.
    if (DataSet.State() == dsInsert && Trouve(QrTestBanque, {{"RBA_NOM", Texte(DataSet, "RBA_NOM")}}))
        Refuser(QStringLiteral("<B>Ce poste de trésorerie existe déjà</B>, veuillez vérifier votre saisie"), QStringLiteral("EdCode"));
    // The order of the checks decides which message the user sees first when several fields are
    // missing.
    Obligatoire("RBA_NOM", QStringLiteral("EdCode"));
    Obligatoire("JOURNAL", QStringLiteral("CbxCategorie"));
    Obligatoire("RBA_LIB", QStringLiteral("EdLibelle"));
    const struct {
        const char* Colonne;
        const char* Message;
        const char* Controle;
    } complets[] = {
        {"RBA_BANQUE", "Si vous saisissez le code banque, tous les caractères doivent être saisis", "EdBanque"},
        {"RBA_GUICHET", "Si vous saisissez le code guichet, tous les caractères doivent être saisis", "EdGuichet"},
        {"RBA_COMPTE", "Si vous saisissez le numéro de compte, tous les caractères doivent être saisis", "EdCompte"},
    };
    // A blank part is accepted, a partly typed one is not. RBA_BANQUE is declared with 5
    // characters, so 3000 is refused and 30004 passes.
    for (const auto& c : complets) {
        TField& champ = Champ(DataSet, c.Colonne);
        if (Renseigne(DataSet, c.Colonne) && !ChampPlein(champ, champ.AsString()))
            Refuser(QString::fromUtf8(c.Message), QString::fromLatin1(c.Controle));
    }
    // Placed after the loop above, so that the bank, branch and account numbers reaching the key
    // check are either blank or complete.
    ControlerRIB(DataSet);
    ControlerTelephones(DataSet);
    // A category left blank is deduced from the journal: BQE gives 5121000000. This has to precede
    // the mandatory check on the same field, which would otherwise refuse accounts that can be
    // completed.
    TField& compte = Champ(DataSet, "CODE_COMPTA");
    if (compte.AsString().trimmed().isEmpty())
        compte.SetAsString(CompteSelonJournal(Texte(DataSet, "JOURNAL")));
    // Postings need the ledger account of the treasury account.
    if (ErreurChampAlphaNonRenseigne(compte)) {
        // The focus is set before Abort, which raises the exception that stops the post.
        Focus(QStringLiteral("CbxCategorie"));
        Abort();
    }
    // Kept last because it changes other rows: by then the checks on this account have passed.
    if (Texte(DataSet, "RBA_DEFAUT") == QStringLiteral("T"))
        RetirerAutresDefauts(DataSet);
}

void TMdBanque::ControlerRIB(TDataSet& DataSet)
{
    // Without a key nothing is tested here, not even that the bank and branch codes are digits.
    if (!Renseigne(DataSet, "RBA_CLERIB"))
        return;
    const QString banque = Texte(DataSet, "RBA_BANQUE");
    const QString guichet = Texte(DataSet, "RBA_GUICHET");
    const QString cle = Texte(DataSet, "RBA_CLERIB");
    // The control to point at is the first faulty one. With bank 30A04 and a numeric branch it is
    // EdBanque; when both codes are numeric, only the key can be at fault, hence EdCle as the last
    // case. The value is used only if the test below fails.
    const QString controle = !EstNumerique(banque) ? QStringLiteral("EdBanque")
        : !EstNumerique(guichet)                   ? QStringLiteral("EdGuichet")
                                                   : QStringLiteral("EdCle");
    if (!EstNumerique(banque) || !EstNumerique(guichet) || !EstNumerique(cle))
        Refuser(QStringLiteral("Le code banque, le code guichet et la clé RIB doivent être numériques, veuillez vérifier votre saisie"), controle);
    // A key whose remainder is not 0 is kept as typed: the account may be the bank's own notation.
    if (!ResteCleRIB(banque, guichet, Texte(DataSet, "RBA_COMPTE"), cle))
        MessageDlgErreur(QStringLiteral("Problème lors du calcul de la clé RIB"));
}

void TMdBanque::ControlerTelephones(TDataSet& DataSet)
{
    // The prefix is checked before the number, because the number's check takes the prefix as an
    // argument. The fax pair follows the same order with its own functions.
    const QString prefixe = Texte(DataSet, "RBA_PREF_TEL_FIXE");
    RefuserSi(ErreurPrefixeTelephone(prefixe), QStringLiteral("EdPrefTel"));
    RefuserSi(ErreurNumeroTelephone(prefixe, Texte(DataSet, "RBA_TEL_FIXE"), TGenreTelephone::Fixe), QStringLiteral("EdTel"));
    const QString prefixeFax = Texte(DataSet, "RBA_PREF_FAX_FIXE");
    RefuserSi(ErreurPrefixeFax(prefixeFax), QStringLiteral("EdPrefFax"));
    RefuserSi(ErreurNumeroFax(prefixeFax, Texte(DataSet, "RBA_FAX_FIXE")), QStringLiteral("EdFax"));
}

void TMdBanque::RetirerAutresDefauts(TDataSet& DataSet)
{
    // The parameter is set before opening, since it is what keeps the saved account out of the
    // rows unflagged below.
    QrCptDefaut.ParamByName(QStringLiteral("RBA_NOM")).SetAsString(Texte(DataSet, "RBA_NOM"));
    QrCptDefaut.Open();
    // Written with the account, in its transaction: a save that fails leaves them flagged.
    for (QrCptDefaut.First(); !QrCptDefaut.Eof(); QrCptDefaut.Next()) {
        QrCptDefaut.Edit();
        Champ(QrCptDefaut, "RBA_DEFAUT").SetAsString(QStringLiteral("F"));
        QrCptDefaut.Post();
    }
}

void TMdBanque::TblBanqueBeforeDelete(TDataSet& DataSet)
{
    // If it stayed open from an earlier save that failed, Appliquer would write its pending flags
    // along with the deletion.
    QrCptDefaut.Close();
    // Kept now because AfterDelete runs once the row can no longer be read.
    supprime_ = Texte(DataSet, "RBA_NOM");
    // The procedure answers through SUPP_POSSIBLE, and only the value F refuses the deletion.
    ExecuterProcedure(SpSuppBQE, {{"RBA_NOM", supprime_}});
    if (SpSuppBQE.ParamByName(QStringLiteral("SUPP_POSSIBLE")).AsString() == QStringLiteral("F"))
        Refuser(QStringLiteral("Ce poste de trésorerie est utilisé dans l'application, <B>suppression impossible</B>"));
}

void TMdBanque::Appliquer(const QString& Code, bool Defaut)
{
    // The two datasets go to one call so that the flags and the account are written together. The
    // other accounts' flags come first in the list, then the account itself.
    std::vector<TDataSet*> changes;
    if (QrCptDefaut.Active())
        changes.push_back(&QrCptDefaut);
    changes.push_back(&TblBanque);
    if (!ValiderMisesAJour(MdBaseFactDev->VaDovuzADO, changes))
        Abort();
    QrCptDefaut.Close();
    // Without a company object the database is already up to date and there is nothing in memory
    // to adjust.
    if (!Entreprise)
        return;
    // Three cases: a flagged account becomes the company's default; an unflagged or deleted one
    // that was the default leaves the company without any; another account changes nothing.
    if (Defaut)
        Entreprise->SetBanqueDefaut(Code);
    else if (Entreprise->WBanqueDefaut() == Code)
        Entreprise->SetBanqueDefaut(QString());
}
