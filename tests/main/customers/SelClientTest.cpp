// The customer picker on a real database: what it lists, its searches and what it hands back.
#include "ClientsFixture.h"

#include "ColonnesGrille.h"
#include "FSelClient.h"
#include "Grille.h"
#include "ModalDriver.h"
#include "Navigation.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Tests the customer picker in two ways: as a window the test owns and drives directly, and
// through SelectClient, which runs it as a modal dialog. SetUp stores two active customers, an
// inactive one and one without a delivery address, and Codes turns what the picker lists into
// codes to compare. For the modal runs, the clicks have to be queued with OnNextModal before
// SelectClient is called, because that call returns only once the dialog has closed.
struct Picker : ClientsFixture {
    void SetUp() override
    {
        ClientsFixture::SetUp();
        // The third argument is the active flag and the fourth the delivery town. CL002 leaves
        // both out and is active by default.
        client(QStringLiteral("CL001"), QStringLiteral("L'ATELIER DU BOIS"), QStringLiteral("T"), QStringLiteral("REZE"));
        client(QStringLiteral("CL002"), QStringLiteral("Boulangerie Martin"));
        client(QStringLiteral("CL003"), QStringLiteral("Ancien client"), QStringLiteral("F"));
        // No delivery row: never listed.
        sql(QStringLiteral("INSERT INTO CLIENT (CLI_CODE, COD_CIV, CLI_RAISOC, ACTIF) VALUES ('CL004', 'SARL', 'Sans livraison', 'T')"));
    }
};

// The codes the picker lists, in order.
QStringList Codes(TFrmSelClient& f)
{
    QStringList codes;
    // The field is read inside the callback, while record i is the current one. Codes come in the
    // query's order, so the comparisons also check the sorting.
    for (int i = 0; i < f.QrSelect->RecordCount(); ++i)
        f.QrSelect->WithRecord(i, [&] { codes << f.QrSelect->FieldByName(QStringLiteral("CLI_CODE")).AsString(); });
    return codes;
}

} // namespace

TEST_F(Picker, ItOpensOnActiveCustomersAndSearchesWithoutRegardToCase)
{
    TFrmSelClient f;
    f.show();
    EXPECT_EQ(Codes(f), (QStringList{QStringLiteral("CL001"), QStringLiteral("CL002")}));

    struct Cas {
        QLineEdit* edit;
        const char* texte;
        QStringList attendus;
    };
    // "l'a" has to match "L'ATELIER" despite its apostrophe and case, and "l002" matches CL002
    // from its second character, so a search is not tied to the start of the value. "%" taken as a
    // wildcard would list both customers instead of none.
    const Cas cas[] = {
        {f.EdRechRaisoc, "l'a", {QStringLiteral("CL001")}},
        {f.EdRechRaisoc, "MARTIN", {QStringLiteral("CL002")}},
        {f.EdRechRaisoc, "%", {}},
        // The delivery town, not the head office's PARIS.
        {f.EdRechVille, "rez", {QStringLiteral("CL001")}},
        {f.EdRechVille, "paris", {}},
        {f.EdRechClient, "l002", {QStringLiteral("CL002")}},
        {f.EdRechCatJur, "responsabilit", {QStringLiteral("CL001"), QStringLiteral("CL002")}},
        // Longer than any label: nothing found, and no error.
        {f.EdRechCatJur, "société à responsabilité limitée et bien plus encore", {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        TypeText(c.edit, QString::fromUtf8(c.texte));
        EXPECT_EQ(Codes(f), c.attendus);
        // The cases use different boxes, so text left in one could still filter the list during
        // the next case.
        c.edit->clear();
    }
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(Picker, AnInactiveCustomerIsFoundOnlyAmongAllOrInactiveOnes)
{
    TFrmSelClient f;
    f.show();
    // Button 2 lists inactive customers only and button 0 lists both kinds. CL004 stays out even
    // then, for want of a delivery row.
    f.RgClient->button(2)->click();
    EXPECT_EQ(Codes(f), QStringList{QStringLiteral("CL003")});
    f.RgClient->button(0)->click();
    EXPECT_EQ(Codes(f), (QStringList{QStringLiteral("CL001"), QStringLiteral("CL002"), QStringLiteral("CL003")}));
    // The reloaded list stands on its first record: there is nothing before it, but there are
    // records after it.
    EXPECT_FALSE(f.Navigation->BtnFirst->isEnabled());
    EXPECT_TRUE(f.Navigation->BtnLast->isEnabled());
}

TEST_F(Picker, ValidatingHandsBackTheChosenCustomer)
{
    // Both variables start with a recognisable value, so a result that was not written would show.
    QString code = QStringLiteral("avant"), nom = QStringLiteral("avant");
    OnNextModal([](QWidget* fenetre) {
        auto* f = static_cast<TFrmSelClient*>(fenetre);
        // Moving to the last of CL001 and CL002 shows that the current record is returned, not
        // simply the first.
        QTest::mouseClick(f->Navigation->BtnLast, Qt::LeftButton);
        ClickButton(fenetre, QStringLiteral("BtnValider"));
    });
    EXPECT_TRUE(SelectClient(code, nom));
    EXPECT_EQ(code, QStringLiteral("CL002"));
    EXPECT_EQ(nom, QStringLiteral("Boulangerie Martin"));

    // Nobody listed: nobody chosen, the caller's values untouched.
    OnNextModal([](QWidget* fenetre) {
        TypeText(static_cast<TFrmSelClient*>(fenetre)->EdRechRaisoc, QStringLiteral("personne"));
        ClickButton(fenetre, QStringLiteral("BtnValider"));
    });
    EXPECT_FALSE(SelectClient(code, nom));
    EXPECT_EQ(code, QStringLiteral("CL002"));

    // Cancelling also returns false, even though the list has customers in it.
    OnNextModal([](QWidget* fenetre) { ClickButton(fenetre, QStringLiteral("BtnAnnuler")); });
    EXPECT_FALSE(SelectClient(code, nom));
}

TEST_F(Picker, EachColumnShowsItsHeadingAndItsLongestValueInFull)
{
    client(QStringLiteral("CL005"), QStringLiteral("Coopérative des menuisiers et ébénistes de Loire-Atlantique"), QStringLiteral("T"),
        QStringLiteral("SAINT-SEBASTIEN-SUR-LOIRE"));
    sql(QStringLiteral("INSERT INTO CLI_SAP (CLI_CODE, STATUT_DP) VALUES ('CL005', 'OK')"));
    TFrmSelClient f;
    f.show();
    // CL001, CL002 and CL005: the columns are worth measuring only if the customer with the long
    // values is listed.
    ASSERT_EQ(Codes(f).size(), 3);
    VerifierColonnes(*f.DbgListe,
        {{QStringLiteral("Client"), -1}, {QStringLiteral("Raison Sociale"), -1}, {QStringLiteral("Catégorie juridique"), -1},
            {QStringLiteral("Code Postal"), -1}, {QStringLiteral("Ville"), -1}, {QString(), -1}, {QString(), -1}});
}
