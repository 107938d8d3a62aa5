// The postcodes list and its entry dialog on a real database.
#include "ClientsFixture.h"

#include "ColonnesGrille.h"
#include "FAjoutModCP.h"
#include "FCodePostaux.h"
#include "MCodePostaux.h"
#include "Grille.h"
#include "ModalDriver.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Opens the postcodes list on four rows of its own, added to the postcodes already in the table.
// The tests tell them apart by their 988 postcodes and their towns in ZZ.
struct CodePostaux : ClientsFixture {
    std::unique_ptr<TFrmCodePostaux> liste;

    void SetUp() override
    {
        ClientsFixture::SetUp();
        // The rows cover one postcode with two towns (98801), one town under two postcodes
        // (ZZVILLE) and a country code, XX, that the list leaves out.
        for (const char* ligne :
            {"'98801', 'ZZNANTAIS-LE-PETIT', 'FR'", "'98801', 'ZZVILLE', 'FR'", "'98802', 'ZZVILLE', 'FR'", "'98803', 'ZZAILLEURS', 'XX'"})
            sql(QStringLiteral("INSERT INTO CODE_POSTAUX (CODE_POSTAL, VILLE, PAYS) VALUES (%1)").arg(QString::fromLatin1(ligne)));
        liste = std::make_unique<TFrmCodePostaux>();
        // The unique_ptr frees the list, so closing it must not.
        liste->setAttribute(Qt::WA_DeleteOnClose, false);
        liste->show();
    }
    void TearDown() override
    {
        liste.reset();
        ClientsFixture::TearDown();
    }

    // The pairs listed, "postcode town", in order.
    QStringList Lignes()
    {
        // The list's own query, so the result reflects the search currently typed.
        TSQuery& t = liste->Module->TblCodePostaux;
        QStringList lignes;
        for (int i = 0; i < t.RecordCount(); ++i)
            t.WithRecord(i, [&] {
                lignes << t.FieldByName(QStringLiteral("CODE_POSTAL")).AsString() + QLatin1Char(' ')
                        + t.FieldByName(QStringLiteral("VILLE")).AsString();
            });
        return lignes;
    }
    // Counts the exact pair in the table, upper and lower case told apart, whatever the list is
    // filtered on.
    int Nombre(const char* cp, const char* ville)
    {
        return valeur(QStringLiteral("SELECT COUNT(*) FROM CODE_POSTAUX WHERE CODE_POSTAL = :C AND VILLE = :V"),
            {{QStringLiteral("C"), QString::fromLatin1(cp)}, {QStringLiteral("V"), QString::fromLatin1(ville)}})
            .toInt();
    }
};

} // namespace

TEST_F(CodePostaux, ThePostcodeMatchesByItsBeginningAndTheTownAnywhere)
{
    struct Cas {
        const char* cp;
        const char* ville;
        QStringList attendus;
    };
    // "988" finds every postcode that begins so, while "8801" finds nothing although 98801
    // contains it. "nantais-le-p" is found in the middle of ZZNANTAIS-LE-PETIT, in lower case. The
    // space ending "zzville " is part of the search, so no town matches.
    const Cas cas[] = {
        {"988", "zz", {QStringLiteral("98801 ZZNANTAIS-LE-PETIT"), QStringLiteral("98801 ZZVILLE"), QStringLiteral("98802 ZZVILLE")}},
        {"98801", "", {QStringLiteral("98801 ZZNANTAIS-LE-PETIT"), QStringLiteral("98801 ZZVILLE")}},
        {"8801", "zz", {}},
        {"", "nantais-le-p", {QStringLiteral("98801 ZZNANTAIS-LE-PETIT")}},
        {"", "zznantais-le", {QStringLiteral("98801 ZZNANTAIS-LE-PETIT")}},
        {"988", "zzville ", {}},
        // A country without its PAYS row is not listed.
        {"98803", "", {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.cp) + "|" + c.ville);
        // Setting the text is enough to search again; there is no button to press. Between the two
        // lines the list is filtered on the new postcode and the previous town, so it is only read
        // after both.
        liste->EdRechCP->setText(QString::fromLatin1(c.cp));
        liste->EdRechVille->setText(QString::fromLatin1(c.ville));
        EXPECT_EQ(Lignes(), c.attendus);
        // Modify and delete need a row to act on, so an empty result disables them.
        EXPECT_EQ(liste->BtnModifier->isEnabled(), !c.attendus.isEmpty());
        EXPECT_EQ(liste->BtnSupprimer->isEnabled(), !c.attendus.isEmpty());
    }
}

TEST_F(CodePostaux, OnlyTheExactPairIsRefusedAsADuplicate)
{
    OnNextModal([](QWidget* fenetre) {
        auto* d = static_cast<TFrmAjoutModCP*>(fenetre);
        EXPECT_TRUE(d->EdCodePostal->isEnabled());
        // A new entry starts on France; the script never touches the country, and the saved row is
        // checked for FR at the end.
        EXPECT_EQ(d->CbxPays->currentData().toString(), QStringLiteral("FR"));
        // Each entry is written when the user leaves it (here with Enter).
        QTest::keyClicks(d->EdCodePostal, QStringLiteral("98801"));
        QTest::keyClick(d->EdCodePostal, Qt::Key_Return);
        // Typed in lower case and turned into capitals when the edit is left, so the save compares
        // ZZVILLE with the stored town.
        QTest::keyClicks(d->EdVille, QStringLiteral("zzville"));
        QTest::keyClick(d->EdVille, Qt::Key_Return);
        EXPECT_EQ(d->EdVille->text(), QStringLiteral("ZZVILLE"));
        // 98801 ZZVILLE is one of the fixture's rows, hence the refusal, and the dialog stays open
        // for a correction.
        ClickButton(fenetre, QStringLiteral("BtnEnregistrer"));
        EXPECT_TRUE(d->isVisible());
        d->EdCodePostal->clear();
        // Only the postcode changes. ZZVILLE already exists under 98801 and 98802, yet 98809
        // ZZVILLE is accepted: the pair has to be unique, not the town.
        QTest::keyClicks(d->EdCodePostal, QStringLiteral("98809"));
        QTest::keyClick(d->EdCodePostal, Qt::Key_Return);
        ClickButton(fenetre, QStringLiteral("BtnEnregistrer"));
    });
    QTest::mouseClick(liste->BtnCreer, Qt::LeftButton);
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("Le code postal et la ville saisis existent déjà, veuillez vérifier votre saisie")});
    EXPECT_EQ(Nombre("98809", "ZZVILLE"), 1);
    EXPECT_EQ(valeur(QStringLiteral("SELECT PAYS FROM CODE_POSTAUX WHERE CODE_POSTAL = '98809'")).toString(), QStringLiteral("FR"));
}

TEST_F(CodePostaux, AModifiedRowKeepsItsPostcodeAndMayChangeItsTown)
{
    // Leaves a single row listed, 98802 ZZVILLE, so the modification needs no move to it first.
    liste->EdRechCP->setText(QStringLiteral("98802"));
    OnNextModal([](QWidget* fenetre) {
        auto* d = static_cast<TFrmAjoutModCP*>(fenetre);
        EXPECT_FALSE(d->EdCodePostal->isEnabled());
        d->EdVille->clear();
        // No Enter this time: the town is still in the edit when the save is clicked, and it must
        // be written all the same.
        QTest::keyClicks(d->EdVille, QStringLiteral("ZZBOURG"));
        ClickButton(fenetre, QStringLiteral("BtnEnregistrer"));
    });
    QTest::mouseClick(liste->BtnModifier, Qt::LeftButton);
    EXPECT_EQ(Nombre("98802", "ZZBOURG"), 1);
    // With the count above, shows the row was changed in place and not added beside the old one.
    EXPECT_EQ(Nombre("98802", "ZZVILLE"), 0);

    // A creation closed with "Fermer" leaves nothing.
    OnNextModal([](QWidget* fenetre) {
        QTest::keyClicks(static_cast<TFrmAjoutModCP*>(fenetre)->EdCodePostal, QStringLiteral("98807"));
        ClickButton(fenetre, QStringLiteral("BtnFermer"));
    });
    QTest::mouseClick(liste->BtnCreer, Qt::LeftButton);
    // The abandoned insertion is cancelled in the dataset too, not just missing from the table.
    EXPECT_EQ(liste->Module->TblCodePostaux.State(), dsBrowse);
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM CODE_POSTAUX WHERE CODE_POSTAL = '98807'")).toInt(), 0);
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(CodePostaux, APairInUseCannotBeDeleted)
{
    client(QStringLiteral("CL001"), QStringLiteral("DUPONT"));
    // The address spells the town ZzVille and the list ZZVILLE; the pair still counts as in use,
    // because the case is ignored.
    sql(QStringLiteral("UPDATE CLI_ADR SET CLI_CP = '98801', CLI_VILLE = 'ZzVille' WHERE CLI_CODE = 'CL001'"));
    // Postcode and town together leave one row, so the deletion cannot fall on 98801
    // ZZNANTAIS-LE-PETIT.
    liste->EdRechCP->setText(QStringLiteral("98801"));
    liste->EdRechVille->setText(QStringLiteral("zzville"));
    QTest::mouseClick(liste->BtnSupprimer, Qt::LeftButton);
    EXPECT_EQ(
        messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Ce code postal est utilisé dans l'application, <B>suppression impossible</B>")});
    EXPECT_EQ(Nombre("98801", "ZZVILLE"), 1);

    // The town search is still "zzville", so 98802 again leaves a single row. No address uses that
    // pair, and it is deleted.
    liste->EdRechCP->setText(QStringLiteral("98802"));
    QTest::mouseClick(liste->BtnSupprimer, Qt::LeftButton);
    EXPECT_EQ(Nombre("98802", "ZZVILLE"), 0);
    // The deleted row was the only one listed: the list is now empty and its buttons follow.
    EXPECT_TRUE(liste->Module->TblCodePostaux.IsEmpty());
    EXPECT_FALSE(liste->BtnModifier->isEnabled());
}

TEST_F(CodePostaux, EscapeCancelsAnEntryAfterTheQuestionTheSettingsAskFor)
{
    // The fixture turns this question off; it is put back on for this test alone.
    ParamGeneraux->SetConfAnnulation(true);
    // Answers are used in the order given: no to the first Escape, which keeps the dialog open,
    // then yes to the second, which closes it.
    messages.answer(false);
    messages.answer(true);
    OnNextModal([](QWidget* fenetre) {
        QTest::keyClicks(static_cast<TFrmAjoutModCP*>(fenetre)->EdCodePostal, QStringLiteral("98807"));
        QTest::keyClick(fenetre, Qt::Key_Escape);
        EXPECT_TRUE(fenetre->isVisible());
        QTest::keyClick(fenetre, Qt::Key_Escape);
    });
    QTest::mouseClick(liste->BtnCreer, Qt::LeftButton);
    // The question was asked once for each Escape, so the refusal did not silence the next one.
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList(2, QStringLiteral("Etes-vous certain de vouloir annuler cette saisie ?")));
    EXPECT_EQ(liste->Module->TblCodePostaux.State(), dsBrowse);
}

TEST_F(CodePostaux, EachColumnShowsItsHeadingAndItsLongestTownAndKeepsItsWidthThroughASearch)
{
    // Opened again on the test's postcodes alone, out of the shipped ones.
    liste.reset();
    liste = std::make_unique<TFrmCodePostaux>();
    liste->setAttribute(Qt::WA_DeleteOnClose, false);
    // Set before the list is shown, so that it opens on three rows and its columns are measured on
    // them.
    liste->EdRechCP->setText(QStringLiteral("988"));
    liste->show();
    // Fatal on purpose: the widths checked next mean nothing if other rows are listed.
    ASSERT_EQ(Lignes(), (QStringList{QStringLiteral("98801 ZZNANTAIS-LE-PETIT"), QStringLiteral("98801 ZZVILLE"), QStringLiteral("98802 ZZVILLE")}));
    TGrille& grille = *liste->DbgListe;
    VerifierColonnes(grille, {{QStringLiteral("Code Postal"), -1}, {QStringLiteral("Commune"), -1}, {QStringLiteral("Pays"), -1}});

    // Column 1 is the town, measured while ZZNANTAIS-LE-PETIT is listed. The search for "zzv"
    // leaves only ZZVILLE, which is shorter; a grid that sized itself again at each search would
    // shrink the column and fail the last check.
    const int commune = grille.columnWidth(1);
    liste->EdRechVille->setText(QStringLiteral("zzv"));
    ASSERT_EQ(Lignes(), (QStringList{QStringLiteral("98801 ZZVILLE"), QStringLiteral("98802 ZZVILLE")}));
    EXPECT_EQ(grille.columnWidth(1), commune);
}
