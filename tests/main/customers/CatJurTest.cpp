// The legal categories list and its entry dialog on a real database.
#include "ClientsFixture.h"

#include "FAjoutModCatJur.h"
#include "FCatJur.h"
#include "MCatJur.h"
#include "ModalDriver.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Opens the list anew for each test. The categories the tests move to (PP, SARL, SCI, ASSO) are
// not inserted here; they have to be in the database already.
struct CatJur : ClientsFixture {
    std::unique_ptr<TFrmCatJur> liste;

    void SetUp() override
    {
        ClientsFixture::SetUp();
        liste = std::make_unique<TFrmCatJur>();
        // The unique_ptr owns the dialog. If closing it deleted it as well, the reset in TearDown
        // would free it a second time.
        liste->setAttribute(Qt::WA_DeleteOnClose, false);
        liste->show();
    }
    void TearDown() override
    {
        // The list goes first, while the database and settings of the base fixtures are still
        // there.
        liste.reset();
        ClientsFixture::TearDown();
    }
    // Moves the list's current row, the one its buttons act on; false when the code is not listed.
    bool Aller(const QString& code) { return liste->Module->TblCatJur.Locate(QStringLiteral("CODE_CIV"), code); }
    // Asks the table itself, so a row that only left the list's dataset is still counted.
    int Nombre(const QString& code)
    {
        return valeur(QStringLiteral("SELECT COUNT(*) FROM CIVILITES WHERE CODE_CIV = :C"), {{QStringLiteral("C"), code}}).toInt();
    }
};

} // namespace

TEST_F(CatJur, ABuiltInCategoryCannotBeDeleted)
{
    ASSERT_TRUE(Aller(QStringLiteral("PP")));
    EXPECT_FALSE(liste->BtnSupprimer->isEnabled());
    // The button is disabled, so the action is enabled by force and triggered directly: the
    // command has to refuse by itself, without relying on the state of the button.
    liste->ActSupprimer->setEnabled(true);
    liste->ActSupprimer->trigger();
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Suppression de ce code interdite")});
    EXPECT_EQ(Nombre(QStringLiteral("PP")), 1);
}

TEST_F(CatJur, ACategoryInUseStaysAndAnUnusedOneGoesAtOnce)
{
    // The fixture writes its customers with the category SARL, which is what puts that category in
    // use.
    client(QStringLiteral("CL001"), QStringLiteral("DUPONT"));
    ASSERT_TRUE(Aller(QStringLiteral("SARL")));
    EXPECT_TRUE(liste->BtnSupprimer->isEnabled());
    QTest::mouseClick(liste->BtnSupprimer, Qt::LeftButton);
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("Cette catégorie juridique est utilisée dans l'application, <B>suppression impossible</B>")});
    EXPECT_EQ(Nombre(QStringLiteral("SARL")), 1);

    // Without this the refusal of SARL would still be recorded and the check for no message at all
    // would fail.
    messages.clear();
    ASSERT_TRUE(Aller(QStringLiteral("SCI")));
    QTest::mouseClick(liste->BtnSupprimer, Qt::LeftButton);
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(Nombre(QStringLiteral("SCI")), 0);
    // The row is gone from the open list too, without reopening it.
    EXPECT_FALSE(liste->Module->TblCatJur.Locate(QStringLiteral("CODE_CIV"), QStringLiteral("SCI")));
}

TEST_F(CatJur, ANewCategoryIsCheckedAndSubjectToTheIndemnityUnlessChanged)
{
    // Registered before the click, because the dialog is modal: the click on BtnCreer returns only
    // once this script has closed it.
    OnNextModal([](QWidget* fenetre) {
        auto* d = static_cast<TFrmAjoutModCatJur*>(fenetre);
        EXPECT_TRUE(d->RbOui->isChecked());
        EXPECT_TRUE(d->EdCode->isEnabled());
        // SARL exists, so the first save is refused on the code. The second has a free code but an
        // emptied label and is refused on the label; the third, with both corrected, closes the
        // dialog.
        QTest::keyClicks(d->EdCode, QStringLiteral("SARL"));
        QTest::keyClicks(d->EdLibelle, QStringLiteral("Encore une"));
        ClickButton(fenetre, QStringLiteral("BtnEnregistrer"));
        EXPECT_TRUE(d->isVisible());
        d->EdCode->clear();
        QTest::keyClicks(d->EdCode, QStringLiteral("SELAS"));
        d->EdLibelle->clear();
        ClickButton(fenetre, QStringLiteral("BtnEnregistrer"));
        EXPECT_TRUE(d->isVisible());
        QTest::keyClicks(d->EdLibelle, QStringLiteral("Societe d'exercice liberal"));
        ClickButton(fenetre, QStringLiteral("BtnEnregistrer"));
    });
    QTest::mouseClick(liste->BtnCreer, Qt::LeftButton);
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        (QStringList{QStringLiteral("La catégorie juridique saisie existe déjà, veuillez vérifier votre saisie"),
            QStringLiteral("Le champ \"<B>Libellé de la catégorie juridique</B>\" est obligatoire")}));
    // Checks three columns in one string: "0" for CIV_PRO, with RbOui left checked, "T" for
    // SUPP_POSS, then the label.
    EXPECT_EQ(valeur(QStringLiteral("SELECT CIV_PRO || SUPP_POSS || LIB_CIV FROM CIVILITES WHERE CODE_CIV = 'SELAS'")).toString(),
        QStringLiteral("0TSociete d'exercice liberal"));
    // The list stands on the category just created.
    EXPECT_EQ(liste->Module->TblCatJur.FieldByName(QStringLiteral("CODE_CIV")).AsString(), QStringLiteral("SELAS"));
}

TEST_F(CatJur, AModifiedCategoryKeepsItsCodeAndClosingRevertsTheEntry)
{
    ASSERT_TRUE(Aller(QStringLiteral("ASSO")));
    OnNextModal([](QWidget* fenetre) {
        auto* d = static_cast<TFrmAjoutModCatJur*>(fenetre);
        EXPECT_FALSE(d->EdCode->isEnabled());
        // RbNon is stored as CIV_PRO 1, where RbOui gives 0.
        d->RbNon->click();
        ClickButton(fenetre, QStringLiteral("BtnEnregistrer"));
    });
    QTest::mouseClick(liste->BtnModifier, Qt::LeftButton);
    EXPECT_EQ(valeur(QStringLiteral("SELECT CIV_PRO FROM CIVILITES WHERE CODE_CIV = 'ASSO'")).toInt(), 1);

    // A creation closed with "Fermer" leaves no row behind, in the list or the table.
    const int avant = liste->Module->TblCatJur.RecordCount();
    OnNextModal([](QWidget* fenetre) {
        QTest::keyClicks(static_cast<TFrmAjoutModCatJur*>(fenetre)->EdCode, QStringLiteral("XX"));
        ClickButton(fenetre, QStringLiteral("BtnFermer"));
    });
    QTest::mouseClick(liste->BtnCreer, Qt::LeftButton);
    // Back in browse state, the dataset holds no pending insertion that a later move could post.
    EXPECT_EQ(liste->Module->TblCatJur.State(), dsBrowse);
    EXPECT_EQ(liste->Module->TblCatJur.RecordCount(), avant);
    EXPECT_EQ(Nombre(QStringLiteral("XX")), 0);
}
