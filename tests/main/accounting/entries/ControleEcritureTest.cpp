// The checks before a manual entry is saved: the header, each line in use, the VAT-account lines
// that must name their VAT code, and the balance of the debits and credits.
#include "EcrituresFixture.h"

#include "FAideTVA.h"
#include "ModalDriver.h"
#include "RegistreFenetres.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

// Opens the window with a valid header before each test, so a test has only its lines to type and
// an expected refusal comes from what the test changes. refuse() goes through the save button and
// looks at the database and the window, while accepte() runs the module's check alone.
struct ControleEcriture : EcrituresFixture {
    // The VAT-code picker is a window these tests drive.
    void SetUp() override
    {
        EcrituresFixture::SetUp();
        // Set before the window opens and emptied again in TearDown, so the picker registered here
        // does not stay for tests that run later.
        Fenetres::ChoisirCodeTVA = ::ChoisirCodeTVA;
        ouvrir();
        entete();
    }
    void TearDown() override
    {
        Fenetres::Vider();
        EcrituresFixture::TearDown();
    }
    // The save refused: no row written, the one error shown.
    void refuse(const QString& Message)
    {
        // Messages left by the typing or an earlier step go first, so the lists read after the
        // click, here and in the calling test, come from this save alone.
        messages.clear();
        ClickButton(fenetre.get(), QStringLiteral("BtnEnregistrer"));
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{Message});
        // The count covers the whole table, so this helper fits only tests that have not yet saved
        // an entry.
        EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM ECRITURE_JOURNAL")), 0);
        EXPECT_TRUE(fenetre->isVisible());
    }
    bool accepte()
    {
        messages.clear();
        // Calls the check directly instead of clicking save, so the test can go on changing the
        // same window. A true result with an error shown still counts as a refusal.
        return md->ControlerEcriture() && messages.textsOf(Kind::Erreur).isEmpty();
    }
};

TEST_F(ControleEcriture, DebitsAndCreditsMustBalanceToTheCent)
{
    // One cent too much on either side is refused: 100.01 against 100, then 99,99 against 100. The
    // amounts are typed with a point and with a comma, so both separators must be read as
    // decimals.
    const struct {
        const char* Debit;
        const char* Credit;
        bool Equilibre;
    } cas[] = {{"100", "100", true}, {"100.01", "100", false}, {"99,99", "100", false}};
    // The window stays the same for the three cases: each one types over the amounts of the case
    // before, on the same sides.
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.Debit) + " / " + c.Credit);
        saisir(1, Fournitures, QString::fromLatin1(c.Debit));
        saisir(2, Banque, {}, QString::fromLatin1(c.Credit));
        if (c.Equilibre)
            EXPECT_TRUE(accepte());
        else
            refuse(QStringLiteral("La somme des montants au débit et au crédit doivent être équilibrées, veuillez vérifier votre saisie"));
    }
}

TEST_F(ControleEcriture, TotalsDifferingBeyondTheCentBalance)
{
    saisir(1, Fournitures, QStringLiteral("100"));
    saisir(2, Banque, {}, QStringLiteral("100"));
    // The inputs take two decimals: a third one can only come from the record.
    md->CdsEcriture.Edit();
    // 100.004 against 100 differs by 0.004, less than a cent, and must pass. The value goes
    // straight into the field because typing could not produce it.
    ligne("MNT_DEBIT_", 1).SetAsFloat(100.004);
    EXPECT_TRUE(accepte());
}

TEST_F(ControleEcriture, AVatLineCountsInTheBalance)
{
    saisir(1, Fournitures, QStringLiteral("100"), {}, Achat20);
    saisir(2, Banque, {}, QStringLiteral("100"));
    // The debit side is 100 plus 20 % of VAT, so 120 in all. A credit of 100 is refused although
    // the two typed amounts are equal, and a credit of 120 is accepted.
    refuse(QStringLiteral("La somme des montants au débit et au crédit doivent être équilibrées, veuillez vérifier votre saisie"));
    TypeText(fenetre->Lignes[1].EdMntCredit, QStringLiteral("120"), AfterTyping::Leave);
    EXPECT_TRUE(accepte());
}

TEST_F(ControleEcriture, EachLineInUseNeedsOneAmountOnOneSide)
{
    saisir(1, Fournitures, QStringLiteral("100"));
    saisir(2, Banque, {}, {});
    refuse(QStringLiteral("Vous devez renseigner le montant au crédit ou le montant au débit (ligne 2), veuillez vérifier votre saisie"));
    TypeText(fenetre->Lignes[1].EdMntCredit, QStringLiteral("100"), AfterTyping::Leave);
    ClickButton(fenetre.get(), QStringLiteral("BtnAddLigne"));
    saisir(3, Fournitures, QStringLiteral("5"));
    // Both sides can only meet through the record: an amount typed clears the other side.
    md->CdsEcriture.Edit();
    // The handler is taken off the credit field so that writing 5 there leaves the debit of 5 in
    // place. With it, the line would keep one side only and the refusal could not be reached.
    md->CdsEcriture.FieldByName(QStringLiteral("MNT_CREDIT_3")).OnValidate = nullptr;
    ligne("MNT_CREDIT_", 3).SetAsFloat(5);
    refuse(QStringLiteral("Le montant au débit et au crédit ne peuvent être renseignés simultanément sur une même ligne (ligne 3), veuillez "
                          "vérifier votre saisie"));
}

TEST_F(ControleEcriture, TheHeaderFieldsAreRequiredAndTheDateLiesInTheYear)
{
    // The lines are balanced and complete from the start, so a refusal below can only come from
    // the header.
    saisir(1, Fournitures, QStringLiteral("100"));
    saisir(2, Banque, {}, QStringLiteral("100"));
    // The days just outside the year, 31/12/2024 and 01/01/2026, are refused, while its first and
    // last days are accepted: both ends belong to the period. A piece number made of two spaces
    // counts as empty.
    const struct {
        const char* Date;
        const char* Piece;
        const char* Message; // none: accepted
        const char* Focus;
    } cas[] = {
        {"", "P-1", "Le champ \"<B>DATE_PIECE</B>\" est obligatoire", "EdDateJournal"},
        {"31/12/2024", "P-1", "La date de l'écriture doit être comprise dans la période de l'exercice comptable", "EdDateJournal"},
        {"01/01/2026", "P-1", "La date de l'écriture doit être comprise dans la période de l'exercice comptable", "EdDateJournal"},
        {"01/01/2025", "  ", "Le champ \"<B>NUM_PIECE</B>\" est obligatoire", "EdNumPiece"},
        {"01/01/2025", "P-1", nullptr, nullptr},
        {"31/12/2025", "P-1", nullptr, nullptr},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.Date) + " " + c.Piece);
        entete(QString::fromLatin1(c.Date), QString::fromLatin1(c.Piece));
        // An accepted case has neither message nor focus to compare, and its null pointers must
        // not reach the conversions below.
        if (c.Message == nullptr) {
            EXPECT_TRUE(accepte());
            continue;
        }
        refuse(QString::fromUtf8(c.Message));
        // The refusal must also put the focus on the input at fault. With no focused widget the
        // name compared is empty, so the test fails with a readable difference instead of reading
        // a null pointer.
        EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), QLatin1String(c.Focus));
    }
}

TEST_F(ControleEcriture, ALineInUseNeedsAnAccountThatExistsAndADescription)
{
    saisir(2, Banque, {}, QStringLiteral("100"));
    TypeText(fenetre->Lignes[0].EdMntDebit, QStringLiteral("100"), AfterTyping::Leave);
    refuse(QStringLiteral("Le champ \"<B>CATEGORIE_1</B>\" est obligatoire"));
    // A name that names no account would post the line on whatever number the line held.
    md->CdsEcriture.Edit();
    // The number written is that of an existing account, and only the name is unknown. The refusal
    // shows that a valid number does not make up for a bad name.
    ligne("COMPTE_", 1).SetAsString(QStringLiteral("6064000000"));
    ligne("CATEGORIE_", 1).SetAsString(QStringLiteral("Compte disparu"));
    refuse(QStringLiteral("Le champ \"<B>CATEGORIE_1</B>\" est obligatoire"));
    // A real account is chosen now and the empty amounts leave the debit of 100 alone. What
    // remains wrong is the description, a single space, which counts as empty.
    saisir(1, Fournitures, {}, {}, {}, QStringLiteral(" "));
    refuse(QStringLiteral("Le champ \"<B>DESCRIPTION_1</B>\" est obligatoire"));
}

TEST_F(ControleEcriture, OnlyTheLinesInUseCountInTheBalance)
{
    saisir(1, Fournitures, QStringLiteral("100"));
    saisir(2, Banque, {}, QStringLiteral("100"));
    md->CdsEcriture.Edit();
    ligne("MNT_DEBIT_", 7).SetAsFloat(30);
    EXPECT_TRUE(accepte());
    EXPECT_EQ(total("LblMntTotalDebit"), QStringLiteral("100,00"));
}

TEST_F(ControleEcriture, ALineOnAVatAccountMustNameItsVatCode)
{
    saisir(1, TVADeductible, QStringLiteral("20"));
    saisir(2, Banque, {}, QStringLiteral("20"));
    // The handler is set before the click because the picker is modal: it runs inside the save,
    // which does not return until the picker closes.
    OnNextModal(QStringLiteral("FrmAideTVA"), [](QWidget* picker) { ClickButton(picker, QStringLiteral("BtnAnnuler")); });
    refuse(QStringLiteral("La sélection d'un code de TVA associé au compte de TVA sélectionné est obligatoire"));
    EXPECT_EQ(messages.textsOf(Kind::Info),
        QStringList{QStringLiteral("Vous avez saisi le compte de TVA, 4456610000 vous devez sélectionner le taux de TVA associé")});

    // The code chosen is the line's, with no side and no VAT line of its own; the picker comes
    // again on the next save.
    OnNextModal(QStringLiteral("FrmAideTVA"), [](QWidget* picker) {
        auto* grille = picker->findChild<QAbstractItemView*>();
        ASSERT_NE(grille, nullptr);
        // The match looks down the first column for a text beginning with 03. value(0) gives an
        // invalid index when nothing matches, which the assertion catches before the row is
        // selected.
        const QModelIndex code = grille->model()->match(grille->model()->index(0, 0), Qt::DisplayRole, QStringLiteral("03")).value(0);
        ASSERT_TRUE(code.isValid());
        grille->setCurrentIndex(code);
        ClickButton(picker, QStringLiteral("BtnValider"));
    });
    messages.clear();
    EXPECT_TRUE(md->ControlerEcriture());
    // The code is kept as plain 03, without the a or v that the codes chosen in a line's list
    // carry, and no VAT line is computed for it.
    EXPECT_EQ(ligne("DF_TYPE_TVA_", 1).AsString(), QStringLiteral("03"));
    EXPECT_EQ(md->TblEcritureDetTVA.RecordCount(), 0);
    // Cancelling this second picker refuses the save again, so the code chosen just before does
    // not count as an answer for the next check.
    OnNextModal(QStringLiteral("FrmAideTVA"), [](QWidget* picker) { ClickButton(picker, QStringLiteral("BtnAnnuler")); });
    refuse(QStringLiteral("La sélection d'un code de TVA associé au compte de TVA sélectionné est obligatoire"));
}

// An empty table of codes lets the picker confirm no code: that is no choice either.
TEST_F(ControleEcriture, AnEmptyCodeFromThePickerIsNoChoice)
{
    saisir(1, TVADeductible, QStringLiteral("20"));
    saisir(2, Banque, {}, QStringLiteral("20"));
    // With no code left in the table the picker is confirmed, not cancelled, and still returns
    // nothing usable. The error must be the same as for a cancel.
    sql(QStringLiteral("DELETE FROM TVA"));
    OnNextModal(QStringLiteral("FrmAideTVA"), [](QWidget* picker) { ClickButton(picker, QStringLiteral("BtnValider")); });
    refuse(QStringLiteral("La sélection d'un code de TVA associé au compte de TVA sélectionné est obligatoire"));
    EXPECT_TRUE(ligne("DF_TYPE_TVA_", 1).AsString().isEmpty());
}

} // namespace
