// The treasury accounts' data module on a real database: the checks of an entry in their order,
// the ledger account and journal, the default account kept to one row in one transaction, and
// the deletion of an account.
#include "TresorerieFixture.h"

#include "MBanque.h"
#include "UStdCom1Fiche.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

using Valeurs = std::vector<std::pair<const char*, QVariant>>;

// Fixture for the data module alone, without a window. creer() and modifier() put the dataset in
// insert or edit mode, write the fields through ecrire() and save through enregistrer(), which
// returns whether the save went through. Tests then compare the messages shown with the content of
// the tables.
struct Banques : TresorerieFixture {
    std::unique_ptr<TMdBanque> md;

    void SetUp() override
    {
        TresorerieFixture::SetUp();
        // The default account is held in two places, the flag on the row of BANQUE and the name
        // kept by Entreprise. Both are set to A here so that every test starts with them in
        // agreement, and the module is opened afterwards so that it reads that row.
        compte(QStringLiteral("A"), true);
        Entreprise->SetBanqueDefaut(QStringLiteral("A"));
        md = std::make_unique<TMdBanque>();
        md->OuvrirBanques();
    }
    void TearDown() override
    {
        // The module is released while the base fixture is still in place, because as a member it
        // would otherwise outlive the base TearDown.
        md.reset();
        TresorerieFixture::TearDown();
    }
    // A valid new account with the values given on top.
    bool creer(const QString& Code, const Valeurs& Autres = {})
    {
        md->TblBanque.Append();
        // The valid values are written first and those of the test on top. The order counts:
        // writing CODE_COMPTA also sets JOURNAL, so a journal given by a test would be lost if it
        // were written before the ledger account.
        ecrire({{"RBA_NOM", Code}, {"RBA_LIB", QStringLiteral("Compte courant")}, {"CODE_COMPTA", QStringLiteral("5121000000")}});
        ecrire(Autres);
        return enregistrer();
    }
    bool modifier(const QString& Code, const Valeurs& Autres)
    {
        // Tests add accounts by SQL behind the dataset, so it is opened again before the search.
        // Without that, Locate would not find a row inserted since the last opening.
        md->OuvrirBanques();
        EXPECT_TRUE(md->TblBanque.Locate(QStringLiteral("RBA_NOM"), Code));
        md->TblBanque.Edit();
        ecrire(Autres);
        return enregistrer();
    }
    void ecrire(const Valeurs& Autres)
    {
        // The pairs are written in the order given, which is why they are kept in a vector and not
        // in a sorted map: a field's change can set another field.
        for (const auto& [nom, valeur] : Autres)
            md->TblBanque.FieldByName(QString::fromLatin1(nom)).SetValue(valeur);
    }
    bool enregistrer()
    {
        const bool ecrit = ExecuterCommande([this] { md->TblBanque.Post(); }, md->TblBanque);
        // A refused Post leaves the dataset in insert or edit mode. Cancelling brings it back to
        // browse, so the next creer() or modifier() starts clean instead of meeting the rejected
        // values.
        if (md->TblBanque.State() != dsBrowse)
            md->TblBanque.Cancel();
        return ecrit;
    }
    bool supprimer(const QString& Code)
    {
        md->OuvrirBanques();
        EXPECT_TRUE(md->TblBanque.Locate(QStringLiteral("RBA_NOM"), Code));
        return ExecuterCommande([this] { md->TblBanque.Delete(); }, md->TblBanque);
    }
    // The count is read from the table itself, so a row still waiting in the dataset is not
    // included.
    int comptes() { return valeur(QStringLiteral("Select Count(*) From BANQUE")).toInt(); }
};

} // namespace

TEST_F(Banques, ANewAccountStartsWithItsDefaults)
{
    md->TblBanque.Append();
    const auto champ = [&](const char* Nom) { return md->TblBanque.FieldByName(QString::fromLatin1(Nom)); };
    EXPECT_EQ(champ("RBA_DEFAUT").AsString(), QStringLiteral("F"));
    EXPECT_EQ(champ("ADR_FORCEE").AsString(), QStringLiteral("F"));
    EXPECT_EQ(champ("JOURNAL").AsString(), QStringLiteral("BQ"));
    EXPECT_EQ(champ("CODE_COMPTA").AsString(), QString());
    EXPECT_EQ(champ("RBA_LIB").AsString(), QString());
    EXPECT_EQ(champ("SOLDE_INITIAL").AsFloat(), 0.0);
    // The same zero is checked as a number and as displayed, with two decimals and a comma.
    EXPECT_EQ(champ("SOLDE_INITIAL").DisplayText(), QStringLiteral("0,00"));
    md->TblBanque.Cancel();
}

TEST_F(Banques, EachRefusedEntryShowsItsMessageAndWritesNothing)
{
    const QString neuf
        = QStringLiteral("Un numéro de téléphone fixe français (+33) doit commencer par 1, 2, 3, 4, 5, 8 ou 9, veuillez vérifier votre saisie");
    // Each row starts from the valid account of creer() and spoils as little as it can, so one
    // check alone should answer. The code of two blanks counts as empty. In the telephone cases
    // 0123456789 fails on its ten digits, while 612345678 has the right nine and fails on its
    // first digit.
    const struct {
        const char* Code;
        Valeurs Autres;
        QString Message;
    } cas[] = {
        {"A", {}, QStringLiteral("<B>Ce poste de trésorerie existe déjà</B>, veuillez vérifier votre saisie")},
        {"  ", {}, QStringLiteral("Le champ \"<B>Poste de trésorerie</B>\" est obligatoire")},
        {"B", {{"JOURNAL", QString()}}, QStringLiteral("Le champ \"<B>JOURNAL</B>\" est obligatoire")},
        {"B", {{"RBA_LIB", QString()}}, QStringLiteral("Le champ \"<B>Libellé</B>\" est obligatoire")},
        {"B", {{"RBA_BANQUE", QStringLiteral("1234")}}, QStringLiteral("Si vous saisissez le code banque, tous les caractères doivent être saisis")},
        {"B", {{"RBA_GUICHET", QStringLiteral("12")}}, QStringLiteral("Si vous saisissez le code guichet, tous les caractères doivent être saisis")},
        {"B", {{"RBA_COMPTE", QStringLiteral("1234567890")}},
            QStringLiteral("Si vous saisissez le numéro de compte, tous les caractères doivent être saisis")},
        {"B", {{"RBA_BANQUE", QStringLiteral("3000A")}, {"RBA_GUICHET", QStringLiteral("00550")}, {"RBA_CLERIB", QStringLiteral("02")}},
            QStringLiteral("Le code banque, le code guichet et la clé RIB doivent être numériques, veuillez vérifier votre saisie")},
        {"B", {{"RBA_BANQUE", QStringLiteral("30002")}, {"RBA_GUICHET", QStringLiteral("00550")}, {"RBA_CLERIB", QStringLiteral("A2")}},
            QStringLiteral("Le code banque, le code guichet et la clé RIB doivent être numériques, veuillez vérifier votre saisie")},
        // A key without a bank code cannot be computed either.
        {"B", {{"RBA_CLERIB", QStringLiteral("02")}},
            QStringLiteral("Le code banque, le code guichet et la clé RIB doivent être numériques, veuillez vérifier votre saisie")},
        {"B", {{"RBA_PREF_TEL_FIXE", QStringLiteral("33")}},
            QStringLiteral("Le premier caractère du prefixe téléphonique doit être un +, veuillez vérifier votre saisie")},
        {"B", {{"RBA_PREF_TEL_FIXE", QStringLiteral("+33")}, {"RBA_TEL_FIXE", QStringLiteral("0123456789")}},
            QStringLiteral(
                "Vous devez saisir 9 chiffres pour le n° de téléphone fixe lorsque le préfixe est +33 (France), veuillez vérifier votre saisie")},
        {"B", {{"RBA_PREF_TEL_FIXE", QStringLiteral("+33")}, {"RBA_TEL_FIXE", QStringLiteral("612345678")}}, neuf},
        {"B", {{"RBA_PREF_FAX_FIXE", QStringLiteral("0033")}},
            QStringLiteral("Le premier caractère du prefixe téléphonique (Fax) doit être un +, veuillez vérifier votre saisie")},
        {"B", {{"RBA_PREF_FAX_FIXE", QStringLiteral("+33")}, {"RBA_FAX_FIXE", QStringLiteral("12345678")}},
            QStringLiteral("Vous devez saisir 9 chiffres pour le n° de fax lorsque le préfixe est +33 (France), veuillez vérifier votre saisie")},
        {"B", {{"RBA_PREF_FAX_FIXE", QStringLiteral("+33")}, {"RBA_FAX_FIXE", QStringLiteral("712345678")}},
            QStringLiteral("Un numéro de téléphone fax français (+33) doit commencer par 1, 2, 3, 4, 5, 8 ou 9, veuillez vérifier votre saisie")},
        // No category, and a journal that gives no ledger account.
        {"B", {{"CODE_COMPTA", QString()}, {"JOURNAL", QStringLiteral("BQ")}},
            QStringLiteral("Le champ \"<B>Catégorie de compte</B>\" est obligatoire")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Message.toStdString());
        messages.clear();
        EXPECT_FALSE(creer(QString::fromLatin1(c.Code), c.Autres));
        // The whole list of errors is compared, so a refused entry must show exactly one message:
        // the checks stop at the first that fails. The count of 1 that follows is account A alone.
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{c.Message});
        EXPECT_EQ(comptes(), 1);
    }
}

TEST_F(Banques, AcceptedEntriesAreWrittenWithTheirKeyAsTyped)
{
    // Account C keeps the key 99 as typed, with no correction and no message. Account D takes
    // numbers starting with 1 and with 9, the two ends of the digits allowed after +33, each with
    // nine digits.
    const struct {
        const char* Code;
        Valeurs Autres;
    } cas[] = {
        // An empty bank code with a full branch code, a key whose remainder is not 0.
        {"B", {{"RBA_GUICHET", QStringLiteral("00550")}}},
        {"C",
            {{"RBA_BANQUE", QStringLiteral("30002")}, {"RBA_GUICHET", QStringLiteral("00550")}, {"RBA_COMPTE", QStringLiteral("0000157845Z")},
                {"RBA_CLERIB", QStringLiteral("99")}}},
        {"D",
            {{"RBA_PREF_TEL_FIXE", QStringLiteral("+33")}, {"RBA_TEL_FIXE", QStringLiteral("123456789")},
                {"RBA_PREF_FAX_FIXE", QStringLiteral("+33")}, {"RBA_FAX_FIXE", QStringLiteral("912345678")}}},
        // Another prefix takes any number.
        {"E",
            {{"RBA_PREF_TEL_FIXE", QStringLiteral("+41")}, {"RBA_TEL_FIXE", QStringLiteral("0612")}, {"RBA_PREF_FAX_FIXE", QStringLiteral("+1")},
                {"RBA_FAX_FIXE", QStringLiteral("6")}}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Code);
        EXPECT_TRUE(creer(QString::fromLatin1(c.Code), c.Autres));
        EXPECT_EQ(colonne(QString::fromLatin1(c.Code), "RBA_LIB").toString(), QStringLiteral("Compte courant"));
    }
    // The messages are not cleared between the cases, so this one check covers all the accounts
    // saved above.
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(colonne(QStringLiteral("C"), "RBA_CLERIB").toString(), QStringLiteral("99"));
}

TEST_F(Banques, AnAccountWithoutCategoryTakesTheLedgerAccountOfItsJournal)
{
    // The journal typed is only the starting point: CAI gives the ledger account 5311000000, and
    // that account then replaces the journal with CA. The plain BQ gives no account, as the last
    // refused entry of the earlier test shows, whereas BQE does.
    const struct {
        const char* Journal;
        const char* Compte;
        const char* JournalEcrit;
    } cas[] = {
        {"CAI", "5311000000", "CA"},
        {"BQE", "5121000000", "BQ"},
        {"CCP01", "5140000000", "CP"},
    };
    int n = 0;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Journal);
        // Each case gets its own code, J1 to J3, because an existing code is refused.
        const QString code = QStringLiteral("J%1").arg(++n);
        // The category that creer() fills in is emptied first, and the journal is written after it
        // so that it is still the one typed when the account is saved.
        EXPECT_TRUE(creer(code, {{"CODE_COMPTA", QString()}, {"JOURNAL", QString::fromLatin1(c.Journal)}}));
        EXPECT_EQ(colonne(code, "CODE_COMPTA").toString(), QString::fromLatin1(c.Compte));
        // The ledger account chosen gives its own journal.
        EXPECT_EQ(colonne(code, "JOURNAL").toString(), QString::fromLatin1(c.JournalEcrit));
    }
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(Banques, ChoosingACategoryGivesItsJournalOrBQ)
{
    md->TblBanque.Append();
    // The two references stay on the fields of the row being added, so each value set on the
    // account shows its effect on the journal at once, before any save.
    TField& compte = md->TblBanque.FieldByName(QStringLiteral("CODE_COMPTA"));
    TField& journal = md->TblBanque.FieldByName(QStringLiteral("JOURNAL"));
    compte.SetAsString(QStringLiteral("5140000000"));
    EXPECT_EQ(journal.AsString(), QStringLiteral("CP"));
    compte.SetAsString(QStringLiteral("5311000000"));
    EXPECT_EQ(journal.AsString(), QStringLiteral("CA"));
    // A chart account without a journal.
    compte.SetAsString(QStringLiteral("5800000000"));
    // The previous account left CA in the journal, so finding BQ shows that the field was really
    // set again and not just left as it was.
    EXPECT_EQ(journal.AsString(), QStringLiteral("BQ"));
    md->TblBanque.Cancel();
}

TEST_F(Banques, TheCategoriesAreTheAccountsOfTreasuryJournals)
{
    // The query of categories has to be opened by this call before it is walked through.
    md->OuvrirListes();
    QStringList numeros;
    for (md->QrJournal.First(); !md->QrJournal.Eof(); md->QrJournal.Next())
        numeros << md->QrJournal.FieldByName(QStringLiteral("NUMERO")).AsString();
    // The list is compared in order, by account number. 5800000000, which the previous test uses
    // as an account without a journal, is not among them.
    EXPECT_EQ(numeros,
        (QStringList{QStringLiteral("5121000000"), QStringLiteral("5140000000"), QStringLiteral("5170000000"), QStringLiteral("5311000000")}));
    EXPECT_EQ(md->LibelleCategorie(QStringLiteral("5311000000")), QStringLiteral("Caisse"));
}

TEST_F(Banques, TickingTheDefaultMovesItFromTheOtherAccountInTheSameSave)
{
    compte(QStringLiteral("B"));
    EXPECT_TRUE(modifier(QStringLiteral("B"), {{"RBA_DEFAUT", QStringLiteral("T")}}));
    // defauts() returns a list, so an account A that kept its flag would show up beside B. The
    // company's own default is checked as well, since it must follow the flag in the same save.
    EXPECT_EQ(defauts(), QStringList{QStringLiteral("B")});
    EXPECT_EQ(Entreprise->WBanqueDefaut(), QStringLiteral("B"));
    // Another account saved without the flag changes nothing.
    EXPECT_TRUE(creer(QStringLiteral("C")));
    EXPECT_EQ(defauts(), QStringList{QStringLiteral("B")});
    EXPECT_EQ(Entreprise->WBanqueDefaut(), QStringLiteral("B"));
    // Unticking the default account leaves the company without one.
    EXPECT_TRUE(modifier(QStringLiteral("B"), {{"RBA_DEFAUT", QStringLiteral("F")}}));
    EXPECT_EQ(defauts(), QStringList());
    EXPECT_EQ(Entreprise->WBanqueDefaut(), QString());
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(Banques, ARefusedOrFailedSaveLeavesTheDefaultWhereItWas)
{
    compte(QStringLiteral("B"));
    // The bank code is too short, so the entry is refused by a check, before the flag can move.
    // The second half of the test covers the other way to fail, during the write itself.
    EXPECT_FALSE(modifier(QStringLiteral("B"), {{"RBA_DEFAUT", QStringLiteral("T")}, {"RBA_BANQUE", QStringLiteral("12")}}));
    EXPECT_EQ(defauts(), QStringList{QStringLiteral("A")});
    // B vanishes under the entry: its write fails, and A's flag is rolled back with it.
    md->OuvrirBanques();
    // The test stops here if B is not found, because the edit that follows would otherwise land on
    // another row.
    ASSERT_TRUE(md->TblBanque.Locate(QStringLiteral("RBA_NOM"), QStringLiteral("B")));
    md->TblBanque.Edit();
    ecrire({{"RBA_DEFAUT", QStringLiteral("T")}});
    sql(QStringLiteral("Delete From BANQUE Where RBA_NOM = 'B'"));
    messages.clear();
    EXPECT_FALSE(enregistrer());
    // Only the number of messages is checked, not the text, unlike the refusals that come from the
    // module's own checks.
    EXPECT_EQ(messages.textsOf(Kind::Erreur).size(), 1);
    EXPECT_EQ(defauts(), QStringList{QStringLiteral("A")});
    EXPECT_EQ(Entreprise->WBanqueDefaut(), QStringLiteral("A"));
    // The failed change does not come back with the next save.
    md->TblBanque.CancelUpdates();
    // creer() appends to the same dataset without opening it again, so a change still held from
    // the failed save would be sent along with account C and move the default.
    EXPECT_TRUE(creer(QStringLiteral("C")));
    EXPECT_EQ(defauts(), QStringList{QStringLiteral("A")});
}

TEST_F(Banques, DeletingTheDefaultAccountEmptiesTheCompanysDefault)
{
    compte(QStringLiteral("B"));
    // B is not the default, so its deletion must leave the company's default on A. Deleting A
    // afterwards is accepted too, and no other account is named in its place.
    EXPECT_TRUE(supprimer(QStringLiteral("B")));
    EXPECT_EQ(Entreprise->WBanqueDefaut(), QStringLiteral("A"));
    EXPECT_TRUE(supprimer(QStringLiteral("A")));
    EXPECT_EQ(comptes(), 0);
    EXPECT_EQ(Entreprise->WBanqueDefaut(), QString());
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(Banques, AnAccountNamedElsewhereCannotBeDeleted)
{
    const QString refus = QStringLiteral("Ce poste de trésorerie est utilisé dans l'application, <B>suppression impossible</B>");
    // Each case makes B used in a single place, so a forgotten check cannot be hidden by another.
    // A transfer is tried from both sides, once with B receiving and once with B sending. The
    // actions take the fixture as a parameter because the lambdas capture nothing.
    const struct {
        const char* Cas;
        std::function<void(Banques&)> Utiliser;
    } cas[] = {
        {"recette", [](Banques& f) { f.recette(1, QStringLiteral("B"), QDate(2025, 2, 1), 10); }},
        {"dépense", [](Banques& f) { f.depense(1, QStringLiteral("B"), QDate(2025, 2, 1), 10); }},
        {"virement reçu", [](Banques& f) { f.virement(1, QStringLiteral("A"), QStringLiteral("B"), QDate(2025, 2, 1), 10); }},
        {"virement émis", [](Banques& f) { f.virement(1, QStringLiteral("B"), QStringLiteral("A"), QDate(2025, 2, 1), 10); }},
        {"échéancier", [](Banques& f) { f.sql(QStringLiteral("Insert Into ECHEANCIER (RBA_NOM) Values ('B')")); }},
        {"acompte", [](Banques& f) { f.sql(QStringLiteral("Insert Into FACTACT (DF_NUM, BANQUE) Values ('AC0001', 'B')")); }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Cas);
        // B is created again in each pass, because the cleaning at the end of the previous one
        // removes it.
        compte(QStringLiteral("B"));
        c.Utiliser(*this);
        messages.clear();
        EXPECT_FALSE(supprimer(QStringLiteral("B")));
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{refus});
        // The refusal must leave the row in the table with its content, not only show the message.
        EXPECT_EQ(colonne(QStringLiteral("B"), "RBA_LIB").toString(), QStringLiteral("Compte B"));
        // The last entry carries its own condition, so the same statement empties the other tables
        // whole but removes only B from BANQUE and leaves A. This also lets each pass use number 1
        // again.
        for (const char* table : {"RECETTE", "ACHAT", "VIREMENT", "ECHEANCIER", "FACTACT", "BANQUE Where RBA_NOM = 'B'"})
            sql(QStringLiteral("Delete From %1").arg(QLatin1String(table)));
        // This drops the refused deletion from the dataset, so that it is not carried into the
        // next case.
        md->TblBanque.CancelUpdates();
    }
}
